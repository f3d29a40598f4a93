// Data items, S-items and terminals: the name-match rule, the address rule,
// the name lists and the per-use entries.
#include "inst_fixture.h"

#include <cstdlib>
#include <cstring>

using namespace insttest;

namespace {

// Gives the item tests a suite name of their own. Each test fills m_station through open() and
// then asks the C query functions by instance name, so the instances must be complete before
// open() is called.
class ItemTest : public StationTest {};

// Raw data-item bytes whose name field is exactly these 8 bytes.
DataItemContents rawItem(const char (&field)[9], int16_t addr1) {
    // The record is zeroed at full size before the name goes in, so bytes outside the name read as
    // zero. The parameter type takes an array of nine characters, which is an 8-byte field plus
    // the literal's own NUL; the copy leaves that last NUL out.
    DataItemContents d;
    d.raw.assign(zqekteda::kDataItemSize, 0);
    std::memcpy(d.raw.data(), field, 8);
    d.addr1 = addr1;
    return d;
}

TEST_F(ItemTest, NameMatchRule) {
    InstanceContents a = instance("A", 0x1000);
    a.dataItems = {rawItem("PVL\0\0\0\0\0", 1), rawItem("PV      ", 2),
                   rawItem("PV\0\0\0\0\0\0", 3), rawItem("LONGNAME", 4), rawItem("SV\0XXXXX", 5)};
    open({a});
    struct Case {
        const char* query;
        int addr1;  // -1: no match
    } cases[] = {
        {"PV", 3},        // NUL-filled field only
        {"PV      ", 2},  // the 8-character blank-filled query
        {"PV ", -1},     {"PVL", 1},
        {"LONGNAME", 4}, {"LONGNAMEX", 4},  // 9 characters: the first 8 decide
        {"LONGNAM", -1}, {"SV", 5},         // bytes after the NUL are not looked at
        {"", -1},        {"pv", -1},
    };
    for (const Case& c : cases) {
        unsigned short p1 = 0xAAAA, p2 = 0xBBBB;
        int rc = IEdalInstGetDItemAddress(Text("A"), Text(c.query), &p1, &p2);
        if (c.addr1 < 0) {
            EXPECT_EQ(rc, -1) << '"' << c.query << '"';
            EXPECT_EQ(p1, 0xAAAA);
        } else {
            EXPECT_EQ(rc, 0) << '"' << c.query << '"';
            EXPECT_EQ(p1, c.addr1) << '"' << c.query << '"';
        }
    }
    unsigned short p1, p2;
    EXPECT_EQ(IEdalInstGetDItemAddress(Text("A"), nullptr, &p1, &p2), -1);
    EXPECT_EQ(IEdalInstGetDItemAddress(nullptr, Text("PV"), &p1, &p2), -1);
    EXPECT_EQ(IEdalInstGetDItemAddress(Text("B"), Text("PV"), &p1, &p2), -1);
}

TEST_F(ItemTest, AddressRuleInAddressAndConnectionInfo) {
    DataItemContents plain = item("PV", 0x0123, -2);
    plain.dataType = 7;
    plain.elemSize = 4;
    DataItemContents alt = item("SV", 0x0111, 0x0222);
    alt.altAddr1 = 0x0345;
    alt.altAddr2 = 0x0678;
    DataItemContents altZero = item("MV", 0x0011, 0x0022);
    altZero.altAddr2 = 0x0999;  // part 1 of the alternative is 0: not used
    open({instance("A", 0x1000, {plain, alt, altZero})});

    struct Case {
        const char* item;
        unsigned short p1, p2;
    } cases[] = {{"PV", 0x0123, 0xFFFE}, {"SV", 0x0345, 0x0678}, {"MV", 0x0011, 0x0022}};
    for (const Case& c : cases) {
        unsigned short p1 = 0, p2 = 0;
        ASSERT_EQ(IEdalInstGetDItemAddress(Text("A"), Text(c.item), &p1, &p2), 0);
        EXPECT_EQ(p1, c.p1) << c.item;
        EXPECT_EQ(p2, c.p2) << c.item;

        IEdalItemCnctS info;
        std::memset(&info, 0xEE, sizeof info);
        ASSERT_EQ(IEdalInstGetDItemCnctInf(Text("A"), Text(c.item), &info), 0);
        EXPECT_EQ(info.addr1, c.p1 & 0xFF) << c.item;
        EXPECT_EQ(info.reserved, 0xEE) << c.item;
        EXPECT_EQ(info.addr2, c.p2) << c.item;
    }
    IEdalItemCnctS info{};
    ASSERT_EQ(IEdalInstGetDItemCnctInf(Text("A"), Text("PV"), &info), 0);
    EXPECT_EQ(info.dataType, 7);
    EXPECT_EQ(info.elemSize, 4);
    EXPECT_EQ(IEdalInstGetDItemCnctInf(Text("A"), Text("XX"), &info), -1);
}

TEST_F(ItemTest, ArrayDimensions) {
    DataItemContents arr = item("ARR");
    arr.dim1 = 3;
    arr.dim2 = 4;
    DataItemContents flat = arr;
    flat.name = "FLAT";
    flat.shapeAttrs = 0x20;
    open({instance("A", 0x1000, {arr, flat})});
    int d1 = -1, d2 = -1;
    ASSERT_EQ(IEdalInstGetDItemArrayInf(Text("A"), Text("ARR"), &d1, &d2), 0);
    EXPECT_EQ(d1, 3);
    EXPECT_EQ(d2, 4);
    ASSERT_EQ(IEdalInstGetDItemArrayInf(Text("A"), Text("FLAT"), &d1, &d2), 0);
    EXPECT_EQ(d1, 0);
    EXPECT_EQ(d2, 0);
    d1 = d2 = -1;
    EXPECT_EQ(IEdalInstGetDItemArrayInf(Text("B"), Text("ARR"), &d1, &d2), -1);
    EXPECT_EQ(d1, 0);  // cleared before the lookup
    EXPECT_EQ(d2, 0);
}

std::string list(int (*query)(const char*, int*, char*), const char* inst, int* count) {
    char buf[256];
    std::memset(buf, 'x', sizeof buf);
    if (query(Text(inst), count, buf) != 0) return "<fail>";
    return buf;
}

TEST_F(ItemTest, NameListsSeparateByPosition) {
    InstanceContents a = instance("A", 0x1000, {item("A"), item(""), item("B")});
    a.sItems = {SItemContents{"", {}, {}}, SItemContents{"S1", {}, {}}};
    a.terminals = {terminal("IN"), terminal(""), terminal("OUT")};
    InstanceContents blanks =
        instance("BLANKFIL", 0x1001,
                 {item("PV"), item("MODE")});  // 8 characters: the name itself has no blanks
    blanks.blankFill = true;
    blanks.terminals = {terminal("T1")};
    InstanceContents none = instance("NONE", 0x1002);
    open({a, blanks, none});

    int count = -1;
    EXPECT_EQ(list(IEdalInstGetDItemList, "A", &count), "A:B");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list(IEdalInstGetSItemList, "A", &count), ":S1");  // entry 0 empty: leading ':'
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list(IEdalInstGetTermList, "A", &count), "IN::OUT");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list(IEdalInstGetDItemList, "BLANKFIL", &count),
              "PV:MODE");  // cut at the first blank
    EXPECT_EQ(list(IEdalInstGetTermList, "BLANKFIL", &count), "T1");
    EXPECT_EQ(list(IEdalInstGetTermList, "NONE", &count), "");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list(IEdalInstGetDItemList, "NONE", &count), "");
    EXPECT_EQ(count, 0);
    count = 5;
    EXPECT_EQ(list(IEdalInstGetDItemList, "MISSING", &count), "<fail>");
    EXPECT_EQ(count, 5);
}

