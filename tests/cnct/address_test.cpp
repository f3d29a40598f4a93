// The address stage: the class of every kind of request and the bytes of
// its record, the position-group bounds, %WW/%WB words and bits and the
// station word limit, on a small station with a real reference store and
// station constant files.
#include "address_request.h"
#include "log_capture.h"
#include "station_fixture.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zqektgen::cnct;
using zqtest::CnctRequest;
using Record = std::array<uint8_t, 24>;

// Sends hand-filled connection requests through the address stage and compares the result code,
// address class, length and record bytes. The fixture builds a station with two blocks and some
// special instances, a reference store and a word limit of 100; prepare() ties a request to them.
// Table tests list Case rows, which runCases prepares, fills, runs and checks in that order.
// Result 0 means an address was made or none is needed; other results are refusals or failures.
// Word limits are kept for the whole process, so a test that writes its own table needs a station
// name not used before.
constexpr int kOwnBlock = 9;
constexpr int kTargetBlock = 4;

// Type and element size reach the record unchanged as the last two bytes of a read entry: 21 and 4
// for the PV of FIC100.
zqekteda::DataItemContents dataItem(const char* name, uint8_t type, uint8_t size, int16_t addr1,
                                    int16_t addr2) {
    zqekteda::DataItemContents d = zqtest::item(name, type, addr1, addr2);
    d.elemSize = size;
    return d;
}

// Both connection numbers go into terminal records, cnct2 with its low byte first, so 0x0A0B
// appears as 0x0B, 0x0A.
zqekteda::TerminalContents term(const char* name, const char* item, uint8_t cnct1, uint16_t cnct2,
                                uint16_t method = 0) {
    zqekteda::TerminalContents t = zqtest::terminal(name, item);
    t.cnct1 = cnct1;
    t.cnct2 = cnct2;
    t.method = method;
    return t;
}

// Writes the station constant table of a station of the open project with
// the given word limit.
void writeWordLimit(const zqtest::StationFixture& st, const std::string& station, int16_t limit) {
    const std::string path = st.path("FCSTNCONST", station);
    // Tests also write tables for stations the fixture never added, whose folders may not exist
    // yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<uint8_t> table(zqeeda::kStnConstMinSize, 0);
    zqeeda::putStnConstWordLimit(table.data(), static_cast<int16_t>(limit));
    ASSERT_EQ(zqeeda::writeStationConstants(path, table), 0u);
}

class Address : public ::testing::Test {
protected:
    // Each suite's stations have names of their own, so that the process-wide
    // word-limit cache never answers one test from another's table.
    static constexpr const char* kStation = "FCSADR";

