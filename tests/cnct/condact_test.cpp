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

// Counts bits from the top, starting at 1: mode 2 is 0x40000000 and mode 6 is 0x04000000. n must
// stay within 1 to 32, since other values give an invalid shift.
constexpr uint32_t modeBit(int n) { return 0x80000000u >> (n - 1); }

// Status groups of the blocks' status items.
constexpr uint8_t kGroupMode = 1, kGroupAlarm = 3, kGroupAf = 4, kGroupBsts = 2, kGroupIopOnly = 7;

// The group set here has to match the group of the table1 rows added in SetUp; that number is what
// ties a block's item to the status names it knows.
zqekteda::DataItemContents statusItem(const char* name, uint8_t group) {
    zqekteda::DataItemContents d = zqtest::item(name);
    d.statusGroup = group;
    return d;
}

class CondAct : public ::testing::Test {
protected:
    // Adds the blocks, then the status rows, and opens the station last, so that both are in place
    // when it opens. The three blocks differ just enough to separate the rules: FIC100 has all
    // groups, FIC200 has a smaller alarm group and one mode, and NOMODE has no status item.
    void SetUp() override {
        // FIC100: in AUT with RCAS; every alarm. FIC200: in AUT alone, its
        // alarms know IOP only.
        zqekteda::InstanceContents& a = st.add(zqtest::instance(
            "FIC100", 0x1001,
            {statusItem("MODE", kGroupMode), statusItem("ALRM", kGroupAlarm),
             statusItem("AF", kGroupAf), statusItem("BSTS", kGroupBsts), zqtest::item("PV")}));
        // Gives 0x44000000, AUT plus RCAS. The bit numbers are the same as the table numbers of
        // AUT (2) and RCAS (6) below. The reference is used before the next add, so nothing
        // depends on it staying valid after that.
        a.common.modeWord = modeBit(2) | modeBit(6);
        zqekteda::InstanceContents& b = st.add(zqtest::instance(
            "FIC200", 0x1002, {statusItem("MODE", kGroupMode), statusItem("ALRM", kGroupIopOnly)}));
        // AUT is set without ROUT or RCAS, which is the state the refused XMODE.BUA case needs.
        b.common.modeWord = modeBit(2);
        st.add(zqtest::instance("NOMODE", 0x1003, {zqtest::item("PV")}));

        // Adds one status name with its number to a group. The station name must be the one given
        // to the fixture member below.
        const auto bit = [&](int group, const char* name, unsigned int n) {
            st.status.table1.push_back({"FCSCOND", group, name, n});
        };
        bit(kGroupMode, "MAN", 1);
        bit(kGroupMode, "AUT", 2);
        bit(kGroupMode, "CAS", 3);
        bit(kGroupMode, "ROUT", 5);
        bit(kGroupMode, "RCAS", 6);
        // HI is only in the alarm group. AF.HI can therefore give 9 only by way of ALRM, while AFX
        // is found in the AF group itself.
        bit(kGroupAlarm, "HI", 9);
        bit(kGroupAlarm, "IOP", 11);
        bit(kGroupAlarm, "IOP-", 12);
        bit(kGroupAlarm, "VEL+", 20);
        bit(kGroupAf, "AFX", 14);
        bit(kGroupBsts, "NRDY", 4);
        // IOP has the same number as in the full alarm group, but there is no IOP- here. That
        // difference makes XAF.IOP pass on FIC100 and fail on FIC200.
        bit(kGroupIopOnly, "IOP", 11);
        // A fatal failure in SetUp keeps the test body from running, so the cases are not tried on
        // a station that did not open.
        ASSERT_EQ(st.open(), 0);
    }

    // googletest builds a new fixture object for each test, so the blocks and rows are not shared
    // between tests.
    zqtest::StationFixture st{"PJTCOND", "FCSCOND"};
};

