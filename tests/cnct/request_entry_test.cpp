// Storing and checking a request, the reference case, and the three entry
// points over every stage: result codes, the caller's outputs and the
// registration.
#include "request_fixture.h"

#include "cnct/reqtables.h"
#include "store_rows.h"

#include <zqektgen/cnct.h>

#include <algorithm>
#include <iterator>

namespace {

using namespace zqektgen::cnct;
using cnctreq::RequestStation;
using cnctreq::text;

// The arguments of one request; strings are copied so the calls get char*.
struct Args {
    // The defaults form a request that passes every stage, the first row in CodesInStageOrder
    // (kind 1). A test therefore changes just the fields it is about, and changing a default
    // shifts the starting point of nearly every test here.
    int reqKind = 1001;
    std::string type = "CNCT";
    const char* reqTag = "OWNTAG";
    const char* ownItem = "PV";
    const char* target = "FIC100.IN";
    const char* dir = nullptr;
    int ownInstNo = 0x1001;
    // A std::string cannot hold null, so this flag makes the three wrappers pass a null type
    // pointer in place of type.
    bool nullType = false;
};

// Returns a writable pointer into keep, so keep must outlive the call and must not be reused for a
// second argument of the same call. Null stays null and "" stays "", because the tests tell a
// missing argument from an empty one.
char* arg(const char* s, std::string& keep) {
    if (!s) return nullptr;
    keep = s;
    return &keep[0];
}

class Request : public RequestStation {
protected:
    int setRequest(const Args& a, const char* adlTag = nullptr, const char* adlItem = nullptr) {
        IEdalCnctFree(&req);
        std::memset(&req, 0, sizeof req);
        std::string k[7];
        return IEdalCnctSetRequest(&req, &ref, st.stationArg(), a.reqKind,
                                   a.nullType ? nullptr : &const_cast<std::string&>(a.type)[0],
                                   arg(a.reqTag, k[0]), 5, arg(a.ownItem, k[1]),
                                   arg(a.target, k[2]), arg(a.dir, k[3]), arg(adlTag, k[4]),
                                   arg(adlItem, k[5]), a.ownInstNo);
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
    int getCnctKind(const Args& a) {
        std::string k[5], type = a.type;
        std::memset(addr, 0xEE, sizeof addr);
        len = kind = -7;
        return IEdalInstGetCnctKind(&ref, st.stationArg(), nullptr, nullptr, nullptr, a.reqKind,
                                    a.nullType ? nullptr : &type[0], arg(a.reqTag, k[0]), 5,
                                    arg(a.ownItem, k[1]), arg(a.target, k[2]), arg(a.dir, k[3]),
                                    a.ownInstNo, addr, &len, &kind);
    }
    // The connect table, oldest first: source and destination ends.
    zqtest::Rows connections() const {
        return zqtest::queryRows(storePath,
                                 "SELECT src_tag, src_label, src_item, dst_tag, dst_label,"
                                 " dst_item FROM cnct ORDER BY rowid");
    }
    bool outputsZero() const {
        for (uint8_t b : addr)
            if (b != 0) return false;
        return len == 0;
    }

    // Not initialised here. The two wrappers fill it before their call; a test that calls an entry
    // directly must do so itself before outputsZero can prove anything.
    uint8_t addr[24];
    int len = 0, kind = 0;
};

TEST_F(Request, KeywordTables) {
    // The connection types and their codes, written out as callers know
    // them (there is no code 13), not read from the analysis's own table.
    const struct {
        const char* keyword;
        int code;
    } types[] = {{"CNCT", 1},  {"CALC", 15}, {"ECNC", 2},  {"ACNC", 3}, {"TCNC", 4},
                 {"PRCD", 5},  {"COND", 6},  {"ACTN", 7},  {"MTRX", 8}, {"ARLNK", 9},
                 {"JMOD", 10}, {"JBST", 11}, {"JALM", 12}, {"ALMP", 14}};
    EXPECT_EQ(std::size(kTypeKeywords), std::size(types));  // no keyword beyond these
    for (const auto& t : types) {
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
    } dirs[] = {{nullptr, 0, 0}, {"", 0, 0},  {"I", 0, 1}, {"O", 0, 2},
                {"X", 5, 0},     {"i", 5, 0}, {"IO", 5, 0}};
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

// Each check in its order: the first failure decides. Every request goes
// through the work-record stage alone, the kind entry and the whole road.
TEST_F(Request, CodesInStageOrder) {
    constexpr int kNotHere = 99;  // the whole road ends in a stage tested elsewhere
    struct Case {
        const char* what;
        Args args;
        int set;     // IEdalCnctSetRequest
        int kindRc;  // IEdalInstGetCnctKind
        int kind;    // its connection kind on success
        int cnct;    // IEdalInstGetCnct
    };
    auto with = [](auto change) {
        Args a;
        change(a);
        return a;
    };
    const Case cases[] = {
        {"data item to a terminal", Args{}, 0, 0, 1, 0},
        {"terminal reads a block item", with([](Args& a) {
             a.ownItem = "IN";
             a.target = "FIC100.PV";
         }),
         0, 0, 2, 0},
        {"request kind 1005", with([](Args& a) { a.reqKind = 1005; }), 7, 7, 0, 7},
        {"kind before type", with([](Args& a) {
             a.reqKind = 1000;
             a.type = "cnct";
         }),
         7, 7, 0, 7},
        {"lower-case type", with([](Args& a) { a.type = "cnct"; }), 8, 8, 0, 8},
        {"null type", with([](Args& a) { a.nullType = true; }), 8, 8, 0, 8},
        {"type before direction", with([](Args& a) {
             a.type = "XXXX";
             a.dir = "X";
         }),
         8, 8, 0, 8},
        {"direction X", with([](Args& a) { a.dir = "X"; }), 5, 5, 0, 5},
        {"no such instance", with([](Args& a) { a.ownInstNo = 0x1FFF; }), 6, 6, 0, 6},
        {"instance number beyond 16 bits", with([](Args& a) { a.ownInstNo = 0x11001; }), 6, 6, 0,
         6},
        {"negative instance number", with([](Args& a) { a.ownInstNo = -1; }), 6, 6, 0, 6},
        {"ACNC tag %%1ABC", with([](Args& a) {
             a.type = "ACNC";
             a.reqTag = "%%1ABC";
             a.ownItem = nullptr;
         }),
         4, 4, 0, 4},
        {"ACNC tag %%ABC", with([](Args& a) {
             a.type = "ACNC";
             a.reqTag = "%%ABC";
             a.ownItem = nullptr;
         }),
         0, 0, 1, 0},
        {"ACNC without tag", with([](Args& a) {
             a.type = "ACNC";
             a.reqTag = nullptr;
             a.ownItem = nullptr;
         }),
         4, 4, 0, 4},
        {"own item without own instance", with([](Args& a) { a.ownInstNo = 0; }), 1, 1, 0, 1},
        {"own item not found", with([](Args& a) { a.ownItem = "NOPE"; }), 1, 1, 0, 1},
        {"own item before target", with([](Args& a) {
             a.ownItem = "NOPE";
             a.target = "A.B.C.D.E";
         }),
         1, 1, 0, 1},
        {"empty own item is none", with([](Args& a) {
             a.ownItem = "";
             a.ownInstNo = 0;
         }),
         0, 1, 0, 1},
        {"COND own item not looked up", with([](Args& a) {
             a.type = "COND";
             a.ownItem = "NOPE.X";
             a.target = "FIC100.XMODE.AUT";
         }),
         0, 0, 14, kNotHere},
        {"null target", with([](Args& a) { a.target = nullptr; }), 9, 9, 0, 9},
        {"empty target", with([](Args& a) { a.target = ""; }), 9, 9, 0, 9},
        {"JMOD null target", with([](Args& a) {
             a.type = "JMOD";
             a.ownItem = nullptr;
             a.target = nullptr;
         }),
         0, 0, 3, 0},
        {"five pieces", with([](Args& a) { a.target = "A.B.C.D.E"; }), 9, 9, 0, 9},
        {"unknown tag", with([](Args& a) { a.target = "NOSUCH.PV"; }), 2, 2, 0, 2},
        {"unknown item", with([](Args& a) { a.target = "FIC100.NOPE"; }), 3, 3, 0, 3},
        {"other station", with([](Args& a) {
             a.ownItem = "OUT";
             a.target = "%GS01202";
         }),
         4, 4, 0, 4},
        // P3 of %Z011501 is 5: only the address stage refuses it.
        {"process I/O address", with([](Args& a) {
             a.ownItem = "IN";
             a.target = "%Z011501";
         }),
         0, 0, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(setRequest(c.args), c.set);
        EXPECT_EQ(getCnctKind(c.args), c.kindRc);
        EXPECT_TRUE(outputsZero());
        EXPECT_EQ(kind, c.kindRc == 0 ? c.kind : -7);
        if (c.cnct == kNotHere) continue;
        EXPECT_EQ(getCnct(c.args), c.cnct);
        if (c.cnct > 0) {
            EXPECT_TRUE(outputsZero());
            EXPECT_EQ(kind, -7);
        } else {
            EXPECT_EQ(kind, c.kind);
        }
    }
}

// The whole road: the address record, its length and the kind go to the
// caller, and a target with a tag is registered.
TEST_F(Request, ResultAndRegistration) {
    Args read;
    read.ownItem = "IN";
    read.target = "FIC100.PV";
    ASSERT_EQ(getCnct(read), 0);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(len, 8);
    EXPECT_EQ(addr[0], 41);                // block data item, read
    EXPECT_EQ(addr[2] | addr[3] << 8, 7);  // block number of FIC100
    EXPECT_TRUE(std::all_of(addr + 8, addr + 24, [](uint8_t b) { return b == 0; }));

    Args oneTag;  // one piece: item PV
    oneTag.ownItem = "IN";
    oneTag.target = "SWTAG";
    EXPECT_EQ(getCnct(oneTag), 0);
    EXPECT_EQ(kind, 2);

    Args own;  // kind 1: no address
    own.target = "FIC100.IN";
    EXPECT_EQ(getCnct(own), 0);
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(outputsZero());

    Args label;  // a label is registered too
    label.ownItem = "IN";
    label.target = "%SW0200";
    EXPECT_EQ(getCnct(label), 0);

    using Row = std::vector<std::string>;
    EXPECT_EQ(connections(),
              (zqtest::Rows{Row{"OWNTAG", "%BL0005", "IN", "FIC100", "%BL0007", "PV"},
                            Row{"OWNTAG", "%BL0005", "IN", "SWTAG", "%SW0200", "PV"},
                            Row{"OWNTAG", "%BL0005", "PV", "FIC100", "%BL0007", "IN"},
                            Row{"OWNTAG", "%BL0005", "IN", "SWTAG", "%SW0200", "PV"}}));
}

// Without a target tag nothing is registered; a registration that fails
// leaves the caller the analysis all the same.
TEST_F(Request, RegistrationOnlyWithATargetTag) {
    Args jmod;
    jmod.type = "JMOD";
    jmod.ownItem = nullptr;
    jmod.target = nullptr;
    ASSERT_EQ(getCnct(jmod), 0);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(len, 16);
    EXPECT_EQ(addr[0], 50);  // own X-item, no target entry
    EXPECT_TRUE(std::all_of(addr + 8, addr + 24, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(connections().empty());

    Args unknown;  // EMPTY has no element
    unknown.ownItem = "IN";
    unknown.target = "EMPTY.XS";
    EXPECT_EQ(getCnct(unknown), -1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(len, 8);
    EXPECT_EQ(addr[0], 41);
    EXPECT_EQ(addr[2] | addr[3] << 8, 9);
    EXPECT_TRUE(connections().empty());
}

// Checks what storing derives as well as what it copies. The own item loses its index, "X[2]"
// becoming "X", the instance number 0x1001 yields the name OWN, and the label %WW0003 is resolved
// to instance 0x5050 with item PV.
TEST_F(Request, StoredFields) {
    Args a;
    a.ownItem = "X[2]";
    a.target = "%WW0003";
    a.dir = "O";
    ASSERT_EQ(setRequest(a, "ADLT", "S01"), 0);
    // The request keeps the pointer itself, so the reference tables must live as long as the
    // request is used.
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
                               nullptr, 1, own, target, nullptr, 0x1001, addr, &len, &kind),
              2);
    EXPECT_EQ(IEdalInstGetCnct(&ref, nullptr, nullptr, nullptr, nullptr, 1001, type, nullptr, 1,
                               own, target, nullptr, 0x1001, addr, &len, &kind),
              6);
    EXPECT_EQ(IEdalInstGetCnct(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                               nullptr, 1, own, target, nullptr, 0x1001, nullptr, &len, &kind),
              9);
    EXPECT_EQ(IEdalInstGetCnctKind(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                   nullptr, 1, own, target, nullptr, 0x1001, addr, nullptr, &kind),
              9);
    EXPECT_EQ(IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                  nullptr, 1, own, target, nullptr, nullptr, nullptr, nullptr,
                                  0x1001, addr, &len, nullptr),
              9);
    EXPECT_EQ(kind, -7);

    // Without reference tables the checks keep their order, and a label
    // needs no tables to be resolved.
    EXPECT_EQ(IEdalInstGetCnct(nullptr, st.stationArg(), nullptr, nullptr, nullptr, 1005, type,
                               nullptr, 1, own, target, nullptr, 0x1001, addr, &len, &kind),
              7);
    char in[] = "IN", label[] = "%SW0200";
    EXPECT_EQ(IEdalInstGetCnctKind(nullptr, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                   nullptr, 1, in, label, nullptr, 0x1001, addr, &len, &kind),
              0);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(IEdalInstGetCnct(nullptr, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                               nullptr, 1, in, label, nullptr, 0x1001, addr, &len, &kind),
              -1);
}

TEST_F(Request, KindEntryAndAdjustableEntry) {
    std::string k[8];
    char* type = arg("ACNC", k[0]);
    char* target = arg("T1", k[1]);
    char* adlTag = arg("ADLT", k[2]);
    char* adlItem = arg("S01", k[3]);
    char* reqTag = arg("OWNTAG", k[4]);
    char* own = arg("IN", k[5]);
    for (const char* number : {"0", "x", " +0", "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(text(number));
        std::string n = number ? number : "";
        std::memset(addr, 0xEE, sizeof addr);
        len = -7;
        kind = 77;
        EXPECT_EQ(IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                      reqTag, 1, own, target, nullptr, adlTag, adlItem,
                                      number ? &n[0] : nullptr, 0x1001, addr, &len, &kind),
                  0);
        EXPECT_TRUE(outputsZero());
        EXPECT_EQ(kind, 77);  // the early success leaves the kind alone
    }
    EXPECT_TRUE(connections().empty());

    // A number goes on through every stage and the registration; a bad
    // adjustable terminal fails first.
    char three[] = " 3";
    EXPECT_EQ(IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                  reqTag, 1, own, target, nullptr, adlTag, adlItem, three, 0x1001,
                                  addr, &len, &kind),
              0);
    EXPECT_EQ(kind, 17);
    EXPECT_EQ(len, 8);
    EXPECT_EQ(addr[2] | addr[3] << 8, 3);  // the adjustable number as block number
    using Row = std::vector<std::string>;
    EXPECT_EQ(connections(), (zqtest::Rows{Row{"OWNTAG", "%BL0001", "IN", "T1", " ", "S01"}}));
    char bad[] = "S09";
    EXPECT_EQ(
        IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type, reqTag, 1,
                            own, target, nullptr, adlTag, bad, three, 0x1001, addr, &len, &kind),
        3);
    // Without an adjustable end the target stays empty; the ACNC request is
    // registered under its first target piece all the same.
    EXPECT_EQ(IEdalInstGetCnctAdl(&ref, st.stationArg(), nullptr, nullptr, nullptr, 1001, type,
                                  reqTag, 1, own, target, nullptr, nullptr, nullptr, nullptr,
                                  0x1001, addr, &len, &kind),
              0);
    EXPECT_EQ(kind, 18);
    EXPECT_EQ(connections(), (zqtest::Rows{Row{"OWNTAG", "%BL0001", "IN", "T1", " ", "S01"},
                                           Row{"OWNTAG", "%BL0001", "IN", "T1", " ", ""}}));

    // The kind entry takes a3 and a4 as the adjustable end ...
    kind = 77;
    EXPECT_EQ(IEdalInstGetCnctKind(&ref, st.stationArg(), adlTag, bad, nullptr, 1001, type, reqTag,
                                   1, own, target, nullptr, 0x1001, addr, &len, &kind),
              3);
    EXPECT_EQ(IEdalInstGetCnctKind(&ref, st.stationArg(), adlTag, adlItem, nullptr, 1001, type,
                                   reqTag, 1, own, target, nullptr, 0x1001, addr, &len, &kind),
              0);
    EXPECT_EQ(kind, 17);
    EXPECT_TRUE(outputsZero());
    // ... and IEdalInstGetCnct never does.
    EXPECT_EQ(IEdalInstGetCnct(&ref, st.stationArg(), adlTag, bad, nullptr, 1001, type, reqTag, 1,
                               own, target, nullptr, 0x1001, addr, &len, &kind),
              0);
    EXPECT_EQ(kind, 18);
}

// ---- reference case -------------------------------------------------------

TEST_F(Request, ReferenceCase) {
    // The rows show which rule wins. An array link or an ACNC request gives the terminal case
    // whatever the own item is. Next, an own data item or S-item gives the item case, even with a
    // terminal as target or with three pieces. Only then does the target count: three pieces give
    // the sub-item case, two pieces ending in a terminal the terminal case, and the remaining rows
    // the item case.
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
        // The fields are set by hand, without IEdalCnctSetRequest, so the choice of the case is
        // tested apart from the lookups that normally fill them.
        IEdalCnctReqS& r = request(c.type);
        if (c.adl) r.adlTag = strdup("ADLT");
        if (c.ownItem) ownEnd(c.ownItem, c.ownKind);
        r.tgtPieces = c.pieces;
        r.tgtItemKind = c.tgtKind;
        // A fresh zeroed answer for each row, so the case found for the row before cannot pass for
        // this one.
        IEdalCnctAnsS ans{};
        EXPECT_EQ(IEdalCnctGetCase(&r, &ans), 0);
        EXPECT_EQ(ans.refCase, c.refCase);
    }
}

TEST(RequestResult, CopiedToTheCaller) {
    IEdalCnctAnsS ans{};
    // The values 1 to 24 are all different and not zero, so a shifted or shortened copy shows
    // against the zeroed out.
    for (int i = 0; i < 24; ++i) ans.addr[i] = static_cast<uint8_t>(i + 1);
    ans.addrLen = 16;
    ans.cnctKind = 11;
    uint8_t out[24] = {};
    int len = 0, kind = 0;
    EXPECT_EQ(IEdalCnctSetResult(&ans, out, &len, &kind), 0);
    // All 24 bytes are compared although addrLen is 16: the copy covers the whole record and is
    // not limited by the length.
    EXPECT_EQ(std::memcmp(out, ans.addr, 24), 0);
    EXPECT_EQ(len, 16);
    EXPECT_EQ(kind, 11);
}

}  // namespace