    void SetUp() override {
        // Own and target block: items in dictionary order from 100.
        zqekteda::InstanceContents& fic = st.add(zqtest::instance(
            "FIC100", 0x1001,
            {dataItem("PV", 21, 4, 0x0103, 0x0200), dataItem("MODE", 12, 4, 2, 0x0010),
             dataItem("ALRM", 12, 4, 2, 0x0014), dataItem("AF", 12, 4, 2, 0x0018),
             dataItem("BSTS", 12, 4, 2, 0x001C), dataItem("ACT", 1, 1, 2, 0x0020),
             dataItem("ARR", 21, 2, 4, 0x0300), dataItem("SW", 9, 2, 0x0105, 0x0040),
             dataItem("DT07", 21, 4, 0, 0), dataItem("SD07", 21, 4, 0, 0),
             dataItem("XMOD", 0, 4, 0, 0), dataItem("XBST", 0, 4, 0, 0),
             dataItem("XALM", 0, 4, 0, 0)},
            {term("IN", "PV", 5, 0x0607), term("SE2", "PV", 0, 0), term("SE1", "", 0, 0x1111),
             term("SE0", "", 0, 0x2222), term("X", "PV", 0, 0), term("X1", "", 0, 0x3333),
             term("X0", "", 0, 0x4444), term("ALK07", "DT07", 0, 0), term("NODI", "", 0, 0)}));
        // Only the low byte, 0x23, appears in the records; the high byte is set so that a test
        // would notice it spilling over.
        fic.drpNo = 0x0123;
        // A write entry names an item by this number plus its index in the list above: PV is 100,
        // MODE 101, ARR 106, DT07 108, SD07 109, and XMOD, XBST and XALM are 110 to 112. Inserting
        // an item in the middle shifts the expected bytes of those after it.
        fic.common.firstDictNo = 100;
        // Makes ARR, at index 6, a 3 by 4 array of 2-byte elements, which the offset cases rely
        // on.
        fic.dataItems[6].dim1 = 3;
        fic.dataItems[6].dim2 = 4;
        // An S-item lives in a list of its own and has no address parts or dictionary number here,
        // so these bytes stay zero in its records.
        fic.sItems.push_back({"SI", {}, {}});

        zqekteda::InstanceContents& tgt = st.add(zqtest::instance(
            "TGT1", 0x1002, {dataItem("PV", 25, 8, 1, 0x0010)},
            {term("OUT", "PV", 9, 0x0A0B, 0x0010), term("RD", "PV", 1, 0x0102, 0x0004)}));
        tgt.drpNo = 0x0045;
        // 500 is 0x01F4, seen as 0xF4, 0x01 in the record of the JALM case.
        tgt.common.firstDictNo = 500;

        st.add(zqtest::instance("%GS", 0x0200, {dataItem("PV", 21, 4, 0, 0x0050)}));
        zqekteda::InstanceContents& so =
            st.add(zqtest::instance("%SO", 0x0202, {dataItem("PV", 21, 4, 0, 0x0070)}));
        so.drpNo = 0x0066;
        // 300 is 0x012C, seen as 0x2C, 0x01 when %SO is written.
        so.common.firstDictNo = 300;
        st.add(zqtest::instance("%OG", 0x0400, {dataItem("PV", 25, 8, 0, 0x0060)}));
        ASSERT_EQ(st.open(), 0);

        const std::string db = scratch.file("reference.db");
        // The third argument is the element's kind and the fourth its acm code. Elements past a
        // bound, and %WW65537, are stored as well, so that their refusal comes from the number and
        // not from a missing element.
        const std::vector<_ZQEElemTbl> elements = {
            zqtest::element("", "%Z011101", 32),   // dictionary 1
            zqtest::element("", "%Y011101", 128),  // dictionary 3
            zqtest::element("", "%Z011102", 160, 24),
            zqtest::element("", "%Z011103", 191, 29),
            zqtest::element("", "%Z011104", 191, 25),
            zqtest::element("", "%Z011105", 0xBD),  // dictionary 6
            zqtest::element("", "%Z011106", 0x50),  // dictionary 2: PV only
            zqtest::element("", "%Z011107", 0x99),  // no dictionary
            zqtest::element("", "%Z016101", 32),    // P2 6: within the analysis' bounds
            zqtest::element("", "%Z170101", 0, 25),
            zqtest::element("", "%Z170102", 0, 24),
            // Every group at its bound, and each one past it.
            zqtest::element("", "%Z328464", 0, 29),
            zqtest::element("", "%Z338464", 0, 29),
            zqtest::element("", "%Z329464", 0, 29),
            zqtest::element("", "%Z328564", 0, 29),
            zqtest::element("", "%Z328465", 0, 29),
            zqtest::element("", "%WW0001", 0, 1),
            zqtest::element("", "%WW0002", 0, 262),
            zqtest::element("", "%WW0003", 0, 99),
            zqtest::element("", "%WW0100", 0, 5),
            zqtest::element("", "%WW65537", 0, 1),
        };
        ASSERT_EQ(zqeeda::writeStationStore(db, elements, {}), 0u);
        ASSERT_EQ(fcs.AttachFile(db.c_str(), kStation), 0u);
        // Makes word 100 the last one accepted, which for %WB is element 1600.
        writeWordLimit(st, kStation, 100);
    }

    // A request of the station with the reference store.
    void prepare(CnctRequest& r, const char* station = kStation) {
        // The request only points at the fixture's store, so it must not outlive the test. The
        // texts are copied into the request itself.
        r.req.refFcs = &fcs;
        r.req.station = r.text(station);
        r.req.reqTag = r.text("FIC100");
        r.req.cnctType = kTypeCnct;
    }

    zqtest::StationFixture st{"PJTADR", kStation};
    zqtest::TempDir scratch{"zqaddress"};
    CZQEEdaRefFCS fcs;
};

// One table row. The fields after result count only when result is 0. Bytes not listed in a row
// are zero, so each comparison also proves that the tail of the record was left untouched.
struct Case {
    const char* name;
    std::function<void(CnctRequest&)> fill;
    int result;
    int addrClass;
    int len;
    Record bytes;
};

void runCases(const std::vector<Case>& cases, const std::function<void(CnctRequest&)>& prepare) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh, zeroed request for each row; a reused one could carry bytes from an earlier,
        // longer record into the comparison.
        CnctRequest r;
        // Comes before fill, so that a row can override the defaults, as the J-type rows do with
        // the connection type.
        prepare(r);
        c.fill(r);
        EXPECT_EQ(IEdalCnctGetAddress(&r.req, &r.ans), c.result);
        if (c.result != 0) continue;
        EXPECT_EQ(r.ans.addrClass, c.addrClass);
        EXPECT_EQ(r.ans.addrLen, c.len);
        Record got;
        // The address field must not be longer than Record, because std::copy does not check the
        // end of its destination.
        std::copy(std::begin(r.ans.addr), std::end(r.ans.addr), got.begin());
        EXPECT_EQ(got, c.bytes);
    }
}

// ---- item case ---------------------------------------------------------

