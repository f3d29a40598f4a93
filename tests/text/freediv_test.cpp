// Free-format division, its pair count and the value checks.
#include <zqektgen/text.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs one table of texts through ENGFreeDivCount and ENGFreeDiv and compares the pairs they cut,
// then a second table through the four K_ checks. The count has to be taken first, since it sizes
// the array that the division fills. This text stands in the expected pairs wherever the division
// gave a value but set no name.
const char* const kUnset = "<unset>";

struct Division {
    std::vector<std::pair<std::string, std::string>> pairs;  // up to the end entry
    int count = -1;
};

// Divides text into an array whose names start as a marker, so that names
// the division never cut show as kUnset.
Division divide(std::string text) {
    Division d;
    EXPECT_EQ(ENGFreeDivCount(text.data(), &d.count), 0);
    static char marker[] = "<unset>";
    // One entry more than the count, for the null name that ends the array: "A=1,B=2" counts 2 and
    // gets three entries.
    std::vector<ENG_FREEF> entries(static_cast<size_t>(d.count) + 1, ENG_FREEF{marker, nullptr});
    EXPECT_EQ(ENGFreeDiv(text.data(), entries.data()), 0);
    for (ENG_FREEF& e : entries) {
        if (!e.name) break;
        d.pairs.emplace_back(e.name == marker ? kUnset : e.name, e.value ? e.value : "<null>");
        // Name and value are separate heap blocks that the caller frees; the marker is static
        // storage, recognised by its address, and must not reach free.
        if (e.name != marker) std::free(e.name);
        std::free(e.value);
    }
    EXPECT_EQ(entries[static_cast<size_t>(d.count)].name, nullptr) << text;
    return d;
}

}  // namespace

TEST(ENGFreeDiv, DividesNameValuePairs) {
    using P = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::string text;
        P pairs;
    };
    // Doubled backslashes are single characters in the text: A=x\,y loses its backslash and still
    // divides at the comma, into A with x and a nameless y.
    const std::vector<Case> cases = {
        {"A=1,B=2", {{"A", "1"}, {"B", "2"}}},
        {" A = 1 , B = x y ", {{"A", "1"}, {"B", "xy"}}},
        {"A=1=2,B=3", {{"A", "1=2"}, {"B", "3"}}},
        {"A,B=1", {{"A,B", "1"}}},
        {"A=1,", {{"A", "1"}, {kUnset, ""}}},
        {"A", {{kUnset, "A"}}},
        {"", {{kUnset, ""}}},
        {"A=x\\,y", {{"A", "x"}, {kUnset, "y"}}},
        {"A\\=1", {{"A", "1"}}},
        {"A=", {{"A", ""}}},
    };
    for (const Case& c : cases) {
        Division d = divide(c.text);
        EXPECT_EQ(d.pairs, c.pairs) << c.text;
        EXPECT_EQ(d.count, static_cast<int>(c.pairs.size())) << c.text;
    }
}

TEST(ENGFreeDiv, NullArgumentsWriteNothing) {
    // Any start value but a plausible result will do, so that a write by the refused call shows.
    int count = 42;
    EXPECT_EQ(ENGFreeDivCount(nullptr, &count), 1);
    EXPECT_EQ(count, 42);
    ENG_FREEF entry{nullptr, nullptr};
    EXPECT_EQ(ENGFreeDiv(nullptr, &entry), 1);
}

TEST(ValueChecks, ClassifyTexts) {
    struct Case {
        const char* text;
        int floatCheck, intCheck, hexCheck, hexCheck2;  // 0 valid, 1 not
    };
    // The last column needs a lower-case 0x, with or without digits after it; the other three
    // refuse the x but accept one leading minus.
    const std::vector<Case> cases = {
        {"", 0, 0, 0, 1},      {"12", 0, 0, 0, 1},   {" 12 ", 0, 0, 0, 1}, {"1 2", 0, 0, 0, 1},
        {"-1", 0, 0, 0, 1},    {" -1", 0, 0, 0, 1},  {"-", 0, 0, 0, 1},    {"--1", 1, 1, 1, 1},
        {"1-2", 1, 1, 1, 1},   {"-1.5", 0, 1, 1, 1}, {".5", 0, 1, 1, 1},   {"1.2.3", 1, 1, 1, 1},
        {"1.-2", 1, 1, 1, 1},  {"1e5", 1, 1, 0, 1},  {"1F", 1, 1, 0, 1},   {"-ff", 1, 1, 0, 1},
        {"0x1F", 1, 1, 1, 0},  {"0xff", 1, 1, 1, 0}, {"0x", 1, 1, 1, 0},   {"0X1F", 1, 1, 1, 1},
        {"0x 1F", 1, 1, 1, 1}, {"0x-1", 1, 1, 1, 1}, {"1g", 1, 1, 1, 1},   {"\xb1", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(K_FloatCheck(t.data()), c.floatCheck) << "float '" << c.text << "'";
        EXPECT_EQ(K_IntCheck(t.data()), c.intCheck) << "int '" << c.text << "'";
        EXPECT_EQ(K_HexCheck(t.data()), c.hexCheck) << "hex '" << c.text << "'";
        EXPECT_EQ(K_HexCheck2(t.data()), c.hexCheck2) << "hex2 '" << c.text << "'";
    }
}
