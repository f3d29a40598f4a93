// Storing and checking a request, the reference case, and the three entry
// points up to the stages that live elsewhere (their stand-ins succeed
// without filling anything).
#include "request_fixture.h"

#include "cnct/reqtables.h"

#include <zqektgen/cnct.h>

namespace {

using namespace zqektgen::cnct;
using cnctreq::RequestStation;
using cnctreq::text;

// The arguments of one request; strings are copied so the calls get char*.
struct Args {
    int reqKind = 1001;
    std::string type = "CNCT";
    const char* reqTag = "OWNTAG";
    const char* ownItem = "PV";
    const char* target = "FIC100.IN";
    const char* dir = nullptr;
    int ownInstNo = 0x1001;
    bool nullType = false;
};

char* arg(const char* s, std::string& keep) {
    if (!s) return nullptr;
    keep = s;
    return &keep[0];
}

class Request : public RequestStation {
protected:
    int setRequest(const Args& a, const char* adlTag = nullptr, const char* adlItem = nullptr) {
        request(0);
        std::memset(&req, 0, sizeof req);
        std::string k[7];
        return IEdalCnctSetRequest(&req, &ref, st.stationArg(), a.reqKind,
                                   a.nullType ? nullptr : &const_cast<std::string&>(a.type)[0],
                                   arg(a.reqTag, k[0]), 5, arg(a.ownItem, k[1]), arg(a.target, k[2]),
                                   arg(a.dir, k[3]), arg(adlTag, k[4]), arg(adlItem, k[5]),
                                   a.ownInstNo);
    }
    int getCnct(const Args& a) {
        std::string k[5], type = a.type;
        std::memset(addr, 0xEE, sizeof addr);
        len = kind = -7;
        return IEdalInstGetCnct(&ref, st.stationArg(), nullptr, nullptr, nullptr, a.reqKind,
                                a.nullType ? nullptr : &type[0], arg(a.reqTag, k[0]), 5,
                                arg(a.ownItem, k[1]), arg(a.target, k[2]), arg(a.dir, k[3]),
                                a.ownInstNo, addr, &len, &kind);
    }
    bool outputsZero() const {
        for (uint8_t b : addr)
            if (b != 0) return false;
        return len == 0;
    }

