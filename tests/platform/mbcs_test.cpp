// Character stepping per code page: lead bytes, the NUL guard, and the
// string operations that must never split or misread a double-byte character.
#include <zqplatform/mbcs.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks character stepping, searching, copying, comparing and classifying under several code
// pages. The functions under test read one active code page, which a test picks with use() before
// it calls them and TearDown hands back to the locale. starts() walks a text with zqCharNext, and
// its offsets serve both as a result to check and as the measure for zqCharPrev. U only changes
// the pointer type for the functions that take unsigned bytes.
const unsigned char* U(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

// Selects a code page for one test and goes back to following the locale.
class CodePageTest : public ::testing::Test {
protected:
    // The fatal assertion leaves only this helper, so the calling test goes on even when the page
    // was refused.
    void use(unsigned int cp) { ASSERT_EQ(ZQSetActiveCodePage(cp), 0); }
    void TearDown() override { ZQSetActiveCodePage(0); }

    // Offsets at which zqCharNext starts each character of text.
    static std::vector<int> starts(const char* text) {
        std::vector<int> out;
        for (const char* p = text; *p; p = zqCharNext(p)) out.push_back(static_cast<int>(p - text));
        return out;
    }
};

struct StepCase {
    unsigned int cp;
    const char* text;
    // Byte offsets of the characters; the offset of the NUL is not among them.
    std::vector<int> starts;
};

TEST_F(CodePageTest, StepsByCharactersAndStopsAtTheNul) {
    const StepCase cases[] = {
        {932,
         "a\x83\x5C"
         "b",
         {0, 1, 3}},
        {932, "\x82\xA0\xE0\x40\xA1", {0, 2, 4}},  // 0xA1: single-byte kana
        {932, "ab\x83", {0, 1, 2}},                // lead before the NUL
        {936, "\x81\x40\xFE\xFEz", {0, 2, 4}},
        {1252, "\x83\x5C\xE9", {0, 1, 2}},
        {65001, "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80z", {0, 1, 3, 6, 10}},
        {65001,
         "\xE3\x81"
         "a",
         {0, 1, 2}},                                // short sequence: one byte each
        {65001, "\xC3", {0}},                       // lead before the NUL
        {65001, "\xC0\xAF\xF5\x80", {0, 1, 2, 3}},  // never leads
    };
    for (const auto& c : cases) {
        use(c.cp);
        EXPECT_EQ(starts(c.text), c.starts) << "cp " << c.cp << " text " << c.text;
    }
}

TEST_F(CodePageTest, CharNextAtTheNulStaysThere) {
    use(932);
    const char text[] = "\x83";
    const char* end = zqCharNext(text);
    EXPECT_EQ(end, text + 1);
    EXPECT_EQ(zqCharNext(end), end);
    EXPECT_EQ(zqMbcLen(U(text)), 1u);
    EXPECT_EQ(zqMbcLen(U("\x83\x5C")), 2u);
    use(65001);
    EXPECT_EQ(zqMbcLen(U("\xF0\x9F\x98")), 1u);
    EXPECT_EQ(zqMbcLen(U("\xF0\x9F\x98\x80")), 4u);
}

TEST_F(CodePageTest, CharPrevFindsTheCharacterBefore) {
    struct Case {
        unsigned int cp;
        const char* text;
        int at;
        int expected;
    };
    const Case cases[] = {
        {932,
         "a\x83\x5C"
         "b",
         3, 1},  // trail 0x5C belongs to 0x83
        {932,
         "a\x83\x5C"
         "b",
         4, 3},
        {932,
         "\x81\x81\x81\x81"
         "c",
         4, 2},                            // lead-valued trail bytes pair up
        {932, "x\x81\x81\x81\x40", 5, 3},  // odd run: the last lead owns 0x40
        {932, "abc", 0, 0},                // at the start stays at the start
        {65001,
         "a\xE3\x81\x82"
         "b",
         4, 1},
        {65001,
         "a\xE3\x81\x82"
         "b",
         5, 4},
        {65001,
         "a\x81\x82"
         "b",
         3, 2},  // stray continuation bytes
        {1252, "a\x83\x5C", 3, 2},
    };
    for (const auto& c : cases) {
        use(c.cp);
        const char* p = zqCharPrev(c.text, c.text + c.at);
        EXPECT_EQ(p - c.text, c.expected) << "cp " << c.cp << " at " << c.at;
    }
}

TEST_F(CodePageTest, CharPrevAgreesWithCharNextEverywhere) {
    const std::pair<unsigned int, const char*> texts[] = {
        {932,
         "\x81\x81\x81"
         "a\x83\x5C\x5C\xE0\xE0\xE0\xA1"
         "b"},
        {950,
         "\xA4\x40\xFE\x81\x81\x81"
         "z"},
        {65001,
         "\xE3\x81\x82\x81\xC3\xA9\xF0\x9F\x98\x80\xC3"
         "x"},
    };
    for (const auto& [cp, text] : texts) {
        use(cp);
        std::vector<int> s = starts(text);
        s.push_back(static_cast<int>(std::strlen(text)));
        for (size_t i = 1; i < s.size(); ++i)
            EXPECT_EQ(zqCharPrev(text, text + s[i]) - text, s[i - 1])
                << "cp " << cp << " char " << i;
    }
}

TEST_F(CodePageTest, MbsChrSkipsTrailBytes) {
    use(932);
    const char text[] =
        "\x83\x5C"
        "ab\\c";
    EXPECT_EQ(zqMbsChr(U(text), '\\'), U(text) + 4);
    EXPECT_EQ(zqMbsChr(U("\x83\x5C"
                         "a"),
                       '\\'),
              nullptr);
    EXPECT_EQ(zqMbsChr(U(text), 0x835C), U(text));
    EXPECT_EQ(zqMbsChr(U(text), 0), U(text) + std::strlen(text));
    use(1252);
    EXPECT_EQ(zqMbsChr(U(text), '\\'), U(text) + 1);
}

TEST_F(CodePageTest, MbsnbCpyNeverSplitsACharacter) {
    struct Case {
        unsigned int cp;
        const char* src;
        size_t count;
        std::string expected;  // all count bytes of dst
    };
    const Case cases[] = {
        {932,
         "a\x83\x5C"
         "b",
         2, std::string("a\0", 2)},
        {932,
         "a\x83\x5C"
         "b",
         3, "a\x83\x5C"},
        {932, "ab", 4, std::string("ab\0\0", 4)},
        {65001,
         "\xE3\x81\x82"
         "z",
         2, std::string("\0\0", 2)},
        {1252, "a\x83\x5C", 2, "a\x83"},
    };
    for (const auto& c : cases) {
        use(c.cp);
        unsigned char dst[8];
        std::memset(dst, 0x7F, sizeof dst);
        EXPECT_EQ(zqMbsnbCpy(dst, U(c.src), c.count), dst);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(dst), c.count), c.expected) << c.src;
        EXPECT_EQ(dst[c.count], 0x7F) << "wrote past count";
    }
}

