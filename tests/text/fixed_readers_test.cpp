// The fixed-buffer readers: pieces and continuation positions over tables of
// texts, destLen cuts, colon lines and double-byte characters.
#include <zqektgen/text.h>

#include "reader_support.h"

#include <cstring>

using namespace texttest;

namespace {

// One text read piece by piece into a buffer of destLen bytes, terminator included, so a piece
// holds at most destLen - 1 bytes. An offset says where the next call starts.
struct SequenceCase {
    const char* what;
    std::string text;
    int destLen;
    std::vector<Piece> expected;
};

// Takes the reader as a parameter, so records, fields and items share one comparison; what names
// the failing row.
void expectSequences(const std::vector<SequenceCase>& cases, const FixedReader& read) {
    for (const SequenceCase& c : cases)
        EXPECT_EQ(readAll(c.text, read, c.destLen), c.expected) << c.what;
}

}  // namespace

TEST(KGetRecord, ReadsRecordsColonLinesAndCuts) {
    expectSequences(
        {
            {"records over CR LF", "A:B;\r\nC;", 64, {{"A:B", 6}, {"C", 8}}},
            {"unterminated last record", "A;B", 64, {{"A", 2}}},
            {"colon line without its CR", ":head\r\nA;", 64, {{":head", 7}, {"A", 9}}},
            {"cut leaves the ';' behind", "ABCD;", 3, {{"AB", 2}, {"CD", 4}, {"", 5}}},
            {"escaped ';' is kept", "A\\;B;", 64, {{"A\\;B", 5}}},
            {"escaped backslash before ';'", "A\\\\;B;", 64, {{"A\\\\", 4}, {"B", 6}}},
            {"CR and LF inside are dropped", "A\r\nB\\\n;", 64, {{"AB\\", 7}}},
            {"CRs and one LF skipped after ';'", "A;\r\r\n\nB;", 64, {{"A", 5}, {"B", 8}}},
            {"colon line to the end", ":x", 64, {{":x", 2}}},
            {"colon line cut, rest dropped", ":abcdef\nX;", 4, {{":ab", 8}, {"X", 10}}},
            {"colon line ended by CR goes past the next LF",
             ":a\rB;\nC;",
             64,
             {{":a", 6}, {"C", 8}}},
            {"colon line ended by a lone CR", ":a\rB;", 64, {{":a", 3}, {"B", 5}}},
            {"backslash as last byte", "A\\", 64, {}},
            {"no ';' at all", "ABC", 64, {}},
        },
        K_GetRecord);
}

// The null return is the sole sign of the missing ';'. dest still holds "A" from the first call,
// so a caller must test the result before using the buffer.
TEST(KGetRecord, UnterminatedRecordLeavesDestAlone) {
    char text[] = "A;B";
    char dest[8] = "keep";
    char* next = K_GetRecord(text, dest, sizeof dest);
    ASSERT_EQ(next, text + 2);
    EXPECT_EQ(K_GetRecord(next, dest, sizeof dest), nullptr);
    EXPECT_STREQ(dest, "A");
}

// The calls share one dest, so the single check at the end covers them all. A length of 1 has room
// for the terminator alone and is refused by the record, field, numbered and pattern readers; the
// item reader is tried with 0.
TEST(FixedReaders, RefuseBadArgumentsWithoutTouchingDest) {
    char text[] = "A;";
    char empty[] = "";
    char pattern[] = "A";
    char dest[4] = "zz";
    EXPECT_EQ(K_GetRecord(nullptr, dest, 4), nullptr);
    EXPECT_EQ(K_GetRecord(text, nullptr, 4), nullptr);
    EXPECT_EQ(K_GetRecord(text, dest, 1), nullptr);
    EXPECT_EQ(K_GetRecord(empty, dest, 4), nullptr);
    EXPECT_EQ(K_GetField(text, dest, 1), nullptr);
    EXPECT_EQ(K_GetField(empty, dest, 4), nullptr);
    EXPECT_EQ(K_GetItem(text, dest, 0), nullptr);
    EXPECT_EQ(K_GetItem(empty, dest, 4), nullptr);
    EXPECT_EQ(K_GetFieldByNo(text, dest, 1, 1), nullptr);
    EXPECT_EQ(K_GetFieldByNo(empty, dest, 4, 1), nullptr);
    EXPECT_EQ(K_GetRecordByPattern(text, nullptr, dest, 4), nullptr);
    EXPECT_EQ(K_GetRecordByPattern(text, empty, dest, 4), nullptr);
    EXPECT_EQ(K_GetRecordByPattern(text, pattern, dest, 1), nullptr);
    EXPECT_STREQ(dest, "zz");
}