TEST_F(Address, ItemCaseRecords) {
    // Returns a function that fills the request later, when the row is run. It captures by value
    // because these parameters are gone by then.
    const auto block = [](int kind, const char* item, int itemKind = kItemData) {
        return [=](CnctRequest& r) {
            r.analysis(kCaseItem, kind).own("FIC100", "IN", kOwnBlock);
            r.tag("FIC100").target("FIC100", 0x1001, 7, item, itemKind);
        };
    };
    // The first byte tells the entry type: 41 for a read, 42 for a write. For PV, part 1 is 0x0103
    // and gives 0x03, and part 2 is 0x0200 and gives 0x00, 0x02. The alias names are looked up as
    // the item they stand for, so XS is written with the number of MODE, 100 + 1 = 101.
    const std::vector<Case> cases = {
        // Read: low byte of part 1, block number, part 2 plus offset, type, size.
        {"read PV", block(2, "PV"), 0, 4, 8, {41, 0x03, 7, 0, 0x00, 0x02, 21, 4}},
        {"read XMODE as MODE", block(2, "XMODE"), 0, 4, 8, {41, 2, 7, 0, 0x10, 0, 12, 4}},
        {"read XALRM as ALRM", block(2, "XALRM"), 0, 4, 8, {41, 2, 7, 0, 0x14, 0, 12, 4}},
        {"read XAF as AF", block(2, "XAF"), 0, 4, 8, {41, 2, 7, 0, 0x18, 0, 12, 4}},
        {"read ARR[2,3]: offset 12",
         [&](CnctRequest& r) {
             // Indexes count from 1 and the second runs fastest: ((2 - 1) * 4 + (3 - 1)) * 2 bytes
             // = 12. Added to part 2, 0x0300, this gives 0x030C.
             block(2, "ARR")(r);
             r.req.tgtIdx1 = 2;
             r.req.tgtIdx2 = 3;
         },
         0,
         4,
         8,
         {41, 4, 7, 0, 0x0C, 0x03, 21, 2}},
        {"unknown item reads zero", block(2, "NONE"), 0, 4, 8, {41, 0, 7, 0, 0, 0, 0, 0}},
        {"kind 14 on a data item reads",
         block(14, "PV"),
         0,
         4,
         8,
         {41, 0x03, 7, 0, 0, 0x02, 21, 4}},
        // Write: DRP, block number, offset, dictionary number.
        {"write PV", block(3, "PV"), 0, 5, 8, {42, 0x23, 7, 0, 0, 0, 100, 0}},
        {"write XS as MODE", block(3, "XS"), 0, 5, 8, {42, 0x23, 7, 0, 0, 0, 101, 0}},
        {"write UBSC as BSTS", block(3, "UBSC"), 0, 5, 8, {42, 0x23, 7, 0, 0, 0, 104, 0}},
        {"write XACT as ACT", block(15, "XACT"), 0, 5, 8, {42, 0x23, 7, 0, 0, 0, 105, 0}},
        {"write ARR[3]: offset 4",
         [&](CnctRequest& r) {
             // With one index the offset is (3 - 1) * 2 = 4. A write entry keeps it in a field of
             // its own, next to the dictionary number 100 + 6 = 106.
             block(15, "ARR")(r);
             r.req.tgtIdx1 = 3;
         },
         0,
         5,
         8,
         {42, 0x23, 7, 0, 4, 0, 106, 0}},
        // S-items: written by kind 3, else entry 47.
        {"S-item kind 14", block(14, "SI", kItemSub), 0, 10, 8, {47, 0, 7, 0, 0, 0, 0, 0}},
        {"S-item kind 3", block(3, "SI", kItemSub), 0, 5, 8, {42, 0x23, 7, 0, 0, 0, 0, 0}},
        {"S-item kind 15", block(15, "SI", kItemSub), 0, 10, 8, {47, 0, 7, 0, 0, 0, 0, 0}},
        {"S-item kind 2", block(2, "SI", kItemSub), 0, 4, 8, {41, 0, 7, 0, 0, 0, 0, 0}},
        // Instance 0x200: sub-number and element number.
        {"element of 0x200",
         [](CnctRequest& r) {
             // Sub-number 3 and element 12 fill the two bytes after the code; the item's place,
             // 0x0050, follows.
             r.analysis(kCaseItem, 6).target("%GS", 0x0200, 12, "PV");
             r.req.tgtSubNo = 3;
         },
         0,
         2,
         8,
         {11, 3, 12, 0, 0x50, 0, 21, 4}},
        // Instance 0x202 written: entry 16; read: an element entry of code 0.
        {"0x202 written",
         [](CnctRequest& r) { r.analysis(kCaseItem, 3).target("%SO", 0x0202, 5, "PV"); },
         0,
         11,
         8,
         {16, 0x66, 5, 0, 0, 0, 0x2C, 0x01}},
        {"0x202 read",
         [](CnctRequest& r) { r.analysis(kCaseItem, 2).target("%SO", 0x0202, 5, "PV"); },
         0,
         3,
         8,
         {0, 0, 5, 0, 0x70, 0, 21, 4}},
        {"element class %OG",
         [](CnctRequest& r) { r.analysis(kCaseItem, 2).target("%OG", 0x0400, 12, "PV"); },
         0,
         3,
         8,
         {19, 0, 12, 0, 0x60, 0, 25, 8}},
        {"element class, item missing",
         [](CnctRequest& r) { r.analysis(kCaseItem, 3).target("%OG", 0x0400, 12, "MV"); },
         0,
         3,
         8,
         {19, 0, 12, 0, 0, 0, 0, 0}},
    };
    runCases(cases, [&](CnctRequest& r) { prepare(r); });
}

