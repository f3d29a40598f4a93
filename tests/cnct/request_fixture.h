// RequestStation: a small station and its reference tables for the request
// stages. Own block "OWN" (0x1001) with data items PV and X[4x2], S-item SI
// and terminals IN (reads; joins the I/O group, other elements and blocks),
// OUT (method 0x02), SET (method 0x08); target block
// "TGT" (0x1002, tag FIC100, block 7) with PV, X[4x2], S-item SUM and
// terminal IN; the element groups %GS, %SW, %WW, %WB; the adjustable
// instance ADL with S01 and S02; "NOITEM" (0x1003) without data items;
// "ODD" (0x1004) whose names hold ':', blanks and empty names. The
// station's configuration carries sub-number 1. The element table knows
// FIC100 as %BL0007, %%ABC as %BL0008 and SWTAG as %SW0200; the other tags
// (EMPTY, WTAG, ...) are defined but have no element.
#pragma once
#include "cnct/request.h"
#include "elements.h"
#include "station_fixture.h"

#include <zqeeda/refstore.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace cnctreq {

using zqtest::element;
using zqtest::tag;

inline zqekteda::DataItemContents arrayItem(const std::string& name, uint16_t d1, uint16_t d2) {
    zqekteda::DataItemContents d = zqtest::item(name);
    d.dim1 = d1;
    d.dim2 = d2;
    return d;
}

inline zqekteda::TerminalContents methodTerm(const std::string& name, uint16_t method,
                                             uint8_t direction = 0) {
    zqekteda::TerminalContents t = zqtest::terminal(name);
    t.method = method;
    t.direction = direction;
    return t;
}

class RequestStation : public ::testing::Test {
protected:
    void SetUp() override {
        using zqtest::instance;
        using zqtest::item;
        zqekteda::InstanceContents own = instance(
            "OWN", 0x1001, {item("PV"), arrayItem("X", 4, 2)},
            {methodTerm("IN", 0x01, 0x07), methodTerm("OUT", 0x02), methodTerm("SET", 0x08)});
        own.sItems.push_back({"SI", {}, {}});
        zqekteda::InstanceContents tgt =
            instance("TGT", 0x1002, {item("PV"), arrayItem("X", 4, 2)}, {methodTerm("IN", 0x01)});
        tgt.sItems.push_back({"SUM", {}, {}});
        st.add(own);
        st.add(tgt);
        st.add(instance("NOITEM", 0x1003, {}, {zqtest::terminal("IN")}));
        zqekteda::InstanceContents odd =
            instance("ODD", 0x1004, {item(""), item("A:B"), item("C D"), item("LONGNAME")},
                     {zqtest::terminal(""), zqtest::terminal("T1"), zqtest::terminal(""),
                      zqtest::terminal("U V")});
        odd.sItems.push_back({"S:T", {}, {}});
        odd.sItems.push_back({"", {}, {}});
        // A ':' after the name's end (a NUL or a blank) splits nothing.
        for (const std::string& name :
             {std::string("X:Y:Z"), std::string(":LEAD"), std::string("TR:"),
              std::string("ABCDEFGH"), std::string("AB\0:CD", 6), std::string("AB :CD")})
            odd.sItems.push_back({name, {}, {}});
        st.add(odd);
        st.add(instance("%GS", 0x0200, {item("PV")}));
        st.add(instance("%SW", 0x0201, {item("PV")}));
        st.add(instance("%WW", 0x5050, {item("PV")}));
        st.add(instance("%WB", 0x5051, {item("PV")}));
        st.add(instance("ADL", 0x187C, {}, {zqtest::terminal("S01"), zqtest::terminal("S02")}));
        zqekteda::StationConfig conf;
        conf.stationName = st.station();
        conf.subNo = 1;
        st.stationConfigs[st.station()] = conf;
        ASSERT_EQ(st.open(), 0);

        storePath = st.root() + "/reference.db";
        const std::vector<zqeeda::TagDefinition> tags = {
            tag("FIC100", "TGT", 0x1002, 7, 0),
            tag("EMPTY", "NOITEM", 0x1003, 9, 0),
            tag("WTAG", "%WW", 0x5050, 0, 3),
            tag("BTAG", "%WB", 0x5051, 0, 201),  // %WB000201: element 17
            tag("BADWB", "%WB", 0x5051, 0, 17),  // %WB000017: bit 17
            tag("ZTAG", "%Z", 0x0280, 0, 11101),
            tag("GSTAG", "%GS", 0x0200, 0, 12),
            tag("SWTAG", "%SW", 0x0201, 0, 200),
            tag("OLD", "TGT", 0x1002, 7, 0, 1),  // word 280 set
            tag("NOINST", "TGT", 0, 7, 0),       // instance number 0
            tag("%%ABC", "TGT", 0x1002, 8, 0),
        };
        ASSERT_EQ(
            zqeeda::writeStationStore(storePath,
                                      {element("FIC100", "%BL0007"), element("%%ABC", "%BL0008"),
                                       element("SWTAG", "%SW0200")},
                                      tags),
            0u);
        ASSERT_EQ(ref.AttachFile(storePath.c_str(), st.station().c_str()), 0u);
    }

    void TearDown() override { IEdalCnctFree(&req); }

    // A zeroed work record of the type, on this station and its tables.
    IEdalCnctReqS& request(int type) {
        IEdalCnctFree(&req);
        std::memset(&req, 0, sizeof req);
        req.refFcs = &ref;
        req.station = strdup(st.station().c_str());
        req.cnctType = type;
        return req;
    }
    // The own end: instance OWN and an own item already classified.
    void ownEnd(const char* item, int kind) {
        req.ownInstNo = 0x1001;
        req.ownInst = strdup("OWN");
        if (item) req.ownItem = strdup(item);
        req.ownItemKind = kind;
    }

    zqtest::StationFixture st;
    std::string storePath;
    CZQEEdaRefFCS ref;
    IEdalCnctReqS req{};
};

inline std::string text(const char* s) { return s ? s : "(null)"; }

}  // namespace cnctreq
