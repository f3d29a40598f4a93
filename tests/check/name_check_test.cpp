// Engineering name check: rows of the name-type table, the expression of
// name types, the special checks and the folding.
#include <zqektgen/check.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The type is a plain pointer, as the cases use literals for it, while the text is a std::string
// so that cases can build long ones at a length bound.
struct NameCase {
    const char* type;
    std::string text;
    // 0 for a valid text and -1 for an invalid one; no case expects another value.
    int expected;
};

// GoogleTest prints a failing parameter with this, so the report shows the type, the text and the
// expected result and not raw bytes.
std::ostream& operator<<(std::ostream& os, const NameCase& c) {
    return os << c.type << " \"" << c.text << "\" -> " << c.expected;
}

// Both arguments are copied, because the check takes writable pointers. Any folding lands in the
// local copy, so a caller sees the result code only; tests that look at the text afterwards must
// call EdalEngItemCheck themselves.
int check(const char* type, std::string text, int toUpper = 0) {
    std::string expr = type;
    return EdalEngItemCheck(expr.data(), text.data(), toUpper);
}

class NameCheck : public ::testing::TestWithParam<NameCase> {};

// Folding is off here, so the text must come back unchanged whether it was accepted or refused.
TEST_P(NameCheck, GivesExpectedResult) {
    const NameCase& c = GetParam();
    std::string text = c.text;
    const std::string before = text;
    // The expression goes in without a copy, unlike the text. It points at a string literal, so
    // the check must never write to its first argument, although the parameter is not const.
    EXPECT_EQ(EdalEngItemCheck(const_cast<char*>(c.type), text.data(), 0), c.expected);
    EXPECT_EQ(text, before) << "the text changes only when folding a valid text";
}

// Length bounds and character sets, where rows differ.
INSTANTIATE_TEST_SUITE_P(
    RowRules, NameCheck,
    ::testing::Values(
        NameCase{"STN_NAME", "FCS0101", 0}, NameCase{"STN_NAME", "0FCS", 0},
        NameCase{"STN_NAME", "FCS_01-A", 0}, NameCase{"STN_NAME", "FCS 01", -1},
        NameCase{"STN_NAME", "FCS010101", -1}, NameCase{"STN_NAME", "", -1},
        NameCase{"STN_NAME", "-FCS", -1}, NameCase{"PJT_NAME", "1ABC", -1},
        NameCase{"PJT_NAME", "AB_1", 0}, NameCase{"PJT_NAME", "AB-1", -1},
        NameCase{"ITG_NAME", "ABCDEFGHIJKLMNOP", 0}, NameCase{"ITG_NAME", "ABCDEFGHIJKLMNOPQ", -1},
        NameCase{"GEN_NAME", "%A$_1", 0}, NameCase{"GEN_NAME", "$A", -1},
        NameCase{"IUT_NAME", "\xb1\xb2 !", 0}, NameCase{"IUT_NAME", "1234567", -1},
        NameCase{"FLE_NAME", std::string(48, 'x'), 0},
        NameCase{"FLE_NAME", std::string(49, 'x'), -1}, NameCase{"DSP_NAME", ".A-1", 0},
        NameCase{"DSP_NAME", "A.1", -1}, NameCase{"OPG_GRID", "**", 0},
        NameCase{"OPG_GRID", "***", -1}, NameCase{"LED_NUMB", "00000000", 0},
        NameCase{"LED_NUMB", "0A", -1}, NameCase{"UIN_NAME", "AB12", 0},
        NameCase{"UIN_NAME", "ab12", -1}, NameCase{"MIN_NAME", "_A_", 0},
        NameCase{"SFS_NAME", "A_", -1}, NameCase{"TRP_NAME", "A1-2.3", 0},
        NameCase{"TRP_NAME", "A1", -1}, NameCase{"TRP_NAME", std::string(33, 'A'), 0},
        NameCase{"TRP_NAME", std::string(34, 'A'), -1},
        NameCase{"INC_NAME", std::string(512, 'q'), 0},
        NameCase{"INC_NAME", std::string(513, 'q'), -1},
        NameCase{"EDH_NAME", "ab\xc3\xa9", -1},  // bytes of 0x80 and above only under "ANY"
        NameCase{"SBF_NAME", "A\xc3\xa9 x", 0}, NameCase{"SBF_NAME", "\xc3\xa9", -1},
        NameCase{"_DISP_KIND", "-F", 0}, NameCase{"_DISP_KIND", "-s", 0},
        NameCase{"_DISP_KIND", "-X", -1}, NameCase{"_DISP_KIND", "F-", -1},
        NameCase{"_CRT_NUMB", ".O", 0}, NameCase{"_CRT_NUMB", ".3", -1},
        NameCase{"_ASTERISK", "*", 0}, NameCase{"_ASTERISK", "a", -1},
        NameCase{"_CTAC_NAME", "k", 0}, NameCase{"_CTAC_NAME", "x", -1},
        NameCase{"_FUNC_KIND", std::string(64, '#'), 0},
        NameCase{"_FUNC_KIND", std::string(65, '#'), -1},
        // A key that is not in the table accepts nothing, the empty text included.
        NameCase{"NO_SUCH", "A", -1}, NameCase{"NO_SUCH", "", -1}, NameCase{"stn_name", "A", -1}));

