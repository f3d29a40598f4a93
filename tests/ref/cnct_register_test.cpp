// Registration at the end of the whole road: which requests of the entry
// points reach the connect table, and what an adjustable end registers.
#include "station_fixture.h"
#include "elements.h"
#include "store_rows.h"

#include <zqeeda/refstore.h>
#include <zqektgen/cnct.h>

#include <zqeeda/zqeeda_ref.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zqtest::element;
using zqtest::tag;

using zqtest::Rows;

const char* const kConnections =
    "SELECT src_tag, src_label, src_item, dst_tag, dst_label, dst_item, unpaired FROM cnct ORDER "
    "BY rowid";

zqekteda::TerminalContents terminal(const char* name, uint8_t type, uint8_t dir, uint16_t method) {
    zqekteda::TerminalContents t = zqtest::terminal(name, "PV");
    t.cnct1 = 1;
    t.cnct2 = 2;
    t.type = type;
    t.direction = dir;
    t.method = method;
    return t;
}

// Block A (tag A, block 1) with the terminals OUT and SET, block B (tag B,
// block 2) likewise, and the adjustable end ADL.
class RoadRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [name, number] : {std::pair<const char*, uint16_t>{"A", 0x1001}, {"B", 0x1002}})
            st.add(
                zqtest::instance(name, number, {zqtest::item("PV", 29), zqtest::item("XMOD", 12)},
                                 {terminal("OUT", 2, 7, 0x0032), terminal("SET", 1, 7, 0x0031)}));
        st.add(zqtest::instance("ADL", 0x187C, {}, {terminal("S01", 1, 2, 0x0011)}));
        ASSERT_EQ(st.open(), 0);
        store = st.root() + "/reference.db";
        ASSERT_EQ(
            zqeeda::writeStationStore(store, {element("A", "%BL0001"), element("B", "%BL0002")},
                                      {tag("A", "A", 0x1001, 1), tag("B", "B", 0x1002, 2)}),
            0u);
        ASSERT_EQ(ref.AttachFile(store.c_str(), st.station().c_str()), 0u);
    }

    // IEdalInstGetCnct from block A (own item, target may be null).
    int getCnct(const char* type, const char* ownItem, const char* target) {
        std::string t = type, own = ownItem ? ownItem : "", tgt = target ? target : "", tagA = "A";
        return IEdalInstGetCnct(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, &t[0],
                                &tagA[0], 1, ownItem ? &own[0] : nullptr,
                                target ? &tgt[0] : nullptr, nullptr, 0x1001, addr, &len, &kind);
    }
    int getCnctAdl(const char* target, const char* adlNo) {
        std::string t = "ACNC", own = "OUT", tgt = target, tagA = "A", adlTag = "ADLT",
                    adlItem = "S01", no = adlNo;
        return IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, &t[0],
                                   &tagA[0], 1, &own[0], &tgt[0], nullptr, &adlTag[0], &adlItem[0],
                                   &no[0], 0x1001, addr, &len, &kind);
    }
    Rows connections() { return zqtest::queryRows(store, kConnections); }

    zqtest::StationFixture st;
    std::string store;
    CZQEEdaRefFCS ref;
    uint8_t addr[24] = {};
    int len = 0, kind = 0;
};

TEST_F(RoadRegistration, OnlyRequestsWithATargetTagRegister) {
    ASSERT_EQ(getCnct("JMOD", nullptr, nullptr), 0);  // no target: an address, no registration
    EXPECT_EQ(len, 16);
    ASSERT_EQ(getCnct("ACNC", "OUT", "B.SET"), 0);  // the target's tag moves to acncTag
    EXPECT_EQ(kind, 18);
    EXPECT_EQ(getCnct("CNCT", "OUT", "B.NOPE"), 3);  // refused: nothing registered
    EXPECT_EQ(connections(), Rows{});
    ASSERT_EQ(getCnct("CNCT", "OUT", "B.SET"), 0);
    EXPECT_EQ(connections(), (Rows{{"A", "%BL0001", "OUT", "B", "%BL0002", "SET", "1"}}));
}

// The adjustable end registers under the target's first piece with label
// " ", paired (0) although its address class (6) asks for pairing; a number
// 0 ends the request before the registration.
TEST_F(RoadRegistration, AdjustableEndRegistersUnderItsTag) {
    ASSERT_EQ(getCnctAdl("T1", "0"), 0);
    EXPECT_EQ(connections(), Rows{});
    ASSERT_EQ(getCnctAdl("T1", "3"), 0);
    EXPECT_EQ(kind, 17);
    EXPECT_EQ(addr[0], 43);  // class 6
    ASSERT_EQ(getCnctAdl("T2.IN", "4"), 0);
    EXPECT_EQ(connections(), (Rows{{"A", "%BL0001", "OUT", "T1", " ", "S01", "0"},
                                   {"A", "%BL0001", "OUT", "T2", " ", "IN", "0"}}));
}

}  // namespace
