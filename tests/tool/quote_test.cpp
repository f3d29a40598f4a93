// The quoting of input in the program's messages.
#include "quote.h"

#include <gtest/gtest.h>

namespace {

using zqtool::boundMessage;
using zqtool::quoteInput;

// Compares exact output of the two functions that make input fit for a message: quoteInput for one
// value, boundMessage for a finished text.
TEST(QuoteInput, EscapesWhatATerminalWouldActOn) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"FIC100", "\"FIC100\""},
        {"", "\"\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\x1b[2J\a\n\t\r\x7f", "\"\\x1B[2J\\x07\\n\\t\\r\\x7F\""},
        {std::string("a\0b", 3), "\"a\\x00b\""},
        {"\xc3\x9c", "\"\xc3\x9c\""},  // U+00DC stays
        {"\xc2\x9b"
         "1m",
         "\"\\xC2\\x9B1m\""},                     // U+009B, a C1 control
        {"\xff\xc3", "\"\\xFF\\xC3\""},           // no UTF-8
        {"\xe0\x80\x80", "\"\\xE0\\x80\\x80\""},  // overlong
        {"ab\xe2\x80\xae"
         "cd",
         "\"ab\\u202Ecd\""},  // right-to-left override
        {"\xe2\x81\xa6\xe2\x80\xa8\xe2\x82\xac",
         "\"\\u2066\\u2028\xe2\x82\xac\""},  // isolate, separator; the euro stays
    };
    for (const Case& c : cases) EXPECT_EQ(quoteInput(c.in), c.out);
}

TEST(QuoteInput, CutsLongInputAndSaysSo) {
    // The default limit is 80 characters, still whole at 80 and cut at 81.
    EXPECT_EQ(quoteInput(std::string(80, 'x')), "\"" + std::string(80, 'x') + "\"");
    EXPECT_EQ(quoteInput(std::string(81, 'x')), "\"" + std::string(80, 'x') + "\"... (81 bytes)");
    EXPECT_EQ(quoteInput("\xc3\x9c\xc3\x9c\xc3\x9c", 2),
              "\"\xc3\x9c\xc3\x9c\"... (6 bytes)");  // whole characters
    // Each escape byte grows to four characters: 80 x 4, two quotes and a 21-character note make
    // 343.
    EXPECT_LT(quoteInput(std::string(200u << 20, '\x1b')).size(), 400u);
}

TEST(BoundMessage, KeepsHeadAndTail) {
    // Quotes and backslashes stay as they are, so a value that is already quoted is not escaped
    // twice.
    EXPECT_EQ(boundMessage("f.json: \"a\\b\" \x1b"), "f.json: \"a\\b\" \\x1B");
    // The limit of 80 is split into 60 bytes of head (6 + 54) and 20 of tail (2 + 18); the note
    // comes on top.
    std::string m = boundMessage("name \"" + std::string(100000, 'N') + "\" is longer than 8", 80);
    EXPECT_EQ(m,
              "name \"" + std::string(54, 'N') + " ... (100024 bytes) ... NN\" is longer than 8");
}

}  // namespace
