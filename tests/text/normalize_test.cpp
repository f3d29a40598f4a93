// Escape and quote removal, upper-casing and the rule-driven K_srcSpecial.
#include <zqektgen/text.h>

#include "reader_support.h"

#include <cstring>
#include <string>
#include <vector>

using namespace texttest;

namespace {

// Checks the text normalisers: escape and quote removal, space packing, upper-casing and the
// conversion of ':'-separated records by rules. The small helpers copy a text into a '#'-filled
// buffer, run one function and return the result as a string, so a byte left unwritten shows up in
// the comparison. Further tests cover in-place use, long texts and double-byte characters, whose
// trail bytes must not be taken for ASCII.
std::string ridOfEsc(std::string text) {
    std::vector<char> dest(text.size() + 1, '#');
    K_GetRidOfEsc(text.data(), dest.data());
    return dest.data();
}

std::string ridOfQuotes(std::string text) {
    std::vector<char> dest(text.size() + 1, '#');
    K_GetRidOfDoubleQuateMark(text.data(), dest.data());
    return dest.data();
}

}  // namespace

TEST(KGetRidOfEsc, DropsEscapingBackslashes) {
    // A backslash goes and the character behind it stays, even if that is a backslash too. One at
    // the very end has nothing to escape and simply disappears.
    EXPECT_EQ(ridOfEsc("a\\:b\\\\c\\"), "a:b\\c");
    EXPECT_EQ(ridOfEsc("\\\\\\\\"), "\\\\");
    EXPECT_EQ(ridOfEsc(""), "");
    // Source and destination may be the same buffer, as the result is not longer than the text.
    char inPlace[] = "x\\,y\\\\";
    K_GetRidOfEsc(inPlace, inPlace);
    EXPECT_STREQ(inPlace, "x,y\\");
}

TEST(KGetRidOfDoubleQuateMark, PacksSpacesThenStripsQuotes) {
    // Spaces go first. Otherwise the outer ones would hide the quotes, which are stripped only as
    // the first and last character of the packed text.
    EXPECT_EQ(ridOfQuotes(" \"A B\" "), "AB");
    // A single quote cannot be both the opening and the closing one, so it stays.
    EXPECT_EQ(ridOfQuotes("\""), "\"");
    EXPECT_EQ(ridOfQuotes("\"\""), "");
    EXPECT_EQ(ridOfQuotes("a\"b\""), "a\"b\"");
    EXPECT_EQ(ridOfQuotes("\tx\t"), "\tx\t");
    // The old content "zz" shows that a null source still writes an empty string.
    char dest[4] = "zz";
    K_GetRidOfDoubleQuateMark(nullptr, dest);
    EXPECT_STREQ(dest, "");
}

TEST(KGetRidOfDoubleQuateMark, TextsLongerThanTheOldWorkAreaAreWhole) {
    std::string inner(1500, 'Q');
    EXPECT_EQ(ridOfQuotes(std::string(700, ' ') + "\"" + inner + "\""), inner);
    // dest needs room for the result only, not for the packed text.
    std::string text = "\"" + inner + "\"";
    // The buffer has 1501 bytes while the quoted text needs 1503 with its terminator, so packing
    // straight into it would run over the end.
    std::vector<char> dest(inner.size() + 1);
    K_GetRidOfDoubleQuateMark(text.data(), dest.data());
    EXPECT_EQ(std::string(dest.data()), inner);
}

TEST(ENGspacePack, RemovesSpacesOnlyInPlace) {
    char text[] = " a b\tc ";
    ENGspacePack(text, text);
    EXPECT_STREQ(text, "ab\tc");
}

TEST(AtoA, UpperCasesAsciiOnly) {
    char text[] = "abC1-z\xe9";
    atoA(text);
    EXPECT_STREQ(text, "ABC1-Z\xe9");
}

namespace {

struct SrcCase {
    const char* what;
    std::string src;
    std::string expected;
};

std::string srcSpecial(std::string src, K_SRCSPEC* spec) {
    // The extra 64 bytes are for rules that lengthen a field, such as "au" becoming "AUTO".
    std::vector<char> dest(src.size() + 64, '#');
    K_srcSpecial(src.data(), dest.data(), spec);
    return dest.data();
}

char kT1[] = "T1";
char kAuto[] = "AUTO";
char kMan[] = "MAN";
// The null pointer ends the word list.
char* kWords[] = {kAuto, kMan, nullptr};

}  // namespace