// Subscripts: counted after the name part, bounded by the row's limits.
INSTANTIATE_TEST_SUITE_P(
    Subscripts, NameCheck,
    ::testing::Values(NameCase{"ITM_NAME", "PV", 0}, NameCase{"ITM_NAME", "PV[9999]", 0},
                      NameCase{"ITM_NAME", "PV[10000]", -1}, NameCase{"ITM_NAME", "PV[1,2]", 0},
                      NameCase{"ITM_NAME", "PV[1,2,1]", -1}, NameCase{"ITM_NAME", "PV[1,2,0]", 0},
                      NameCase{"ITM_NAME", "PV[1,2,0,0]", -1}, NameCase{"ITM_NAME", "PV[1", -1},
                      NameCase{"ITM_NAME", "PV[]", -1}, NameCase{"ITM_NAME", "PV[", 0},
                      NameCase{"ITM_NAME", "PV[1]2]", 0}, NameCase{"ITM_NAME", "PV[1]]", -1},
                      NameCase{"ITM_NAME", "PV[a]", -1},
                      NameCase{"ITM_NAME", "PV[99999999999999999999999999]", -1},
                      NameCase{"STN_NAME", "FCS01[0]", 0}, NameCase{"STN_NAME", "FCS01[1]", -1},
                      NameCase{"STN_NAME", "FCS01[0,0,0]", 0}));