TEST_F(Address, KindOneHasNoAddress) {
    CnctRequest r;
    prepare(r);
    r.analysis(kCaseItem, 1).target("FIC100", 0x1001, 7, "PV");
    // Set to a length beforehand, to show that the stage resets it to 0 and does not merely leave
    // it alone.
    r.ans.addrLen = 8;
    EXPECT_EQ(IEdalCnctGetAddress(&r.req, &r.ans), 0);
    EXPECT_EQ(r.ans.addrLen, 0);
}

// ---- process I/O --------------------------------------------------------

TEST_F(Address, ProcessIoRecordsAndBounds) {
    // The element number is the digits of the label without the leading zero, so %Z011101 is
    // 11101. %Z and %Y differ in their instance number and in the first byte of the record, 1
    // against 2.
    const auto point = [](int instNo, int no, const char* item) {
        return [=](CnctRequest& r) {
            r.analysis(kCaseItem, 4)
                .own("FIC100", "IN", kOwnBlock)
                .target(instNo == 0x0280 ? "%Z" : "%Y", instNo, no, item);
        };
    };
    // The number splits from the right into two digits for P4, one each for P3 and P2, and the
    // rest for P1: 328464 is 32, 8, 4 and 64, each at its upper bound. After the four groups come
    // the item's position (PV 1, PV16 49, OPMK 64), its type and its size. P1 17 with P2 0 passes
    // with acm 25 but is refused with acm 24.
    const std::vector<Case> cases = {
        {"%Z011101.PV", point(0x0280, 11101, "PV"), 0, 1, 8, {1, 1, 1, 1, 1, 1, 29, 8}},
        {"%Y011101.PV16", point(0x0290, 11101, "PV16"), 0, 1, 8, {2, 1, 1, 1, 1, 49, 25, 8}},
        {"%Y011101.OPMK", point(0x0290, 11101, "OPMK"), 0, 1, 8, {2, 1, 1, 1, 1, 64, 12, 2}},
        {"kind 160 acm 24", point(0x0280, 11102, "ANY"), 0, 1, 8, {1, 1, 1, 1, 2, 1, 24, 4}},
        {"kind 191 acm 29", point(0x0280, 11103, "ANY"), 0, 1, 8, {1, 1, 1, 1, 3, 1, 29, 8}},
        {"kind 191 acm 25", point(0x0280, 11104, "PV"), 2, 0, 0, {}},
        {"dictionary 6 OPMK", point(0x0280, 11105, "OPMK"), 0, 1, 8, {1, 1, 1, 1, 5, 64, 12, 2}},
        {"dictionary 2 without PV16", point(0x0280, 11106, "PV16"), 2, 0, 0, {}},
        {"kind of no dictionary", point(0x0280, 11107, "PV"), 2, 0, 0, {}},
        {"item not in the table", point(0x0280, 11101, "MV"), 2, 0, 0, {}},
        {"no element", point(0x0280, 11108, "PV"), 2, 0, 0, {}},
        {"P2 6 with P1 1", point(0x0280, 16101, "PV"), 0, 1, 8, {1, 1, 6, 1, 1, 1, 29, 8}},
        {"P1 17 by acm 25", point(0x0280, 170101, "PV"), 0, 1, 8, {1, 17, 0, 1, 1, 1, 25, 8}},
        {"P1 17 with acm 24", point(0x0280, 170102, "PV"), 2, 0, 0, {}},
        {"groups at their bounds",
         point(0x0280, 328464, "X"),
         0,
         1,
         8,
         {1, 32, 8, 4, 64, 1, 29, 8}},
        {"P1 33", point(0x0280, 338464, "X"), 2, 0, 0, {}},
        {"P2 9", point(0x0280, 329464, "X"), 2, 0, 0, {}},
        {"P3 5", point(0x0280, 328564, "X"), 2, 0, 0, {}},
        {"P4 65", point(0x0280, 328465, "X"), 2, 0, 0, {}},
        {"negative element number", point(0x0280, -11101, "PV"), 2, 0, 0, {}},
    };
    runCases(cases, [&](CnctRequest& r) { prepare(r); });

    // The builder of its own: one entry at the start of the record.
    CnctRequest r;
    prepare(r);
    point(0x0290, 11101, "PV")(r);
    // Called directly, without the analysis step choosing the route; the type, 25, is that of a %Y
    // element's PV.
    EXPECT_EQ(IEdalCnctGetPioAddress(&r.req, &r.ans), 0);
    EXPECT_EQ(r.ans.addrLen, 8);
    EXPECT_EQ(r.ans.addr[0], 2);
    EXPECT_EQ(r.ans.addr[6], 25);
}

