// Scale-derived initial values: source forms, storage by type code, the
// three selections and their counts.
#include "inst_fixture.h"

#include <cstring>

using namespace insttest;

namespace {

// Builds items whose initial value is derived from a set of scale values, the input for the tests
// below. An item's source is a scale name, a small expression or the name of another item, as long
// as its kind is "DTIM"; the tests use "VAL" for literals. The tests open an instance with such
// items, let ScaleInitTest::run call one of the three selection functions, and then inspect the
// entries and count that run stored. The second address doubles as a label that tells which item
// produced an entry.
DataItemContents scaleItem(const std::string& name, const std::string& source, uint8_t type,
                           int16_t addr2, const std::string& kind = "DTIM") {
    DataItemContents d = zqtest::item(name, type, 0x0203, addr2);
    d.elemSize = 4;
    d.initKind = kind;
    d.initSource = source;
    return d;
}

// Distinct scale values: value i of the record is 10 * (i + 1) + 0.25.
IEdalItemInitSHSL distinctScales() {
    IEdalItemInitSHSL s;
    // Filling by index treats the structure as 32 consecutive floats, so this loop must change if
    // its size or field type does. The values are exact in a float, which keeps the expected
    // results free of rounding.
    float* v = reinterpret_cast<float*>(&s);
    for (int i = 0; i < 32; ++i) v[i] = 10.0f * (i + 1) + 0.25f;
    return s;
}

using ScaleFn = int (*)(unsigned short, IEdalItemInitSHSL*, int*, IEdalItemInit*);
using CountFn = int (*)(unsigned short, int*);

class ScaleInitTest : public StationTest {
protected:
    // Calls one selection with outputs that cannot pass for results: entries filled with 0xAA and
    // a count of -5. The scales come in by value, so the function works on a copy. There is room
    // for 32 entries, and a test instance must not yield more.
    int run(ScaleFn fn, unsigned short number, IEdalItemInitSHSL scales) {
        m_entries.assign(32, IEdalItemInit{});
        std::memset(m_entries.data(), 0xAA, m_entries.size() * sizeof(IEdalItemInit));
        m_count = -5;
        return fn(number, &scales, &m_count, m_entries.data());
    }
    // Lists the second addresses of the entries produced, in order. It reads m_count, so it is
    // meaningful only after run.
    std::vector<uint16_t> addresses() const {
        std::vector<uint16_t> out;
        for (int i = 0; i < m_count; ++i) out.push_back(m_entries[i].addr2);
        return out;
    }
    // Copies the first eight value bytes into a double, which avoids reading a byte buffer through
    // a double pointer.
    double real64(int i) const {
        double d;
        std::memcpy(&d, m_entries[i].value, 8);
        return d;
    }
    std::vector<IEdalItemInit> m_entries;
    int m_count = 0;
};

TEST_F(ScaleInitTest, SourceForms) {
    const IEdalItemInitSHSL s = distinctScales();
    // Widening to double first makes the expected expressions compute in double precision, as the
    // results are compared as doubles.
    const double SH = s.SH, SL = s.SL, MSH = s.MSH, MSL = s.MSL;
    struct Case {
        const char* source;
        double value;
    } const cases[] = {
        {"SH", SH},
        {"SL", SL},
        {"DSL", s.DSL},
        {"MSL4", s.MSL4},
        {"SRH2", s.SRH2},
        {"F2SL", s.F2SL},
        {"SH-SL", SH - SL},
        {"SSH-SSL", double(s.SSH) - s.SSL},
        {"MSH3-MSL3", double(s.MSH3) - s.MSL3},
        {"SRH1-SRL1", double(s.SRH1) - s.SRL1},
        {"(MSH-MSL)*2", 2 * (MSH - MSL)},
        {"(MSH+MSL)*0.5", 0.5 * (MSH + MSL)},
        {"(SH-SL)*0.25", 0.25 * (SH - SL)},
        {"SH*3", 3 * SH},
        {"MSH*-1.5", -1.5 * MSH},
        {"MSH3-MSL4", 0.0},  // scale prefixes without a form of their own
        {"F1SH-F1SL", 0.0},
        {"SHX", 0.0},
    };
    std::vector<DataItemContents> items;
    int i = 0;
    for (const Case& c : cases) {
        // Type 32 entries are read back as doubles, and the index serves as the second address.
        items.push_back(scaleItem("I" + std::to_string(i), c.source, 32, static_cast<int16_t>(i)));
        ++i;
    }
    open({instance("FORMS", 0x1000, items)});

    ASSERT_EQ(run(IEdalInstItemInitSHSL, 0x1000, s), 0);
    // The last three sources match no known form, yet each still yields an entry with value 0, so
    // the count equals the number of cases.
    ASSERT_EQ(m_count, i);
    for (int k = 0; k < i; ++k) EXPECT_DOUBLE_EQ(real64(k), cases[k].value) << cases[k].source;
}

TEST_F(ScaleInitTest, StorageByTypeCode) {
    IEdalItemInitSHSL s = distinctScales();
    // The values expose the rounding rule: 10.9 - (-2.7) is 13.6 and must become 13, not 14, while
    // -2.7 must become -2, where rounding down would give -3.
    s.SH = 10.9f;
    s.SL = -2.7f;
    s.MSH = 100.0f;
    s.MSL = 0.0f;
    struct Case {
        uint8_t type;
        const char* source;
        // Type 31 fills more than the first word when the source is a low limit: "SL" puts -2.7 in
        // word 0 and the pair SH, SL (10.9, -2.7) in words 2 and 3. "MSH" and "MSL1" leave those
        // words zero.
        std::vector<float> words;  // the 16 value bytes as four words (20: the integer's bits)
    };
    // Carries an integer's bit pattern inside a float, so that type 20 results fit the same word
    // list. Writing 13 as a float value would give different bytes.
    auto bitsOf = [](int32_t v) {
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    };
    const std::vector<Case> cases = {
        {20, "SH-SL", {bitsOf(13), 0, 0, 0}},  // 13.6 toward zero
        {20, "SL", {bitsOf(-2), 0, 0, 0}},
        {28, "SH", {10.9f, 0, 0, 0}},
        {29, "SL", {-2.7f, 0, 0, 0}},
        {31, "MSL", {0.0f, 0, 100.0f, 0.0f}},  // the pair follows
        {31, "SL", {-2.7f, 0, 10.9f, -2.7f}},
        {31, "MSH", {100.0f, 0, 0, 0}},
        {31, "MSL1", {s.MSL1, 0, 0, 0}},
        {55, "SH", {0, 0, 0, 0}},  // unknown type: entry still produced
    };
    std::vector<DataItemContents> items;
    for (size_t k = 0; k < cases.size(); ++k)
        items.push_back(scaleItem("I" + std::to_string(k), cases[k].source, cases[k].type,
                                  static_cast<int16_t>(k)));
    open({instance("STORE", 0x1000, items)});

    ASSERT_EQ(run(IEdalInstItemInitSHSL, 0x1000, s), 0);
    ASSERT_EQ(m_count, static_cast<int>(cases.size()));
    for (size_t k = 0; k < cases.size(); ++k) {
        std::vector<uint8_t> expected(16);
        std::memcpy(expected.data(), cases[k].words.data(), 16);
        // All 16 bytes are compared. Since run filled them with 0xAA, the unused ones must have
        // been cleared by the call.
        EXPECT_EQ(std::vector<uint8_t>(m_entries[k].value, m_entries[k].value + 16), expected)
            << "type " << int(cases[k].type) << " " << cases[k].source;
        EXPECT_EQ(m_entries[k].dataType, cases[k].type);
        // scaleItem stores 0x0203 as the first address, and the entry keeps its low byte.
        EXPECT_EQ(m_entries[k].addr1, 0x03);
        EXPECT_EQ(m_entries[k].elemSize, 4);
    }
    // Doubles in at least double precision from the 32-bit inputs.
    closeAndClear();
    DataItemContents d33 = scaleItem("D", "(SH-SL)*0.5", 33, 0);
    open({instance("DBL", 0x1001, {d33})});
    s.SH = 100.0f;
    s.SL = 20.0f;
    ASSERT_EQ(run(IEdalInstItemInitSHSL, 0x1001, s), 0);
    ASSERT_EQ(m_count, 1);
    // (100 - 20) * 0.5 is exactly 40, so plain equality is enough. The second half of the value
    // must be zero.
    EXPECT_EQ(real64(0), 40.0);
    EXPECT_EQ(std::vector<uint8_t>(m_entries[0].value + 8, m_entries[0].value + 16),
              std::vector<uint8_t>(8, 0));
}

// Which items each selection yields, told by address part 2, and that each
// count matches its entries.
TEST_F(ScaleInitTest, SelectionsAndCounts) {
    // An array of 3 by 2 elements still yields a single entry.
    DataItemContents arr = scaleItem("ARR", "SH", 28, 7);
    arr.dim1 = 3;
    arr.dim2 = 2;
    InstanceContents inst =
        instance("SEL", 0x1000,
                 {
                     scaleItem("MSH", "SH", 28, 1),    // saved, not type 31
                     scaleItem("SRL1", "HOP", 31, 2),  // saved, type 31, through a reference
                     scaleItem("HOP", "SL", 29, 3),
                     scaleItem("SRH2", "LIT", 31, 4),  // leads to a literal: none
                     scaleItem("LIT", "5", 20, 5, "VAL"),
                     scaleItem("SSH", "NOSUCH", 31, 6),      // missing item: skipped
                     arr,                                    // one entry, own address
                     scaleItem("MSL8", "SH", 28, 8, "VAL"),  // not a reference
                     scaleItem("F32", "MSH-MSL", 31, 9),
                     scaleItem("LOOPA", "LOOPB", 31, 10),
                     scaleItem("LOOPB", "LOOPA", 31, 11),
                     scaleItem("MSL", "", 31, 12),  // no source
                     scaleItem("MSH1", "SSL", 28, 13),
                 });
    // LOOPA and LOOPB name each other, so following references has to stop by itself and yield
    // nothing. A literal at the end of a reference, a missing target and an empty source yield
    // nothing either, which removes addresses 4, 5, 6, 8, 10, 11 and 12 from the results.
    open({inst});

    const IEdalItemInitSHSL s = distinctScales();
    // Pairs each selection with its counting function. "saved" goes by item name, so HOP, ARR and
    // F32 drop out; "type 31" keeps the two items of that type whose source resolves, 2 and 9.
    struct Selection {
        const char* name;
        ScaleFn fn;
        CountFn count;
        std::vector<uint16_t> addresses;
    } const selections[] = {
        {"all", IEdalInstItemInitSHSL, IEdalInstItemInitSHSLCount, {1, 2, 3, 7, 9, 13}},
        {"saved", IEdalInstItemInitSHSLSave, IEdalInstItemInitSHSLSaveCount, {1, 2, 13}},
        {"type 31", IEdalInstItemInitSHSLf32sr, IEdalInstItemInitSHSLf32srCount, {2, 9}},
    };
    for (const Selection& sel : selections) {
        ASSERT_EQ(run(sel.fn, 0x1000, s), 0) << sel.name;
        EXPECT_EQ(addresses(), sel.addresses) << sel.name;
        int count = -1;
        ASSERT_EQ(sel.count(0x1000, &count), 0) << sel.name;
        // Callers can size their array with the count function, so it must apply the same skipping
        // rules as the function that fills the entries.
        EXPECT_EQ(count, m_count) << sel.name;
    }
    ASSERT_EQ(run(IEdalInstItemInitSHSL, 0x1000, s), 0);
    float f;
    std::memcpy(&f, m_entries[0].value, 4);
    EXPECT_EQ(f, s.SH);
    std::memcpy(&f, m_entries[1].value, 4);
    EXPECT_EQ(f, s.SL);  // "SL" reached through HOP
}

TEST_F(ScaleInitTest, SavedNamesCutAtTheFirstBlank) {
    InstanceContents blank =
        instance("BLANK", 0x1000,
                 {scaleItem("SRL1", "SH", 28, 1), scaleItem("MSH9", "SH", 28, 2),
                  scaleItem("SH", "SH", 28, 3)});
    // "SRL1" is stored with trailing blanks and must still be recognised as a saved name. "MSH9"
    // and "SH" resolve to a value but are not saved names.
    blank.blankFill = true;
    open({blank});
    ASSERT_EQ(run(IEdalInstItemInitSHSLSave, 0x1000, distinctScales()), 0);
    EXPECT_EQ(addresses(), (std::vector<uint16_t>{1}));
}

// Items that produce nothing after the last entry must not touch the entry
// past it: the array sized by the count has no room there.
TEST_F(ScaleInitTest, EntriesStayWithinTheCount) {
    open({instance("TAIL", 0x1000,
                   {scaleItem("MSH", "SH", 28, 1), scaleItem("A", "7", 20, 2, "VAL"),
                    scaleItem("B", "NOSUCH", 31, 3)})});
    int count = 0;
    ASSERT_EQ(IEdalInstItemInitSHSLCount(0x1000, &count), 0);
    ASSERT_EQ(count, 1);
    // One entry more than the count, as a guard: its 0xAA bytes must survive the two trailing
    // items that yield nothing.
    std::vector<IEdalItemInit> exact(2);
    std::memset(exact.data(), 0xAA, 2 * sizeof(IEdalItemInit));
    IEdalItemInitSHSL s = distinctScales();
    int produced = -1;
    ASSERT_EQ(IEdalInstItemInitSHSL(0x1000, &s, &produced, exact.data()), 0);
    EXPECT_EQ(produced, 1);
    EXPECT_EQ(std::vector<uint8_t>(exact[1].value, exact[1].value + 16),
              std::vector<uint8_t>(16, 0xAA));
}

TEST_F(ScaleInitTest, MissingInstanceFails) {
    open({instance("ONE", 0x1000, {scaleItem("MSH", "SH", 28, 1)})});
    const ScaleFn fns[] = {IEdalInstItemInitSHSL, IEdalInstItemInitSHSLSave,
                           IEdalInstItemInitSHSLf32sr};
    for (ScaleFn fn : fns) {
        EXPECT_EQ(run(fn, 0x2000, distinctScales()), -1);
        // An unknown instance sets the count to 0 and leaves the entries as they were.
        EXPECT_EQ(m_count, 0);
        EXPECT_EQ(m_entries[0].addr2, 0xAAAA);
    }
    const CountFn counts[] = {IEdalInstItemInitSHSLCount, IEdalInstItemInitSHSLSaveCount,
                              IEdalInstItemInitSHSLf32srCount};
    for (CountFn fn : counts) {
        // The preset 9 shows that a count function writes 0 even when it fails.
        int count = 9;
        EXPECT_EQ(fn(0x2000, &count), -1);
        EXPECT_EQ(count, 0);
    }
}

}  // namespace
