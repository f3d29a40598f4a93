// Splitting a connection target text into its pieces: the tag or label, the
// item (with its subscripts still on it), a third piece or an '=' value, and
// the text after the first '.'. The connection analysis and the
// sequence-language check both split their targets here and turn the
// outcome into result codes of their own.
#pragma once
#include <string>

namespace zqektgen::cnct {

enum class SplitOutcome {
    kOk,
    kTooManyPieces,    // a fifth piece, or more than four counted pieces
    kValueTooDeep,     // an '=' value in a target of three or more pieces
};

struct TargetSplit {
    bool hasTag = false, hasItem = false, hasSub = false;
    std::string tag;    // first piece
    std::string item;   // second piece; with a value, the text before the '='
    std::string sub;    // third piece, or the text after the '='
    std::string rest;   // the text after the first '.' (empty when none); a fourth piece replaces it
    int pieces = 0;     // '.' characters plus one, plus one for an '=' value
    int form = 0;       // TargetForm
};

// Pieces are cut with IEdalInstGetListCut, so an empty remainder ends the
// cutting: "TAG." cuts one piece but counts two. text must not be null.
SplitOutcome splitTarget(const char* text, TargetSplit* out);

}  // namespace zqektgen::cnct
