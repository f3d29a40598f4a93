// Mode and scale items, the mode word, save records and status bit numbers.
#include "inst_fixture.h"

#include <cstring>

using namespace insttest;

namespace {

// Checks what an instance's data items yield when they are found by name: mode and scale
// addresses, save record numbers and status bit numbers. ModeTest reads values straight from the
// instance records. StatusBitTest also fills the station's two status tables before opening, and a
// query there goes from the instance number and item name to a table and group, then to the bit
// name inside that group. Output structures are prefilled with a pattern, because the functions
// differ in what they clear when they fail.
class ModeTest : public StationTest {};

TEST_F(ModeTest, ModeCheckCutsNamesAtTheFirstBlank) {
    InstanceContents blank =
        instance("BLANKFIL", 0x1001,
                 {item("PV"), item("MODE")});  // 8 characters: the name itself has no blanks
    // The blanks go into the item names too, so "MODE" is stored with four blanks behind it and
    // this check must still accept it. IEdalInstGetModeInf, tested below, does not accept that
    // form.
    blank.blankFill = true;
    // "MODEX" and "MOD" are one character too long and one too short, so a prefix comparison in
    // either direction would wrongly succeed.
    open({instance("NUL", 0x1000, {item("PV"), item("MODE")}), blank,
          instance("NO", 0x1002, {item("MODEX"), item("MOD")})});
    EXPECT_EQ(IEdalInstModeCheck(Text("NUL")), 0);
    EXPECT_EQ(IEdalInstModeCheck(Text("BLANKFIL")), 0);
    EXPECT_EQ(IEdalInstModeCheck(Text("NO")), -1);
    EXPECT_EQ(IEdalInstModeCheck(Text("MISSING")), -1);
}

TEST_F(ModeTest, ModeWordAndModeItemAddresses) {
    DataItemContents mode = item("MODE", 0x0105, 0x0200);
    DataItemContents xmod = item("XMOD", 0x0001, 0x0002);
    // IEdalInstGetXModeInf reports the alternate addresses, 0x33 and 0x0044. The ordinary pair 1
    // and 2 is there to show up if the wrong fields are read.
    xmod.altAddr1 = 0x0033;
    xmod.altAddr2 = 0x0044;
    InstanceContents a = instance("A", 0x1000, {item("PV"), mode, xmod});
    a.common.modeWord = 0x80400001u;
    InstanceContents blank = instance("BL", 0x1001, {item("MODE", 1, 1)});
    blank.blankFill = true;  // "MODE" and four blanks: not the mode item
    open({a, blank});

    unsigned int word = 0;
    ASSERT_EQ(IEdalInstGetModeData(0x1000, &word), 0);
    EXPECT_EQ(word, 0x80400001u);
    EXPECT_EQ(IEdalInstGetModeData(0x2000, &word), -1);

    FcBlScaleInfo info;
    // Bytes the call does not write stay 0xEE, so an untouched 16-bit field reads 0xEEEE.
    std::memset(&info, 0xEE, sizeof info);
    ASSERT_EQ(IEdalInstGetModeInf(0x1000, &info), 0);
    EXPECT_EQ(info.entry[0].zero, 0);
    EXPECT_EQ(info.entry[0].addr1, 0x05);  // low byte only
    EXPECT_EQ(info.entry[0].addr2, 0x0200);
    EXPECT_EQ(info.entry[1].addr2, 0xEEEE);  // other entries untouched
    ASSERT_EQ(IEdalInstGetXModeInf(0x1000, &info), 0);
    EXPECT_EQ(info.entry[0].addr1, 0x33);
    EXPECT_EQ(info.entry[0].addr2, 0x0044);

    // The two failures differ. With a known instance but no matching item, entry 0 is cleared
    // before the search fails; with an unknown instance, nothing is written.
    std::memset(&info, 0xEE, sizeof info);
    EXPECT_EQ(IEdalInstGetModeInf(0x1001, &info), -1);
    EXPECT_EQ(info.entry[0].addr2, 0);  // entry 0 cleared once the record is found
    EXPECT_EQ(info.entry[1].addr2, 0xEEEE);
    std::memset(&info, 0xEE, sizeof info);
    EXPECT_EQ(IEdalInstGetXModeInf(0x2000, &info), -1);
    EXPECT_EQ(info.entry[0].addr2, 0xEEEE);
}

TEST_F(ModeTest, ScaleItems) {
    InstanceContents second =
        instance("S2", 0x1000, {item("PV", 1, 1), item("SH", 0x0207, 0x0300)});
    // Name i of scaleItems fills entry i of the result. Here just the middle name exists as an
    // item, so entries 0 and 2 come back zeroed, and one hit is enough for success.
    second.common.scaleItems = {"NONE1", "SH", "NONE3"};
    InstanceContents all =
        instance("S3", 0x1001, {item("A", 1, 10), item("B", 2, 20), item("C", 3, 30)});
    // The order differs from the item order on purpose: the results must follow scaleItems, giving
    // 30, 10, 20 and not 10, 20, 30.
    all.common.scaleItems = {"C", "A", "B"};
    InstanceContents none = instance("S0", 0x1002, {item("PV")});
    none.common.scaleItems = {"X", "Y", "Z"};
    open({second, all, none});

    FcBlScaleInfo info;
    std::memset(&info, 0xEE, sizeof info);
    ASSERT_EQ(IEdalInstGetScaleInf(0x1000, &info), 0);
    const uint8_t zero[4] = {};
    EXPECT_EQ(std::memcmp(&info.entry[0], zero, 4), 0);
    EXPECT_EQ(info.entry[1].addr1, 0x07);
    EXPECT_EQ(info.entry[1].addr2, 0x0300);
    EXPECT_EQ(std::memcmp(&info.entry[2], zero, 4), 0);

    ASSERT_EQ(IEdalInstGetScaleInf(0x1001, &info), 0);
    EXPECT_EQ(info.entry[0].addr2, 30);
    EXPECT_EQ(info.entry[1].addr2, 10);
    EXPECT_EQ(info.entry[2].addr2, 20);

    std::memset(&info, 0xEE, sizeof info);
    // When none of the three names is found the call fails, but the entries have been cleared by
    // then, as entry 2 shows.
    EXPECT_EQ(IEdalInstGetScaleInf(0x1002, &info), -1);
    EXPECT_EQ(std::memcmp(&info.entry[2], zero, 4), 0);
    EXPECT_EQ(IEdalInstGetScaleInf(0x3000, &info), -1);
}

TEST_F(ModeTest, SaveRecordNumbers) {
    InstanceContents two = instance("A", 0x1000);
    // A zero ends the list, so the count is 2 and the 7 behind the zero is not reported. The test
    // also expects the remaining output slots to be zeroed.
    two.common.saveRecords = {3, 5, 0, 7};
    InstanceContents eight = instance("B", 0x1001);
    eight.common.saveRecords = {1, 2, 3, 4, 5, 6, 7, 8};
    open({two, eight, instance("C", 0x1002)});

    struct Case {
        unsigned short number;
        int result, count;
        std::vector<int> records;
    } cases[] = {
        {0x1000, 0, 2, {3, 5, 0, 0, 0, 0, 0, 0}},
        {0x1001, 0, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {0x1002, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0x2000, -1, 0, {9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        int count = 99;
        // The preset 9s separate the two empty outcomes: an instance without records overwrites
        // all eight slots with 0, while an unknown instance sets the count to 0 and leaves the
        // slots at 9.
        std::vector<int> records(8, 9);
        EXPECT_EQ(IEdalInstGetSaveRecNo(c.number, &count, records.data()), c.result) << c.number;
        EXPECT_EQ(count, c.count) << c.number;
        EXPECT_EQ(records, c.records) << c.number;
    }
}

// Status tables of the system object: every bit number tells which table
// and group answered.
class StatusBitTest : public StationTest {
protected:
    // Runs before a test opens the station, so the tables are in place by then. The "ST" bits
    // encode their origin: 100 plus the group for table2, 200 plus the group for table1. An answer
    // of 106 therefore means table2, group 6.
    void SetUp() override {
        zqekteda::StatusTables& t = m_station.status;
        for (int group = 1; group <= 9; ++group) {
            t.table2.push_back({kStation, group, "ST", 100u + group});
            t.table1.push_back({kStation, group, "ST", 200u + group});
        }
        // These names exist in group 2 of table1 alone, so a lookup through an item with another
        // group cannot find them.
        t.table1.push_back({kStation, 2, "CAS", 3});
        t.table1.push_back({kStation, 2, "PRD", 5});
        t.table1.push_back({kStation, 2, "AUT", 4});
        // "HI" is present in groups 8 and 9 with different numbers, while "LO" is in group 9 only.
        // The fallback test needs both situations.
        t.table1.push_back({kStation, 8, "HI", 11});  // the "AF" item's group
        t.table1.push_back({kStation, 9, "HI", 12});  // the "ALRM" item's group
        t.table1.push_back({kStation, 9, "LO", 13});
    }

    static DataItemContents statusItem(const std::string& name, uint8_t group) {
        DataItemContents d = item(name);
        d.statusGroup = group;
        return d;
    }
};

TEST_F(StatusBitTest, SecondTableByNumberRangeAndItemName) {
    std::vector<InstanceContents> insts;
    // These are the two ends of three number ranges that use the second table. The list below
    // holds the neighbours just outside each end: 0x1BFF and 0x1D80 enclose 0x1C00 to 0x1D7F, for
    // example.
    const uint16_t second[] = {0x1C00, 0x1D7F, 0x1E21, 0x1E24, 0x5246, 0x5249};
    const uint16_t first[] = {0x1BFF, 0x1D80, 0x1E20, 0x1E25, 0x5245, 0x524A};
    for (uint16_t n : second)
        insts.push_back(instance("S" + std::to_string(n), n, {statusItem("AOFS", 4)}));
    for (uint16_t n : first)
        insts.push_back(instance("F" + std::to_string(n), n, {statusItem("AOFS", 4)}));
    open(insts);

    for (uint16_t n : second) {
        unsigned int bit = 0;
        ASSERT_EQ(
            IEdalInstGetStatusBitNo(Text("S" + std::to_string(n)), Text("AOFS"), Text("ST"), &bit),
            0);
        EXPECT_EQ(bit, 106u) << std::hex << n;  // group 6, not the item's 4
    }
    for (uint16_t n : first) {
        unsigned int bit = 0;
        ASSERT_EQ(
            IEdalInstGetStatusBitNo(Text("F" + std::to_string(n)), Text("AOFS"), Text("ST"), &bit),
            0);
        EXPECT_EQ(bit, 204u) << std::hex << n;  // the item's group in the first table
    }

    // For these instances the item name itself selects the group. A name that is not recognised
    // falls to group 1, and the match is exact: "mode" in lower case and the longer "AFX" both
    // give 101.
    struct Case {
        const char* item;
        unsigned int bit;
    } groups[] = {{"MODE", 102}, {"BSTS", 103}, {"ALRM", 104}, {"AFLS", 105}, {"AOFS", 106},
                  {"AF", 107},   {"XYZ", 101},  {"UBSC", 101}, {"mode", 101}, {"AFX", 101}};
    for (const Case& c : groups) {
        // The name is built from the decimal number: 0x1C00 is 7168, hence "S7168".
        unsigned int bit = 0;
        // No such data item is needed for these instances.
        ASSERT_EQ(IEdalInstGetStatusBitNo(Text("S7168"), Text(c.item), Text("ST"), &bit), 0)
            << c.item;
        EXPECT_EQ(bit, c.bit) << c.item;
    }
    // The value 77 must survive all four failures: unknown bit name, unknown instance, null item
    // and null bit name.
    unsigned int bit = 77;
    EXPECT_EQ(IEdalInstGetStatusBitNo(Text("S7168"), Text("MODE"), Text("NONE"), &bit), -1);
    EXPECT_EQ(IEdalInstGetStatusBitNo(Text("MISSING"), Text("MODE"), Text("ST"), &bit), -1);
    EXPECT_EQ(IEdalInstGetStatusBitNo(Text("S7168"), nullptr, Text("ST"), &bit), -1);
    EXPECT_EQ(IEdalInstGetStatusBitNo(Text("S7168"), Text("MODE"), nullptr, &bit), -1);
    EXPECT_EQ(bit, 77u);
}

TEST_F(StatusBitTest, OrdinaryItemsUseTheirGroup) {
    open({instance("PID1", 0x1000,
                   {statusItem("MODE", 2), statusItem("UBSC", 5), statusItem("ALRM", 9)})});
    unsigned int bit = 0;
    ASSERT_EQ(IEdalInstGetStatusBitNo(Text("PID1"), Text("MODE"), Text("CAS"), &bit), 0);
    EXPECT_EQ(bit, 3u);
    // Without a "BSTS" item, "UBSC" is an ordinary item.
    ASSERT_EQ(IEdalInstGetStatusBitNo(Text("PID1"), Text("UBSC"), Text("ST"), &bit), 0);
    EXPECT_EQ(bit, 205u);
    EXPECT_EQ(IEdalInstGetStatusBitNo(Text("PID1"), Text("BSTS"), Text("ST"), &bit), -1);
    // "HI" does exist in table1, but in groups 8 and 9. MODE has group 2, and the search does not
    // spread to other groups.
    EXPECT_EQ(IEdalInstGetStatusBitNo(Text("PID1"), Text("MODE"), Text("HI"), &bit), -1);
}

TEST_F(StatusBitTest, AfFallsBackToAlrmAndModeBits) {
    open({instance("BOTH", 0x1000,
                   {statusItem("AF", 8), statusItem("ALRM", 9), statusItem("MODE", 2)}),
          instance("ALRM", 0x1001, {statusItem("ALRM", 9)}), instance("NONE", 0x1002)});
    unsigned int bit = 0;
    ASSERT_EQ(IEdalInstGetAfBit(0x1000, Text("HI"), &bit), 0);
    EXPECT_EQ(bit, 11u);  // "AF" answers first
    ASSERT_EQ(IEdalInstGetAfBit(0x1000, Text("LO"), &bit), 0);
    EXPECT_EQ(bit, 13u);  // not in "AF"'s group: "ALRM" answers
    ASSERT_EQ(IEdalInstGetAfBit(0x1001, Text("HI"), &bit), 0);
    EXPECT_EQ(bit, 12u);
    // This instance has neither "AF" nor "ALRM", so there is nothing left to fall back to.
    EXPECT_EQ(IEdalInstGetAfBit(0x1002, Text("HI"), &bit), -1);
    EXPECT_EQ(IEdalInstGetAfBit(0x2000, Text("HI"), &bit), -1);

    struct Case {
        // The three queries share one signature and each has its own bit name in the MODE item's
        // group. Their numbers 3, 5 and 4 differ, so mixed-up names would be noticed.
        int (*query)(unsigned short, unsigned int*);
        unsigned int bit;
    } modes[] = {{IEdalInstGetCasBitNo, 3}, {IEdalInstGetPrdBitNo, 5}, {IEdalInstGetAutBitNo, 4}};
    for (const Case& c : modes) {
        bit = 0;
        ASSERT_EQ(c.query(0x1000, &bit), 0);
        EXPECT_EQ(bit, c.bit);
        EXPECT_EQ(c.query(0x1001, &bit), -1);  // no "MODE" item
        EXPECT_EQ(c.query(0x2000, &bit), -1);
    }
}

}  // namespace