// Bounds are tried from both sides: 9001 to 9999, 1 to 32, and 1 to 64 for each half of "1.64".
// Keywords match as whole words in either case, so "STAR" and "PAGES" fail. After "%%", UDL_NAME
// needs a letter first, while ALB_NAME may start with a digit. In "=640x480+0+0" the size may be
// left out, but half of it may not, and exactly two offsets with plus signs must follow. Oddities
// such as "1..2" and "1.2." being accepted are fixed here too, so a stricter parser would fail
// these cases.
INSTANTIATE_TEST_SUITE_P(
    SpecialChecks, NameCheck,
    ::testing::Values(NameCase{"ITM_NAME", "#PV", 0}, NameCase{"ITM_NAME", "&A_1", 0},
                      NameCase{"ITM_NAME", "#1PV", -1}, NameCase{"ITM_NAME", "_PV", -1},
                      NameCase{"ITM_NAME", "@", -1}, NameCase{"HLP_NUMB", "9001", 0},
                      NameCase{"HLP_NUMB", "9999", 0}, NameCase{"HLP_NUMB", "9000", -1},
                      NameCase{"HLP_NUMB", "8001", -1}, NameCase{"PDS_NUMB", "32", 0},
                      NameCase{"PDS_NUMB", "1", 0}, NameCase{"PDS_NUMB", "33", -1},
                      NameCase{"PDS_NUMB", "0", -1}, NameCase{"VNT_NUMB", "1.64", 0},
                      NameCase{"VNT_NUMB", "1..2", 0}, NameCase{"VNT_NUMB", "1.2.", 0},
                      NameCase{"VNT_NUMB", "1.65", -1}, NameCase{"VNT_NUMB", "1.2.3", -1},
                      NameCase{"VNT_NUMB", "164", -1}, NameCase{"VNT_NUMB", "0.1", -1},
                      NameCase{"FNC_NAME", "page", 0}, NameCase{"FNC_NAME", "Next", 0},
                      NameCase{"FNC_NAME", "ENTRY", 0}, NameCase{"FNC_NAME", "PAGES", -1},
                      NameCase{"FNC_NAME", "NEXU", -1}, NameCase{"FNC_NAME", "ABCD", -1},
                      NameCase{"_TRGP_PARAM", "cont", 0}, NameCase{"_TRGP_PARAM", "START", 0},
                      NameCase{"_TRGP_PARAM", "STAR", -1}, NameCase{"_ACSK_NAME", "@exec", 0},
                      NameCase{"_ACSK_NAME", "@CANCEL", 0}, NameCase{"_ACSK_NAME", "@EXECS", -1},
                      NameCase{"_LEDS_ONOF", "f", 0}, NameCase{"_LEDS_ONOF", "on", 0},
                      NameCase{"_LEDS_ONOF", "OFF", 0}, NameCase{"_LEDS_ONOF", "O", -1},
                      NameCase{"_LEDS_ONOF", "OF", -1}, NameCase{"UDL_NAME", "%%A", 0},
                      NameCase{"UDL_NAME", "%%Ab-_1234567890", 0}, NameCase{"UDL_NAME", "%%1A", -1},
                      NameCase{"UDL_NAME", "%A%", -1}, NameCase{"UDL_NAME", "%%A%", -1},
                      NameCase{"ALB_NAME", "%%1", 0}, NameCase{"ALB_NAME", "%%12345678901234", 0},
                      NameCase{"ALB_NAME", "%%", -1}, NameCase{"ALB_NAME", "%%1%", -1},
                      NameCase{"ALB_NAME", "%1%", -1}, NameCase{"_SZPS_FRMT", "=640x480+0+0", 0},
                      NameCase{"_SZPS_FRMT", "=+10+20", 0}, NameCase{"_SZPS_FRMT", "=+1+2", 0},
                      NameCase{"_SZPS_FRMT", "=1X2+3+4", 0}, NameCase{"_SZPS_FRMT", "=640+0+0", -1},
                      NameCase{"_SZPS_FRMT", "=640x480+0", -1},
                      NameCase{"_SZPS_FRMT", "=640x+0+0", -1}, NameCase{"_SZPS_FRMT", "=+1+2+", -1},
                      NameCase{"_SZPS_FRMT", "=+1-2", -1}));