// ---- %WW and %WB ---------------------------------------------------------

TEST_F(Address, WordAndBitElements) {
    const auto word = [](int instNo, int no, const char* item) {
        return [=](CnctRequest& r) {
            r.analysis(kCaseItem, 2).own("FIC100", "IN", kOwnBlock);
            r.target(instNo == 0x5050 ? "%WW" : "%WB", instNo, no, item);
        };
    };
    // A %WB element counts bits through the words from 1, 16 to a word: 17 is word (17 - 1) / 16 +
    // 1 = 2, bit 1, and 1600 is word 100, bit 16. So 1601 falls in word 101 and is refused by the
    // same limit that stops %WW. The record holds the bit, then the word with its low byte first;
    // for %WW the bit byte is 0. The type and size of a word come from the element's code, so code
    // 1 gives 13 and 8, and code 262 gives 33 and 16.
    const std::vector<Case> cases = {
        {"%WW0001 group 1", word(0x5050, 1, "PV"), 0, 15, 8, {4, 0, 1, 0, 1, 0, 13, 8}},
        {"%WW0002 code 262: group 6", word(0x5050, 2, "PV"), 0, 15, 8, {4, 0, 2, 0, 1, 0, 33, 16}},
        {"%WW0100 at the limit", word(0x5050, 100, "PV"), 0, 15, 8, {4, 0, 100, 0, 1, 0, 29, 8}},
        {"%WW0001 other item", word(0x5050, 1, "PV16"), 2, 0, 0, {}},
        {"code not in the group table", word(0x5050, 3, "PV"), 2, 0, 0, {}},
        {"no element", word(0x5050, 4, "PV"), 2, 0, 0, {}},
        {"word past the limit", word(0x5050, 101, "PV"), 2, 0, 0, {}},
        {"word 0", word(0x5050, 0, "PV"), 2, 0, 0, {}},
        // 65537 is word 1 only when cut to 16 bits.
        {"word 65537", word(0x5050, 65537, "PV"), 2, 0, 0, {}},
        {"%WB000201", word(0x5051, 17, "PV16"), 0, 15, 8, {5, 1, 2, 0, 49, 0, 25, 8}},
        {"%WB000116", word(0x5051, 16, "OPMK"), 0, 15, 8, {5, 16, 1, 0, 64, 0, 25, 8}},
        {"%WB000101", word(0x5051, 1, "PV"), 0, 15, 8, {5, 1, 1, 0, 1, 0, 25, 8}},
        {"%WB010016 at the limit",
         word(0x5051, 1600, "PV"),
         0,
         15,
         8,
         {5, 16, 100, 0, 1, 0, 25, 8}},
        {"%WB010101 past the limit", word(0x5051, 1601, "PV"), 2, 0, 0, {}},
        {"%WB element 0: bit 0", word(0x5051, 0, "PV"), 2, 0, 0, {}},
        {"%WB element -16", word(0x5051, -16, "PV"), 2, 0, 0, {}},
        {"%WB other item", word(0x5051, 1, "MV"), 2, 0, 0, {}},
    };
    runCases(cases, [&](CnctRequest& r) { prepare(r); });
}

TEST_F(Address, StationWordLimitPerStation) {
    writeWordLimit(st, "FCSLIM0", 0);
    writeWordLimit(st, "FCSLIMA", 10);
    writeWordLimit(st, "FCSLIMB", 20);
    zqtest::LogCapture log;
    // Calls the limit check alone, with no target in the request: 0 means the word is within the
    // station's limit, 2 that it is not.
    const auto check = [&](const char* station, int word) {
        CnctRequest r;
        prepare(r, station);
        return IEdalCnctCheckStnConst(word, &r.req);
    };
    // A limit of 0 refuses every word.
    EXPECT_EQ(check("FCSLIM0", 1), 2);
    // Word 0 does not exceed a limit of 0 but is still refused, since words start at 1.
    EXPECT_EQ(check("FCSLIM0", 0), 2);
    // Two stations in one process, each against its own limit, in turns.
    EXPECT_EQ(check("FCSLIMA", 10), 0);
    // Word 15 is too high for a limit of 10 and fine for 20. Taking turns between the stations
    // would expose a cache that remembers only the latest limit.
    EXPECT_EQ(check("FCSLIMA", 15), 2);
    EXPECT_EQ(check("FCSLIMB", 15), 0);
    EXPECT_EQ(check("FCSLIMB", 21), 2);
    EXPECT_EQ(check("FCSLIMA", 15), 2);
    EXPECT_EQ(check("FCSLIMA", 1), 0);
    EXPECT_EQ(check("FCSLIMA", -1), 2);
    // A word out of range is an ordinary refusal and leaves no error in the log.
    EXPECT_EQ(log.setErrorCount(), 0u);

    // Each table is read once: a rewritten table changes nothing.
    writeWordLimit(st, "FCSLIMA", 30);
    // Word 15 would pass under the new limit of 30, so the 2 proves that the limit of 10 is still
    // in use.
    EXPECT_EQ(check("FCSLIMA", 15), 2);
}

