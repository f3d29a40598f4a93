// Item initial values: literal conversions by type code, array expansion,
// "DTIM" reference chains, mode masks and the entry count.
#include "comma_locale.h"
#include "inst_fixture.h"

#include <cstring>

using namespace insttest;

namespace {

constexpr uint8_t kFill = 0xAA;  // entries start filled: cleared bytes show

DataItemContents initItem(const std::string& name, const std::string& kind,
                          const std::string& source, uint8_t type = 20, uint8_t elemSize = 4,
                          int16_t addr2 = 0) {
    DataItemContents d = zqtest::item(name, type, 0x0102, addr2);
    d.elemSize = elemSize;
    d.initKind = kind;
    d.initSource = source;
    return d;
}

std::vector<uint8_t> bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return {b, b + n};
}
template <typename T>
std::vector<uint8_t> bytesOf(T v) {
    return bytes(&v, sizeof v);
}

// value + reserved bytes (24) an entry should hold: v, then zeros up to the
// 16 value bytes, then the untouched fill.
std::vector<uint8_t> valueArea(std::vector<uint8_t> v) {
    std::vector<uint8_t> out(24, kFill);
    std::fill(out.begin(), out.begin() + 16, 0);
    std::copy(v.begin(), v.end(), out.begin());
    return out;
}

class ItemInitTest : public StationTest {
protected:
    // Runs IEdalInstItemInit on entries filled with kFill.
    int run(unsigned short number) {
        m_entries.assign(64, IEdalItemInit{});
        std::memset(m_entries.data(), kFill, m_entries.size() * sizeof(IEdalItemInit));
        m_count = -5;
        return IEdalInstItemInit(number, &m_count, m_entries.data());
    }
    // The addresses part 2 of the entries produced, in order.
    std::vector<uint16_t> addresses() const {
        std::vector<uint16_t> out;
        for (int i = 0; i < m_count; ++i) out.push_back(m_entries[i].addr2);
        return out;
    }
    uint32_t word(int i) const {
        uint32_t v;
        std::memcpy(&v, m_entries[i].value, 4);
        return v;
    }
    std::vector<IEdalItemInit> m_entries;
    int m_count = 0;
};

TEST_F(ItemInitTest, LiteralsConvertByTypeCode) {
    struct Case {
        uint8_t type, elemSize;
        const char* source;
        std::vector<uint8_t> value;  // 24 bytes from offset 8
    };
    const std::vector<Case> cases = {
        {20, 4, "100", valueArea(bytesOf<int32_t>(100))},
        {20, 4, "010", valueArea(bytesOf<int32_t>(8))},  // octal
        {21, 8, "-0x10", valueArea(bytesOf<int32_t>(-16))},
        {20, 4, "3000000000",
         valueArea(bytesOf<int32_t>(INT32_MAX))},  // saturates as a 32-bit long
        {12, 2, "-2", valueArea({0xFE, 0xFF})},
        {12, 2, "70000", valueArea({0x70, 0x11})},     // low 16 bits
        {13, 8, "-1", valueArea({0xFF, 0xFF, 0, 0})},  // zero-extended
        {17, 8, "0x12345", valueArea({0x45, 0x23, 0, 0})},
        {16, 2, "0x1234", valueArea({0x34, 0x12})},
        {24, 4, "-1", valueArea(bytesOf<uint32_t>(0xFFFFFFFFu))},
        {25, 8, "4000000000", valueArea(bytesOf<uint32_t>(4000000000u))},
        {28, 4, "2.5", valueArea(bytesOf<float>(2.5f))},
        {29, 8, "-1e3", valueArea(bytesOf<float>(-1000.0f))},
        {31, 16, "0.1", valueArea(bytesOf<float>(0.1f))},
        {32, 8, "0.1", valueArea(bytesOf<double>(0.1))},
        {33, 16, "abc", valueArea(bytesOf<double>(0.0))},  // text not tested
        {8, 16, "ABC", valueArea({'A', 'B', 'C', 0})},
        {99, 4, "5", valueArea({})},
    };
    std::vector<DataItemContents> items;
    for (size_t i = 0; i < cases.size(); ++i)
        items.push_back(initItem("I" + std::to_string(i), "VAL", cases[i].source, cases[i].type,
                                 cases[i].elemSize, static_cast<int16_t>(i)));
    open({instance("LIT", 0x1000, items)});

    ASSERT_EQ(run(0x1000), 0);
    ASSERT_EQ(m_count, static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const IEdalItemInit& e = m_entries[i];
        EXPECT_EQ(e.addr1, 0x02) << i;
        EXPECT_EQ(e.addr2, i) << i;
        EXPECT_EQ(e.dataType, cases[i].type) << i;
        EXPECT_EQ(e.elemSize, cases[i].elemSize) << i;
        EXPECT_EQ(bytes(e.value, 24), cases[i].value) << "case " << i << " " << cases[i].source;
    }
}