    uint8_t addr[24];
    int len = 0, kind = 0;
};

TEST_F(Request, KeywordTables) {
    for (const TypeKeyword& t : kTypeKeywords) {
        Args a;
        a.type = t.keyword;
        a.ownItem = nullptr;
        a.target = "FIC100.PV";
        EXPECT_EQ(setRequest(a), 0) << t.keyword;
        EXPECT_EQ(req.cnctType, t.code) << t.keyword;
    }
    struct Dir {
        const char* dir;
        int rc, direction;
    } dirs[] = {{nullptr, 0, 0}, {"", 0, 0}, {"I", 0, 1}, {"O", 0, 2}, {"X", 5, 0}, {"i", 5, 0},
                {"IO", 5, 0}};
    for (const Dir& d : dirs) {
        Args a;
        a.dir = d.dir;
        EXPECT_EQ(setRequest(a), d.rc) << text(d.dir);
        EXPECT_EQ(req.direction, d.direction) << text(d.dir);
    }
    for (int k : {1001, 1002, 1003, 1004}) {
        Args a;
        a.reqKind = k;
        EXPECT_EQ(setRequest(a), 0);
        EXPECT_EQ(req.reqKind, k);
    }
}

// Each check in its order: the first failure decides.
TEST_F(Request, CodesInStageOrder) {
    struct Case {
        const char* what;
        Args args;
        int rc;
    };
    auto with = [](auto change) {
        Args a;
        change(a);
        return a;
    };
    const Case cases[] = {
        {"success", Args{}, 0},
        {"request kind 1005", with([](Args& a) { a.reqKind = 1005; }), 7},
        {"kind before type", with([](Args& a) { a.reqKind = 1000; a.type = "cnct"; }), 7},
        {"lower-case type", with([](Args& a) { a.type = "cnct"; }), 8},
        {"null type", with([](Args& a) { a.nullType = true; }), 8},
        {"type before direction", with([](Args& a) { a.type = "XXXX"; a.dir = "X"; }), 8},
        {"direction X", with([](Args& a) { a.dir = "X"; }), 5},
        {"no such instance", with([](Args& a) { a.ownInstNo = 0x1FFF; }), 6},
        {"instance number beyond 16 bits", with([](Args& a) { a.ownInstNo = 0x11001; }), 6},
        {"negative instance number", with([](Args& a) { a.ownInstNo = -1; }), 6},
        {"ACNC tag %%1ABC", with([](Args& a) { a.type = "ACNC"; a.reqTag = "%%1ABC"; a.ownItem = nullptr; }), 4},
        {"ACNC tag %%ABC", with([](Args& a) { a.type = "ACNC"; a.reqTag = "%%ABC"; a.ownItem = nullptr; }), 0},
        {"ACNC without tag", with([](Args& a) { a.type = "ACNC"; a.reqTag = nullptr; a.ownItem = nullptr; }), 0},
        {"own item without own instance", with([](Args& a) { a.ownInstNo = 0; }), 1},
        {"own item not found", with([](Args& a) { a.ownItem = "NOPE"; }), 1},
        {"own item before target", with([](Args& a) { a.ownItem = "NOPE"; a.target = "A.B.C.D.E"; }), 1},
        {"empty own item is none", with([](Args& a) { a.ownItem = ""; a.ownInstNo = 0; }), 0},
        {"COND own item not looked up", with([](Args& a) { a.type = "COND"; a.ownItem = "NOPE.X"; }), 0},
        {"null target", with([](Args& a) { a.target = nullptr; }), 9},
        {"JMOD null target", with([](Args& a) { a.type = "JMOD"; a.target = nullptr; }), 0},
        {"five pieces", with([](Args& a) { a.target = "A.B.C.D.E"; }), 9},
        {"unknown tag", with([](Args& a) { a.target = "NOSUCH.PV"; }), 2},
        {"unknown item", with([](Args& a) { a.target = "FIC100.NOPE"; }), 3},
        {"other station", with([](Args& a) { a.ownItem = "OUT"; a.target = "%GS01202"; }), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(setRequest(c.args), c.rc);
        EXPECT_EQ(getCnct(c.args), c.rc);
        EXPECT_TRUE(outputsZero());
        EXPECT_EQ(kind, c.rc == 0 ? 0 : -7);   // the stand-ins decide kind 0
    }
}

TEST_F(Request, StoredFields) {
    Args a;
    a.ownItem = "X[2]";
    a.target = "%WW0003";
    a.dir = "O";
    ASSERT_EQ(setRequest(a, "ADLT", "S01"), 0);
    EXPECT_EQ(req.refFcs, &ref);
    EXPECT_EQ(text(req.station), st.station());
    EXPECT_EQ(text(req.reqTag), "OWNTAG");
    EXPECT_EQ(req.ownBlockNo, 5);
    EXPECT_EQ(req.ownInstNo, 0x1001);
    EXPECT_EQ(text(req.ownInst), "OWN");
    EXPECT_EQ(text(req.ownItem), "X");
    EXPECT_EQ(req.ownItemKind, kItemData);
    EXPECT_EQ(text(req.adlTag), "ADLT");
    EXPECT_EQ(text(req.adlItem), "S01");
    EXPECT_EQ(req.tgtInstNo, 0x5050);
    EXPECT_EQ(text(req.tgtItemName), "PV");
}

TEST_F(Request, CallerErrors) {
    std::string k[4];
    char* type = arg("CNCT", k[0]);
    char* own = arg("PV", k[1]);
    char* target = arg("FIC100.PV", k[2]);
    len = kind = -7;
    EXPECT_EQ(IEdalInstGetCnct(nullptr, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                               nullptr, 1, own, target, nullptr, 0x1001, addr, &len, &kind), 2);
    EXPECT_EQ(IEdalInstGetCnct(&ref, nullptr, nullptr, nullptr, nullptr, 1001, type, nullptr, 1,
                               own, target, nullptr, 0x1001, addr, &len, &kind), 6);
    EXPECT_EQ(IEdalInstGetCnct(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                               nullptr, 1, own, target, nullptr, 0x1001, nullptr, &len, &kind), 9);
    EXPECT_EQ(IEdalInstGetCnctKind(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                   nullptr, 1, own, target, nullptr, 0x1001, addr, nullptr, &kind), 9);
    EXPECT_EQ(IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                  nullptr, 1, own, target, nullptr, nullptr, nullptr, nullptr,
                                  0x1001, addr, &len, nullptr), 9);
    EXPECT_EQ(kind, -7);
}

TEST_F(Request, KindEntryAndAdjustableEntry) {
    std::string k[6];
    char* type = arg("ACNC", k[0]);
    char* target = arg("T1", k[1]);
    char* adlTag = arg("ADLT", k[2]);
    char* adlItem = arg("S01", k[3]);
    for (const char* number : {"0", "x", " +0", ""}) {
        SCOPED_TRACE(number);
        std::string n = number;
        std::memset(addr, 0xEE, sizeof addr);
        len = -7;
        kind = 77;
        EXPECT_EQ(IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                      nullptr, 1, nullptr, target, nullptr, adlTag, adlItem, &n[0],
                                      0x1001, addr, &len, &kind), 0);
        EXPECT_TRUE(outputsZero());
        EXPECT_EQ(kind, 77);   // the early success leaves the kind alone
    }
    // A number goes on through the stages; a bad adjustable terminal fails first.
    char three[] = " 3";
    kind = 77;
    EXPECT_EQ(IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                  nullptr, 1, nullptr, target, nullptr, adlTag, adlItem, three,
                                  0x1001, addr, &len, &kind), 0);
    EXPECT_EQ(kind, 0);
    char bad[] = "S09";
    EXPECT_EQ(IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                  nullptr, 1, nullptr, target, nullptr, adlTag, bad, three, 0x1001,
                                  addr, &len, &kind), 3);
    // The kind entry takes a3 and a4 as the adjustable end.
    kind = 77;
    EXPECT_EQ(IEdalInstGetCnctKind(&ref, st.stationArg(), adlTag, bad, nullptr, 1001, type,
                                   nullptr, 1, nullptr, target, nullptr, 0x1001, addr, &len, &kind), 3);
    EXPECT_EQ(IEdalInstGetCnctKind(&ref, st.stationArg(), adlTag, adlItem, nullptr, 1001, type,
                                   nullptr, 1, nullptr, target, nullptr, 0x1001, addr, &len, &kind), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(outputsZero());
    // ... and IEdalInstGetCnct never does.
    EXPECT_EQ(IEdalInstGetCnct(&ref, st.stationArg(), adlTag, bad, nullptr, 1001, type, nullptr, 1,
                               nullptr, target, nullptr, 0x1001, addr, &len, &kind), 0);
}

