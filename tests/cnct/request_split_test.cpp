// The target split: pieces, counted pieces, forms, '=' values, trailing
// '.', and texts of any length.
#include "cnct/split.h"

#include <zqektgen/inst.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zqektgen::cnct::SplitOutcome;
using zqektgen::cnct::splitTarget;
using zqektgen::cnct::TargetSplit;
using zqektgen::cnct::ValueScope;

struct SplitCase {
    const char* text;
    SplitOutcome outcome;
    const char* tag;  // null: no such piece
    const char* item;
    const char* sub;
    // Must not be null in a kOk row, since it is compared with a std::string directly. Up to three
    // pieces it holds all that follows the first '.'; with four it holds only the last piece, so
    // "P.Q.R.S" leaves "S".
    const char* rest;
    // A value after '=' counts as a piece, and so does the empty end after a trailing '.':
    // "FIC100.PV=5" gives 3 and "TAG." gives 2.
    int pieces;
    int form;
};

// These rows hold for both value scopes. An '=' with nothing behind it cuts no value and stays in
// its piece, so "FIC100.PV=" has the item "PV=" and two pieces.
const SplitCase kCases[] = {
    {"FIC100", SplitOutcome::kOk, "FIC100", nullptr, nullptr, "", 1, 2},
    {"FIC100.PV", SplitOutcome::kOk, "FIC100", "PV", nullptr, "PV", 2, 1},
    {"FIC100.PV=5", SplitOutcome::kOk, "FIC100", "PV", "5", "PV=5", 3, 4},
    {"FIC100.PV=", SplitOutcome::kOk, "FIC100", "PV=", nullptr, "PV=", 2, 1},
    {"FIC100.MODE.AUT", SplitOutcome::kOk, "FIC100", "MODE", "AUT", "MODE.AUT", 3, 3},
    {"P.Q.R.S", SplitOutcome::kOk, "P", "Q", "R", "S", 4, 3},
    {"TAG.", SplitOutcome::kOk, "TAG", nullptr, nullptr, "", 2, 1},
    {"A.B.", SplitOutcome::kOk, "A", "B", nullptr, "B.", 3, 3},
    {"A.B.C=", SplitOutcome::kOk, "A", "B", "C=", "B.C=", 3, 3},
    {"%Z011101.PV16", SplitOutcome::kOk, "%Z011101", "PV16", nullptr, "PV16", 2, 1},
    {"A.X[2,3]", SplitOutcome::kOk, "A", "X[2,3]", nullptr, "X[2,3]", 2, 1},
    // A trailing '.' is counted but cuts no fifth piece.
    {"A.B.C.D.", SplitOutcome::kOk, "A", "B", "C", "D", 5, 3},
    {"FIC100.MODE=AUT.X", SplitOutcome::kValueTooDeep, nullptr, nullptr, nullptr, nullptr, 0, 0},
    {"P.Q.R.S.T", SplitOutcome::kTooManyPieces, nullptr, nullptr, nullptr, nullptr, 0, 0},
    {"A.B.C.D..", SplitOutcome::kTooManyPieces, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

// Texts whose '=' stands after the item piece: a value too deep for the
// connection analysis, a plain piece for the sequence-language check.
const SplitCase kValuesPastTheItem[] = {
    {"FIC100.MODE.AUT=5", SplitOutcome::kOk, "FIC100", "MODE", "AUT=5", "MODE.AUT=5", 3, 3},
    {"A.B.C=X", SplitOutcome::kOk, "A", "B", "C=X", "B.C=X", 3, 3},
    {"A.B.C.D=1", SplitOutcome::kOk, "A", "B", "C", "D=1", 4, 3},
};

// With a null want only the flag counts; the string of an absent piece is not looked at.
void expectPiece(bool has, const std::string& value, const char* want, const char* what) {
    if (want) {
        EXPECT_TRUE(has) << what;
        EXPECT_EQ(value, want) << what;
    } else {
        EXPECT_FALSE(has) << what;
    }
}

void expectSplit(const SplitCase& c, ValueScope scope) {
    SCOPED_TRACE(c.text);
    TargetSplit s;
    // A failed ASSERT leaves only this helper, so the calling loop still runs its other rows.
    ASSERT_EQ(splitTarget(c.text, scope, &s), c.outcome);
    if (c.outcome != SplitOutcome::kOk) return;
    expectPiece(s.hasTag, s.tag, c.tag, "tag");
    expectPiece(s.hasItem, s.item, c.item, "item");
    expectPiece(s.hasSub, s.sub, c.sub, "sub");
    EXPECT_EQ(s.rest, c.rest);
    EXPECT_EQ(s.pieces, c.pieces);
    EXPECT_EQ(s.form, c.form);
}

TEST(TargetSplit, FormsAndPiecesInBothScopes) {
    for (ValueScope scope : {ValueScope::kAfterTag, ValueScope::kItemPiece})
        for (const SplitCase& c : kCases) expectSplit(c, scope);
}

TEST(TargetSplit, ValuePastTheItemPiece) {
    for (const SplitCase& c : kValuesPastTheItem) {
        expectSplit(c, ValueScope::kItemPiece);
        TargetSplit s;
        EXPECT_EQ(splitTarget(c.text, ValueScope::kAfterTag, &s), SplitOutcome::kValueTooDeep)
            << c.text;
    }
}

TEST(TargetSplit, TextsOfAnyLength) {
    const std::string tag(5000, 'T'), item(3000, 'I');
    TargetSplit s;
    ASSERT_EQ(splitTarget((tag + "." + item).c_str(), ValueScope::kAfterTag, &s),
              SplitOutcome::kOk);
    EXPECT_EQ(s.tag, tag);
    EXPECT_EQ(s.item, item);
    EXPECT_EQ(s.pieces, 2);
}

// The list cutter copies each piece whole into a buffer sized to the text.
TEST(ListCut, LongPiecesAndTheEnd) {
    std::string list = std::string(4000, 'a') + ":" + std::string(2000, 'b');
    // One byte more than the text, so that even a list without a separator would fit with its NUL.
    std::vector<char> piece(list.size() + 1);
    char* p = IEdalInstGetListCut(&list[0], ':', piece.data());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(piece.data()), std::string(4000, 'a'));
    p = IEdalInstGetListCut(p, ':', piece.data());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(piece.data()), std::string(2000, 'b'));
    // After the last piece the cutter stops on the NUL, and a further call from there returns
    // null, which is how a cutting loop ends.
    EXPECT_EQ(*p, '\0');
    EXPECT_EQ(IEdalInstGetListCut(p, ':', piece.data()), nullptr);
}

}  // namespace