TEST_F(Address, UnreadableStationTableFailsThatStationOnly) {
    zqtest::LogCapture log;
    CnctRequest r;
    prepare(r, "FCSNONE");
    r.analysis(kCaseItem, 2).target("%WW", 0x5050, 1, "PV");
    // A table that cannot be read gives -1, distinct from the 2 of a word out of range.
    EXPECT_EQ(IEdalCnctGetAddress(&r.req, &r.ans), -1);
    const std::vector<std::string> texts = log.setErrorTexts();
    // ASSERT rather than EXPECT, because the next line indexes the first text.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("CZQEEdaFcsDatabase Open Error TagName = FIC100"), std::string::npos);

    // The outcome is kept: no second read, no second line, even once the file exists.
    writeWordLimit(st, "FCSNONE", 100);
    // Word 1 would be within the limit just written; -1 shows that the failure itself was
    // remembered.
    EXPECT_EQ(IEdalCnctCheckStnConst(1, &r.req), -1);
    CnctRequest wb;
    prepare(wb, "FCSNONE");
    wb.analysis(kCaseItem, 3).target("%WB", 0x5051, 1, "PV");
    // The bit route uses the same remembered outcome and adds no line to the log.
    EXPECT_EQ(IEdalCnctGetAddress(&wb.req, &wb.ans), -1);
    EXPECT_EQ(log.setErrorTexts().size(), 1u);

    // Another station of the same process is not touched by that failure.
    CnctRequest other;
    prepare(other);
    other.analysis(kCaseItem, 2).target("%WW", 0x5050, 1, "PV");
    EXPECT_EQ(IEdalCnctGetAddress(&other.req, &other.ans), 0);
}

TEST_F(Address, MalformedStationTablesFailCleanly) {
    // Each row needs its own station name, since the outcome for a station is kept after the first
    // attempt.
    struct Bad {
        const char* station;
        std::vector<uint8_t> bytes;  // the whole file
        const char* reqTag;
        const char* logged;
    };
    std::vector<uint8_t> shortTable = {'Z', 'Q', 'S', 'C', 1, 0, 0, 0, 4, 0,
                                       0,   0,   0,   0,   0, 0, 1, 2, 3, 4};
    // Long enough for a head and a table of minimum size, so here the content and not the length
    // causes the failure.
    std::vector<uint8_t> badMagic(zqeeda::kStnConstHeadSize + zqeeda::kStnConstMinSize, 0);
    const std::vector<Bad> cases = {
        {"FCSBADA", {}, "FIC100", "CZQEEdaFcsDatabase Open Error TagName = FIC100"},
        {"FCSBADB", shortTable, "FIC100", "CZQEEdaFcsDatabase Open Error TagName = FIC100"},
        {"FCSBADC", badMagic, nullptr, "CZQEEdaFcsDatabase Open Error TagName = \n"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.station);
        const std::string path = st.path("FCSTNCONST", c.station);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Writes the raw bytes directly, because the table has to be malformed. The temporary
        // stream closes at the end of the statement, so the file is complete before the stage
        // reads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        // Created anew for each row, so that the count of one line below belongs to this station
        // alone.
        zqtest::LogCapture log;
        CnctRequest r;
        prepare(r, c.station);
        // May be null, as in the last row; the log line then ends right after the equals sign.
        r.req.reqTag = r.text(c.reqTag);
        r.analysis(kCaseItem, 2).target("%WB", 0x5051, 1, "PV");
        EXPECT_EQ(IEdalCnctGetAddress(&r.req, &r.ans), -1);
        EXPECT_EQ(r.ans.addrLen, 0);
        const std::vector<std::string> texts = log.setErrorTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(c.logged), std::string::npos) << texts[0];
    }
}