// System names: the element, message and dot forms with their digit rules.
INSTANTIATE_TEST_SUITE_P(
    SystemNames, NameCheck,
    ::testing::Values(
        NameCase{"SYS_NAME", "%SW0001", 0}, NameCase{"SYS_NAME", "%SW0000", 0},
        NameCase{"SYS_NAME", "%sw0001", 0}, NameCase{"SYS_NAME", "%SW001", -1},
        NameCase{"SYS_NAME", "%BL0000", -1}, NameCase{"SYS_NAME", "%BL0001", 0},
        NameCase{"SYS_NAME", "%Z011101", 0}, NameCase{"SYS_NAME", "%Z001101", -1},
        NameCase{"SYS_NAME", "%Z328464", 0}, NameCase{"SYS_NAME", "%Z330101", -1},
        NameCase{"SYS_NAME", "%Y019101", -1}, NameCase{"SYS_NAME", "%Z011165", -1},
        NameCase{"SYS_NAME", "%GS01201", 0}, NameCase{"SYS_NAME", "%GS012", 0},
        NameCase{"SYS_NAME", "%GS01265", -1}, NameCase{"SYS_NAME", "%GS000", -1},
        NameCase{"SYS_NAME", "%GS00001", -1}, NameCase{"SYS_NAME", "%WB000116", 0},
        NameCase{"SYS_NAME", "%WB000117", -1}, NameCase{"SYS_NAME", "%WB000016", -1},
        NameCase{"SYS_NAME", "%SNFCS01", 0}, NameCase{"SYS_NAME", "%SN", -1},
        NameCase{"SYS_NAME", "%PR0001", 0}, NameCase{"SYS_NAME", "%PR0000", -1},
        NameCase{"SYS_NAME", "%M30001", 0}, NameCase{"SYS_NAME", "%M300001", -1},
        NameCase{"SYS_NAME", "%RE", 0}, NameCase{"SYS_NAME", "%RE1", -1},
        NameCase{"SYS_NAME", "%0001", 0},  // an empty code finds "BL"
        NameCase{"SYS_NAME", "%B0001", 0}, NameCase{"SYS_NAME", "%BLX0001", -1},
        NameCase{"SYS_NAME", ".OV0001", 0}, NameCase{"SYS_NAME", ".OV0000", -1},
        NameCase{"SYS_NAME", ".0001", 0}, NameCase{"SYS_NAME", ".G0001", 0},
        NameCase{"SYS_NAME", ".OV001", -1}, NameCase{"SYS_NAME", ".ER", 0},
        NameCase{"SYS_NAME", ".gm", 0}, NameCase{"SYS_NAME", ".ER1", -1},
        NameCase{"SYS_NAME", ".SW0001", 0}, NameCase{"SYS_NAME", ".PR0001", 0},
        NameCase{"SYS_NAME", "SW0001", -1},
        // Suffix: 4 digits gain a 01 group; every group bounded.
        NameCase{"SYS_NAME", "%BL0001S0101", 0}, NameCase{"SYS_NAME", "%BL0001S646412", 0},
        NameCase{"SYS_NAME", "%BL0001S6565", -1}, NameCase{"SYS_NAME", "%BL0001S010113", -1},
        NameCase{"SYS_NAME", "%BL0001S0001", -1}, NameCase{"SYS_NAME", "%BL0001S01010", -1},
        NameCase{"SYS_NAME", "%BL0001X", -1}, NameCase{"SYS_NAME", "%BL0001S", -1}));

// Expressions: "||" and "&&" strictly left to right, every other operator
// invalid.
INSTANTIATE_TEST_SUITE_P(
    Expressions, NameCheck,
    ::testing::Values(
        NameCase{"STN_NAME||ARA_NAME", "FCS01", 0}, NameCase{"PJT_NAME||HLP_NUMB", "9001", 0},
        NameCase{"HLP_NUMB||PJT_NAME", "9001", 0}, NameCase{"HLP_NUMB||PDS_NUMB", "AB", -1},
        NameCase{"PJT_NAME&&STN_NAME", "AB", 0}, NameCase{"PJT_NAME&&STN_NAME", "1AB", -1},
        NameCase{"PJT_NAME|STN_NAME", "AB", -1}, NameCase{"PJT_NAME&STN_NAME", "AB", -1},
        NameCase{"PJT_NAME|||STN_NAME", "AB", -1}, NameCase{"PJT_NAME|&STN_NAME", "AB", -1},
        NameCase{"PJT_NAME||", "AB", -1}, NameCase{"PJT_NAME&&", "AB", -1}, NameCase{"", "AB", -1},
        NameCase{"||", "AB", -1}, NameCase{"stn", "AB", -1},
        // Leading characters that cannot begin a type name are passed over.
        NameCase{"  STN_NAME", "AB", 0}, NameCase{"||STN_NAME", "AB", 0},
        NameCase{"STN_NAME||  PJT_NAME", "1AB", 0},
        // No precedence: (X||Y)&&Z, never X||(Y&&Z).
        NameCase{"STN_NAME||PJT_NAME&&HLP_NUMB", "1AB", -1},
        NameCase{"HLP_NUMB&&PJT_NAME||STN_NAME", "1AB", 0},
        // An unknown key is just an invalid term.
        NameCase{"NO_SUCH||STN_NAME", "AB", 0}, NameCase{"STN_NAME&&NO_SUCH", "AB", -1}));

