// Splitting a target text into its pieces: the tag or label, the item (with
// its subscripts still on it), a third piece or an '=' value, and the text
// after the first '.'. The connection analysis and the sequence-language
// check both split their targets here and turn the outcome into result
// codes of their own; they differ only in where an '=' value may stand.
#pragma once
#include <string>

namespace zqektgen::cnct {

enum class SplitOutcome {
    kOk,
    kTooManyPieces,  // a fifth piece was cut
    kValueTooDeep,   // an '=' value in a target of three or more pieces
};

// Where an '=' followed by at least one character makes a value.
enum class ValueScope {
    // Anywhere after the first '.': the connection analysis refuses
    // "A.B.C=X" as a value too deep.
    kAfterTag,
    // In the item piece only: for the sequence-language check "A.B.C=X" is
    // a three-piece target whose third piece is "C=X".
    kItemPiece,
};

struct TargetSplit {
    bool hasTag = false, hasItem = false, hasSub = false;
    std::string tag;   // first piece
    std::string item;  // second piece; with a value, the text before the '='
    std::string sub;   // third piece, or the text after the '='
    std::string rest;  // the text after the first '.' (empty when none); a fourth piece replaces it
    int pieces = 0;    // '.' characters plus one, plus one for an '=' value
    int form = 0;      // TargetForm
};

// Pieces are cut with IEdalInstGetListCut, so an empty remainder ends the
// cutting: a trailing '.' cuts no piece but is counted, so "TAG." has one
// piece and counts two, and "A.B.C.D." has four pieces and counts five.
// Only a fifth piece that is cut fails. text must not be null.
SplitOutcome splitTarget(const char* text, ValueScope scope, TargetSplit* out);

}  // namespace zqektgen::cnct