// The same station name in two projects: each project's table is its own.
TEST(AddressStationLimit, SameStationOfTwoProjects) {
    // The fixture lives only as long as one call, so each call opens its project afresh while the
    // process-wide limits remain.
    const auto check = [](const char* project, int16_t limit, int word) {
        zqtest::StationFixture st{project, "FCSTWIN"};
        st.add(zqtest::instance("FIC100", 0x1001));
        EXPECT_EQ(st.open(), 0);
        writeWordLimit(st, "FCSTWIN", limit);
        CnctRequest r;
        r.req.station = r.text("FCSTWIN");
        r.req.reqTag = r.text("FIC100");
        return IEdalCnctCheckStnConst(word, &r.req);
    };
    EXPECT_EQ(check("PJTTWINA", 5, 6), 2);
    EXPECT_EQ(check("PJTTWINB", 50, 6), 0);
    // The table now says 50, but 6 is still measured against the 5 read in the first call. Project
    // and station together identify a remembered limit.
    EXPECT_EQ(check("PJTTWINA", 50, 6), 2);  // kept from its first read
}

// ---- own X-item of the J-types --------------------------------------------

TEST_F(Address, OwnXItemRecords) {
    // The own item is left null: the connection type alone selects XMOD, XBST or XALM, with
    // numbers 110, 111 and 112.
    const auto jtype = [](int type) {
        return [=](CnctRequest& r) {
            r.req.cnctType = type;
            r.analysis(kCaseItem, 3).own("FIC100", nullptr, kOwnBlock);
        };
    };
    // The own block's entry, code 50, fills the first 8 bytes and the target's entry the next 8.
    // Without a target the second half stays zero, yet the length is still 16. A block target gets
    // the usual write entry and a %Z target its process I/O entry.
    const std::vector<Case> cases = {
        {"JMOD without target", jtype(kTypeJmod), 0, 14, 16, {50, 0x23, 9, 0, 0, 0, 110, 0}},
        {"JBST without target", jtype(kTypeJbst), 0, 14, 16, {50, 0x23, 9, 0, 0, 0, 111, 0}},
        {"JALM with a block target",
         [&](CnctRequest& r) {
             jtype(kTypeJalm)(r);
             r.tag("TGT1").target("TGT1", 0x1002, kTargetBlock, "PV");
         },
         0,
         14,
         16,
         {50, 0x23, 9, 0, 0, 0, 112, 0, 42, 0x45, 4, 0, 0, 0, 0xF4, 0x01}},
        {"JMOD with a %Z target",
         [&](CnctRequest& r) {
             jtype(kTypeJmod)(r);
             r.tag("%Z011101").target("%Z", 0x0280, 11101, "PV");
         },
         0,
         14,
         16,
         {50, 0x23, 9, 0, 0, 0, 110, 0, 1, 1, 1, 1, 1, 1, 29, 8}},
        {"JMOD with a %Z target out of bounds",
         [&](CnctRequest& r) {
             // 11501 has P3 = 5, one past the bound. The target's refusal fails the whole request,
             // although the own half could be built.
             jtype(kTypeJmod)(r);
             r.tag("%Z011501").target("%Z", 0x0280, 11501, "PV");
         },
         2,
         0,
         0,
         {}},
    };
    runCases(cases, [&](CnctRequest& r) { prepare(r); });
}

// ---- terminal case ----------------------------------------------------------

