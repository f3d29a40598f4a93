// Element-number labels: conversion, canonical form and the shared label
// helpers that other subsystems compose labels with.
#include "check/labels.h"

#include "station_fixture.h"

#include <zqektgen/check.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace zqektgen;

// No case expects a conversion to write 0xBEEF or -777, so either value left in an output means
// that the call never reached it. Zero could not serve, because several failing labels do write an
// element number of 0.
constexpr unsigned short kUnset16 = 0xBEEF;
constexpr int kUnset = -777;

// The outputs of one conversion, preset so that an unwritten one shows.
struct Conversion {
    int result;
    // The longest prefix in the cases is three characters and its NUL. Neither this array nor
    // result has an initializer, so convert must fill both before anything reads them.
    char prefix[8];
    unsigned short instNo = kUnset16;
    int elemNo = kUnset;
    int subNo = kUnset;
};

// The label is copied first because the call takes a writable char pointer. The prefix is preset
// to "?", which is no prefix a label could give, and plays the same part for the text output as
// the unset constants do for the numbers.
Conversion convert(const std::string& label) {
    Conversion c;
    std::strcpy(c.prefix, "?");
    std::string text = label;
    c.result = IEdalInstGetByElemNo(text.data(), c.prefix, &c.instNo, &c.elemNo, &c.subNo);
    return c;
}

struct ConversionCase {
    std::string label;
    int result;
    const char* prefix;  // "?" when not written
    // This is an int, while the converted value is an unsigned short. Both sides compare as int,
    // and 0xBEEF stays the positive 48879 in each, so the unset marker still matches.
    int instNo;          // kUnset16 when not written
    int elemNo;          // kUnset when not written
    int subNo;           // kUnset when not written
};

// GoogleTest finds this operator when it prints a parameter, so a failing case is named by its
// label and not by a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const ConversionCase& c) { return os << c.label; }

// All outputs are compared on failure as well as on success, so how far a refused label got is
// part of the contract. "%Z0A1101" must return -1 with the prefix and 640 already written and the
// element number untouched. Moving a check before or after a write in the conversion therefore
// breaks cases here even if the result code stays the same.
void expectConversion(const ConversionCase& c) {
    Conversion got = convert(c.label);
    EXPECT_EQ(got.result, c.result);
    EXPECT_STREQ(got.prefix, c.prefix);
    EXPECT_EQ(got.instNo, c.instNo);
    EXPECT_EQ(got.elemNo, c.elemNo);
    EXPECT_EQ(got.subNo, c.subNo);
}

// %Z and %Y need no station: their instance numbers are fixed.
class PioConversion : public ::testing::TestWithParam<ConversionCase> {};
TEST_P(PioConversion, WritesOutputsInOrder) { expectConversion(GetParam()); }

// The length is judged before anything is written: five or seven digits leave every output unset.
// With six characters the prefix and instance go out first, then the digits are read, so a letter
// or a blank stops before the element number. "%Z000000" gets one step further: its 0 is written
// and only then refused.
INSTANTIATE_TEST_SUITE_P(
    Labels, PioConversion,
    ::testing::Values(ConversionCase{"%Z011101", 0, "%Z", 640, 11101, kUnset},
                      ConversionCase{"%Y011101", 0, "%Y", 656, 11101, kUnset},
                      ConversionCase{"%Z999999", 0, "%Z", 640, 999999,
                                     kUnset},  // groups are not bounded here
                      ConversionCase{"%Z01110", -1, "?", kUnset16, kUnset, kUnset},
                      ConversionCase{"%Z0111011", -1, "?", kUnset16, kUnset, kUnset},
                      ConversionCase{"%Z0A1101", -1, "%Z", 640, kUnset, kUnset},
                      ConversionCase{"%Z01110 ", -1, "%Z", 640, kUnset, kUnset},
                      ConversionCase{"%Z000000", -1, "%Z", 640, 0, kUnset},
                      // Too short for a three-character prefix: what there is of one is written.
                      ConversionCase{"%A", -1, "%A", kUnset16, kUnset, kUnset},
                      ConversionCase{"%", -1, "%", kUnset16, kUnset, kUnset}));

// The values differ from one another, so a lookup that lands on the wrong instance shows up in the
// instNo comparison. They are what the fixture registers below, and the cases repeat them as
// expected output.
constexpr unsigned short kInstWW = 0x5050;
constexpr unsigned short kInstWB = 0x5051;
constexpr unsigned short kInstGS = 0x0300;
constexpr unsigned short kInstRE = 0x0310;
constexpr unsigned short kInstSW = 0x0320;
constexpr unsigned short kInstM3 = 0x0330;