// A long field comes in pieces, and the separator is not consumed when the buffer is exactly full:
// "abc:d" with 4 bytes gives "abc" up to 3, then an empty piece for the ':', then "d". A ':' at
// the very end adds no empty last field: "a:" yields one piece.
TEST(KGetField, ReadsFieldsWithEscapesAndCuts) {
    expectSequences(
        {
            {"escaped ':' is kept", "a\\:b:c", 64, {{"a\\:b", 5}, {"c", 6}}},
            {"leading ':' gives an empty field", ":x", 64, {{"", 1}, {"x", 2}}},
            {"full buffer leaves the ':'", "abc:d", 4, {{"abc", 3}, {"", 4}, {"d", 5}}},
            {"long field comes in pieces", "abcdefg", 4, {{"abc", 3}, {"def", 6}, {"g", 7}}},
            {"CR and LF are ordinary", "a\r\nb:c", 64, {{"a\r\nb", 5}, {"c", 6}}},
            {"escaped backslash before ':'", "a\\\\:b", 64, {{"a\\\\", 4}, {"b", 5}}},
            {"trailing ':' ends the text", "a:", 64, {{"a", 2}}},
        },
        K_GetField);
}

// Looking back a single character makes the second of two backslashes escape the comma, so a\\,b
// stays one item of 5 bytes, where the field reader would split at its ':'. An over-long item also
// differs from a field: "abcd,e" with 3 bytes gives "ab" and goes on at 5, behind the comma, with
// "cd" lost.
TEST(KGetItem, ReadsItemsLookingOneCharacterBack) {
    expectSequences(
        {
            {"escaped ','", "a\\,b,c", 64, {{"a\\,b", 5}, {"c", 6}}},
            {"',' after an escaped backslash counts as escaped", "a\\\\,b", 64, {{"a\\\\,b", 5}}},
            {"',' at the start separates", ",a", 64, {{"", 1}, {"a", 2}}},
            {"over-long item is cut, rest dropped", "abcd,e", 3, {{"ab", 5}, {"e", 6}}},
            {"over-long last item", "abcd", 3, {{"ab", 4}}},
        },
        K_GetItem);
}

TEST(KGetFieldByNo, PicksFieldsByNumber) {
    struct Case {
        std::string text;
        int fieldNo;
        int destLen;
        std::string expected;
        long next;
    };
    const std::vector<Case> cases = {
        {"a:b:c", 1, 64, "a", 2},   {"a:b:c", 2, 64, "b", 4},   {"a:b:c", 3, 64, "c", 5},
        {"a:b:c", 4, 64, "", -1},   {"a:b:c", 0, 64, "", -1},   {"a:", 2, 64, "", 2},
        {"a\\:b:c", 2, 64, "c", 6}, {"a\\\\:b", 2, 64, "b", 5}, {"abcdef:g", 1, 4, "abc", 7},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        char dest[64];
        std::memset(dest, '#', sizeof dest);
        char* next = K_GetFieldByNo(text.data(), dest, c.destLen, c.fieldNo);
        EXPECT_EQ(dest, c.expected) << c.text << " #" << c.fieldNo;
        EXPECT_EQ(next ? next - text.data() : -1, c.next) << c.text << " #" << c.fieldNo;
    }
}

TEST(KGetRecordByPattern, ReturnsTheRecordWhereTheMatchBegins) {
    struct Case {
        std::string text;
        const char* pattern;
        std::string expected;
        long next;
    };
    const std::vector<Case> cases = {
        {"A=1;\nB=2;\n", "B=", "B=2", 10},
        {"A=1;B=2;", "=2", "B=2", 8},
        {"X=1;", "X", "X=1", 4},
        {";X=1;", "X", "X=1", 5},
        {"A=1;\r\nB=2;", "2", "B=2", 10},
        {"A=1;B=2", "B", "#", -1},  // the record holding the match is unterminated
        {"A=1;", "Q", "#", -1},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::string pattern = c.pattern;
        char dest[16] = "#";
        char* next = K_GetRecordByPattern(text.data(), pattern.data(), dest, sizeof dest);
        EXPECT_EQ(dest, c.expected) << c.text << " / " << c.pattern;
        EXPECT_EQ(next ? next - text.data() : -1, c.next) << c.text << " / " << c.pattern;
    }
}