TEST_F(Address, TerminalCaseRecords) {
    // Ties a terminal of the own block to one of TGT1, which is OUT unless a row names another.
    const auto link = [](int kind, const char* own, const char* target = "OUT") {
        return [=](CnctRequest& r) {
            r.analysis(kCaseTerm, kind).own("FIC100", own, kOwnBlock);
            r.tag("TGT1").target("TGT1", 0x1002, kTargetBlock, target, kItemTerm);
        };
    };
    // The 9 is the first connection number of OUT, not the own block, which happens to have the
    // same number; the 4 is the target block. Then comes 0x0A0B, low byte first.
    const Record terminal43 = {43, 9, 4, 0, 0x0B, 0x0A, 0, 0};
    // The first 8 bytes describe the target terminal; what follows depends on the kind. Kinds 9
    // and 21 add a write entry for the item behind the own terminal, with dictionary number 0 if
    // it has none. The switch kinds find the partner from the first two characters of the own name
    // plus 1 or 0: SE2 leads to SE1 (0x1111) or SE0 (0x2222), and X to X1 or X0. ALK07 leads to
    // DT07 and SD07 by its last two digits. In the row of kind 20 the last entry stays zero, but
    // the length is still 24.
    const std::vector<Case> cases = {
        {"kind 8", link(8, "IN"), 0, 6, 8, terminal43},
        {"kind 11", link(11, "IN"), 0, 6, 8, terminal43},
        {"kind 17", link(17, "IN"), 0, 6, 8, terminal43},
        {"kind 25", link(25, "IN"), 0, 6, 8, terminal43},
        {"kind 9: own terminal's item",
         link(9, "IN"),
         0,
         7,
         16,
         {44, 9, 4, 0, 0x0B, 0x0A, 0, 0, 42, 0x23, 9, 0, 0, 0, 100, 0}},
        {"kind 21: own terminal without item",
         link(21, "NODI"),
         0,
         7,
         16,
         {44, 9, 4, 0, 0x0B, 0x0A, 0, 0, 42, 0x23, 9, 0, 0, 0, 0, 0}},
        // Switch pair: code 16, SW's place and the partner SE1.
        {"kind 13",
         link(13, "SE2"),
         0,
         8,
         16,
         {45, 9, 4, 0, 0x0B, 0x0A, 0, 0, 16, 0x05, 0x11, 0x11, 0x40, 0, 9, 2}},
        // Single switch: the third character as code, partner SE0.
        {"kind 12",
         link(12, "SE2"),
         0,
         9,
         16,
         {46, 9, 4, 0, 0x0B, 0x0A, 0, 0, 2, 0x05, 0x22, 0x22, 0x40, 0, 9, 2}},
        // A one-character terminal: its missing characters are absent.
        {"kind 13, short name",
         link(13, "X"),
         0,
         8,
         16,
         {45, 9, 4, 0, 0x0B, 0x0A, 0, 0, 16, 0x05, 0x33, 0x33, 0x40, 0, 9, 2}},
        {"kind 12, short name",
         link(12, "X"),
         0,
         9,
         16,
         {46, 9, 4, 0, 0x0B, 0x0A, 0, 0, 0, 0x05, 0x44, 0x44, 0x40, 0, 9, 2}},
        {"kind 18",
         link(18, "IN"),
         0,
         12,
         16,
         {49, 0, 0, 0, 0, 0, 0, 0, 42, 0x23, 9, 0, 0, 0, 100, 0}},
        // Array link ALK07: DT07 and SD07.
        {"kind 19", link(19, "ALK07"), 0, 13, 24, {48, 9,    4, 0, 0x0B, 0x0A, 0,   0,
                                                   42, 0x23, 9, 0, 0,    0,    108, 0,
                                                   42, 0x23, 9, 0, 0,    0,    109, 0}},
        {"kind 20, target of method 0x04",
         link(20, "ALK07", "RD"),
         0,
         13,
         24,
         {48, 1, 4, 0, 0x02, 0x01, 0, 0, 42, 0x23, 9, 0, 0, 0, 108, 0}},
        {"kind 0", link(0, "IN"), 4, 0, 0, {}},
        {"kind 14", link(14, "IN"), 4, 0, 0, {}},
        {"kind 2", link(2, "IN"), 4, 0, 0, {}},
    };
    runCases(cases, [&](CnctRequest& r) { prepare(r); });
}

// ---- sub-item case: the descriptor follows the target's entry ---------------

TEST_F(Address, SubItemCaseAppendsTheDescriptor) {
    // The target is block 7 of FIC100 or the element %Z011101, depending on the instance number.
    const auto ref = [](int kind, int instNo, const char* item, const char* sub) {
        return [=](CnctRequest& r) {
            r.analysis(kCaseSubItem, kind).own("FIC100", "IN", kOwnBlock);
            r.target(instNo == 0x1001 ? "FIC100" : "%Z", instNo, instNo == 0x1001 ? 7 : 11101,
                     item);
            r.sub(sub);
        };
    };
    // Four bytes of descriptor follow the 8 of the address, which makes 12. They start with 1 for
    // a condition and 65 for an action, and the sub-item's number is in the third: 12 for PV.12, 1
    // for ON. ON is accepted for a block's PV but refused with 10 for a %Z element, where a plain
    // number works.
    const std::vector<Case> cases = {
        {"condition PV.12",
         ref(14, 0x1001, "PV", "12"),
         0,
         4,
         12,
         {41, 0x03, 7, 0, 0x00, 0x02, 21, 4, 1, 0, 12, 0}},
        {"action PV.ON",
         ref(15, 0x1001, "PV", "ON"),
         0,
         5,
         12,
         {42, 0x23, 7, 0, 0, 0, 100, 0, 65, 0, 1, 0}},
        {"action %Z PV.5",
         ref(15, 0x0280, "PV", "5"),
         0,
         1,
         12,
         {1, 1, 1, 1, 1, 1, 29, 8, 65, 0, 5, 0}},
        {"action %Z PV.ON", ref(15, 0x0280, "PV", "ON"), 10, 0, 0, {}},
        {"condition without sub", ref(14, 0x1001, "PV", nullptr), 10, 0, 0, {}},
        // The address fails first.
        {"action %Z out of bounds",
         [&](CnctRequest& r) {
             ref(15, 0x0280, "PV", "ON")(r);
             // Both parts would fail here: ON alone gives 10, as in the row above, and P3 = 5
             // gives 2. Getting 2 shows that the address is settled before the descriptor.
             r.req.tgtNo = 11501;
         },
         2,
         0,
         0,
         {}},
    };
    runCases(cases, [&](CnctRequest& r) { prepare(r); });
}

}  // namespace