TEST_F(CodePageTest, ComparesByCharacters) {
    use(932);
    EXPECT_EQ(zqMbsCmp(U("a\x83\x5C"), U("a\x83\x5C")), 0);
    EXPECT_LT(zqMbsCmp(U("a"), U("ab")), 0);
    EXPECT_GT(zqMbsCmp(U("b"), U("a\x83\x5C")), 0);
    EXPECT_LT(zqMbsCmp(U("\xA1"), U("\x81\x40")), 0);  // by character code
    EXPECT_EQ(zqMbsnbCmp(U("ab\x83\x5C"), U("ab\x83\x40"), 2), 0);
    EXPECT_NE(zqMbsnbCmp(U("ab\x83\x5C"), U("ab\x83\x40"), 4), 0);
    EXPECT_EQ(zqMbsnbCmp(U("abc"), U("abd"), 0), 0);
}

TEST_F(CodePageTest, CharacterClasses) {
    use(932);
    EXPECT_TRUE(zqIsMbcAlpha('a'));
    EXPECT_TRUE(zqIsMbcAlpha(0x8260));  // full-width A
    EXPECT_FALSE(zqIsMbcAlpha('1'));
    EXPECT_FALSE(zqIsMbcAlpha(0xE9));
    EXPECT_TRUE(zqIsMbcDigit('7'));
    EXPECT_TRUE(zqIsMbcDigit(0x8250));  // full-width 1
    EXPECT_FALSE(zqIsMbcDigit(0x8260));
    use(65001);
    EXPECT_TRUE(zqIsMbcAlpha(0xEFBCA1));
    EXPECT_TRUE(zqIsMbcDigit(0xEFBC90));
    EXPECT_FALSE(zqIsMbcAlpha(0x8260));
}

TEST_F(CodePageTest, SwitchFollowsTheLocaleOrAChoice) {
    EXPECT_EQ(ZQSetActiveCodePage(1234), -1);
    EXPECT_EQ(ZQSetActiveCodePage(437), -1);
    use(936);
    EXPECT_EQ(ZQGetActiveCodePage(), 936u);
    EXPECT_EQ(ZQSetActiveCodePage(1234), -1);
    EXPECT_EQ(ZQGetActiveCodePage(), 936u) << "a refused choice keeps the one before";

    std::string saved = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8")) {
        use(0);
        EXPECT_EQ(ZQGetActiveCodePage(), 65001u);
        EXPECT_EQ(zqMbcLen(U("\xC3\xA9")), 2u);
    }
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C"));
    use(0);
    EXPECT_EQ(ZQGetActiveCodePage(), 1252u);
    EXPECT_FALSE(zqIsLeadByte(0xC3));
    std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