// One condition or action reference, by named parts: the target block or
// element, its item with a sub-item (TAG.ITEM.SUB) or a value
// (TAG.ITEM=VALUE), the entry type of the target's address entry, and the
// descriptor it gives (class, code and value, or the value's two
// characters) or its refusal.
struct Case {
    // The setters return the object itself, so a case is written as one chain and then copied into
    // the vector. Only pointers are stored, which works because the texts are string literals.
    explicit Case(const char* what) : name(what) {}
    Case& on(const char* instance, int number) {
        inst = instance;
        instNo = number;
        return *this;
    }
    // Differs from value() only in the form. That form alone can decide the result: as actions,
    // PV.CAL is refused while PV=CAL gives class 68.
    Case& sub(const char* itemName, const char* subText) {
        return piece(itemName, subText, kFormThreeFour);
    }
    Case& value(const char* itemName, const char* valueText) {
        return piece(itemName, valueText, kFormTagItemValue);
    }
    // runCases stores this in the first byte of the address entry. The ordinary blocks use 41 in
    // the conditions and 42 in the actions, and the element groups use their own numbers.
    Case& entry(uint8_t type) {
        entryType = type;
        return *this;
    }
    // Splits the value low byte first after reducing it to 16 bits. So -5 becomes 0xFFFB, stored
    // as FB FF, and 300 becomes 0x012C, stored as 2C 01.
    Case& gives(int cls, int code, int descriptorValue) {
        const auto v = static_cast<uint16_t>(descriptorValue);
        return descriptor(cls, code, static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8));
    }
    // Stores the characters in reading order. "A" gives 41 00, its second byte being the
    // terminator; the test on chars[0] avoids reading past the terminator of an empty text.
    Case& givesChars(int cls, int code, const char* chars) {
        return descriptor(cls, code, static_cast<uint8_t>(chars[0]),
                          static_cast<uint8_t>(chars[0] ? chars[1] : 0));
    }
    // 10 is the return value expected for a refusal. The descriptor bytes are then not compared,
    // so expected keeps its zeros.
    Case& refused() {
        result = 10;
        return *this;
    }

    const char* name;
    const char* inst = nullptr;
    int instNo = 0;
    const char* item = nullptr;
    // Holds the sub-item or the value, depending on form. Null stands for a reference without a
    // third piece, which is a separate case from an empty text.
    const char* subText = nullptr;
    int form = kFormThreeFour;
    uint8_t entryType = 0;
    int result = 0;
    Descriptor expected{};

private:
    Case& piece(const char* itemName, const char* text, int f) {
        item = itemName;
        subText = text;
        form = f;
        return *this;
    }
    // The byte order is class, code, low, high. Setting the result back to 0 means that the last
    // call in a chain, gives or refused, decides the outcome.
    Case& descriptor(int cls, int code, uint8_t low, uint8_t high) {
        result = 0;
        expected = {static_cast<uint8_t>(cls), static_cast<uint8_t>(code), low, high};
        return *this;
    }
};

