// Condition and action descriptors: class, code and value of every kind of
// third piece, on blocks whose status items resolve through the station's
// status tables.
#include "address_request.h"
#include "station_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace zqektgen::cnct;
using zqtest::CnctRequest;
using Descriptor = std::array<uint8_t, 4>;

// Numbers status bits from 1 at the top of the word: modeBit(1) is 0x80000000, modeBit(2) is
// 0x40000000 and modeBit(6) is 0x04000000. n must stay within 1..32, since any other value makes
// the shift count invalid.
constexpr uint32_t modeBit(int n) { return 0x80000000u >> (n - 1); }

// Status groups of the blocks' status items.
constexpr uint8_t kGroupMode = 1, kGroupAlarm = 3, kGroupAf = 4, kGroupBsts = 2, kGroupIopOnly = 7;

// The group ties a block's item to the rows of the status table: names are looked up under this
// number, so two blocks can give the same item different sets of names.
zqekteda::DataItemContents statusItem(const char* name, uint8_t group)
{
    zqekteda::DataItemContents d = zqtest::item(name);
    d.statusGroup = group;
    return d;
}

// The blocks differ on purpose: what FIC100 accepts, FIC200 or NOMODE refuses for want of one mode
// bit, alarm name or item. Changing a block or a table row here therefore changes expected results
// in both case lists.
class CondAct : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FIC100: in AUT with RCAS; every alarm. FIC200: in AUT alone, its
        // alarms know IOP only.
        zqekteda::InstanceContents& a = st.add(zqtest::instance("FIC100", 0x1001,
            {statusItem("MODE", kGroupMode), statusItem("ALRM", kGroupAlarm), statusItem("AF", kGroupAf),
             statusItem("BSTS", kGroupBsts), zqtest::item("PV")}));
        // AUT is number 2 and RCAS number 6 in the table below, so the word is 0x44000000.
        // XMODE.BUA needs both bits: the backup mode itself and one of ROUT or RCAS.
        a.common.modeWord = modeBit(2) | modeBit(6);
        zqekteda::InstanceContents& b = st.add(zqtest::instance("FIC200", 0x1002,
            {statusItem("MODE", kGroupMode), statusItem("ALRM", kGroupIopOnly)}));
        // Only 0x40000000, so AUT is set but neither ROUT nor RCAS is, and XMODE.BUA must be
        // refused.
        b.common.modeWord = modeBit(2);
        st.add(zqtest::instance("NOMODE", 0x1003, {zqtest::item("PV")}));

        // The last argument is the number a descriptor carries in its value byte: AUT is 2 here,
        // so MODE.AUT expects {3, 1, 2, 0}. Renumbering a row means changing the expected bytes
        // too.
        const auto bit = [&](int group, const char* name, unsigned int n) {
            st.status.table1.push_back({"FCSCOND", group, name, n});
        };
        bit(kGroupMode, "MAN", 1);
        bit(kGroupMode, "AUT", 2);
        bit(kGroupMode, "CAS", 3);
        bit(kGroupMode, "ROUT", 5);
        bit(kGroupMode, "RCAS", 6);
        bit(kGroupAlarm, "HI", 9);
        bit(kGroupAlarm, "IOP", 11);
        bit(kGroupAlarm, "IOP-", 12);
        bit(kGroupAlarm, "VEL+", 20);
        // The AF group holds AFX alone. AF.HI is thus not found in group 4 and has to come from
        // the ALRM group, which gives 9.
        bit(kGroupAf, "AFX", 14);
        bit(kGroupBsts, "NRDY", 4);
        // Same number as in the full alarm group, so XALRM.IOP expects 11 for both blocks. Leaving
        // out IOP- and VEL+ is what makes XAF.IOP and XALRM.VEL fail on FIC200.
        bit(kGroupIopOnly, "IOP", 11);
        // Comes after all blocks and rows are in place. A failure here is fatal in SetUp, so the
        // test body does not run against a station that did not open.
        ASSERT_EQ(st.open(), 0);
    }

    // GoogleTest builds a new fixture object for each test, so blocks and status rows do not carry
    // over. The station name has to match the one written into the status rows.
    zqtest::StationFixture st{"PJTCOND", "FCSCOND"};
};

