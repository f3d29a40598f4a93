// IEdalInstGetCnctKind end to end: requests as a caller writes them, on a
// station whose terminals, items, tags and element groups give every
// connection kind the rules can reach.
#include "station_fixture.h"
#include "elements.h"

#include <zqeeda/refstore.h>
#include <zqektgen/cnct.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using zqtest::tag;

// The arguments after the name run method, direction, type, word, all of them integers, so a
// swapped pair still compiles. term("IN", 0x20, 0, 0x01) is a target terminal with method 0x20, no
// direction bits and type 1.
zqekteda::TerminalContents term(const std::string& name, uint16_t method, uint8_t direction = 0,
                                uint8_t type = 0, uint16_t cnctWord = 0) {
    zqekteda::TerminalContents t = zqtest::terminal(name);
    t.method = method;
    t.direction = direction;
    t.type = type;
    t.cnct3 = cnctWord;
    return t;
}

// A data item with the per-use entries in uses present.
zqekteda::DataItemContents useItem(const std::string& name, std::vector<int> uses) {
    zqekteda::DataItemContents d = zqtest::item(name);
    for (int use : uses) {
        // The list has to reach index use before that entry is marked. For SV with uses {2, 3} it
        // grows to 3 and then 4 entries, and entries 0 and 1 stay unmarked: FIC100.SV=5 is
        // accepted as a condition, FIC100.SV.AUT gives 3.
        if (d.perUse.size() <= static_cast<size_t>(use)) d.perUse.resize(use + 1);
        d.perUse[use][0] = 1;
    }
    return d;
}

// The numbers of the two own blocks that SetUp adds, OWN and FBOWN. A row picks between the
// ordinary and the fieldbus rules through ownInstNo, and the PRCD rows pass 0.
constexpr int kOwn = 0x1001, kOwnFb = 0x50C0;

// One request: type, own item, target, direction; a3 and a4 name the
// adjustable end.
struct Req {
    const char* what;
    const char* type;
    // Null where the request has no own item, as with PRCD; getKind() hands null pointers through
    // as they are.
    const char* ownItem;
    const char* target;
    const char* dir;
    int ownInstNo;
    // The kind is compared for rows with rc 0; for the others the test expects the output to be
    // untouched.
    int rc, kind;
    const char* adlTag = nullptr;
    const char* adlItem = nullptr;
};

