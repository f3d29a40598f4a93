// Instance lookups by name and number, kinds, DRP number, skeleton and
// data-dictionary numbers.
#include "inst_fixture.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace insttest;

namespace {

// Checks the lookups that lead from an instance name, an instance number or a list position to
// fields of the stored record. A test fills InstanceContents records, hands them to open and then
// calls query functions that take no station argument, so they answer from the station that is
// open at that moment. A test that opens twice calls closeAndClear in between. Success is 0 and
// failure -1, except for IEdalInstCheckFB, which answers 1 or 0. Outputs are often preset so that
// the test can tell a value left alone from one that was written.
class LookupTest : public StationTest {};

TEST_F(LookupTest, InstNameGivesFirstEntryAsStoredAndFailsForUnknownNumbers) {
    InstanceContents blank = instance("PIC01", 0x1001);
    // With blankFill the stored name is padded with blanks to eight characters, and the lookup
    // hands the padding back: "PIC01" returns as "PIC01" plus three blanks.
    blank.blankFill = true;
    open({instance("FIC100", 0x1000), blank, instance("TWIN1", 0x1002), instance("TWIN2", 0x1002)});

    // Nine bytes hold an eight-character name and its terminator. The 'x' fill shows which bytes
    // the call wrote.
    char name[9];
    std::memset(name, 'x', sizeof name);
    ASSERT_EQ(IEdalInstGetInstName(0x1000, name), 0);
    // Both strings are built with an explicit length because the comparison runs through embedded
    // zeros: six name characters, then three zero bytes that must have replaced the 'x' fill.
    EXPECT_EQ(std::string(name, 9), std::string("FIC100\0\0\0", 9));
    ASSERT_EQ(IEdalInstGetInstName(0x1001, name), 0);
    EXPECT_STREQ(name, "PIC01   ");
    // TWIN1 and TWIN2 share number 0x1002, and the earlier list entry wins.
    ASSERT_EQ(IEdalInstGetInstName(0x1002, name), 0);
    EXPECT_STREQ(name, "TWIN1");

    std::strcpy(name, "keep");
    // An unknown number must leave the caller's buffer as it was, hence the "keep" text.
    EXPECT_EQ(IEdalInstGetInstName(0x1003, name), -1);
    EXPECT_STREQ(name, "keep");
    EXPECT_EQ(IEdalInstGetInstName(0x1000, nullptr), -1);
}

TEST_F(LookupTest, InstNameFollowsTheListOfANewOpen) {
    open({instance("FIRST", 0x1000)});
    char name[9];
    ASSERT_EQ(IEdalInstGetInstName(0x1000, name), 0);
    EXPECT_STREQ(name, "FIRST");
    closeAndClear();

    // 0x1000 now belongs to the second entry. A result remembered from the previous opening would
    // give "FIRST", and one taken by position would give "OTHER".
    open({instance("OTHER", 0x2000), instance("SECOND", 0x1000)});
    ASSERT_EQ(IEdalInstGetInstName(0x1000, name), 0);
    EXPECT_STREQ(name, "SECOND");
    EXPECT_EQ(IEdalInstGetInstName(0x2000, name), 0);
    EXPECT_STREQ(name, "OTHER");
}

// The list walk gives every entry in list order, twins included, and
// nothing past its end or without a station.
TEST_F(LookupTest, ListEntriesInListOrder) {
    open({instance("OTHER", 0x2000), instance("TWIN1", 0x1002), instance("TWIN2", 0x1002)});
    std::vector<std::pair<unsigned short, std::string>> listed;
    char name[9];
    unsigned short number = 0;
    // The loop has no bound of its own: it relies on the function returning nonzero at index 3,
    // one past the last entry.
    for (int i = 0; ZqInstListEntry(i, &number, name) == 0; ++i) listed.emplace_back(number, name);
    EXPECT_EQ(listed, (std::vector<std::pair<unsigned short, std::string>>{
                          {0x2000, "OTHER"}, {0x1002, "TWIN1"}, {0x1002, "TWIN2"}}));
    EXPECT_EQ(ZqInstListEntry(-1, &number, name), -1);
    EXPECT_EQ(ZqInstListEntry(0, nullptr, name), -1);
    EXPECT_EQ(ZqInstListEntry(0, &number, nullptr), -1);
    closeAndClear();
    EXPECT_EQ(ZqInstListEntry(0, &number, name), -1);
}

TEST_F(LookupTest, NameToNumberKindsAndDrp) {
    InstanceContents fb = instance("FB01", 0x50C0);
    // The stored number has 16 bits but the query returns one byte, so 0x1234 is reported as 0x34.
    fb.drpNo = 0x1234;
    // 0x50BF lies directly below 0x50C0 and must not count as an FB, which pins the lower edge of
    // the accepted numbers.
    open({fb, instance("FB02", 0x50DF), instance("PID01", 0x50BF)});

    unsigned short number = 0;
    ASSERT_EQ(IEdalInstGetInstNo(Text("FB01"), &number), 0);
    EXPECT_EQ(number, 0x50C0);
    number = 7;
    EXPECT_EQ(IEdalInstGetInstNo(Text("NONE"), &number), -1);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(IEdalInstGetInstNo(nullptr, &number), -1);

    EXPECT_EQ(IEdalInstCheckFB(Text("FB01")), 1);
    EXPECT_EQ(IEdalInstCheckFB(Text("FB02")), 1);
    EXPECT_EQ(IEdalInstCheckFB(Text("PID01")), 0);
    EXPECT_EQ(IEdalInstCheckFB(Text("NONE")), 0);
    EXPECT_EQ(IEdalInstCheckFB(nullptr), 0);

    unsigned char drp = 0;
    ASSERT_EQ(IEdalInstGetInstDrpNo(Text("FB01"), &drp), 0);
    EXPECT_EQ(drp, 0x34);
    EXPECT_EQ(IEdalInstGetInstDrpNo(Text("NONE"), &drp), -1);
}

TEST_F(LookupTest, CheckInstDrpNoAgainstAList) {
    InstanceContents a = instance("A", 0x1000);
    a.drpNo = 0x0105;  // low byte 5
    open({a});
    int found = -9;
    // The list ends at -1. On a match, found receives the matching value, here 5, from the low
    // byte of 0x0105.
    int allowed[] = {3, 5, -1};
    EXPECT_EQ(IEdalInstCheckInstDrpNo(Text("A"), allowed, &found), 0);
    EXPECT_EQ(found, 5);

    found = -9;
    // 0x105 equals the whole stored number, yet it must not match, because the comparison uses the
    // low byte 5.
    int other[] = {3, 0x105, -1};
    int empty[] = {-1};
    EXPECT_EQ(IEdalInstCheckInstDrpNo(Text("A"), other, &found), -1);
    EXPECT_EQ(IEdalInstCheckInstDrpNo(Text("A"), empty, &found), -1);
    EXPECT_EQ(IEdalInstCheckInstDrpNo(Text("B"), allowed, &found), -1);
    EXPECT_EQ(IEdalInstCheckInstDrpNo(Text("A"), nullptr, &found), -1);
    EXPECT_EQ(found, -9);
}

TEST_F(LookupTest, SkeletonNameAndAttribute) {
    InstanceContents a = instance("A", 0x1000);
    a.skeleton.name = "PIDSKEL1";
    a.skeleton.attribute = 0x5A;
    open({a});
    unsigned char attribute = 0;
    char skel[9];
    // The fill leaves no zero in the buffer, so the string comparison below passes only if the
    // call writes a terminator after the eight characters.
    std::memset(skel, 'x', sizeof skel);
    ASSERT_EQ(IEdalInstGetSkelInfo(Text("A"), &attribute, skel), 0);
    EXPECT_EQ(attribute, 0x5A);
    EXPECT_STREQ(skel, "PIDSKEL1");
    EXPECT_EQ(IEdalInstGetSkelInfo(Text("B"), &attribute, skel), -1);
}

TEST_F(LookupTest, DataDictNoAndElementOffset) {
    DataItemContents arr = item("ARR");
    arr.dim1 = 5;
    arr.dim2 = 4;
    arr.elemSize = 2;
    DataItemContents vec = item("VEC");
    vec.dim1 = 8;
    vec.elemSize = 4;
    // An item's number is firstDictNo plus its position: PV is 0xFFFF, ARR wraps to 0x0000 and VEC
    // gets 0x0001.
    InstanceContents a = instance("A", 0x1000, {item("PV"), arr, vec});
    a.common.firstDictNo = 0xFFFF;  // the number wraps in 16 bits
    open({a});

    struct Case {
        const char* item;
        int index1, index2;
        unsigned short dictNo, offset;
    } cases[] = {
        {"PV", 0, 0, 0xFFFF, 0},   {"ARR", 2, 3, 0x0000, 12},   // ((2-1)*4 + 3-1) * 2
        {"ARR", -1, 3, 0x0000, 0}, {"VEC", 3, 0, 0x0001, 8},    // (3-1) * 4
        {"VEC", 3, -2, 0x0001, 8}, {"VEC", 20, 0, 0x0001, 76},  // no bound against the dimension
    };
    for (const Case& c : cases) {
        // Presetting both outputs to 99 proves that an offset of 0 was really written.
        unsigned short offset = 99, dictNo = 99;
        ASSERT_EQ(
            IEdalInstGetDataDictNo(Text("A"), Text(c.item), c.index1, c.index2, &offset, &dictNo),
            0)
            << c.item;
        EXPECT_EQ(dictNo, c.dictNo) << c.item << " " << c.index1 << "," << c.index2;
        EXPECT_EQ(offset, c.offset) << c.item << " " << c.index1 << "," << c.index2;
    }

    unsigned short offset = 99, dictNo = 99;
    EXPECT_EQ(IEdalInstGetDataDictNo(Text("A"), Text("NONE"), 1, 1, &offset, &dictNo), -1);
    // A failed call still sets the offset to 0 but leaves the dictionary number alone, for an
    // unknown item and for an unknown instance alike.
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(dictNo, 99);
    offset = 99;
    EXPECT_EQ(IEdalInstGetDataDictNo(Text("B"), Text("PV"), 1, 1, &offset, &dictNo), -1);
    EXPECT_EQ(offset, 0);
}

}  // namespace