// Three-character prefixes are instance names of the open station: one
// instance for each prefix the cases use.
class LabelStationTest : public ::testing::Test {
protected:
    // GoogleTest runs this once for each suite, and every instantiation of StationConversion
    // counts as a suite of its own, as does LabelStationTest. They share the two statics, so the
    // station is built and deleted several times in one run, and each setup relies on the teardown
    // before it having released the previous one.
    static void SetUpTestSuite() {
        station_ = new zqtest::StationFixture("LBLPJT");
        for (const auto& [name, number] : {std::pair<const char*, unsigned short>{"%WW", kInstWW},
                                           {"%WB", kInstWB},
                                           {"%GS", kInstGS},
                                           {"%RE", kInstRE},
                                           {"%SW", kInstSW},
                                           {"%M3", kInstM3}})
            station_->add(zqtest::instance(name, number));
        // The result is only remembered here. SetUp asserts it, so that each test of the suite
        // reports a station that did not open.
        opened_ = station_->open() == 0;
    }
    static void TearDownTestSuite() {
        delete station_;
        station_ = nullptr;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no conversion runs against
    // a station that is not open.
    void SetUp() override { ASSERT_TRUE(opened_); }

    static zqtest::StationFixture* station_;
    static bool opened_;
};
zqtest::StationFixture* LabelStationTest::station_ = nullptr;
bool LabelStationTest::opened_ = false;

class StationConversion : public LabelStationTest,
                          public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(StationConversion, WritesOutputsInOrder) { expectConversion(GetParam()); }

// Four digits of word and two of bit make the number (word - 1) * 16 + bit. So 0001 16 gives 16,
// 0002 01 gives 17, and 9999 16 gives 9998 * 16 + 16 = 159984. The bit runs from 1 to 16 and the
// word starts at 1. Unlike the zero of %Z, a word or bit out of range leaves the element number
// unwritten.
INSTANTIATE_TEST_SUITE_P(
    WordBit, StationConversion,
    ::testing::Values(ConversionCase{"%WB000116", 0, "%WB", kInstWB, 16, kUnset},
                      ConversionCase{"%WB000201", 0, "%WB", kInstWB, 17, kUnset},
                      ConversionCase{"%WB999916", 0, "%WB", kInstWB, 159984, kUnset},
                      ConversionCase{"%WB000117", -1, "%WB", kInstWB, kUnset, kUnset},
                      ConversionCase{"%WB000100", -1, "%WB", kInstWB, kUnset, kUnset},
                      ConversionCase{"%WB000016", -1, "%WB", kInstWB, kUnset, kUnset},
                      ConversionCase{"%WB00011", -1, "%WB", kInstWB, kUnset, kUnset},
                      ConversionCase{"%WB0001160", -1, "%WB", kInstWB, kUnset, kUnset},
                      ConversionCase{"%WB0001x6", -1, "%WB", kInstWB, kUnset, kUnset}));

// One to four digits are taken and need no padding. A fifth digit is refused even when the value
// would fit, as "%WW00001" shows. No digits at all read as 0, which is written and then refused
// like "0000", whereas a letter stops the conversion before the write.
INSTANTIATE_TEST_SUITE_P(
    Word, StationConversion,
    ::testing::Values(ConversionCase{"%WW0001", 0, "%WW", kInstWW, 1, kUnset},
                      ConversionCase{"%WW12", 0, "%WW", kInstWW, 12, kUnset},
                      ConversionCase{"%WW9999", 0, "%WW", kInstWW, 9999, kUnset},
                      ConversionCase{"%WW00001", -1, "%WW", kInstWW, kUnset, kUnset},
                      ConversionCase{"%WW0000", -1, "%WW", kInstWW, 0, kUnset},
                      ConversionCase{"%WW", -1, "%WW", kInstWW, 0, kUnset},
                      ConversionCase{"%WW1a", -1, "%WW", kInstWW, kUnset, kUnset}));

// The first three characters after the prefix are the element and the rest is the sub number, so
// "01203" gives 12 and 3, and a missing rest gives 0. The sub number is written before the
// element: the last label, 35 characters long, fails with 9 already stored and the element unset,
// while the one of 34 characters passes. An element of 0 is refused only after both were written.
INSTANTIATE_TEST_SUITE_P(GlobalSwitch, StationConversion,
                         ::testing::Values(ConversionCase{"%GS012", 0, "%GS", kInstGS, 12, 0},
                                           ConversionCase{"%GS01203", 0, "%GS", kInstGS, 12, 3},
                                           ConversionCase{"%GS12x", 0, "%GS", kInstGS, 12,
                                                          0},  // not validated digit by digit
                                           ConversionCase{"%GS5", 0, "%GS", kInstGS, 5, 0},
                                           ConversionCase{"%GS000", -1, "%GS", kInstGS, 0, 0},
                                           ConversionCase{"%GS", -1, "%GS", kInstGS, 0, 0},
                                           ConversionCase{"%GS000" + std::string(28, '7'), -1,
                                                          "%GS", kInstGS, kUnset,
                                                          kUnset},  // sub overflows
                                           ConversionCase{"%GS001" + std::string(27, ' ') + "9", 0,
                                                          "%GS", kInstGS, 1, 9},  // 34 characters
                                           ConversionCase{"%GS001" + std::string(28, ' ') + "9", -1,
                                                          "%GS", kInstGS, kUnset, 9}));

// "%RE" stands alone: it gives element 0 with success, and digits after it are refused. "%SW"
// takes a number of any length up to 2147483647, the largest int, and one more is refused.
// "%M3001" splits after three characters, so the 3 belongs to the prefix and the number is 1.
INSTANTIATE_TEST_SUITE_P(
    OtherPrefixes, StationConversion,
    ::testing::Values(ConversionCase{"%RE", 0, "%RE", kInstRE, 0, kUnset},
                      ConversionCase{"%RE0000", -1, "%RE", kInstRE, kUnset, kUnset},
                      ConversionCase{"%SW0200", 0, "%SW", kInstSW, 200, kUnset},
                      ConversionCase{"%SW7", 0, "%SW", kInstSW, 7, kUnset},
                      ConversionCase{"%SW2147483647", 0, "%SW", kInstSW, 2147483647, kUnset},
                      ConversionCase{"%SW2147483648", -1, "%SW", kInstSW, kUnset,
                                     kUnset},  // no wrap
                      ConversionCase{"%SW0000", -1, "%SW", kInstSW, 0, kUnset},
                      ConversionCase{"%SW", -1, "%SW", kInstSW, 0, kUnset},
                      ConversionCase{"%SW12a", -1, "%SW", kInstSW, kUnset, kUnset},
                      ConversionCase{"%M3001", 0, "%M3", kInstM3, 1, kUnset},
                      // A prefix naming no instance fails after the prefix is written.
                      ConversionCase{"%XX0001", -1, "%XX", kUnset16, kUnset, kUnset},
                      ConversionCase{"%sw0001", -1, "%sw", kUnset16, kUnset, kUnset}));

// A null label or prefix is refused, but a null subNo is accepted with a %Z label, a form that
// never writes a sub number.
TEST(LabelConversion, AbsentArgumentsFail) {
    char label[] = "%Z011101", prefix[4];
    unsigned short instNo = 0;
    int elemNo = 0;
    EXPECT_EQ(IEdalInstGetByElemNo(nullptr, prefix, &instNo, &elemNo, nullptr), -1);
    EXPECT_EQ(IEdalInstGetByElemNo(label, nullptr, &instNo, &elemNo, nullptr), -1);
    EXPECT_EQ(IEdalInstGetByElemNo(label, prefix, &instNo, &elemNo, nullptr), 0);
}

// ---- canonical form ----

TEST(CanonicalLabel, ZeroPadsByKind) {
    struct Case {
        std::string label;
        int result;
        std::string canonical;
    };
    // The number is read and printed again, so surplus leading zeros vanish: eighteen digits
    // ending in 1 become 000001. %Z, %Y and %WB get six digits, %GS three and, if there is a rest,
    // two more, and the others four. "%GS1205" splits as 120 and 5, hence 12005. The prefix ends
    // at the first digit here, not after three characters as in the conversion, so "%M301" is %M
    // with 301.
    const Case cases[] = {
        {"%Z1", 0, "%Z000001"},
        {"%Y011101", 0, "%Y011101"},
        {"%WB116", 0, "%WB000116"},
        {"%GS5", 0, "%GS005"},
        {"%GS012", 0, "%GS012"},
        {"%GS1205", 0, "%GS12005"},
        {"%GS01203", 0, "%GS01203"},
        {"%SW12", 0, "%SW0012"},
        {"%WW3", 0, "%WW0003"},
        {"%RE", 0, "%RE0000"},
        {"%RE7", 0, "%RE0007"},
        {"%WW12345", 0, "%WW12345"},  // printed in full
        {"%M3001", 0, "%M3001"},
        {"%M301", 0, "%M0301"},  // prefix stops at the digit
        {"%123", 0, "%0123"},
        {"%Z000000000000000001", 0, "%Z000001"},
        {"%SW", -1, ""},
        {"%%SW1", -1, ""},
        {"%SW1a", -1, ""},
        {"SW1", -1, ""},
        {"%", -1, ""},
        {"", -1, ""},
        {"%SW-1", -1, ""},
        {"%SW 1", -1, ""},
        {"%SW2147483648", -1, ""},
        {"%GS12" + std::string(20, '9'), -1, ""},
        {"%SW\xc3\xa9"
         "1",
         -1, ""},
    };
    for (const Case& c : cases) {
        std::string label = c.label;
        char canonical[64] = "";
        EXPECT_EQ(IEdalGetValidElemNoStr(label.data(), canonical), c.result) << c.label;
        // The buffer is compared on success only. The empty strings beside the refused labels are
        // fillers, and nothing here says what a refusal leaves in the output.
        if (c.result == 0) {
            EXPECT_EQ(std::string(canonical), c.canonical) << c.label;
        }
    }
}

TEST(CanonicalLabel, PrefixIsBoundedByItsWorkingBuffer) {
    // The percent sign and 262 letters make 263 characters, the longest prefix accepted; one more
    // letter is refused. The output needs 263 + 4 digits + NUL = 268 bytes, so 300 leaves room.
    std::string longest = "%" + std::string(262, 'Q') + "1";  // 263-character prefix
    std::string canonical(300, '\0');
    ASSERT_EQ(IEdalGetValidElemNoStr(longest.data(), canonical.data()), 0);
    // The comparison goes through c_str() because the string keeps its size of 300, and its
    // trailing NULs would make a direct comparison fail.
    EXPECT_EQ(canonical.c_str(), "%" + std::string(262, 'Q') + "0001");
    std::string tooLong = "%" + std::string(263, 'Q') + "1";
    EXPECT_EQ(IEdalGetValidElemNoStr(tooLong.data(), canonical.data()), -1);
    EXPECT_EQ(IEdalGetValidElemNoStr(nullptr, canonical.data()), -1);
}

// ---- shared label helpers ----

TEST(LabelCompose, PioGroupsBoundedPerComposer) {
    struct Case {
        int elemNo;
        const label::PioGroupLimits& limits;
        const char* expected;  // null: refused
    };
    // Read as six digits, a number splits into P1 (two digits), P2, P3 (one each) and P4 (two).
    // 326464 is 32, 6, 4, 64 and passes, while 11501 is 01, 1, 5, 01 and fails on P3. The same
    // number can pass one set of limits and fail another: P4 may be 64 under the connection
    // limits, but 33 is already too much under the low ones.
    const Case cases[] = {
        {11101, label::kCnctGroupLimits, "%Z011101"},
        {326464, label::kCnctGroupLimits, "%Z326464"},
        {331101, label::kCnctGroupLimits, nullptr},  // P1 33
        {11501, label::kCnctGroupLimits, nullptr},   // P3 5
        {19101, label::kCnctGroupLimits, nullptr},   // P2 9
        {11165, label::kCnctGroupLimits, nullptr},   // P4 65
        {-1, label::kCnctGroupLimits, nullptr},
        {165432, label::kPioLowGroupLimits, "%Z165432"},
        {16532, label::kPioLowGroupLimits, nullptr},  // P2 6
        {10133, label::kPioLowGroupLimits, nullptr},  // P4 33
        {170101, label::kPioLowGroupLimits, nullptr},
        {288464, label::kPioHighGroupLimits, "%Z288464"},
        {290101, label::kPioHighGroupLimits, nullptr},
    };
    for (const Case& c : cases) {
        char out[label::kComposedSize] = "";
        const int rc =
            label::composePioLabel(zqektgen::group::kInput, c.elemNo, c.limits, out, sizeof out);
        if (c.expected) {
            EXPECT_EQ(rc, 0) << c.elemNo;
            EXPECT_STREQ(out, c.expected);
        } else {
            EXPECT_EQ(rc, -1) << c.elemNo;
        }
    }
    char out[label::kComposedSize];
    EXPECT_EQ(label::composePioLabel(zqektgen::group::kOutput, 11101, label::kCnctGroupLimits, out,
                                     sizeof out),
              0);
    EXPECT_STREQ(out, "%Y011101");
    // Only the input and output groups have a label of this kind; any other instance number is
    // refused even when the element number is valid.
    EXPECT_EQ(label::composePioLabel(0x5051, 11101, label::kCnctGroupLimits, out, sizeof out), -1);
    // "%Z011101" is eight characters, so with its NUL it needs nine bytes and a size of 8 must be
    // refused, not cut short.
    EXPECT_EQ(
        label::composePioLabel(zqektgen::group::kInput, 11101, label::kCnctGroupLimits, out, 8),
        -1);
    // P1 chooses the limits: 16 still takes the low set and 17 the high one. Addresses are
    // compared, so the function must return a reference to the shared objects and not to a copy
    // with equal values.
    EXPECT_EQ(&label::pioQueryGroupLimits(label::splitPioGroups(165432)),
              &label::kPioLowGroupLimits);
    EXPECT_EQ(&label::pioQueryGroupLimits(label::splitPioGroups(170101)),
              &label::kPioHighGroupLimits);
}

TEST(LabelCompose, NumberLabelsUseTheirFormats) {
    char out[label::kComposedSize];
    struct Case {
        const char* fmt;
        int number;
        const char* expected;
    };
    // The width in a format is a minimum, so the six digits of 123456 are printed in full after
    // %BL. The stored word-bit format prints its number as it is: 116 here already means word 1,
    // bit 16.
    const Case cases[] = {
        {label::kFmtWord, 3, "%WW0003"},         {label::kFmtBlock, 12, "%BL0012"},
        {label::kFmtProcess, 7, "%PR0007"},      {label::kFmtStoredWordBit, 116, "%WB000116"},
        {label::kFmtBlock, 123456, "%BL123456"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(label::composeNumberLabel(c.fmt, c.number, out, sizeof out), 0);
        EXPECT_STREQ(out, c.expected);
    }
    // This composer takes a running element number instead and splits it itself: 16 is the last
    // bit of word 1, 17 the first of word 2. Numbers start at 1, so 0 is refused.
    ASSERT_EQ(label::composeWordBitLabel(16, out, sizeof out), 0);
    EXPECT_STREQ(out, "%WB000116");
    ASSERT_EQ(label::composeWordBitLabel(17, out, sizeof out), 0);
    EXPECT_STREQ(out, "%WB000201");
    EXPECT_EQ(label::composeWordBitLabel(0, out, sizeof out), -1);
}

// What the composers write, the conversion reads back to the same number.
TEST_F(LabelStationTest, ComposedLabelsConvertBack) {
    char text[label::kComposedSize];
    // A step of 7 shares no factor with 16, so the loop passes through all sixteen bit positions
    // while skipping most numbers. The second label, for 8, is "%WB000108"; the last, for 3998, is
    // "%WB025014".
    for (int elemNo = 1; elemNo <= 4000; elemNo += 7) {
        ASSERT_EQ(label::composeWordBitLabel(elemNo, text, sizeof text), 0);
        Conversion c = convert(text);
        EXPECT_EQ(c.result, 0) << text;
        EXPECT_EQ(c.elemNo, elemNo) << text;
    }
    // These are the forms with a fixed instance number, here that of the output group, which must
    // come back as well. 10101 has a P2 of 0, so that group may be zero under these limits.
    for (int elemNo : {10101, 11101, 326464, 165432, 288464}) {
        ASSERT_EQ(label::composePioLabel(zqektgen::group::kOutput, elemNo, label::kCnctGroupLimits,
                                         text, sizeof text),
                  0);
        Conversion c = convert(text);
        EXPECT_EQ(c.result, 0);
        EXPECT_EQ(c.instNo, zqektgen::group::kOutput);
        EXPECT_EQ(c.elemNo, elemNo);
    }
}

TEST(ElementClassCode, ExactPrefixMatch) {
    struct Case {
        const char* prefix;
        int code;
    };
    // The whole prefix must match, case included: "%sw" and "%SW1" both give 0, the answer for a
    // prefix without a code. An empty or null prefix gives 0 too, so callers cannot tell these
    // cases apart.
    const Case cases[] = {
        {"%SW", 12}, {"%AN", 15}, {"%OG", 19}, {"%VM", 20}, {"%RQ", 21}, {"%CP", 22},
        {"%PR", 24}, {"%EV", 32}, {"%UP", 33}, {"%RE", 34}, {"%UT", 63}, {"%M3", 23},
        {"%Z", 0},   {"%WB", 0},  {"%sw", 0},  {"%SW1", 0}, {"", 0},     {nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(label::elementClassCode(c.prefix), c.code) << c.prefix;
}

}  // namespace