// A text is rewritten only if folding is asked for and the whole expression accepts it. A refused
// text keeps every letter, so a caller can still show what was typed.
TEST(NameCheckFolding, FoldsOnlyValidTextsWhenAsked) {
    struct Case {
        const char* type;
        const char* text;
        int toUpper;
        int expected;
        const char* after;
    };
    // "stn 01" fails on its blank and stays in lower case although folding was asked for. "page"
    // and "%sw0001" show that accepting lower case does not depend on folding: with the flag at 0
    // the system name is still valid and just stays as it was. The byte 0xE4 passes through
    // unchanged between two letters that fold.
    const Case cases[] = {
        {"STN_NAME", "stn01", 1, 0, "STN01"},
        {"STN_NAME", "stn01", 0, 0, "stn01"},
        {"STN_NAME", "stn 01", 1, -1, "stn 01"},
        {"IUT_NAME", "a\xe4z", 1, 0, "A\xe4Z"},  // only ASCII letters fold
        {"STN_NAME||PJT_NAME", "ab_c", 1, 0, "AB_C"},
        {"FNC_NAME", "page", 1, 0, "PAGE"},
        {"SYS_NAME", "%sw0001", 1, 0, "%SW0001"},
        {"SYS_NAME", "%sw0001", 0, 0, "%sw0001"},
    };
    for (const Case& c : cases) {
        // Each case gets fresh writable copies, since the call may change the text and the table
        // holds literals.
        std::string type = c.type, text = c.text;
        EXPECT_EQ(EdalEngItemCheck(type.data(), text.data(), c.toUpper), c.expected) << c.text;
        EXPECT_EQ(text, c.after) << c.type << " " << c.text;
    }
}

TEST(NameCheckBoundary, AbsentArgumentsAreInvalid) {
    // Either pointer may be null and the answer is then the plain -1. The second call also asks
    // for folding, which must not touch the missing text.
    std::string text = "AB", type = "STN_NAME";
    EXPECT_EQ(EdalEngItemCheck(nullptr, text.data(), 0), -1);
    EXPECT_EQ(EdalEngItemCheck(type.data(), nullptr, 1), -1);
}

TEST(NameCheckBoundary, LongTextsAndExpressionsAreJustInvalid) {
    // This is far past the bounds of both rows, the 512 characters of INC_NAME included, so the
    // length must be refused without copying the text into a buffer of fixed size.
    std::string longName(100000, 'A');
    EXPECT_EQ(check("STN_NAME", longName), -1);
    EXPECT_EQ(check("INC_NAME", longName), -1);
    // The expression grows to 18008 characters and 2001 terms. The first term accepts "AB", and an
    // unknown term joined by "||" counts as a refusal that cannot undo this, so the answer stays
    // 0. Were the number of terms capped, or an unknown key treated as an error of the whole
    // expression, this would turn to -1.
    std::string manyTerms = "STN_NAME";
    for (int i = 0; i < 2000; ++i) manyTerms += "||NO_SUCH";
    EXPECT_EQ(check(manyTerms.c_str(), "AB"), 0);
    // A key of 5000 characters is in no row, so it is an ordinary unknown type and not an error of
    // its own.
    std::string longKey(5000, 'K');
    EXPECT_EQ(check(longKey.c_str(), "AB"), -1);
}

// Expressions are compiled once and kept: what is kept must follow the
// text of the expression, not its address, hold up past the number it keeps
// and serve threads that ask at once.
TEST(NameCheckExpressionCache, FollowsTheTextNotItsAddress) {
    // Neither term accepts "AB", so the first answer is -1, and that is the answer a cache keyed
    // by address would wrongly repeat below.
    std::string expr = "HLP_NUMB||PDS_NUMB", text = "AB";
    EXPECT_EQ(EdalEngItemCheck(expr.data(), text.data(), 0), -1);
    expr.replace(0, expr.size(), "PJT_NAME||PDS_NUMB");  // same buffer, new expression
    EXPECT_EQ(EdalEngItemCheck(expr.data(), text.data(), 0), 0);
    // The new text is shorter and malformed. It shares its first nine characters with the
    // expression before it, so a comparison that stopped at the shorter length would wrongly find
    // the valid one. A malformed expression must be told apart just like a good one.
    expr.replace(0, expr.size(), "PJT_NAME|");
    EXPECT_EQ(EdalEngItemCheck(expr.data(), text.data(), 0), -1);
}