// Kind 14 asks for a condition and 15 for an action; the same reference may give another class or
// be refused under the other kind. Each case gets a new request, so nothing carries over from the
// one before.
void runCases(int kind, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Adds the case name to each failure message in this pass, since all cases of a test share
        // the same source line.
        SCOPED_TRACE(c.name);
        CnctRequest r;
        r.analysis(kCaseSubItem, kind).target(c.inst, c.instNo, 1, c.item).sub(c.subText, c.form);
        r.ans.addr[0] = c.entryType;
        // No case expects a byte of 0xEE, so a byte the call fails to write shows up as a mismatch
        // and cannot pass as a zero.
        Descriptor got{0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(IEdalCnctGetCondAct(&r.req, &r.ans, got.data()), c.result);
        // What a refused call leaves in the buffer is deliberately not tested; only its return
        // value counts.
        if (c.result == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

// The item chooses the class, and the sub-item then gives code and value. AF and AOFS fall back to
// the names of ALRM: AF.HI finds no HI in group 4 and takes 9 from group 3. AOFS works although
// FIC100 has no such item. BSTS has no fallback, so BSTS.HI is refused even though ALRM knows HI.
TEST_F(CondAct, Conditions) {
    // Also used for ST01, which SetUp does not add to the station; its cases rest on what the
    // request itself says. The number must be 0x1002 for FIC200 and 0x1003 for NOMODE, as they
    // were added.
    const int B = 0x1001;  // an ordinary block
    // XMODE.BUA gives 2, the number of AUT, because FIC100's mode word has AUT together with RCAS;
    // BUM and BUC fail as the MAN and CAS bits are clear. XALRM.VEL gives 25, not the 20 of the
    // VEL+ row. In 0x1401 the text AB gives code 4 with its characters, but ON in 0x1402 is still
    // the switch value 1 with code 0. For 0x1C82 the limits 1 to 99 apply to SV, while PV accepts
    // 100.
    runCases(
        14,
        {
            // Class 3: status items.
            Case("MODE.AUT").on("FIC100", B).sub("MODE", "AUT").entry(41).gives(3, 1, 2),
            Case("ALRM.HI").on("FIC100", B).sub("ALRM", "HI").entry(41).gives(3, 3, 9),
            Case("AF.HI via ALRM").on("FIC100", B).sub("AF", "HI").entry(41).gives(3, 4, 9),
            Case("AF.AFX").on("FIC100", B).sub("AF", "AFX").entry(41).gives(3, 4, 14),
            Case("AOFS.IOP via ALRM").on("FIC100", B).sub("AOFS", "IOP").entry(41).gives(3, 5, 11),
            Case("BSTS.HI has no fallback").on("FIC100", B).sub("BSTS", "HI").entry(41).refused(),
            Case("MODE.XYZ").on("FIC100", B).sub("MODE", "XYZ").entry(41).refused(),
            // Class 2: TAG.ITEM=VALUE.
            Case("MODE=AUT").on("FIC100", B).value("MODE", "AUT").entry(41).gives(2, 0, 2),
            Case("AF=HI via ALRM").on("FIC100", B).value("AF", "HI").entry(41).gives(2, 0, 9),
            Case("PV=5").on("FIC100", B).value("PV", "5").entry(41).refused(),
            // XMODE: the backup mode and ROUT or RCAS in the mode data word.
            Case("XMODE.BUA").on("FIC100", B).sub("XMODE", "BUA").entry(41).gives(3, 9, 2),
            Case("XMODE.BUM: MAN not set").on("FIC100", B).sub("XMODE", "BUM").entry(41).refused(),
            Case("XMODE.BUC: CAS not set").on("FIC100", B).sub("XMODE", "BUC").entry(41).refused(),
            Case("XMODE.BUA without ROUT or RCAS")
                .on("FIC200", 0x1002)
                .sub("XMODE", "BUA")
                .entry(41)
                .refused(),
            Case("XMODE.BUA of a block without modes")
                .on("NOMODE", 0x1003)
                .sub("XMODE", "BUA")
                .entry(41)
                .refused(),
            Case("XMODE.AUT").on("FIC100", B).sub("XMODE", "AUT").entry(41).refused(),
            // XALRM and XAF.
            Case("XALRM.VEL").on("FIC100", B).sub("XALRM", "VEL").entry(41).gives(3, 11, 25),
            Case("XALRM.IOP").on("FIC100", B).sub("XALRM", "IOP").entry(41).gives(3, 11, 11),
            Case("XALRM.IOP, IOP alone")
                .on("FIC200", 0x1002)
                .sub("XALRM", "IOP")
                .entry(41)
                .gives(3, 11, 11),
            Case("XALRM.VEL without VEL")
                .on("FIC200", 0x1002)
                .sub("XALRM", "VEL")
                .entry(41)
                .refused(),
            Case("XALRM.HI").on("FIC100", B).sub("XALRM", "HI").entry(41).refused(),
            Case("XAF.IOP").on("FIC100", B).sub("XAF", "IOP").entry(41).gives(3, 12, 11),
            Case("XAF.IOP without IOP-").on("FIC200", 0x1002).sub("XAF", "IOP").entry(41).refused(),
            Case("XAF.VEL").on("FIC100", B).sub("XAF", "VEL").entry(41).refused(),
            // Class 4: SD items.
            Case("X03.GE").on("ST01", B).sub("X03", "GE").entry(41).gives(4, 10, 3),
            Case("X16.AND").on("ST01", B).sub("X16", "AND").entry(41).gives(4, 23, 6),
            Case("X01.EQ").on("ST01", B).sub("X01", "EQ").entry(41).gives(4, 8, 1),
            Case("X01.NE").on("ST01", B).sub("X01", "NE").entry(41).refused(),
            Case("SD.C").on("ST01", B).sub("SD", "C").entry(41).gives(4, 3, 0),
            Case("SD.R").on("ST01", B).sub("SD", "R").entry(41).gives(4, 1, 0),
            Case("SD.Q").on("ST01", B).sub("SD", "Q").entry(41).refused(),
            Case("SA.AB").on("ST01", B).sub("SA", "AB").entry(41).givesChars(4, 2, "AB"),
            Case("ACT.Z").on("ST01", B).sub("ACT", "Z").entry(41).givesChars(4, 0, "Z"),
            // Class 1: item and value.
            Case("PV.12").on("FIC100", B).sub("PV", "12").entry(41).gives(1, 0, 12),
            Case("PVA.-5").on("FIC100", B).sub("PVA", "-5").entry(41).gives(1, 1, -5),
            Case("PV.+7").on("FIC100", B).sub("PV", "+7").entry(41).gives(1, 0, 7),
            Case("PV.1x").on("FIC100", B).sub("PV", "1x").entry(41).refused(),
            Case("PV.ON").on("FIC100", B).sub("PV", "ON").entry(41).gives(1, 0, 1),
            Case("PV.OFF").on("FIC100", B).sub("PV", "OFF").entry(41).gives(1, 0, 0),
            Case("%Z PV.ON").on("%Z", 0x0280).sub("PV", "ON").entry(1).gives(1, 0, 1),
            Case("two characters in 0x1401")
                .on("SQ01", 0x1401)
                .sub("PV", "AB")
                .entry(41)
                .givesChars(1, 4, "AB"),
            Case("one character in 0x5072")
                .on("SQ02", 0x5072)
                .sub("PV", "A")
                .entry(41)
                .givesChars(1, 4, "A"),
            Case("three characters in 0x1400")
                .on("SQ03", 0x1400)
                .sub("PV", "ABC")
                .entry(41)
                .refused(),
            Case("ON in 0x1402").on("SQ04", 0x1402).sub("PV", "ON").entry(41).gives(1, 0, 1),
            Case("step SV.5").on("ST02", 0x1C82).sub("SV", "5").entry(41).gives(1, 0, 5),
            Case("step SV.99").on("ST02", 0x1C82).sub("SV", "99").entry(41).gives(1, 0, 99),
            Case("step SV.0").on("ST02", 0x1C82).sub("SV", "0").entry(41).refused(),
            Case("step SV.100").on("ST02", 0x1C82).sub("SV", "100").entry(41).refused(),
            Case("step PV.100").on("ST02", 0x1C82).sub("PV", "100").entry(41).gives(1, 0, 100),
            Case("no sub").on("FIC100", B).sub("PV", nullptr).entry(41).refused(),
            Case("empty sub").on("FIC100", B).sub("PV", "").entry(41).refused(),
        });
}

// Several references that pass as conditions behave differently here. PV.ON of %Z is refused,
// though MV.ON of %Y passes. Status items move from class 3 to class 66 but keep code and value:
// MODE.AUT is 1 and 2 in both, and AF.HI still reaches 9 through ALRM.
TEST_F(CondAct, Actions) {
    // Single letters after PV choose the code and set the value to 1, as with PV.H giving code 3.
    // P followed by a digit gives code 9 with the digit as value; P0 passes for CSV but is refused
    // for PV.
    const int B = 0x1001;
    // SA.AB gives 16961, which is 0x4241: stored low byte first it is 41 42, the characters A and
    // B in order. CAL and XCAL need both the =VALUE form and a calculation item, so PV.CAL and
    // MV=CAL fail, while PV=7 falls back to class 65. For the labelled groups the code follows the
    // entry type: 19 gives 1 and 24 gives 6 in class 70, 32 gives 1 and 34 gives 3 in class 71.
    // These groups refuse a plus sign, which the condition PV.+7 accepts.
    runCases(
        15,
        {
            // Class 65: values set into an item.
            Case("PV.ON of a block").on("FIC100", B).sub("PV", "ON").entry(42).gives(65, 0, 1),
            Case("PV.OFF of a block").on("FIC100", B).sub("PV", "OFF").entry(42).gives(65, 0, 0),
            Case("PV.ON of %Z").on("%Z", 0x0280).sub("PV", "ON").entry(1).refused(),
            Case("PV.OFF of 0x200").on("%GS", 0x0200).sub("PV", "OFF").entry(11).refused(),
            Case("PV.5 of 0x201").on("%GR", 0x0201).sub("PV", "5").entry(0).gives(65, 0, 5),
            Case("MV.ON of %Y").on("%Y", 0x0290).sub("MV", "ON").entry(2).gives(65, 0, 1),
            Case("PV.-5").on("FIC100", B).sub("PV", "-5").entry(42).gives(65, 0, -5),
            Case("PV.x").on("FIC100", B).sub("PV", "x").entry(42).refused(),
            Case("PV.L").on("FIC100", B).sub("PV", "L").entry(42).gives(65, 1, 1),
            Case("PV.F").on("FIC100", B).sub("PV", "F").entry(42).gives(65, 2, 1),
            Case("PV.H").on("FIC100", B).sub("PV", "H").entry(42).gives(65, 3, 1),
            Case("PV.P").on("FIC100", B).sub("PV", "P").entry(42).gives(65, 5, 1),
            Case("CSV.P0").on("FIC100", B).sub("CSV", "P0").entry(42).gives(65, 9, 0),
            Case("PV.P0").on("FIC100", B).sub("PV", "P0").entry(42).refused(),
            Case("PV.P1").on("FIC100", B).sub("PV", "P1").entry(42).gives(65, 9, 1),
            Case("CSV.P2").on("FIC100", B).sub("CSV", "P2").entry(42).gives(65, 9, 2),
            Case("two characters in 0x5071")
                .on("SQ01", 0x5071)
                .sub("PV", "AB")
                .entry(42)
                .givesChars(65, 4, "AB"),
            Case("three characters in 0x5071")
                .on("SQ01", 0x5071)
                .sub("PV", "ABC")
                .entry(42)
                .refused(),
            Case("step SV.99").on("ST02", 0x1C82).sub("SV", "99").entry(42).gives(65, 0, 99),
            Case("step SV.0").on("ST02", 0x1C82).sub("SV", "0").entry(42).refused(),
            Case("OP.RSTR").on("ST01", B).sub("OP", "RSTR").entry(42).gives(65, 8, 3),
            Case("OP.STOP").on("ST01", B).sub("OP", "STOP").entry(42).gives(65, 8, 1),
            Case("OP.GO").on("ST01", B).sub("OP", "GO").entry(42).refused(),
            // Class 66: status items.
            Case("MODE.AUT").on("FIC100", B).sub("MODE", "AUT").entry(42).gives(66, 1, 2),
            Case("BSTS.NRDY").on("FIC100", B).sub("BSTS", "NRDY").entry(42).gives(66, 2, 4),
            Case("AF.HI via ALRM").on("FIC100", B).sub("AF", "HI").entry(42).gives(66, 4, 9),
            Case("AFLS.HI via ALRM").on("FIC100", B).sub("AFLS", "HI").entry(42).gives(66, 6, 9),
            Case("MODE.XYZ").on("FIC100", B).sub("MODE", "XYZ").entry(42).refused(),
            Case("XS.ON").on("FIC100", B).sub("XS", "ON").entry(42).gives(66, 9, 1),
            Case("XS.OFF").on("FIC100", B).sub("XS", "OFF").entry(42).refused(),
            Case("XAF.IOP").on("FIC100", B).sub("XAF", "IOP").entry(42).gives(66, 12, 11),
            Case("XAF.IOP without IOP-").on("FIC200", 0x1002).sub("XAF", "IOP").entry(42).refused(),
            // Class 67: ACT items.
            Case("ACT.ON").on("ST01", B).sub("ACT", "ON").entry(42).gives(67, 65, 1),
            Case("ACT.OFF").on("ST01", B).sub("ACT", "OFF").entry(42).gives(67, 65, 0),
            Case("ACT.12").on("ST01", B).sub("ACT", "12").entry(42).gives(67, 65, 12),
            Case("ACT.-1").on("ST01", B).sub("ACT", "-1").entry(42).refused(),
            Case("SA.AB").on("ST01", B).sub("SA", "AB").entry(42).gives(67, 67, 16961),
            Case("SA.ABC").on("ST01", B).sub("SA", "ABC").entry(42).refused(),
            Case("SD.X").on("ST01", B).sub("SD", "X").entry(42).gives(67, 68, 0),
            Case("XACT.ON").on("ST01", B).sub("XACT", "ON").entry(42).gives(67, 71, 1),
            Case("XACT.1").on("ST01", B).sub("XACT", "1").entry(42).refused(),
            // Class 68: calculation items with =CAL or =XCAL.
            Case("PV=CAL").on("FIC100", B).value("PV", "CAL").entry(42).gives(68, 0, 9),
            Case("PV=XCAL").on("FIC100", B).value("PV", "XCAL").entry(42).gives(68, 1, 0),
            Case("CPV2=CAL").on("FIC100", B).value("CPV2", "CAL").entry(42).gives(68, 0, 9),
            Case("SUM0=XCAL").on("FIC100", B).value("SUM0", "XCAL").entry(42).gives(68, 1, 0),
            Case("PV.CAL is no calculation").on("FIC100", B).sub("PV", "CAL").entry(42).refused(),
            Case("MV=CAL is no calculation").on("FIC100", B).value("MV", "CAL").entry(42).refused(),
            Case("PV=7").on("FIC100", B).value("PV", "7").entry(42).gives(65, 0, 7),
            // Classes 70 and 71: labelled element groups by entry type.
            Case("%OG PV.5").on("%OG", 0x0400).sub("PV", "5").entry(19).gives(70, 1, 5),
            Case("%OG PV.NON").on("%OG", 0x0400).sub("PV", "NON").entry(19).gives(70, 1, 0),
            Case("%VM").on("%VM", 0x0401).sub("PV", "3").entry(20).gives(70, 2, 3),
            Case("%M3").on("%M3", 0x0402).sub("PV", "3").entry(23).gives(70, 5, 3),
            Case("%PR").on("%PR", 0x0403).sub("PV", "300").entry(24).gives(70, 6, 300),
            Case("%EV").on("%EV", 0x0404).sub("PV", "1").entry(32).gives(71, 1, 1),
            Case("%RE").on("%RE", 0x0405).sub("PV", "7").entry(34).gives(71, 3, 7),
            Case("%OG PV.+5").on("%OG", 0x0400).sub("PV", "+5").entry(19).refused(),
            Case("%OG PV.ON").on("%OG", 0x0400).sub("PV", "ON").entry(19).refused(),
            // %SW (12) and %UT (63) set values as any item does.
            Case("%SW PV.ON").on("%SW", 0x0406).sub("PV", "ON").entry(12).gives(65, 0, 1),
            Case("no sub").on("FIC100", B).sub("PV", nullptr).entry(42).refused(),
        });
}

// Kind 3 is neither of the two kinds used above and must return 10, the same answer as a reference
// that cannot be resolved.
TEST_F(CondAct, OtherKindsAreRefused) {
    CnctRequest r;
    // Leaving out the form uses the default of sub(), and the entry type is not set, unlike in
    // runCases.
    r.analysis(kCaseSubItem, 3).target("FIC100", 0x1001, 1, "PV").sub("5");
    // Four bytes, the size of a descriptor, so the call has a full buffer. Only the return value
    // is checked.
    unsigned char d[4] = {};
    EXPECT_EQ(IEdalCnctGetCondAct(&r.req, &r.ans, d), 10);
}

}  // namespace