// One request and its answer. The item and sub are the second and third pieces of the name, and
// form says whether a dot or an equals sign joins them, which can change the class: PV.CAL is
// refused as an action, PV=CAL gives class 68. expected counts only when result is 0, so refused
// rows leave it empty.
struct Case {
    const char* name;
    const char* inst;
    int instNo;
    const char* item;
    const char* sub;
    int form;           // kFormThreeFour or kFormTagItemValue
    uint8_t entryType;  // byte 0 of the target's address entry
    int result;
    Descriptor expected;
};

constexpr int kSub = kFormThreeFour;
constexpr int kValue = kFormTagItemValue;

// kind selects the descriptor family: 14 for conditions, 15 for actions. A failed row does not
// stop the ones after it.
void runCases(int kind, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // Adds the row's name to failure messages until the end of this pass; without it a failure
        // would show only the shared line below.
        SCOPED_TRACE(c.name);
        // Built anew for each row, so a piece set by one case cannot leak into the next.
        CnctRequest r;
        r.analysis(kCaseSubItem, kind).target(c.inst, c.instNo, 1, c.item).sub(c.sub, c.form);
        r.ans.addr[0] = c.entryType;
        // Filled with a value that no expected descriptor contains, so a byte the call forgets to
        // write shows up as a mismatch, even where 0 is expected.
        Descriptor got{0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(IEdalCnctGetCondAct(&r.req, &r.ans, got.data()), c.result);
        // On a refusal only the return code is checked; the contents of the descriptor are left
        // open.
        if (c.result == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

// Byte 0 is the class, and the same names can land in different ones: MODE.AUT is class 3 and
// carries an item code, MODE=AUT is class 2 with 0 in that place. Numbers are stored low byte
// first as 16-bit two's complement, so PVA.-5 ends in 0xFB, 0xFF.
TEST_F(CondAct, Conditions)
{
    // ST01 borrows this number too, although SetUp adds no block of that name.
    const int B = 0x1001;   // an ordinary block
    // Numbered X items carry their number plus 7: X01 gives 8, X03 gives 10 and X16 gives 23.
    // XALRM.VEL expects 25 although VEL+ is 20 in the status table, so its value is not the number
    // looked up; FIC200 shows that the name must still be known. The step limit of 1..99 belongs
    // to SV alone, as PV.100 on the same block passes.
    runCases(14, {
        // Class 3: status items.
        {"MODE.AUT", "FIC100", B, "MODE", "AUT", kSub, 41, 0, {3, 1, 2, 0}},
        {"ALRM.HI", "FIC100", B, "ALRM", "HI", kSub, 41, 0, {3, 3, 9, 0}},
        {"AF.HI via ALRM", "FIC100", B, "AF", "HI", kSub, 41, 0, {3, 4, 9, 0}},
        {"AF.AFX", "FIC100", B, "AF", "AFX", kSub, 41, 0, {3, 4, 14, 0}},
        {"AOFS.IOP via ALRM", "FIC100", B, "AOFS", "IOP", kSub, 41, 0, {3, 5, 11, 0}},
        {"BSTS.HI has no fallback", "FIC100", B, "BSTS", "HI", kSub, 41, 10, {}},
        {"MODE.XYZ", "FIC100", B, "MODE", "XYZ", kSub, 41, 10, {}},
        // Class 2: TAG.ITEM=VALUE.
        {"MODE=AUT", "FIC100", B, "MODE", "AUT", kValue, 41, 0, {2, 0, 2, 0}},
        {"AF=HI via ALRM", "FIC100", B, "AF", "HI", kValue, 41, 0, {2, 0, 9, 0}},
        {"PV=5", "FIC100", B, "PV", "5", kValue, 41, 10, {}},
        // XMODE: the backup mode and ROUT or RCAS in the mode data word.
        {"XMODE.BUA", "FIC100", B, "XMODE", "BUA", kSub, 41, 0, {3, 9, 2, 0}},
        {"XMODE.BUM: MAN not set", "FIC100", B, "XMODE", "BUM", kSub, 41, 10, {}},
        {"XMODE.BUC: CAS not set", "FIC100", B, "XMODE", "BUC", kSub, 41, 10, {}},
        {"XMODE.BUA without ROUT or RCAS", "FIC200", 0x1002, "XMODE", "BUA", kSub, 41, 10, {}},
        {"XMODE.BUA of a block without modes", "NOMODE", 0x1003, "XMODE", "BUA", kSub, 41, 10, {}},
        {"XMODE.AUT", "FIC100", B, "XMODE", "AUT", kSub, 41, 10, {}},
        // XALRM and XAF.
        {"XALRM.VEL", "FIC100", B, "XALRM", "VEL", kSub, 41, 0, {3, 11, 25, 0}},
        {"XALRM.IOP", "FIC100", B, "XALRM", "IOP", kSub, 41, 0, {3, 11, 11, 0}},
        {"XALRM.IOP, IOP alone", "FIC200", 0x1002, "XALRM", "IOP", kSub, 41, 0, {3, 11, 11, 0}},
        {"XALRM.VEL without VEL", "FIC200", 0x1002, "XALRM", "VEL", kSub, 41, 10, {}},
        {"XALRM.HI", "FIC100", B, "XALRM", "HI", kSub, 41, 10, {}},
        {"XAF.IOP", "FIC100", B, "XAF", "IOP", kSub, 41, 0, {3, 12, 11, 0}},
        {"XAF.IOP without IOP-", "FIC200", 0x1002, "XAF", "IOP", kSub, 41, 10, {}},
        {"XAF.VEL", "FIC100", B, "XAF", "VEL", kSub, 41, 10, {}},
        // Class 4: SD items.
        {"X03.GE", "ST01", B, "X03", "GE", kSub, 41, 0, {4, 10, 3, 0}},
        {"X16.AND", "ST01", B, "X16", "AND", kSub, 41, 0, {4, 23, 6, 0}},
        {"X01.EQ", "ST01", B, "X01", "EQ", kSub, 41, 0, {4, 8, 1, 0}},
        {"X01.NE", "ST01", B, "X01", "NE", kSub, 41, 10, {}},
        {"SD.C", "ST01", B, "SD", "C", kSub, 41, 0, {4, 3, 0, 0}},
        {"SD.R", "ST01", B, "SD", "R", kSub, 41, 0, {4, 1, 0, 0}},
        {"SD.Q", "ST01", B, "SD", "Q", kSub, 41, 10, {}},
        {"SA.AB", "ST01", B, "SA", "AB", kSub, 41, 0, {4, 2, 'A', 'B'}},
        {"ACT.Z", "ST01", B, "ACT", "Z", kSub, 41, 0, {4, 0, 'Z', 0}},
        // Class 1: item and value.
        {"PV.12", "FIC100", B, "PV", "12", kSub, 41, 0, {1, 0, 12, 0}},
        {"PVA.-5", "FIC100", B, "PVA", "-5", kSub, 41, 0, {1, 1, 0xFB, 0xFF}},
        {"PV.+7", "FIC100", B, "PV", "+7", kSub, 41, 0, {1, 0, 7, 0}},
        {"PV.1x", "FIC100", B, "PV", "1x", kSub, 41, 10, {}},
        {"PV.ON", "FIC100", B, "PV", "ON", kSub, 41, 0, {1, 0, 1, 0}},
        {"PV.OFF", "FIC100", B, "PV", "OFF", kSub, 41, 0, {1, 0, 0, 0}},
        {"%Z PV.ON", "%Z", 0x0280, "PV", "ON", kSub, 1, 0, {1, 0, 1, 0}},
        {"two characters in 0x1401", "SQ01", 0x1401, "PV", "AB", kSub, 41, 0, {1, 4, 'A', 'B'}},
        {"one character in 0x5072", "SQ02", 0x5072, "PV", "A", kSub, 41, 0, {1, 4, 'A', 0}},
        {"three characters in 0x1400", "SQ03", 0x1400, "PV", "ABC", kSub, 41, 10, {}},
        {"ON in 0x1402", "SQ04", 0x1402, "PV", "ON", kSub, 41, 0, {1, 0, 1, 0}},
        {"step SV.5", "ST02", 0x1C82, "SV", "5", kSub, 41, 0, {1, 0, 5, 0}},
        {"step SV.99", "ST02", 0x1C82, "SV", "99", kSub, 41, 0, {1, 0, 99, 0}},
        {"step SV.0", "ST02", 0x1C82, "SV", "0", kSub, 41, 10, {}},
        {"step SV.100", "ST02", 0x1C82, "SV", "100", kSub, 41, 10, {}},
        {"step PV.100", "ST02", 0x1C82, "PV", "100", kSub, 41, 0, {1, 0, 100, 0}},
        {"no sub", "FIC100", B, "PV", nullptr, kSub, 41, 10, {}},
        {"empty sub", "FIC100", B, "PV", "", kSub, 41, 10, {}},
    });
}

// Actions do not mirror conditions: PV.ON of %Z is accepted as a condition but refused here, and
// SA.AB moves from {4, 2, ...} to {67, 67, ...}. XMODE and XALRM have no rows in this list.
TEST_F(CondAct, Actions)
{
    const int B = 0x1001;
    // In classes 70 and 71 the second byte follows the entry type, not the name: 19 gives 1 and 24
    // gives 6 (type less 18), 32 gives 1 and 34 gives 3 (type less 31). The value is 16 bits, low
    // byte first, so 300 becomes 0x2C, 0x01. These classes are stricter about text: "+5" and "ON"
    // are refused, while NON gives 0. P0 passes for CSV but not for PV, which starts at P1.
    runCases(15, {
        // Class 65: values set into an item.
        {"PV.ON of a block", "FIC100", B, "PV", "ON", kSub, 42, 0, {65, 0, 1, 0}},
        {"PV.OFF of a block", "FIC100", B, "PV", "OFF", kSub, 42, 0, {65, 0, 0, 0}},
        {"PV.ON of %Z", "%Z", 0x0280, "PV", "ON", kSub, 1, 10, {}},
        {"PV.OFF of 0x200", "%GS", 0x0200, "PV", "OFF", kSub, 11, 10, {}},
        {"PV.5 of 0x201", "%GR", 0x0201, "PV", "5", kSub, 0, 0, {65, 0, 5, 0}},
        {"MV.ON of %Y", "%Y", 0x0290, "MV", "ON", kSub, 2, 0, {65, 0, 1, 0}},
        {"PV.-5", "FIC100", B, "PV", "-5", kSub, 42, 0, {65, 0, 0xFB, 0xFF}},
        {"PV.x", "FIC100", B, "PV", "x", kSub, 42, 10, {}},
        {"PV.L", "FIC100", B, "PV", "L", kSub, 42, 0, {65, 1, 1, 0}},
        {"PV.F", "FIC100", B, "PV", "F", kSub, 42, 0, {65, 2, 1, 0}},
        {"PV.H", "FIC100", B, "PV", "H", kSub, 42, 0, {65, 3, 1, 0}},
        {"PV.P", "FIC100", B, "PV", "P", kSub, 42, 0, {65, 5, 1, 0}},
        {"CSV.P0", "FIC100", B, "CSV", "P0", kSub, 42, 0, {65, 9, 0, 0}},
        {"PV.P0", "FIC100", B, "PV", "P0", kSub, 42, 10, {}},
        {"PV.P1", "FIC100", B, "PV", "P1", kSub, 42, 0, {65, 9, 1, 0}},
        {"CSV.P2", "FIC100", B, "CSV", "P2", kSub, 42, 0, {65, 9, 2, 0}},
        {"two characters in 0x5071", "SQ01", 0x5071, "PV", "AB", kSub, 42, 0, {65, 4, 'A', 'B'}},
        {"three characters in 0x5071", "SQ01", 0x5071, "PV", "ABC", kSub, 42, 10, {}},
        {"step SV.99", "ST02", 0x1C82, "SV", "99", kSub, 42, 0, {65, 0, 99, 0}},
        {"step SV.0", "ST02", 0x1C82, "SV", "0", kSub, 42, 10, {}},
        {"OP.RSTR", "ST01", B, "OP", "RSTR", kSub, 42, 0, {65, 8, 3, 0}},
        {"OP.STOP", "ST01", B, "OP", "STOP", kSub, 42, 0, {65, 8, 1, 0}},
        {"OP.GO", "ST01", B, "OP", "GO", kSub, 42, 10, {}},
        // Class 66: status items.
        {"MODE.AUT", "FIC100", B, "MODE", "AUT", kSub, 42, 0, {66, 1, 2, 0}},
        {"BSTS.NRDY", "FIC100", B, "BSTS", "NRDY", kSub, 42, 0, {66, 2, 4, 0}},
        {"AF.HI via ALRM", "FIC100", B, "AF", "HI", kSub, 42, 0, {66, 4, 9, 0}},
        {"AFLS.HI via ALRM", "FIC100", B, "AFLS", "HI", kSub, 42, 0, {66, 6, 9, 0}},
        {"MODE.XYZ", "FIC100", B, "MODE", "XYZ", kSub, 42, 10, {}},
        {"XS.ON", "FIC100", B, "XS", "ON", kSub, 42, 0, {66, 9, 1, 0}},
        {"XS.OFF", "FIC100", B, "XS", "OFF", kSub, 42, 10, {}},
        {"XAF.IOP", "FIC100", B, "XAF", "IOP", kSub, 42, 0, {66, 12, 11, 0}},
        {"XAF.IOP without IOP-", "FIC200", 0x1002, "XAF", "IOP", kSub, 42, 10, {}},
        // Class 67: ACT items.
        {"ACT.ON", "ST01", B, "ACT", "ON", kSub, 42, 0, {67, 65, 1, 0}},
        {"ACT.OFF", "ST01", B, "ACT", "OFF", kSub, 42, 0, {67, 65, 0, 0}},
        {"ACT.12", "ST01", B, "ACT", "12", kSub, 42, 0, {67, 65, 12, 0}},
        {"ACT.-1", "ST01", B, "ACT", "-1", kSub, 42, 10, {}},
        {"SA.AB", "ST01", B, "SA", "AB", kSub, 42, 0, {67, 67, 0x41, 0x42}},
        {"SA.ABC", "ST01", B, "SA", "ABC", kSub, 42, 10, {}},
        {"SD.X", "ST01", B, "SD", "X", kSub, 42, 0, {67, 68, 0, 0}},
        {"XACT.ON", "ST01", B, "XACT", "ON", kSub, 42, 0, {67, 71, 1, 0}},
        {"XACT.1", "ST01", B, "XACT", "1", kSub, 42, 10, {}},
        // Class 68: calculation items with =CAL or =XCAL.
        {"PV=CAL", "FIC100", B, "PV", "CAL", kValue, 42, 0, {68, 0, 9, 0}},
        {"PV=XCAL", "FIC100", B, "PV", "XCAL", kValue, 42, 0, {68, 1, 0, 0}},
        {"CPV2=CAL", "FIC100", B, "CPV2", "CAL", kValue, 42, 0, {68, 0, 9, 0}},
        {"SUM0=XCAL", "FIC100", B, "SUM0", "XCAL", kValue, 42, 0, {68, 1, 0, 0}},
        {"PV.CAL is no calculation", "FIC100", B, "PV", "CAL", kSub, 42, 10, {}},
        {"MV=CAL is no calculation", "FIC100", B, "MV", "CAL", kValue, 42, 10, {}},
        {"PV=7", "FIC100", B, "PV", "7", kValue, 42, 0, {65, 0, 7, 0}},
        // Classes 70 and 71: labelled element groups by entry type.
        {"%OG PV.5", "%OG", 0x0400, "PV", "5", kSub, 19, 0, {70, 1, 5, 0}},
        {"%OG PV.NON", "%OG", 0x0400, "PV", "NON", kSub, 19, 0, {70, 1, 0, 0}},
        {"%VM", "%VM", 0x0401, "PV", "3", kSub, 20, 0, {70, 2, 3, 0}},
        {"%M3", "%M3", 0x0402, "PV", "3", kSub, 23, 0, {70, 5, 3, 0}},
        {"%PR", "%PR", 0x0403, "PV", "300", kSub, 24, 0, {70, 6, 0x2C, 0x01}},
        {"%EV", "%EV", 0x0404, "PV", "1", kSub, 32, 0, {71, 1, 1, 0}},
        {"%RE", "%RE", 0x0405, "PV", "7", kSub, 34, 0, {71, 3, 7, 0}},
        {"%OG PV.+5", "%OG", 0x0400, "PV", "+5", kSub, 19, 10, {}},
        {"%OG PV.ON", "%OG", 0x0400, "PV", "ON", kSub, 19, 10, {}},
        // %SW (12) and %UT (63) set values as any item does.
        {"%SW PV.ON", "%SW", 0x0406, "PV", "ON", kSub, 12, 0, {65, 0, 1, 0}},
        {"no sub", "FIC100", B, "PV", nullptr, kSub, 42, 10, {}},
    });
}

// PV with a plain number is accepted under both other kinds, as PV.12 and PV.-5 show, so the
// refusal here comes from kind 3 and not from the name.
TEST_F(CondAct, OtherKindsAreRefused)
{
    CnctRequest r;
    r.analysis(kCaseSubItem, 3).target("FIC100", 0x1001, 1, "PV").sub("5");
    unsigned char d[4] = {};
    EXPECT_EQ(IEdalCnctGetCondAct(&r.req, &r.ans, d), 10);
}

}  // namespace