TEST(NameCheckExpressionCache, ManyDistinctExpressionsKeepTheirResults) {
    // 3000 expressions, most beyond what the cache keeps: odd ones end in a
    // term that accepts "AB", even ones in one that refuses it.
    for (int round = 0; round < 2; ++round) {
        // The second round asks for the same 3000 expressions again, when many have been pushed
        // out. They must be compiled anew to the same answer, and those still kept must not have
        // been mixed up with others.
        for (int i = 0; i < 3000; ++i) {
            // The number in the unknown middle term makes every expression distinct, while up to
            // 49 blanks vary the length. Only the last term decides, since neither HLP_NUMB nor
            // the unknown key accepts "AB": i = 1 ends in PJT_NAME and gives 0, i = 2 ends in
            // PDS_NUMB and gives -1. Expressions thus differ in their answers late in the text,
            // where a partial comparison would miss it.
            const std::string expr = "HLP_NUMB" + std::string(static_cast<size_t>(i % 50), ' ') +
                                     "||NO" + std::to_string(i) + "||" +
                                     (i % 2 ? "PJT_NAME" : "PDS_NUMB");
            // A fatal assertion stops at the first mismatch, which spares the log thousands of
            // repeats of the same fault.
            ASSERT_EQ(check(expr.c_str(), "AB"), i % 2 ? 0 : -1) << expr << " round " << round;
        }
    }
}

TEST(NameCheckExpressionCache, ThreadsAskingAtOnceAgree) {
    // No other test in this file uses these six expressions, so the threads can meet while one is
    // still being compiled. The last is malformed because of its single "|", so that refusals are
    // asked for at the same time as valid expressions.
    const NameCase cases[] = {
        {"TGN_NAME||GEN_NAME_T", "FIC100", 0}, {"SYS_NAME&&ITM_NAME_T", "%SW0001", -1},
        {"ITM_NAME_T||ITM_NAME", "SV[2]", 0},  {"ITM_NAME||TGN_NAME_T||STN_NAME", "1BAD", 0},
        {"HLP_NUMB_T||HLP_NUMB", "9001", 0},   {"PJT_NAME_T|STN_NAME", "AB", -1},
    };
    // There is one counter per thread and each thread writes only its own element, so no lock is
    // needed. The vector keeps its size while the threads run, as growing it would move the
    // counters under them.
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> threads;
    // The thread's number is captured by value, because the loop goes on changing t while the
    // thread runs. Everything else is captured by reference and has to outlive the threads, which
    // the joins below ensure.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // Each thread asks 2000 times for all six cases, 96000 checks over the eight threads.
            // Since check copies its arguments, the threads share no buffers of their own, and the
            // expression cache is what they contend for. Mismatches are counted and not reported
            // from inside the thread.
            for (int k = 0; k < 2000; ++k)
                for (const NameCase& c : cases)
                    if (check(c.type, c.text) != c.expected) ++wrong[static_cast<size_t>(t)];
        });
    // All threads must be joined before the counters are read: this makes their writes visible
    // here, and destroying a std::thread that is still joinable would end the program.
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[static_cast<size_t>(t)], 0) << "thread " << t;
}

// A host tells an unknown name type from an invalid name by asking whether
// the expression names only known types; the check itself answers -1 alike.
TEST(NameTypeExpression, KnownOnlyWhenWellFormedOfKnownTypes) {
    // The answer has the opposite sense to the check: 1 for known, 0 for not. Every term must be
    // known, so "STN_NAME||NO_NAME" gives 0 even though the check would accept a name through its
    // first term. Malformed expressions, the empty one and a key in lower case give 0 as well, so
    // a 0 does not say which of these was found.
    const struct {
        const char* expr;
        int known;
    } cases[] = {
        {"STN_NAME", 1},           {"STN_NAME||ARA_NAME", 1},
        {"TGN_NAME&&ARA_NAME", 1}, {"NO_NAME", 0},
        {"STN_NAME||NO_NAME", 0},  {"STN_NAME|ARA_NAME", 0},
        {"STN_NAME||", 0},         {"", 0},
        {"stn_name", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ZqEngTypeExprKnown(c.expr), c.known) << c.expr;
    // A null expression counts as not known, in line with the check, which refuses a null type.
    EXPECT_EQ(ZqEngTypeExprKnown(nullptr), 0);
}

}  // namespace
