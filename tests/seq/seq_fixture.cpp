/*
 * Builds the station each sequence test runs against. SetUp first calls buildStation, which fills
 * the open station's instances, both check-method tables and the other station's instances. Only
 * then is the project written to disk, so data added later would miss it. The rows from elements
 * and tags go into the reference store next, before the station is attached and opened. The values
 * are chosen in pairs, one that a check accepts beside one it refuses, so changing one can alter
 * the results the suites expect.
 */
#include "seq_fixture.h"

namespace seqtest {

namespace {

zqekteda::CheckMethodInfo checkInfo(int16_t code, uint8_t kind) {
    zqekteda::CheckMethodInfo info;
    info.code = code;
    info.kind = kind;
    return info;
}

// Both tables file this entry under kStopCode, so an item lists 9 while the entry found there
// carries -1.
const zqekteda::CheckMethodInfo kStop = checkInfo(-1, 8);  // code 0xFFFF

zqekteda::OtherItem otherItem(const std::string& name, uint8_t dataType,
                              std::array<uint8_t, 4> codes, uint16_t dim1 = 0, uint16_t dim2 = 0) {
    zqekteda::OtherItem it;
    it.name = name;
    it.dataType = dataType;
    it.checkMethods = codes;
    it.dim1 = dim1;
    it.dim2 = dim2;
    return it;
}

// The block type is the same text that keys the byType table, so check codes of these items can be
// found there.
zqekteda::OtherInstance other(uint16_t number, const std::string& name,
                              std::vector<zqekteda::OtherItem> items = {}) {
    zqekteda::OtherInstance in;
    in.number = number;
    in.name = name;
    in.station = kOtherStation;
    in.blockType = "PID";
    in.items = std::move(items);
    return in;
}

}  // namespace

void SeqStation::buildStation() {
    auto& fic = m_station.add(zqtest::instance("FIC100", kBlockNo));
    fic.drpNo = kDrpNo;
    DataItemContents pv = dataItem("PV", 29, 3);
    // This is the "%" flag. SV has the same data type without it, so "%PV" gives type 29 and "%SV"
    // fails with 2.
    pv.referenceAttrs = 0x40;
    pv.checkMethods = {1, 2, 0, 0};
    pv.perUse = uses({1});
    DataItemContents sv = dataItem("SV", 29, 3);  // odd type, but no "%" flag
    sv.perUse = uses({1});
    DataItemContents mode = dataItem("MODE", 12, 6);
    mode.checkMethods = {kStopCode, 0, 0, 0};
    mode.perUse = uses({3});
    DataItemContents bsts = dataItem("BSTS", 12, 5);
    bsts.stsChangeTable = 1;
    DataItemContents arr = dataItem("ARR", 29, 3);
    arr.dim1 = 1;
    arr.checkMethods = {1, kStopCode, kMissingCode, 0};  // the stop entry ends the walk
    DataItemContents mat = dataItem("MAT", 29, 3);
    mat.dim1 = 2;
    mat.dim2 = 4;
    // Neither table has code 7, so the type check returns 2, yet only after it has reported two
    // dimensions for 2 by 4.
    mat.checkMethods = {kMissingCode, 0, 0, 0};
    DataItemContents scal = dataItem("SCAL", 29, 3);
    scal.dim1 = 3;
    scal.dim2 = 2;
    // This flag outweighs the 3 by 2 dimensions: the type check reports 0 dimensions.
    scal.shapeAttrs = 0x20;
    fic.dataItems = {pv, sv, mode, bsts, arr, mat, scal};
    zqekteda::SItemContents sub;
    sub.name = "SUBA";
    sub.perUse = uses({1});
    fic.sItems = {sub};

    m_station.add(zqtest::instance("EMPTY", 0x1002));
    m_station.add(zqtest::instance("_UTX", 0x1003, {dataItem("PV", 29, 3)}));
    m_station.add(zqtest::instance("%GS", 0x0200, {dataItem("PV", 21, 3)}));
    m_station.add(zqtest::instance("%SW", 0x0201, {dataItem("PV", 12, 5)}));
    m_station.add(zqtest::instance("%Z", 0x0280));
    m_station.add(zqtest::instance("%Y", 0x0290));
    m_station.add(zqtest::instance("%WW", 0x5050, {dataItem("PV", 25, 3)}));

    m_station.checkMethods.byCode = {
        {kDrpNo, 1, checkInfo(1, 0)}, {kDrpNo, 2, checkInfo(2, 1)}, {kDrpNo, kStopCode, kStop}};
    m_station.checkMethods.byType = {{"PID", 1, checkInfo(1, 0)}, {"PID", kStopCode, kStop}};
    // The numbers sit around the range limits. 0x5FFF is listed here, but a lookup of it goes to
    // the open station and fails, while 0x6000 is found here.
    m_station.others = {
        other(kOtherNo, "PIC200",
              {otherItem("PV", 29, {1, 0, 0, 0}), otherItem("MAT", 25, {0, 0, 0, 0}, 2, 3),
               otherItem("ROW", 25, {0, 0, 0, 0}, 4), otherItem("MODE", 12, {kStopCode, 1, 0, 0}),
               otherItem("BAD", 12, {1, kMissingCode, 0, 0})}),
        other(0x01FF, "LOW511"),
        other(0x5FFF, "OTHER5FF"),
        other(0x6000, "HIGH6000"),
        other(0x6002, "PIC2    "),  // a blank-filled name field
    };
}

std::vector<_ZQEElemTbl> SeqStation::elements() {
    return {
        element("%Z011101", 32),   // dictionary 1: PV only
        element("%Z011102", 128),  // dictionary 3: PV, PV16, OPMK
        element("%Z011103", 160, 24), element("%Z011104", 160, 20), element("%Z011105", 191, 29),
        element("%Z011106", 191, 25), element("%Z011107", 7),  // a kind without dictionary number
        element("%Z011108", 0xBD),                             // dictionary 6
        element("%Y011101", 80),                               // dictionary 2
        element("%Z170101", 0, 25),   element("%Z170102", 0, 13),
    };
}

// Element numbers correspond to the digits of the labels in elements: 11101 with "%Z" belongs to
// "%Z011101". The leading zero is left out because C++ would read 011101 as octal. No element row
// matches 330101.
std::vector<zqeeda::TagDefinition> SeqStation::tags() {
    return {
        tag("FIC100", "FIC100", kBlockNo, 1),
        tag("EMPTY", "EMPTY", 0x1002, 2),
        tag("FT100", "%Z", 0x0280, 0, 11101),
        tag("FT102", "%Z", 0x0280, 99, 11102),
        tag("FQ170", "%Z", 0x0280, 0, 170101),
        tag("HIGH", "%Z", 0x0280, 0, 330101),
        tag("FV100", "%Y", 0x0290, 0, 11101),
        tag("SYS", "%SW", 0x0201, 5, 1),
        tag("ZERO", "FIC100", 0),
        tag("BIGBL", "FIC100", kBlockNo, 123456),
        tag("%%ABC", "FIC100", kBlockNo, 7),
    };
}

}  // namespace seqtest