// SetUp gives each test a new station and reference store. getKind() then sends a row through the
// public call: the result code is returned, the kind lands in the member, and the length and
// address go to the caller's variables.
class KindEntry : public ::testing::Test {
protected:
    // The order matters: the instances are added before the station is opened, and the store is
    // written before ref is attached to it under the station's name.
    void SetUp() override {
        using zqtest::instance;
        using zqtest::item;
        // The own block: one terminal per way of joining.
        zqekteda::InstanceContents own = instance(
            "OWN", kOwn, {item("PV")},
            {term("IN", 0x01, 0x04), term("OUT", 0x02, 0x05), term("OUT1", 0x02, 0x01),
             term("INZ", 0x01, 0x01), term("INE", 0x01, 0x02), term("OUTE", 0x02, 0x02),
             term("IO", 0x0401, 0x07), term("J2", 0x30, 0x04, 0x02), term("J1", 0x30, 0x04, 0x01),
             term("SET", 0x30, 0x04, 0x01), term("J10", 0x10, 0x04), term("B8", 0x0800, 0x04),
             term("B4", 0x0400, 0x04), term("CND", 0x44, 0x08), term("ACT", 0x48, 0x08),
             term("F10", 0x10, 0x04, 0x01), term("J20", 0x20, 0x04), term("NOADL", 0x81, 0x04)});
        own.sItems.push_back({"SI", {}, {}});
        st.add(own);
        // A fieldbus own block.
        st.add(instance("FBOWN", kOwnFb, {item("PV")},
                        {term("OUT", 0x1000, 0x04, 0x02), term("IN", 0x1000, 0x04, 0x01, 8),
                         term("SET", 0x1000, 0x04, 0x01), term("IN9", 0x1000, 0x04, 0x01)}));
        // The target block FIC100 and a fieldbus target FB200.
        st.add(instance("TGT", 0x1002, {useItem("PV", {0, 1}), useItem("SV", {2, 3})},
                        {term("IN", 0x20, 0, 0x01), term("IN2", 0x20, 0, 0x02), term("BW", 0x0800),
                         term("J", 0x10), term("JF", 0x1010, 0, 0x02), term("A2", 0, 0, 0x02)}));
        // IN has type 2 and method 0x1000 here, so F10 of the ordinary block, type 1 with method
        // 0x10, joins it and gives 23.
        st.add(instance("FBT", 0x50C1, {item("PV")}, {term("IN", 0x1000, 0, 0x02)}));
        // Number 0x1400 makes XS valid in an action: SEQ1.XS.ON gives 15, while FIC100.XS.ON, on a
        // 0x1002 block, gives 3.
        st.add(instance("SEQ", 0x1400, {item("PV")}));
        // The element groups exist as instances named by their prefix. %GS is reached both as
        // %GS012 and through GSTAG, whose definition ends in the number 12.
        st.add(instance("%GS", 0x0200, {item("PV")}));
        st.add(instance("%SW", 0x0201, {item("PV")}));
        st.add(instance("%PR", 0x0202, {item("PV")}));
        st.add(instance("%WW", 0x5050, {item("PV")}));
        st.add(instance("%WB", 0x5051, {item("PV")}));
        // S01 is the item that the ACNC row with an adjustable end names.
        st.add(instance("ADL", 0x187C, {}, {zqtest::terminal("S01")}));
        // A fatal failure in SetUp makes gtest skip the test body, so no row runs on a station
        // that did not open.
        ASSERT_EQ(st.open(), 0);

        const std::string store = st.root() + "/reference.db";
        const std::vector<zqeeda::TagDefinition> tags = {
            tag("FIC100", "TGT", 0x1002, 7, 0),
            tag("FB200", "FBT", 0x50C1, 8, 0),
            tag("SEQ1", "SEQ", 0x1400, 9, 0),
            tag("GSTAG", "%GS", 0x0200, 0, 12),
        };
        ASSERT_EQ(zqeeda::writeStationStore(store, {}, tags), 0u);
        ASSERT_EQ(ref.AttachFile(store.c_str(), st.station().c_str()), 0u);
    }

    // The array reference keeps the size in the type: sizeof addr is 24 in here, where a pointer
    // parameter would give the size of a pointer.
    int getKind(const Req& r, int& len, uint8_t (&addr)[24]) {
        // One writable copy per text argument, since the call takes char pointers. Each argument
        // needs its own index from 0 to 6: using one twice would overwrite the first text while
        // its pointer is still in use.
        std::string k[7];
        auto arg = [&](const char* s, int i) -> char* {
            if (!s) return nullptr;
            k[i] = s;
            return &k[i][0];
        };
        // Filled with a value other than 0, so that the zeros checked later must come from the
        // call. The -7 in len and kind works the same way.
        std::memset(addr, 0xEE, sizeof addr);
        len = -7;
        kind = -7;
        return IEdalInstGetCnctKind(&ref, st.stationArg(), arg(r.adlTag, 0), arg(r.adlItem, 1),
                                    nullptr, 1001, arg(r.type, 2), arg("OWNTAG", 3), 5,
                                    arg(r.ownItem, 4), arg(r.target, 5), arg(r.dir, 6), r.ownInstNo,
                                    addr, &len, &kind);
    }

    // Declared before ref and so destroyed after it: the attached store lies under this station's
    // root.
    zqtest::StationFixture st;
    CZQEEdaRefFCS ref;
    int kind = 0;
};