TEST(KsrcSpecial, ConvertsFieldsByTheRuleOfTheKey) {
    struct KindCase {
        int kind;
        std::vector<SrcCase> cases;
    };
    // The second field is the key and the rule names a field counted from 1, here the third. Kind
    // 2 expands a beginning to the whole word, kind 1 cuts it to the word's first character, and
    // kind 0 copies the field as it is. Words match regardless of case but the key does not: "t1"
    // finds no rule, so "au" is merely upper-cased.
    const std::vector<KindCase> kinds = {
        {2,
         {{"expands an abbreviation", "x:T1:au:b", "x:T1:AUTO:B"},
          {"no listed word begins with it", "x:T1:zz", "x:T1:ZZ"},
          {"empty field stays empty", "x:T1::b", "x:T1::B"},
          {"other key upper-cases only", "x:T2:au:b", "x:T2:AU:B"},
          {"fields 1 and 2 are never converted", "x:t1:au", "x:t1:AU"}}},
        {1,
         {{"abbreviates to the first character", "x:T1:ma:b", "x:T1:M:B"},
          {"the whole word abbreviates too", "x:T1:auto", "x:T1:A"},
          {"longer than any word", "x:T1:autox", "x:T1:AUTOX"},
          {"empty field stays empty", "x:T1::b", "x:T1::B"}}},
        {0, {{"left unchanged", "x:T1:au:b", "x:T1:au:B"}}},
        {7, {{"other kinds upper-case", "x:T1:au:b", "x:T1:AU:B"}}},
    };
    for (const KindCase& k : kinds) {
        // The entry with a null key ends the rule list.
        K_SRCSPEC spec[] = {{kT1, 3, k.kind, kWords}, {nullptr, 0, 0, nullptr}};
        for (const SrcCase& c : k.cases)
            EXPECT_EQ(srcSpecial(c.src, spec), c.expected) << "kind " << k.kind << ": " << c.what;
    }
}

TEST(KsrcSpecial, RecordShapesAndRuleOrder) {
    // Both rules fit field 4. The first turns "m" into "MAN", while the second would have left it
    // in lower case.
    K_SRCSPEC spec[] = {{kT1, 4, 2, kWords}, {kT1, 4, 0, kWords}, {nullptr, 0, 0, nullptr}};
    const std::vector<SrcCase> cases = {
        {"empty text", "", ""},
        {"one field", "abc", "abc"},
        {"two fields", "a:b", "a:b"},
        {"trailing ':' is dropped", "a:T1:", "a:T1"},
        {"first matching rule wins, for its field only", "a:T1:m:m", "a:T1:M:MAN"},
        {"escapes stay", "a:T1:x\\:y", "a:T1:X\\:Y"},
    };
    for (const SrcCase& c : cases) EXPECT_EQ(srcSpecial(c.src, spec), c.expected) << c.what;
    // Without rules, the fields from the third on are upper-cased.
    EXPECT_EQ(srcSpecial("a:b:c", nullptr), "a:b:C");
}

TEST(KsrcSpecial, FieldsLongerThanTheOldWorkAreaAreWhole) {
    // Kind 0 keeps the long field in lower case, so the whole of it can be compared with the
    // source.
    K_SRCSPEC spec[] = {{kT1, 3, 0, kWords}, {nullptr, 0, 0, nullptr}};
    std::string longField(1200, 'q');
    EXPECT_EQ(srcSpecial("x:T1:" + longField + ":b", spec), "x:T1:" + longField + ":B");
    std::string src = std::string(900, 'k') + ":T1:" + longField;
    EXPECT_EQ(srcSpecial(src, spec), src);
}

TEST(KsrcSpecial, WorksInPlace) {
    char text[] = "x:T1:au:b";
    K_SRCSPEC spec[] = {{kT1, 3, 2, kWords}, {nullptr, 0, 0, nullptr}};
    char buffer[32];
    std::strcpy(buffer, text);
    // The result is longer than the source, 11 characters against 9. Writing "AUTO" over "au"
    // before ":b" has been read would destroy the last field.
    K_srcSpecial(buffer, buffer, spec);
    EXPECT_STREQ(buffer, "x:T1:AUTO:B");
}

// The base fixture switches to code page 932 before the test and back to 0 after it, so other
// tests do not run under the double-byte rules.
class DoubleByteNormalisers : public CodePage932 {};

TEST_F(DoubleByteNormalisers, TrailByteIsNoBackslashAndStaysAlone) {
    // The trail 0x5C neither escapes nor is dropped; a real backslash before
    // the character is.
    EXPECT_EQ(ridOfEsc(kSo + "\\n"), kSo + "n");
    EXPECT_EQ(ridOfEsc("\\" + kSo + "\\"), kSo);
    // 0x83 0x61 is one character: its trail byte 'a' is not upper-cased.
    char text[] = "a\x83\x61z";
    atoA(text);
    EXPECT_STREQ(text, "A\x83\x61Z");
    // A field ending in the character keeps its ':' as a separator.
    K_SRCSPEC none[] = {{nullptr, 0, 0, nullptr}};
    EXPECT_EQ(srcSpecial("a" + kSo + ":k:b" + kSo + ":c", none), "a" + kSo + ":k:B" + kSo + ":C");
}