// ---- reference case -------------------------------------------------------

TEST_F(Request, ReferenceCase) {
    struct Case {
        const char* what;
        int type;
        bool adl;
        const char* ownItem;
        int ownKind;
        int pieces;
        int tgtKind;
        int refCase;
    } cases[] = {
        {"array link", kTypeArlnk, false, "PV", kItemData, 2, kItemData, kCaseTerm},
        {"ACNC with adjustable end", kTypeAcnc, true, "PV", kItemData, 2, kItemData, kCaseTerm},
        {"own data item", kTypeCnct, false, "PV", kItemData, 2, kItemTerm, kCaseItem},
        {"own S-item, three pieces", kTypeCnct, false, "SI", kItemSub, 3, kItemData, kCaseItem},
        {"ACNC without adjustable end", kTypeAcnc, false, nullptr, 0, 0, 0, kCaseTerm},
        {"three pieces", kTypeCnct, false, "IN", kItemTerm, 3, kItemData, kCaseSubItem},
        {"two pieces, terminal", kTypeCnct, false, "IN", kItemTerm, 2, kItemTerm, kCaseTerm},
        {"no own item, terminal", kTypeCnct, false, nullptr, 0, 2, kItemTerm, kCaseTerm},
        {"two pieces, data item", kTypeCnct, false, "IN", kItemTerm, 2, kItemData, kCaseItem},
        {"one piece", kTypeCnct, false, nullptr, 0, 1, kItemData, kCaseItem},
        {"four pieces", kTypeCnct, false, nullptr, 0, 4, kItemData, kCaseItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IEdalCnctReqS& r = request(c.type);
        if (c.adl) r.adlTag = strdup("ADLT");
        if (c.ownItem) ownEnd(c.ownItem, c.ownKind);
        r.tgtPieces = c.pieces;
        r.tgtItemKind = c.tgtKind;
        IEdalCnctAnsS ans{};
        EXPECT_EQ(IEdalCnctGetCase(&r, &ans), 0);
        EXPECT_EQ(ans.refCase, c.refCase);
    }
}

TEST(RequestResult, CopiedToTheCaller) {
    IEdalCnctAnsS ans{};
    for (int i = 0; i < 24; ++i) ans.addr[i] = static_cast<uint8_t>(i + 1);
    ans.addrLen = 16;
    ans.cnctKind = 11;
    uint8_t out[24] = {};
    int len = 0, kind = 0;
    EXPECT_EQ(IEdalCnctSetResult(&ans, out, &len, &kind), 0);
    EXPECT_EQ(std::memcmp(out, ans.addr, 24), 0);
    EXPECT_EQ(len, 16);
    EXPECT_EQ(kind, 11);
}

}  // namespace