TEST_F(ItemTest, DItemList2AllocatesTheList) {
    std::vector<DataItemContents> items;
    for (const char* n : {"ITEM0001", "", "ITEM0003", "I4"}) items.push_back(item(n));
    open({instance("A", 0x1000, items), instance("E", 0x1001)});

    int count = 0;
    // The query allocates the text and the caller must release it with std::free. Starting from
    // null proves that the pointer was set by the call.
    char* text = nullptr;
    ASSERT_EQ(IEdalInstGetDItemList2(Text("A"), &count, &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "ITEM0001:ITEM0003:I4");
    EXPECT_EQ(count, 3);
    std::free(text);

    // An instance without items still yields an allocated empty string, not null, so it has to be
    // freed like any other.
    text = nullptr;
    ASSERT_EQ(IEdalInstGetDItemList2(Text("E"), &count, &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(count, 0);
    std::free(text);

    // On failure nothing is handed over: the pointer stays null and there is nothing to free.
    text = nullptr;
    EXPECT_EQ(IEdalInstGetDItemList2(Text("MISSING"), &count, &text), -1);
    EXPECT_EQ(text, nullptr);
}

TEST_F(ItemTest, PerUseEntriesAnswerFromTheDataItemFirst) {
    zqekteda::PerUseEntry present{};
    present[0] = 1;
    zqekteda::PerUseEntry highWord{};
    highWord[1] = 0x80;  // the first uint16 is nonzero through its high byte
    zqekteda::PerUseEntry absent{};
    absent[2] = 9;  // bytes past the first word do not count
    DataItemContents both = item("BOTH");
    both.perUse = {absent, present};
    DataItemContents d = item("D");
    d.perUse = {present, absent, absent, highWord};
    InstanceContents a = instance("A", 0x1000, {both, d});
    a.sItems = {SItemContents{"BOTH", {present, absent}, {}},
                SItemContents{"S", {absent, absent, present}, {}}};
    open({a});

    struct Case {
        const char* item;
        int use, result;
    } cases[] =
        {
            {"BOTH", 0, -1}, {"BOTH", 1, 0},  // the data item's, not the S-item's
            {"D", 0, 0},     {"D", 1, -1},   {"D", 3, 0},  {"D", 4, -1},
            {"S", 2, 0},     {"S", 0, -1},   {"S", 5, -1}, {"S", 6, -1},
            {"D", 11, -1},   {"D", -1, -1},  // past the entry: absent, not read
            {"NONE", 0, -1},
        };
    for (const Case& c : cases)
        EXPECT_EQ(IEdalInstGetItemList(Text("A"), Text(c.item), c.use), c.result)
            << c.item << " " << c.use;
    EXPECT_EQ(IEdalInstGetItemList(Text("B"), Text("D"), 0), -1);
    EXPECT_EQ(IEdalInstGetItemList(Text("A"), nullptr, 0), -1);
}

TEST_F(ItemTest, TerminalQueries) {
    TerminalContents in = terminal("IN", "PV");
    in.type = 3;
    in.direction = 1;
    // The high bit is set so that a method cut to 8 bits or changed in sign would not compare
    // equal.
    in.method = 0x8421;
    in.cnct1 = 0x12;
    in.cnct2 = 0x3456;
    in.cnct3 = 0x789A;
    // Both names use all 8 characters and so have no NUL between them in the record; reading past
    // the first field would run into the second.
    TerminalContents full = terminal("TERMINAL", "LONGITEM");
    full.method = 7;
    TerminalContents blanks = terminal("OUT");
    blanks.raw.assign(zqekteda::kTerminalSize, 0);
    // Puts a blank-filled data-item name at offset 72 of the raw record. The query further down
    // must return it as "FV", cut at the first blank.
    std::memcpy(blanks.raw.data() + 72, "FV      ", 8);
    InstanceContents a = instance("A", 0x1000);
    a.terminals = {in, full, blanks};
    open({a});

    unsigned short method = 0;
    unsigned char type = 0, direction = 0;
    ASSERT_EQ(IEdalInstGetTermMethod(Text("A"), Text("IN"), &method), 0);
    EXPECT_EQ(method, 0x8421);
    ASSERT_EQ(IEdalInstGetTermType(Text("A"), Text("IN"), &type), 0);
    EXPECT_EQ(type, 3);
    ASSERT_EQ(IEdalInstGetTermDirection(Text("A"), Text("IN"), &direction), 0);
    EXPECT_EQ(direction, 1);
    IEdalTermCnctS cnct;
    // As with data items, the pattern must survive in the reserved byte while the three connection
    // parts are written.
    std::memset(&cnct, 0xEE, sizeof cnct);
    ASSERT_EQ(IEdalInstGetTermCnctInf(Text("A"), Text("IN"), &cnct), 0);
    EXPECT_EQ(cnct.cnct1, 0x12);
    EXPECT_EQ(cnct.reserved, 0xEE);
    EXPECT_EQ(cnct.cnct2, 0x3456);
    EXPECT_EQ(cnct.cnct3, 0x789A);

    // An 8-character name fills the field; the data-item field follows it.
    ASSERT_EQ(IEdalInstGetTermMethod(Text("A"), Text("TERMINAL"), &method), 0);
    EXPECT_EQ(method, 7);

    // Room for an 8-character name and its NUL, the longest result these queries give here.
    char item[9];
    ASSERT_EQ(IEdalInstGetDataItem(Text("A"), Text("IN"), item), 0);
    EXPECT_STREQ(item, "PV");
    ASSERT_EQ(IEdalInstGetDataItem(Text("A"), Text("TERMINAL"), item), 0);
    EXPECT_STREQ(item, "LONGITEM");
    ASSERT_EQ(IEdalInstGetDataItem(Text("A"), Text("OUT"), item), 0);
    EXPECT_STREQ(item, "FV");

    // Set apart from the 7 read before, so the last check can tell that the failed method query
    // did not write its output.
    method = 1;
    EXPECT_EQ(IEdalInstGetTermMethod(Text("A"), Text("NONE"), &method), -1);
    EXPECT_EQ(IEdalInstGetTermType(Text("B"), Text("IN"), &type), -1);
    EXPECT_EQ(IEdalInstGetTermDirection(Text("A"), nullptr, &direction), -1);
    EXPECT_EQ(IEdalInstGetDataItem(Text("A"), Text("NONE"), item), -1);
    EXPECT_EQ(method, 1);
}

}  // namespace