// Real texts have '.' as their decimal point whatever the host's locale.
TEST_F(ItemInitTest, RealsReadAlikeUnderACommaLocale) {
    zqtest::CommaLocale comma;
    if (!comma.available()) GTEST_SKIP() << "no locale with a decimal comma can be built here";
    open({instance(
        "LIT", 0x1000,
        {initItem("F", "VAL", "2.5", 28, 4, 0), initItem("D", "VAL", "-0.125", 32, 8, 1)})});
    ASSERT_EQ(run(0x1000), 0);
    ASSERT_EQ(m_count, 2);
    EXPECT_EQ(bytes(m_entries[0].value, 24), valueArea(bytesOf<float>(2.5f)));
    EXPECT_EQ(bytes(m_entries[1].value, 24), valueArea(bytesOf<double>(-0.125)));
}

TEST_F(ItemInitTest, LongTextsAndZeroTypeReachTheReservedBytes) {
    open({instance(
        "TXT", 0x1000,
        {initItem("T", "VAL", "ABCDEFGHIJKLMNOPQR", 8, 19), initItem("Z", "VAL", "123", 56, 24)})});
    ASSERT_EQ(run(0x1000), 0);
    ASSERT_EQ(m_count, 2);
    std::vector<uint8_t> text(24, kFill);
    std::memcpy(text.data(), "ABCDEFGHIJKLMNOPQR", 19);
    EXPECT_EQ(bytes(m_entries[0].value, 24), text);
    EXPECT_EQ(bytes(m_entries[1].value, 24), std::vector<uint8_t>(24, 0));
}

TEST_F(ItemInitTest, ArraysExpandPerElement) {
    DataItemContents arr = initItem("ARR", "VAL", "100", 20, 4, 0x0100);
    arr.dim1 = 3;
    arr.dim2 = 2;
    DataItemContents flat = initItem("FLAT", "VAL", "7", 12, 2, 0x0200);
    flat.dim1 = 5;
    flat.dim2 = 5;
    flat.shapeAttrs = 0x20;  // not an array whatever the dimensions
    DataItemContents alt = initItem("ALT", "VAL", "9", 16, 2, 0x0300);
    alt.dim1 = 2;
    alt.altAddr1 = 0x0455;
    alt.altAddr2 = 0x0700;
    open({instance("ARRS", 0x1000, {arr, flat, alt})});

    ASSERT_EQ(run(0x1000), 0);
    EXPECT_EQ(addresses(), (std::vector<uint16_t>{0x100, 0x104, 0x108, 0x10C, 0x110, 0x114, 0x200,
                                                  0x700, 0x702}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(word(i), 100u) << i;
    EXPECT_EQ(m_entries[6].value[0], 7);
    EXPECT_EQ(m_entries[7].addr1, 0x55);  // the alternative address, low byte
    EXPECT_EQ(m_entries[8].addr1, 0x55);
    EXPECT_EQ(m_entries[8].value[0], 9);

    int count = -1;
    ASSERT_EQ(IEdalInstItemInitCount(0x1000, &count), 0);
    EXPECT_EQ(count, 6 + 1 + 2);
}

TEST_F(ItemInitTest, CountCoversEveryItem) {
    DataItemContents a = initItem("A", "VAL", "");
    DataItemContents b = initItem("B", "VAL", "NULL");
    b.dim1 = 4;
    DataItemContents c = initItem("C", "DTIM", "SH");
    c.dim1 = 2;
    c.dim2 = 3;
    open({instance("CNT", 0x1000, {a, b, c})});
    int count = -1;
    ASSERT_EQ(IEdalInstItemInitCount(0x1000, &count), 0);
    EXPECT_EQ(count, 1 + 4 + 6);  // items without values count too
    ASSERT_EQ(run(0x1000), 0);
    EXPECT_EQ(m_count, 0);
}

// A data item whose elements run past the 64 KiB that address part 2
// reaches (a damaged image) neither counts nor yields entries, so that a
// caller sizing its array by the count gets a bounded one.
TEST_F(ItemInitTest, ItemsBeyondTheirAddressSpanGiveNoEntries) {
    DataItemContents huge = initItem("HUGE", "VAL", "1", 20, 4);
    huge.dim1 = huge.dim2 = 65535;
    DataItemContents edge =
        initItem("EDGE", "VAL", "NULL", 16, 1);  // 256 x 256 x 1: exactly the span
    edge.dim1 = edge.dim2 = 256;
    DataItemContents over =
        initItem("OVER", "VAL", "3", 16, 2, 0x0100);  // 128 x 257 x 2: one row too many
    over.dim1 = 128;
    over.dim2 = 257;
    DataItemContents pair = initItem("PAIR", "VAL", "5", 16, 2, 0x0400);
    pair.dim1 = 2;
    open({instance("BIG", 0x1000, {huge, edge, over, pair})});
    int count = -1;
    ASSERT_EQ(IEdalInstItemInitCount(0x1000, &count), 0);
    EXPECT_EQ(count, 65536 + 2);
    ASSERT_EQ(run(0x1000), 0);
    EXPECT_EQ(addresses(), (std::vector<uint16_t>{0x400, 0x402}));
}

// Each item has its own address part 2, so the addresses tell which
// items produced entries.
TEST_F(ItemInitTest, ReferenceChains) {
    open({instance("REF", 0x1000,
                   {
                       initItem("LIT", "VAL", "2.5", 20, 4, 1),     // 2
                       initItem("TOLIT", "DTIM", "LIT", 28, 4, 2),  // 2.5 by its own type
                       initItem("TWO", "DTIM", "TOLIT", 32, 8, 3),  // through two references
                       initItem("TOSH", "DTIM", "SH", 28, 4, 4),    // scale source: left out
                       initItem("TOPROD", "DTIM", "(MSH-MSL)*2", 28, 4, 5),
                       initItem("SCL", "DTIM", "MSL3", 28, 4, 6),
                       initItem("TOSCL", "DTIM", "SCL", 28, 4, 7),  // chain reaches a scale source
                       initItem("EMPTY", "DTIM", "", 28, 4, 8),
                       initItem("TOEMPTY", "DTIM", "EMPTY", 28, 4, 9),
                       initItem("MISS", "DTIM", "NOSUCH", 28, 4, 10),
                       initItem("LOOPA", "DTIM", "LOOPB", 28, 4, 11),
                       initItem("LOOPB", "DTIM", "LOOPA", 28, 4, 12),
                       initItem("SELF", "DTIM", "SELF", 28, 4, 13),
                       initItem("SHTEXT", "VAL", "SH", 8, 4, 14),  // own kind: the text itself
                       initItem("NUL", "VAL", "NULL", 20, 4, 15),
                       initItem("TONUL", "DTIM", "NUL", 20, 4, 16),
                       initItem("LONGNAME", "DTIM", "LONGNAMEXYZ", 20, 4, 17),  // 8-character match
                       initItem("LAST", "VAL", "5", 20, 4, 18),
                   })});
    ASSERT_EQ(run(0x1000), 0);
    EXPECT_EQ(addresses(), (std::vector<uint16_t>{1, 2, 3, 14, 18}));
    EXPECT_EQ(word(0), 2u);
    float f;
    std::memcpy(&f, m_entries[1].value, 4);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(m_entries[1].dataType, 28);
    double d;
    std::memcpy(&d, m_entries[2].value, 8);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m_entries[3].value)), "SH");
}