// The terminal rows turn on the types of both ends. J2 has type 2 and FIC100.IN type 1, which
// gives 8; J1 has type 1, clashes with FIC100.IN and gives 4, but joins FIC100.IN2 of type 2 and
// gives 9.
TEST_F(KindEntry, EveryKindTheRulesGive) {
    const Req cases[] = {
        {"own data item to terminal", "CNCT", "PV", "FIC100.IN", nullptr, kOwn, 0, 1},
        {"own S-item to terminal", "ECNC", "SI", "FIC100.BW", nullptr, kOwn, 0, 1},
        {"reads a block", "CNCT", "IN", "FIC100.PV", nullptr, kOwn, 0, 2},
        {"reads an element", "CNCT", "INE", "%SW0200", nullptr, kOwn, 0, 2},
        {"PRCD to an element", "PRCD", nullptr, "%SW0200", nullptr, 0, 0, 2},
        {"writes a block", "CNCT", "OUT", "FIC100.PV", nullptr, kOwn, 0, 3},
        {"OUT1 writes %Y", "CNCT", "OUT1", "%Y011101", nullptr, kOwn, 0, 3},
        {"writes 0x0202", "TCNC", "OUTE", "%PR0001", nullptr, kOwn, 0, 3},
        {"PRCD to a block", "PRCD", nullptr, "FIC100.PV", nullptr, 0, 0, 3},
        {"PRCD to 0x0202", "PRCD", nullptr, "%PR0001", nullptr, 0, 0, 3},
        {"JMOD without target", "JMOD", nullptr, nullptr, nullptr, kOwn, 0, 3},
        {"ALMP to a block", "ALMP", nullptr, "FIC100.PV", nullptr, kOwn, 0, 3},
        {"reads %Z", "CNCT", "INZ", "%Z011101", nullptr, kOwn, 0, 4},
        {"both ways I reads %Z", "CNCT", "IO", "%Z011101", "I", kOwn, 0, 4},
        {"PRCD to %WW", "PRCD", nullptr, "%WW0001", nullptr, 0, 0, 4},
        {"OUT writes %Y", "CNCT", "OUT", "%Y011101", nullptr, kOwn, 0, 5},
        {"reads 0x0200", "CALC", "INE", "GSTAG", nullptr, kOwn, 0, 6},
        {"PRCD to 0x0200", "PRCD", nullptr, "%GS012", nullptr, 0, 0, 6},
        {"writes 0x0200", "CNCT", "OUTE", "GSTAG", nullptr, kOwn, 0, 7},
        {"both ways O writes 0x0200", "CNCT", "IO", "%GS012", "O", kOwn, 0, 7},
        {"type 2 joins", "CNCT", "J2", "FIC100.IN", nullptr, kOwn, 0, 8},
        {"type 1 joins", "CNCT", "J1", "FIC100.IN2", nullptr, kOwn, 0, 9},
        {"SET joins", "CNCT", "SET", "FIC100.IN2", nullptr, kOwn, 0, 10},
        {"joins a both-ways terminal", "CNCT", "J10", "FIC100.BW", nullptr, kOwn, 0, 11},
        {"0x0800 joins", "CNCT", "B8", "FIC100.J", nullptr, kOwn, 0, 12},
        {"0x0400 joins", "CNCT", "B4", "FIC100.IN", nullptr, kOwn, 0, 13},
        {"condition sub-item", "CNCT", "CND", "FIC100.PV.AUT", nullptr, kOwn, 0, 14},
        {"COND reference", "COND", "X.Y", "FIC100.PV.AUT", nullptr, kOwn, 0, 14},
        {"COND value", "COND", nullptr, "FIC100.SV=5", nullptr, kOwn, 0, 14},
        {"COND XMODE", "COND", nullptr, "FIC100.XMODE.AUT", nullptr, kOwn, 0, 14},
        {"COND %Z", "COND", nullptr, "%Z011101.PV.ON", nullptr, kOwn, 0, 14},
        {"MTRX I", "MTRX", nullptr, "FIC100.PV.AUT", "I", kOwn, 0, 14},
        {"action sub-item", "CNCT", "ACT", "FIC100.PV.AUT", nullptr, kOwn, 0, 15},
        {"ACTN reference", "ACTN", "X", "FIC100.PV.ON", nullptr, kOwn, 0, 15},
        {"ACTN value", "ACTN", nullptr, "FIC100.SV=1", nullptr, kOwn, 0, 15},
        {"ACTN XS in 0x1400", "ACTN", nullptr, "SEQ1.XS.ON", nullptr, kOwn, 0, 15},
        {"MTRX O", "MTRX", nullptr, "FIC100.PV.ON", "O", kOwn, 0, 15},
        {"ACNC with end", "ACNC", "IN", "FIC100", nullptr, kOwn, 0, 17, "ADL1", "S01"},
        {"ACNC without end", "ACNC", "IN", "FIC100", nullptr, kOwn, 0, 18},
        {"ACNC own data item", "ACNC", "PV", "FIC100", nullptr, kOwn, 0, 1},
        {"ARLNK type 1", "ARLNK", "OUT", "FIC100.IN", nullptr, kOwn, 0, 19},
        {"ARLNK type 2", "ARLNK", "OUT", "FIC100.A2", nullptr, kOwn, 0, 20},
        {"fieldbus type 2", "CNCT", "OUT", "FIC100.J", nullptr, kOwnFb, 0, 21},
        {"fieldbus word 8", "CNCT", "IN", "FIC100.J", nullptr, kOwnFb, 0, 22},
        {"fieldbus to 0x1000", "CNCT", "IN9", "FIC100.JF", nullptr, kOwnFb, 0, 22},
        {"fieldbus plain", "CNCT", "IN9", "FIC100.J", nullptr, kOwnFb, 0, 9},
        {"fieldbus SET", "CNCT", "SET", "FIC100.J", nullptr, kOwnFb, 0, 10},
        {"block to fieldbus", "CNCT", "F10", "FB200.IN", nullptr, kOwn, 0, 23},
        {"fieldbus SET to 0x1000", "CNCT", "SET", "FIC100.JF", nullptr, kOwnFb, 0, 25},
        // Refusals by the kind stage, and the two ways a kind of 0 survives.
        {"both ways without direction", "CNCT", "IO", "%Z011101", nullptr, kOwn, 5, 0},
        {"both ways, empty direction", "CNCT", "IO", "FIC100.PV", "", kOwn, 5, 0},
        {"own data item to data item", "CNCT", "PV", "FIC100.SV", nullptr, kOwn, 1, 0},
        {"no rule without own item", "CNCT", nullptr, "FIC100.PV", nullptr, kOwn, 1, 0},
        {"JALM sub-item", "JALM", "CND", "FIC100.PV.AUT", nullptr, kOwn, 1, 0},
        {"COND without use", "COND", nullptr, "FIC100.SV.AUT", nullptr, kOwn, 3, 0},
        {"ACTN XS elsewhere", "ACTN", nullptr, "FIC100.XS.ON", nullptr, kOwn, 3, 0},
        {"COND item case", "COND", nullptr, "FIC100.PV", nullptr, kOwn, 4, 0},
        {"PRCD terminal case", "PRCD", nullptr, "FIC100.IN", nullptr, 0, 4, 0},
        {"ACNC terminal 0x80", "ACNC", "NOADL", "FIC100", nullptr, kOwn, 4, 0},
        {"ACNC both ways without end", "ACNC", "IO", "FIC100", nullptr, kOwn, 4, 0},
        {"reader to %Z without 0x01", "CNCT", "IN", "%Z011101", nullptr, kOwn, 4, 0},
        {"types clash", "CNCT", "J1", "FIC100.IN", nullptr, kOwn, 4, 0},
        {"joined-only terminal", "CNCT", "J20", "FIC100.IN", nullptr, kOwn, 0, 0},
        {"ARLNK to an item", "ARLNK", "OUT", "FIC100.PV", nullptr, kOwn, 0, 19},
    };
    for (const Req& c : cases) {
        SCOPED_TRACE(c.what);
        int len;
        uint8_t addr[24];
        EXPECT_EQ(getKind(c, len, addr), c.rc);
        // Asking for the kind yields no address, so the length and the bytes are expected to be 0
        // on success and on refusal alike.
        EXPECT_EQ(len, 0);
        // ASSERT reports the first wrong byte instead of up to 24, and ends the test there,
        // leaving the later rows unrun.
        for (uint8_t b : addr) ASSERT_EQ(b, 0);
        // The kind goes out only on success.
        EXPECT_EQ(kind, c.rc == 0 ? c.kind : -7);
    }
}

}  // namespace