TEST(KStrToken, CutsTrimmedTokenAndStopsAtTheDelimiter) {
    char text[] = "  ab c ,d";
    char delimiters[] = ",";
    char dest[16];
    // The result points at the comma, offset 7, not behind it, so a caller reading on has to step
    // over the delimiter. Blanks around the token go, the one inside stays.
    EXPECT_EQ(K_StrToken(text, delimiters, dest), text + 7);
    EXPECT_STREQ(dest, "ab c");

    char tail[] = "\t x \t";
    // Without a delimiter the result is the end of the text, here the terminator at offset 5. No
    // length is passed, so dest must be large enough for the token.
    EXPECT_EQ(K_StrToken(tail, delimiters, dest), tail + 5);
    EXPECT_STREQ(dest, "x");
    EXPECT_EQ(K_StrToken(nullptr, delimiters, dest), nullptr);
    EXPECT_EQ(K_StrToken(text, nullptr, dest), nullptr);
}

// Code page 932: the multibyte readers never take the trail byte 0x5C for a
// backslash nor split the character; the byte readers do take it.
class DoubleByteReaders : public CodePage932 {};

TEST_F(DoubleByteReaders, MultibyteReadersKeepTheCharacterWhole) {
    expectSequences(
        {
            {"trail 0x5C does not escape ';'", kSo + ";X;", 64, {{kSo, 3}, {"X", 5}}},
            {"character that would cross the cut waits",
             "A" + kSo + "B;",
             3,
             {{"A", 1}, {kSo, 3}, {"B", 5}}},
            {"character wider than the buffer is passed over", kSo + "A;", 2, {{"A", 3}, {"", 4}}},
            {"colon line cut before the character", ":" + kSo + "\nX;", 3, {{":", 4}, {"X", 6}}},
            {"colon line end is a whole character, never a trail byte",
             ":\x83\nA\nX;",
             64,
             {{":\x83\nA", 5}, {"X", 7}}},
            {"colon line ended by CR: the next LF is a whole character too",
             ":a\r\x83\nB\nX;",
             64,
             {{":a", 7}, {"X", 9}}},
        },
        K_GetRecord);
    expectSequences(
        {
            {"trail 0x5C does not escape ':'", kSo + ":b", 64, {{kSo, 3}, {"b", 4}}},
            {"character that would cross the cut waits",
             "A" + kSo + ":b",
             3,
             {{"A", 1}, {kSo, 3}, {"", 4}, {"b", 5}}},
        },
        K_GetField);
    expectSequences(
        {
            {"trail 0x5C does not escape ','", kSo + ",b", 64, {{kSo, 3}, {"b", 4}}},
            {"cut does not split", "A" + kSo + ",b", 3, {{"A", 4}, {"b", 5}}},
        },
        K_GetItem);
}

TEST_F(DoubleByteReaders, ByteReadersTakeTheTrailForABackslash) {
    std::string text = kSo + ":b:c";
    char dest[16];
    // The trail byte escapes the first ':', so field 2 is "c".
    char* next = K_GetFieldByNo(text.data(), dest, sizeof dest, 2);
    EXPECT_STREQ(dest, "c");
    EXPECT_EQ(next, text.data() + text.size());

    // The cut may split the character.
    std::string cut = "A" + kSo + "C:b";
    next = K_GetFieldByNo(cut.data(), dest, 3, 1);
    // Three bytes leave room for two, the "A" and the lead byte 0x83. The continuation is still 5,
    // behind the ':', so the trail byte and "C" are dropped.
    EXPECT_EQ(std::string(dest), "A\x83");
    EXPECT_EQ(next, cut.data() + 5);
}

// A lead byte with nothing behind it must not make a reader step over the terminator. It is
// delivered as a single byte and the offset stops at the text's end, 3 for the colon line and 2
// for the field and the item. The plain record has no ';', so it yields no piece.
TEST_F(DoubleByteReaders, LoneLeadByteAtTheEnd) {
    std::string colon = ":a\x83";
    std::string field = "a\x83";
    EXPECT_EQ(readAll(colon, K_GetRecord, 64), (std::vector<Piece>{{colon, 3}}));
    EXPECT_EQ(readAll(field, K_GetField, 64), (std::vector<Piece>{{field, 2}}));
    EXPECT_EQ(readAll(field, K_GetItem, 64), (std::vector<Piece>{{field, 2}}));
    EXPECT_EQ(readAll("a\x83", K_GetRecord, 64), std::vector<Piece>{});
}