class ModeInitTest : public ItemInitTest {
protected:
    void SetUp() override {
        zqekteda::StatusTables& t = m_station.status;
        t.table1.push_back({kStation, 2, "CAS", 3});
        t.table1.push_back({kStation, 2, "AUT", 4});
        t.table1.push_back({kStation, 2, "MAN", 1});
    }
    static DataItemContents modeItem() {
        DataItemContents d = initItem("MODE", "VAL", "");
        d.statusGroup = 2;
        return d;
    }
};

TEST_F(ModeInitTest, ModeListsBecomeMasks) {
    open({instance("PID", 0x1000,
                   {
                       modeItem(), initItem("M1", "MODE", "CAS,AUT", 24, 4, 1),
                       initItem("M2", "MODE", "MAN", 24, 4, 2),
                       initItem("BAD", "MODE", "CAS,XXX", 24, 4, 3),  // a name without a bit
                       initItem("TOM", "DTIM", "M1", 24, 4, 4),       // the referenced kind applies
                       initItem("GAP", "MODE", "CAS,,AUT", 24, 4, 5),  // an empty name has no bit
                   })});
    ASSERT_EQ(run(0x1000), 0);
    EXPECT_EQ(addresses(), (std::vector<uint16_t>{1, 2, 4}));
    EXPECT_EQ(word(0), 0x30000000u);
    EXPECT_EQ(word(1), 0x80000000u);
    EXPECT_EQ(word(2), 0x30000000u);
}

TEST_F(ItemInitTest, MissingInstanceFails) {
    open({instance("ONE", 0x1000, {initItem("A", "VAL", "1")})});
    EXPECT_EQ(run(0x2000), -1);
    EXPECT_EQ(m_count, 0);
    EXPECT_EQ(m_entries[0].addr2, 0xAAAA);  // entries untouched
    int count = 7;
    EXPECT_EQ(IEdalInstItemInitCount(0x2000, &count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(IEdalInstItemInitCount(0x1000, nullptr), -1);
}

}  // namespace
