// Own item and target resolution, run on hand-made work records.
#include "request_fixture.h"

#include "cnct/itemlists.h"
#include "log_capture.h"

#include <zqektgen/inst.h>

namespace {

using namespace zqektgen::cnct;
using cnctreq::RequestStation;
using cnctreq::text;

class OwnItem : public RequestStation {};

TEST_F(OwnItem, ClassifiedAgainstTheOwnInstance) {
    struct Case {
        const char* arg;
        int rc;
        const char* item;
        int kind;
    } cases[] = {
        {"PV", 0, "PV", kItemData},    {"PV.x", 0, "PV", kItemData}, {"X[3]", 0, "X", kItemData},
        {"X.A[1]", 0, "X", kItemData}, {"SI", 0, "SI", kItemSub},    {"OUT", 0, "OUT", kItemTerm},
        {"SUM", 1, nullptr, 0},        {"PVX", 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        IEdalCnctReqS& r = request(kTypeCnct);
        std::string arg = c.arg;
        char own[] = "OWN";
        EXPECT_EQ(IEdalCnctCheckOwnItem(&arg[0], own, &r), c.rc);
        EXPECT_EQ(text(r.ownItem), text(c.item));
        EXPECT_EQ(r.ownItemKind, c.kind);
    }
}

// For these two types the argument is neither cut nor classified: it goes whole into ownText,
// ownItem stays null, and no own instance is needed.
TEST_F(OwnItem, KeptWholeForConditionsAndActions) {
    for (int type : {kTypeCond, kTypeActn}) {
        IEdalCnctReqS& r = request(type);
        char arg[] = "ANY.THING[1]";
        EXPECT_EQ(IEdalCnctCheckOwnItem(arg, nullptr, &r), 0);
        EXPECT_EQ(text(r.ownText), "ANY.THING[1]");
        EXPECT_EQ(r.ownItem, nullptr);
        EXPECT_EQ(r.ownItemKind, 0);
    }
}

TEST_F(OwnItem, AbsentItemOrInstance) {
    IEdalCnctReqS& r = request(kTypeCnct);
    EXPECT_EQ(IEdalCnctCheckOwnItem(nullptr, nullptr, &r), 0);
    EXPECT_EQ(r.ownItemKind, 0);
    char arg[] = "PV";
    EXPECT_EQ(IEdalCnctCheckOwnItem(arg, nullptr, &r), 1);  // no own instance
}

// The item lookups answer as a walk of the instance's name lists does, for
// names with ':' and blanks in them and for empty names.
TEST_F(OwnItem, LookupsAnswerAsTheListWalk) {
    using ListQuery = int (*)(const char*, int*, char*);
    char inst[] = "ODD";
    auto walk = [&](ListQuery query, const char* name) {
        std::vector<char> list(9 * 16 + 1);
        int count = 0;
        EXPECT_EQ(query(inst, &count, list.data()), 0);
        return listHolds(list.data(), name);
    };
    for (const char* name :
         {"A",       "B",         "A:B", "C",   "C D",  "D",    "LONGNAME", "LONGNAMEX",
          "LONG",    "S",         "T",   "S:T", "T1",   "U",    "V",        "",
          ":",       "X",         "Y",   "Z",   "Y:Z",  "LEAD", "TR",       "ABCDEFGH",
          "ABCDEFG", "ABCDEFGHI", "AB",  "CD",  "LEAD "}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        int named = -1;
        EXPECT_EQ(listedDataItem(inst, name, &named), walk(IEdalInstGetDItemList, name));
        EXPECT_EQ(named, 4 - 1);  // the empty name is not counted
        EXPECT_EQ(listedSItem(inst, name), walk(IEdalInstGetSItemList, name));
        EXPECT_EQ(listedTerminal(inst, name), walk(IEdalInstGetTermList, name));
    }
    EXPECT_TRUE(listedDataItem(inst, "B"));
    EXPECT_TRUE(listedTerminal(inst, ""));  // between two separators
    EXPECT_FALSE(listedDataItem(inst, "A:B"));
    EXPECT_FALSE(listedTerminal("NOSUCH", "T1"));
}

// ---- target -------------------------------------------------------------

struct TargetCase {
    const char* target = nullptr;
    // In this table 0 is resolved, 2 an element that cannot be resolved, 3 an item or subscript
    // that does not fit the element, and 9 a text that cannot be split.
    int rc = 0;
    int instNo = 0;
    // Null means that the element fields are not checked for this row.
    const char* inst = nullptr;
    int number = 0;
    const char* itemName = nullptr;
    int itemKind = 0;
    // 0 stands for a subscript that was not given, so X[4] expects 4 and 0. Given subscripts run
    // from 1 to the item's dimension: with X as 4x2, X[2,2] passes and X[5], X[2,3] and X[2,0]
    // return 3.
    int idx1 = 0, idx2 = 0;
};

const TargetCase kTargets[] = {
    // blocks through tags; items, S-items, terminals and the implicit items
    {"FIC100.PV", 0, 0x1002, "TGT", 7, "PV", kItemData},
    {"FIC100.SUM", 0, 0x1002, "TGT", 7, "SUM", kItemSub},
    {"FIC100.IN", 0, 0x1002, "TGT", 7, "IN", kItemTerm},
    {"FIC100.UBSC", 0, 0x1002, "TGT", 7, "UBSC", kItemData},
    {"FIC100.XMODE", 0, 0x1002, "TGT", 7, "XMODE", kItemData},
    {"FIC100.XACT", 0, 0x1002, "TGT", 7, "XACT", kItemSub},
    {"EMPTY.UBSC", 3, 0x1003, "NOITEM", 9, nullptr, 0},
    {"EMPTY.XS", 0, 0x1003, "NOITEM", 9, "XS", kItemData},
    {"FIC100.NOPE", 3, 0x1002, "TGT", 7, nullptr, 0},
    {"FIC100", 3, 0x1002, "TGT", 7, nullptr, 0},
    {"FIC100.", 3, 0x1002, "TGT", 7, nullptr, 0},
    {"FIC100.PV.X.Y.", 0, 0x1002, "TGT", 7, "PV", kItemData},  // counts five, cuts four
    {"%%ABC.PV", 0, 0x1002, "TGT", 8, "PV", kItemData},
    // subscripts
    {"FIC100.X[2,2]", 0, 0x1002, "TGT", 7, "X", kItemData, 2, 2},
    {"FIC100.X[4]", 0, 0x1002, "TGT", 7, "X", kItemData, 4, 0},
    {"FIC100.X[2,3]", 3},
    {"FIC100.X[5]", 3},
    {"FIC100.X[0]", 3},
    {"FIC100.X[-1]", 3},
    {"FIC100.X[2,0]", 3},
    {"FIC100.X[99999999999]", 3},
    {"FIC100.X[2", 3},
    {"FIC100.X2]", 3},
    {"FIC100.X]2[", 3},
    {"FIC100.PV[2]", 3},
    // element groups: item PV by default, element numbers
    {"WTAG", 0, 0x5050, "%WW", 3, "PV", kItemData},
    {"BTAG.PV", 0, 0x5051, "%WB", 17, "PV", kItemData},
    {"SWTAG", 0, 0x0201, "%SW", 200, "PV", kItemData},
    {"%WW0003", 0, 0x5050, "%WW", 3, "PV", kItemData},
    {"%WB000201.PV", 0, 0x5051, "%WB", 17, "PV", kItemData},
    {"%SW0200", 0, 0x0201, "%SW", 200, "PV", kItemData},
    {"WTAG..PV", 3},  // an empty item piece is no default
    {"%WW0003.=5", 3},
    // process I/O: PV, PV16 and OPMK only, subscripts not removed
    {"%Z011101", 0, 0x0280, "%Z", 11101, "PV", kItemData},
    {"%Z011101.PV16", 0, 0x0280, "%Z", 11101, "PV16", kItemData},
    {"%Y011101.OPMK", 0, 0x0290, "%Y", 11101, "OPMK", kItemData},
    {"ZTAG.PV", 0, 0x0280, "%Z", 11101, "PV", kItemData},
    {"%Z011101.SV", 3},
    {"%Z011101.PV[1]", 3},
    // unresolved elements
    {"NOSUCH.PV", 2},
    {"OLD.PV", 2},
    {"NOINST.PV", 2},
    {"BADWB", 2},
    {"%QQ0001", 2},
    {"%Z01110", 2},
    {"%GS0129999999999999", 2},
    // malformed texts
    {"FIC100.MODE.AUT=5", 9},
    {"P.Q.R.S.T", 9},
};

class Target : public RequestStation {};

TEST_F(Target, ResolvesElementsAndItems) {
    for (const TargetCase& c : kTargets) {
        SCOPED_TRACE(c.target);
        IEdalCnctReqS& r = request(kTypeCnct);
        std::string t = c.target;
        // An unexpected return code ends the whole test, so the rows after it are not run.
        ASSERT_EQ(IEdalCnctCheckTarget(&t[0], &r), c.rc);
        if (c.inst) {
            EXPECT_EQ(r.tgtInstNo, c.instNo);
            EXPECT_EQ(text(r.tgtInst), c.inst);
            EXPECT_EQ(r.tgtNo, c.number);
        }
        // The item fields are compared only after success; the null and 0 in the refused rows say
        // nothing about what the record then holds.
        if (c.rc == 0) {
            EXPECT_EQ(text(r.tgtItemName), c.itemName);
            EXPECT_EQ(r.tgtItemKind, c.itemKind);
            EXPECT_EQ(r.tgtIdx1, c.idx1);
            EXPECT_EQ(r.tgtIdx2, c.idx2);
        }
    }
}

TEST_F(Target, FieldsOfTheSplit) {
    IEdalCnctReqS& r = request(kTypeCnct);
    char t[] = "FIC100.X[2,1]=5";
    ASSERT_EQ(IEdalCnctCheckTarget(t, &r), 0);
    EXPECT_EQ(text(r.tgtTag), "FIC100");
    EXPECT_EQ(text(r.tgtItem), "X");  // subscripts taken off
    EXPECT_EQ(text(r.tgtSub), "5");
    EXPECT_EQ(text(r.tgtRest), "X[2,1]=5");
    EXPECT_EQ(r.tgtPieces, 3);
    EXPECT_EQ(r.tgtForm, kFormTagItemValue);
}

TEST_F(Target, AbsentTarget) {
    // These request types may come without a target: the call succeeds and leaves the target
    // fields empty. A kTypeCnct request returns 9 for a null target as well as for an empty one.
    for (int type : {kTypeJmod, kTypeJbst, kTypeJalm}) {
        EXPECT_EQ(IEdalCnctCheckTarget(nullptr, &request(type)), 0);
        // request() returns a reference to the fixture's req, so this reads the record just used.
        EXPECT_EQ(req.tgtTag, nullptr);
    }
    char empty[] = "";
    EXPECT_EQ(IEdalCnctCheckTarget(nullptr, &request(kTypeCnct)), 9);
    EXPECT_EQ(IEdalCnctCheckTarget(empty, &request(kTypeCnct)), 9);
}

// %GS elements: a connection that writes (own terminal with method bit 0x02
// or 0x08, or an ACTN request) may name another station's element only with
// sub-number 0. This station carries sub-number 1.
TEST_F(Target, StationCheckOfGsElements) {
    struct Case {
        const char* target;
        int type;
        const char* ownItem;
        int ownKind;
        int rc;
    } cases[] = {
        {"%GS01202.PV", kTypeCnct, "OUT", kItemTerm, 4},
        {"%GS01202.PV", kTypeCnct, "SET", kItemTerm, 4},
        {"%GS01202", kTypeCnct, "OUT", kItemTerm, 4},  // no item piece: checked all the same
        {"%GS01202.PV", kTypeCnct, "IN", kItemTerm, 0},
        {"%GS01202.PV", kTypeCnct, "PV", kItemData, 0},
        {"%GS01201.PV", kTypeCnct, "OUT", kItemTerm, 0},
        {"%GS012.PV", kTypeCnct, "OUT", kItemTerm, 0},
        {"%GS01202.PV", kTypeActn, nullptr, 0, 4},
        {"%GS01202", kTypeActn, nullptr, 0, 4},
        {"%GS01202.PV", kTypeCond, nullptr, 0, 0},
        {"GSTAG.PV", kTypeActn, nullptr, 0, 0},  // a tag is not checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " own " + text(c.ownItem));
        IEdalCnctReqS& r = request(c.type);
        ownEnd(c.ownItem, c.ownKind);
        std::string t = c.target;
        EXPECT_EQ(IEdalCnctCheckTarget(&t[0], &r), c.rc);
        if (c.rc == 0) {
            EXPECT_EQ(r.tgtInstNo, 0x0200);
            EXPECT_EQ(r.tgtNo, 12);
            EXPECT_EQ(text(r.tgtItemName), "PV");
        }
    }
}

TEST_F(Target, SubNumberOfGsLabels) {
    IEdalCnctReqS& r = request(kTypeCnct);
    char t[] = "%GS01207.PV";
    // Sub-number 7 is not the station's, yet the call succeeds: the record has no own item, so
    // nothing marks the connection as writing.
    ASSERT_EQ(IEdalCnctCheckTarget(t, &r), 0);
    EXPECT_EQ(r.tgtSubNo, 7);
    EXPECT_EQ(text(r.tgtInst), "%GS");
}

// Without a station configuration the element counts as another
// station's, and the failed read is logged once at level "MSG".
TEST_F(Target, StationConfigurationUnreadable) {
    // Created before the call, so that it catches what the call logs.
    zqtest::LogCapture log;
    IEdalCnctReqS& r = request(kTypeCnct);
    // request() allocated the station name with strdup, so the replacement is allocated the same
    // way and the record can be freed as usual. FCS0199 has no configuration in the fixture.
    free(r.station);
    r.station = strdup("FCS0199");
    ownEnd("OUT", kItemTerm);
    char t[] = "%GS01201.PV";
    // The same target with the same own terminal returns 0 on the configured station, so the 4
    // here comes from the missing configuration alone.
    EXPECT_EQ(IEdalCnctCheckTarget(t, &r), 4);
    EXPECT_EQ(log.msgBufTexts(), std::vector<std::string>{"MSG:EdalObjStnConfByName Error"});
    EXPECT_EQ(log.setErrorCount(), 0u);
}

// ---- adjustable end -------------------------------------------------------

TEST_F(Target, AdjustableEndOfAcncRequests) {
    struct Case {
        const char* target;
        const char* adlTag;
        const char* adlItem;
        int rc;
    } cases[] = {
        {"T1", nullptr, nullptr, 0},        {"T1.A", nullptr, nullptr, 0},
        {"T1.A=5", nullptr, nullptr, 4},    {"T1.A.B", nullptr, nullptr, 4},
        {"A.B.C.D.E", nullptr, nullptr, 4}, {"T1", "ADLT", "S01", 0},
        {"T1", "ADLT", "S09", 3},           {"T1", "ADLT", nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + text(c.adlTag) + "." + text(c.adlItem));
        IEdalCnctReqS& r = request(kTypeAcnc);
        if (c.adlTag) r.adlTag = strdup(c.adlTag);
        if (c.adlItem) r.adlItem = strdup(c.adlItem);
        std::string t = c.target;
        EXPECT_EQ(IEdalCnctCheckTarget(&t[0], &r), c.rc);
        if (c.rc == 4) continue;
        EXPECT_EQ(text(r.acncTag), "T1");
        EXPECT_EQ(r.tgtSub, nullptr);
        if (!c.adlTag) {
            EXPECT_EQ(r.tgtTag, nullptr);
            EXPECT_EQ(r.tgtItem, nullptr);
            EXPECT_EQ(r.tgtPieces, 0);
            continue;
        }
        EXPECT_EQ(text(r.tgtTag), "ADLT");
        EXPECT_EQ(r.tgtPieces, 2);
        EXPECT_EQ(r.tgtInstNo, 0x187C);
        EXPECT_EQ(text(r.tgtInst), "ADL");
        if (c.rc == 0) {
            EXPECT_EQ(r.tgtItemKind, kItemTerm);
            EXPECT_EQ(text(r.tgtItemName), c.adlItem);
        }
    }
}

// Unlike the tag and item, tgtRest and tgtForm still describe the text as written.
TEST_F(Target, AdjustableEndKeepsRestAndForm) {
    IEdalCnctReqS& r = request(kTypeAcnc);
    char t[] = "T1.OUT";
    ASSERT_EQ(IEdalCnctCheckTarget(t, &r), 0);
    EXPECT_EQ(text(r.tgtRest), "OUT");
    EXPECT_EQ(r.tgtForm, kFormTagItem);
}

}  // namespace
