// The terminal table and the adjustable-block end check.
#include "zqektgen/cnct.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Row = std::pair<std::string, int>;

// Appends the names in the order given, all with one direction, so the list order at each call
// becomes the row order that the table test compares.
void addNames(std::vector<Row>& rows, std::initializer_list<const char*> names, int dir) {
    for (const char* name : names) rows.emplace_back(name, dir);
}

// prefix + number written with the given digit count, for first..last.
void addRange(std::vector<Row>& rows, const char* prefix, int digits, int first, int last,
              int dir) {
    for (int n = first; n <= last; ++n) {
        char name[16];
        // The digit count is a minimum width filled with zeros: 2 digits turn 1 into "J01", while
        // 1 digit leaves "IL1". The longest name made here has four characters, well within the
        // buffer.
        std::snprintf(name, sizeof name, "%s%0*d", prefix, digits, n);
        rows.emplace_back(name, dir);
    }
}

// Order matters because the test compares row by row by index. IN1 follows IN4, and IN5 to IN9
// stand between IN17 and IN18. "IN1" and "IN01" are separate rows, so unpadded names cannot be
// merged into the padded ranges.
std::vector<Row> expectedRows() {
    const int out = IEDAL_TERM_DIR_OUT, in = IEDAL_TERM_DIR_IN;
    std::vector<Row> rows;
    addNames(rows, {"IN"}, in);
    addNames(rows, {"OUT", "SUB"}, out);
    addNames(
        rows,
        {"SET", "RL1", "RL2", "FF1", "FF2", "BIN", "TIN", "TSI", "INT", "FB", "TT", "IL", "SWI"},
        in);
    addNames(rows, {"OUT2"}, out);
    addNames(rows, {"IN2", "IN3", "IN4", "IN1"}, in);
    addRange(rows, "J", 2, 1, 17, out);
    addNames(rows, {"OUT1"}, out);
    addRange(rows, "Q", 2, 1, 16, in);
    addRange(rows, "B", 2, 1, 10, in);
    addNames(rows, {"TMI", "BAI", "AIN", "SWP", "MVI", "CND1", "CND2", "CND3", "INL1", "INL2"}, in);
    addRange(rows, "IN", 2, 1, 17, in);
    addNames(rows, {"STB", "IN5", "IN6", "IN7", "IN8", "IN9"}, in);
    addRange(rows, "IN", 2, 18, 30, in);
    addRange(rows, "IL", 1, 1, 9, in);
    addRange(rows, "IL", 2, 10, 30, in);
    addNames(rows, {"RS"}, in);
    addRange(rows, "Q", 2, 17, 32, in);
    return rows;
}

TEST(TermTable, HoldsEveryRowInOrderThenTheEndRow) {
    const std::vector<Row> expected = expectedRows();
    // Guards the fixed index 158 used below for the end row. If rows are added to the expected
    // list, both numbers must change together.
    ASSERT_EQ(expected.size(), 158u);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Fatal on purpose: a null name means the table ended early, and going on would compare a
        // null pointer with a string and read past the end row.
        ASSERT_NE(TermTable[i].name, nullptr) << "row " << i;
        EXPECT_EQ(TermTable[i].name, expected[i].first) << "row " << i;
        EXPECT_EQ(TermTable[i].dir, expected[i].second) << "row " << expected[i].first;
    }
    EXPECT_EQ(TermTable[158].name, nullptr);
    EXPECT_EQ(TermTable[158].dir, 0);
}

// The three texts must not be null, since the test builds a std::string from each. Null arguments
// have their own test below.
struct AdlCase {
    const char* term;
    const char* target;
    const char* dir;
    int expected;
};

class CheckAdlBlock : public ::testing::TestWithParam<AdlCase> {};

TEST_P(CheckAdlBlock, Answers) {
    const AdlCase& c = GetParam();
    // Writable copies: the interface takes char*.
    std::string term = c.term, target = c.target, dir = c.dir;
    EXPECT_EQ(IEdalInstCheckAdlBlock(&term[0], &target[0], &dir[0]), c.expected)
        << c.term << " / " << c.target << " / " << c.dir;
}

// The direction must be exactly "O": "o" and "OUT" give 0 for S01. Text after the two digits does
// not matter, as S99X shows. For an input terminal the part after the period decides: "A.IL30"
// names a table row and gives 0, "A.IL31" lies just past that range and gives 1. A target without
// a period gives 0, but "T1." with nothing after it gives 1.
INSTANTIATE_TEST_SUITE_P(Rules, CheckAdlBlock,
                         ::testing::Values(
                             // Numbered S terminals answer by direction alone.
                             AdlCase{"S01", "FIC100.PV", "O", 1},
                             AdlCase{"S01", "FIC100.PV", "I", 0}, AdlCase{"S99X", "", "O", 1},
                             AdlCase{"S01", "", "o", 0}, AdlCase{"S01", "", "OUT", 0},
                             // Too short or not digits: the table decides (none of these is in it).
                             AdlCase{"S1", "FIC100.PV", "O", 0},
                             AdlCase{"S0A", "FIC100.PV", "O", 0}, AdlCase{"", "FIC100.PV", "O", 0},
                             // Output terminals whatever the other arguments; unknown names never.
                             AdlCase{"OUT", "", "", 1}, AdlCase{"SUB", "X.OUT", "I", 1},
                             AdlCase{"J17", "", "", 1}, AdlCase{"OUT1", "", "", 1},
                             AdlCase{"XYZ", "FIC100.PV", "O", 0},
                             AdlCase{"out", "FIC100.PV", "O", 0},
                             // Input terminals take an item of the other end, not its terminal.
                             AdlCase{"IN", "FIC100.PV", "", 1}, AdlCase{"IN", "FIC100.OUT", "", 0},
                             AdlCase{"IN", "FIC100", "", 0}, AdlCase{"IN", "T1.PV.HI", "", 1},
                             AdlCase{"IN", "T1.", "", 1}, AdlCase{"Q32", "A.IL30", "", 0},
                             AdlCase{"RS", "A.IL31", "", 1}));

TEST(CheckAdlBlockNull, MissingArgumentsAnswerNo) {
    char s01[] = "S01", in[] = "IN", out[] = "OUT", target[] = "FIC100.PV";
    EXPECT_EQ(IEdalInstCheckAdlBlock(nullptr, target, nullptr), 0);
    EXPECT_EQ(IEdalInstCheckAdlBlock(s01, target, nullptr), 0);
    EXPECT_EQ(IEdalInstCheckAdlBlock(in, nullptr, nullptr), 0);
    // An output terminal answers 1 even here, because neither the target nor the direction is
    // needed for it.
    EXPECT_EQ(IEdalInstCheckAdlBlock(out, nullptr, nullptr), 1);
}

}  // namespace
