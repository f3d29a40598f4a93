// The allocating readers: records one per line, colon lines, the pattern
// search and the shared record buffer's growth across calls.
#include <zqektgen/text.h>

#include "reader_support.h"

#include <cstring>

using namespace texttest;

namespace {
// One text read to its end. Each expected piece pairs the delivered text with the offset where
// reading goes on, -1 standing for a null continuation and "<null>" for a null output.
struct AllocCase {
    const char* what;
    std::string text;
    std::vector<Piece> expected;
};
}  // namespace

TEST(KGetRecordToAlloc, ReadsOneRecordPerLine) {
    const std::vector<AllocCase> cases = {
        {"rest of the line is skipped", "A;junk\nB;", {{"A", 7}, {"B", -1}}},
        {"unterminated record is delivered", "A", {{"A", -1}}},
        {"colon line consumes one line-end byte",
         ":c\r\nX;\n",
         {{":c", 3}, {"X", 7}, {"<null>", -1}}},
        {"colon line without a line end is empty", ":c", {{"", -1}}},
        {"escaped ';' and LF stay", "A\\;B\\\nC;\n", {{"A\\;B\\\nC", 9}, {"<null>", -1}}},
        {"CR and LF are dropped", "A\r\nB;\n", {{"AB", 6}, {"<null>", -1}}},
        {"backslash at the very end stays", "A\\", {{"A\\", -1}}},
        {"empty text", "", {{"<null>", -1}}},
    };
    for (const AllocCase& c : cases)
        EXPECT_EQ(readAllAlloc(c.text, K_GetRecordToAlloc), c.expected) << c.what;
}

TEST(KGetRecordToAlloc, BufferGrowsAcrossCallsAndIsResetEachTime) {
    // The sizes straddle 1024 and twice drop from large to small, 5000 to 2 and 40000 to 1, so
    // text left over from a longer record would show up in the shorter one.
    const size_t sizes[] = {3, 1023, 1024, 1025, 5000, 2, 40000, 1};
    std::string text;
    // Each record has its own letter, 'a' to 'h', which tells a stale record from the right one.
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i)
        text += std::string(sizes[i], static_cast<char>('a' + i)) + ";\n";
    std::vector<Piece> expected;
    long offset = 0;
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
        // The 2 covers the ';' and the LF: the first record ends at 3 + 2 = 5, the second at 5 +
        // 1023 + 2 = 1030.
        offset += static_cast<long>(sizes[i]) + 2;
        expected.push_back({std::string(sizes[i], static_cast<char>('a' + i)), offset});
    }
    // The last record ends with an LF, so its continuation is the end of the text and a further
    // call finds nothing.
    expected.push_back({"<null>", -1});
    EXPECT_EQ(readAllAlloc(text, K_GetRecordToAlloc), expected);
}

TEST(KGetRecordByPatternToAlloc, FindsTheRecordAndSkipsColonLines) {
    struct Case {
        const char* what;
        std::string text;
        const char* pattern;
        Piece expected;
    };
    // Offsets count from the start of the text: ":c" with its LF takes 3 bytes, "X=1;" with its LF
    // 5 more, and the Y record ends at 13. With ";B=2;" reading starts at the leading ';', which
    // gives an empty record, and the rest of the line is skipped up to 6.
    const std::vector<Case> cases = {
        {"record after a ';' line", ":c\nX=1;\nY=2;\n", "Y=", {"Y=2", 13}},
        {"colon line at the start is skipped", ":c\nX=1;\nY=2;\n", "X=", {"X=1", 8}},
        {"match at the start", "X=1;\n", "X=", {"X=1", 5}},
        {"only colon lines follow", ":a\n:b", "b", {"", -1}},
        {"no line end after the ';'", "A=1;B=2", "B", {"<null>", -1}},
        {"first byte is not looked at: reading starts at it", ";B=2;\n", "B", {"", 6}},
        {"not found", "A=1;\n", "Q", {"<null>", -1}},
        {"empty pattern", "A=1;\n", "", {"<null>", -1}},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::string pattern = c.pattern;
        // A non-null start value makes the "<null>" cases meaningful: the reader itself must have
        // set the pointer to null.
        char* out = reinterpret_cast<char*>(1);
        char* next = K_GetRecordByPatternToAlloc(text.data(), pattern.data(), &out);
        Piece got{out ? out : "<null>", next ? static_cast<long>(next - text.data()) : -1};
        EXPECT_EQ(got, c.expected) << c.what;
        // The caller owns the copy; free accepts null, so the failing cases need no branch.
        std::free(out);
    }
}

TEST(KGetFieldToAlloc, ReadsFieldsKeepingLineEnds) {
    const std::vector<AllocCase> cases = {
        {"escaped ':' stays", "a\\:b:c", {{"a\\:b", 5}, {"c", 6}, {"<null>", -1}}},
        {"CR and LF are ordinary", "a\r\n:b", {{"a\r\n", 4}, {"b", 5}, {"<null>", -1}}},
        {"leading ':'", ":x", {{"", 1}, {"x", 2}, {"<null>", -1}}},
        {"backslash at the very end", "a\\", {{"a\\", 2}, {"<null>", -1}}},
    };
    for (const AllocCase& c : cases)
        EXPECT_EQ(readAllAlloc(c.text, K_GetFieldToAlloc), c.expected) << c.what;
}

TEST(KGetFieldByNoToAlloc, PicksFieldsByNumber) {
    struct Case {
        std::string text;
        int fieldNo;
        Piece expected;
    };
    const std::vector<Case> cases = {
        {"a:b:c", 1, {"a", 2}},    {"a:b:c", 2, {"b", 4}},
        {"a:b:c", 3, {"c", 5}},    {"a:b:c", 4, {"<null>", -1}},
        {"a:", 2, {"<null>", -1}}, {"a:b", 0, {"<null>", 0}},  // the text comes back unchanged
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        char* out = reinterpret_cast<char*>(1);
        char* next = K_GetFieldByNoToAlloc(text.data(), &out, c.fieldNo);
        Piece got{out ? out : "<null>", next ? static_cast<long>(next - text.data()) : -1};
        EXPECT_EQ(got, c.expected) << c.text << " #" << c.fieldNo;
        std::free(out);
    }
}

// Both copies are compared after the second call. Had the first call handed out the buffer that
// later calls reuse, a would no longer read "first".
TEST(AllocReaders, CopiesOutliveLaterCalls) {
    char text[] = "first;\nsecond;\n";
    char* a = nullptr;
    char* b = nullptr;
    char* next = K_GetRecordToAlloc(text, &a);
    K_GetRecordToAlloc(next, &b);
    EXPECT_STREQ(a, "first");
    EXPECT_STREQ(b, "second");
    std::free(a);
    std::free(b);
}

// The allocating readers step by bytes: under code page 932 the trail byte
// 0x5C of a double-byte character escapes the byte after it.
class DoubleByteAllocReaders : public CodePage932 {};

TEST_F(DoubleByteAllocReaders, TrailByteCountsAsBackslash) {
    EXPECT_EQ(readAllAlloc(kSo + ";X;\n", K_GetRecordToAlloc),
              (std::vector<Piece>{{kSo + ";X", 6}, {"<null>", -1}}));
    EXPECT_EQ(readAllAlloc(kSo + ":b", K_GetFieldToAlloc),
              (std::vector<Piece>{{kSo + ":b", 4}, {"<null>", -1}}));
}
