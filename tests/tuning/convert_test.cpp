// Value texts converted by data type, and converted values stored into the
// caller's data.
#include "tuning_fixture.h"

#include <cstdint>

using namespace tuningtest;

namespace {

// Checks the two steps that bring a value text into a block's data, each on its own. The
// conversion functions read a text by the entry's type and leave the result in its value and
// status; IEdalInstSetTpfxList then copies such a value to the entry's offset in the caller's
// data. The entries are made by hand here, so the second step is tested with chosen bytes instead
// of converted ones. Filler bytes such as 0xAB and 0xEE show which memory a call wrote and which
// it left alone.
IEdalTpfxTbl entryOf(int type, int size, int offset = 0, const char* name = "X") {
    IEdalTpfxTbl e = zeroEntry();
    std::strcpy(e.name, name);
    e.type = type;
    e.size = size;
    e.offset = offset;
    return e;
}

TEST(ValueConvert, IntegersByTypeAndBase) {
    // The prefix picks the base: 0x1F is 31 and 010 is octal 8, while a capital 0X is refused. Out
    // of range, the widths differ: 70000 in 16 bits wraps to 70000 - 65536 = 4464, but 3000000000
    // in a signed 32-bit type stops at INT32_MAX. An empty text and a bare 0x both give 0.
    struct Case {
        int type;
        const char* text;
        int result;
        int64_t value;  // read back with the type's width and sign
    } cases[] = {
        {16, "0x1F", 0, 31},
        {16, "010", 0, 8},
        {16, "1.5", -1, 0},
        {12, "-2", 0, -2},
        {13, " 12 ", 0, 12},
        {17, "", 0, 0},
        {16, "70000", 0, 70000 - 65536},
        {16, "0X1F", -1, 0},
        {20, "-2147483648", 0, INT32_MIN},
        {21, "3000000000", 0, INT32_MAX},
        {24, "0xFFFFFFFF", 0, 0xFFFFFFFF},
        {25, "4294967296", 0, 0xFFFFFFFF},
        {24, "-1", 0, 0xFFFFFFFF},
        {20, "1e5", -1, 0},
        {21, "0x", 0, 0},
    };
    for (const Case& c : cases) {
        IEdalTpfxTbl e = entryOf(c.type, 4);
        std::memset(e.value, 0xAB, sizeof e.value);
        EXPECT_EQ(IEdalItemValueConvert(Text(c.text), &e), c.result) << c.type << " " << c.text;
        EXPECT_EQ(e.status, c.result == 0 ? 0 : 52) << c.type << " " << c.text;
        if (c.result != 0) {
            EXPECT_EQ(static_cast<uint8_t>(e.value[0]), 0xAB) << "value left alone: " << c.text;
            continue;
        }
        // Widened to 64 bits so that one expected column can hold both -2147483648 and 0xFFFFFFFF.
        int64_t got = 0;
        if (c.type < 20)
            got = valueAs<int16_t>(e);
        else if (c.type < 24)
            got = valueAs<int32_t>(e);
        else
            got = valueAs<uint32_t>(e);
        EXPECT_EQ(got, c.value) << c.type << " " << c.text;
    }
}

TEST(ValueConvert, RealsAndUnhandledTypes) {
    IEdalTpfxTbl e = entryOf(28, 4);
    ASSERT_EQ(IEdalItemValueConvert(Text("-12.5"), &e), 0);
    EXPECT_EQ(valueAs<float>(e), -12.5f);
    ASSERT_EQ(IEdalItemValueConvert(Text(".25"), &e), 0);
    EXPECT_EQ(valueAs<float>(e), 0.25f);

    e = entryOf(33, 8);
    ASSERT_EQ(IEdalItemValueConvert(Text("123456.125"), &e), 0);
    EXPECT_EQ(valueAs<double>(e), 123456.125);
    for (const char* bad : {"1e5", "1.2.3", "abc", "1-2"}) {
        // A fresh entry for each text, so that status 52 cannot be left over from the one before.
        e = entryOf(32, 8);
        EXPECT_EQ(IEdalItemValueConvert(Text(bad), &e), -1) << bad;
        EXPECT_EQ(e.status, 52) << bad;
    }

    // A type the conversion does not know: status 52 without failure.
    for (int type : {0, 9, 99}) {
        // The return value alone does not tell whether a value was stored: here it is 0, the value
        // is untouched, and only the status shows it.
        e = entryOf(type, 4);
        std::memset(e.value, 0xAB, sizeof e.value);
        EXPECT_EQ(IEdalItemValueConvert(Text("1"), &e), 0) << type;
        EXPECT_EQ(e.status, 52) << type;
        EXPECT_EQ(static_cast<uint8_t>(e.value[0]), 0xAB) << type;
    }
}

TEST(ValueConvert, TextValues) {
    // Blanks are dropped even between the quotes, so "AB CD" becomes ABCD. Eight characters fill a
    // size of 8 completely and nine are refused. The second function differs in that the text must
    // begin with a quote.
    struct Case {
        const char* text;
        int size;
        int plain, quoted;  // results of the two conversions
        const char* value;
    } cases[] = {
        {"\"AB CD\"", 8, 0, 0, "ABCD"},
        {"ABCD", 8, 0, -1, "ABCD"},
        {" \"12345678\" ", 8, 0, -1, "12345678"},  // the quoted form wants the quote first
        {"\"123456789\"", 8, -1, -1, ""},
        {"\"\"", 8, 0, 0, ""},
        // The value field holds 23 characters whatever the element size.
        {"\"ABCDEFGHIJKLMNOPQRSTUVW\"", 32, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVW"},
        {"\"ABCDEFGHIJKLMNOPQRSTUVWX\"", 32, -1, -1, ""},
    };
    for (const Case& c : cases) {
        for (int quoted = 0; quoted < 2; ++quoted) {
            IEdalTpfxTbl e = entryOf(8, c.size);
            const int result = quoted ? IEdalItemValueConvert2(Text(c.text), &e)
                                      : IEdalItemValueConvert(Text(c.text), &e);
            const int expected = quoted ? c.quoted : c.plain;
            EXPECT_EQ(result, expected) << c.text << " quoted=" << quoted;
            EXPECT_EQ(e.status, expected == 0 ? 0 : 52) << c.text;
            if (expected == 0) {
                EXPECT_STREQ(e.value, c.value) << c.text;
            }
        }
    }
}

TEST(SetTpfxList, StoresWithTheTypesWidth) {
    // Each entry has size 4, yet 2, 4 or 8 bytes are written, so the width follows from the type
    // alone. Type 99 writes nothing and still returns 0. Type 25 named MODE is stored plainly;
    // merging with the old word would give 0x91 in one byte.
    struct Case {
        int type;
        const char* name;
        int width;  // bytes written at the offset
    } cases[] = {{12, "X", 2}, {17, "X", 2}, {20, "X", 4}, {24, "X", 4}, {25, "MODE", 4},
                 {29, "X", 4}, {31, "X", 4}, {32, "X", 8}, {33, "X", 8}, {99, "X", 0}};
    for (const Case& c : cases) {
        std::vector<uint8_t> data(32, 0xEE);
        IEdalTpfxTbl e = entryOf(c.type, 4, 8, c.name);
        std::memset(e.value, 0x11, sizeof e.value);
        EXPECT_EQ(IEdalInstSetTpfxList(reinterpret_cast<char*>(data.data()), &e), 0);
        for (int i = 0; i < 32; ++i) {
            const bool written = i >= 8 && i < 8 + c.width;
            EXPECT_EQ(data[i], written ? 0x11 : 0xEE) << c.type << " byte " << i;
        }
    }
}

TEST(SetTpfxList, ModeWordsAreMergedAndTextsCleared) {
    // The stored words fit (old & 0x80000000) | (value & 0xF3F3FFFF): the top bit of the old word
    // survives and four bits of the new one are dropped. XMOD is simply overwritten, so the merge
    // goes by name.
    struct Case {
        const char* name;
        uint32_t old, value, stored;
    } cases[] = {
        {"MODE", 0x80000000, 0x00000004, 0x80000004},
        {"OMOD", 0xFFFFFFFF, 0x00000000, 0x80000000},
        {"CMOD", 0x00000000, 0xFFFFFFFF, 0xF3F3FFFF},
        {"XMOD", 0x80000000, 0x00000004, 0x00000004},
    };
    for (const Case& c : cases) {
        uint8_t data[8] = {};
        std::memcpy(data + 4, &c.old, 4);
        IEdalTpfxTbl e = entryOf(24, 4, 4, c.name);
        std::memcpy(e.value, &c.value, 4);
        IEdalInstSetTpfxList(reinterpret_cast<char*>(data), &e);
        uint32_t got;
        std::memcpy(&got, data + 4, 4);
        EXPECT_EQ(got, c.stored) << c.name;
    }

    char data[16];
    std::memset(data, 'z', sizeof data);
    // The text field covers bytes 2 to 7: AB and then four zero bytes up to its size of 6, so no
    // rest of a longer old text remains.
    IEdalTpfxTbl e = entryOf(8, 6, 2);
    std::strcpy(e.value, "AB");
    IEdalInstSetTpfxList(data, &e);
    // The length of 16 is given because the expected bytes contain zeros, at which a plain C
    // string would end.
    EXPECT_EQ(std::string(data, 16), std::string("zzAB\0\0\0\0zzzzzzzz", 16));
}

}  // namespace
