// The design-information file reader over small files written per test.
#include "temp_dir.h"

#include <zqektgen/text.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

class EdiFile : public ::testing::Test {
protected:
    void TearDown() override { EdiClose(); }

    // Writes content and loads it.
    void load(const std::string& content) {
        zqtest::writeFile(path_, content);
        ASSERT_EQ(EdiOpen(path_.c_str()), 0);
    }

    // The field, or "<none>" when EdiGet finds no record.
    static std::string get(std::string key1, std::string key2, int fieldNo) {
        char dest[256];
        std::fill(dest, dest + sizeof dest, '#');
        if (EdiGet(key1.data(), key2.data(), fieldNo, dest) != 0) return "<none>";
        return dest;
    }

    // A folder per test: ctest runs the tests of this suite side by side.
    zqtest::TempDir dir_{"edi"};
    std::string path_ = dir_.file("dsgninf.txt");
};

}  // namespace

TEST_F(EdiFile, FindsFieldsOfTheKeyedRecord) {
    load("# comment\nFB:PID:LOOP1:ABC;\n");
    struct Case {
        const char* key1;
        const char* key2;
        int fieldNo;
        const char* expected;
    };
    const Case cases[] = {
        {"FB", "PID", 3, "LOOP1"},  {"FB", "PID", 4, "ABC"},   {"FB", "PID", 5, ""},
        {"FB", "PID", 1, "PID"},    {"FB", "PI", 3, "<none>"}, {"F", "PID", 3, "<none>"},
        {"FB", "PID", INT_MAX, ""},  // reading stops at the record's end
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(c.key1, c.key2, c.fieldNo), c.expected)
            << c.key1 << ":" << c.key2 << " #" << c.fieldNo;
}

TEST_F(EdiFile, SkipsCommentBlankAndIndentedLines) {
    load("\r\n\n\tFB:A:tab;\n FB:A:space;\n#FB:A:hash;\nX:Y:1;Z:W:2;\r\nFB:A:found;");
    EXPECT_EQ(get("FB", "A", 3), "found");
    EXPECT_EQ(get("Z", "W", 3), "2");  // a second record on the same line
}

TEST_F(EdiFile, KeysAreMatchedWithEscapesKept) {
    load("FB:P\\:D:X;\n");
    EXPECT_EQ(get("FB", "P\\:D", 3), "X");
    EXPECT_EQ(get("FB", "P:D", 3), "<none>");
}

TEST_F(EdiFile, SearchEnds) {
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"comment line without LF at the end", "X:Y:1;\n#FB:A:B;"},
        {"unterminated last record", "FB:A:B"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        load(c.content);
        EXPECT_EQ(get("FB", "A", 3), "<none>") << c.what;
    }
}

TEST_F(EdiFile, OverLongRecordIsPassedOverAndItsRestReadAlone) {
    // The first 255 bytes are passed over; the rest, FB:A:tail, is a record.
    std::string head = "FB:A:" + std::string(250, 'x');
    load(head + "FB:A:tail;\n");
    EXPECT_EQ(get("FB", "A", 3), "tail");

    load("FB:B:" + std::string(250, 'y') + ";\nFB:B:short;\n");
    EXPECT_EQ(get("FB", "B", 3), "short");
}

TEST_F(EdiFile, OpenFailuresAndStateChanges) {
    char dest[256];
    char key[] = "FB";
    EXPECT_EQ(EdiGet(key, key, 3, dest), 1);  // nothing loaded
    EXPECT_EQ(EdiOpen((path_ + ".missing").c_str()), 1);
    EXPECT_EQ(EdiOpen(nullptr), 1);

    load("FB:A:one;\n");
    load("FB:A:two;\n");  // a second open replaces the text
    EXPECT_EQ(get("FB", "A", 3), "two");
    EXPECT_EQ(EdiClose(), 0);
    EXPECT_EQ(get("FB", "A", 3), "<none>");
    EXPECT_EQ(EdiClose(), 0);
}
