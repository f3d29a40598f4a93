// The general-function connection check, the label-or-tag conversion and
// the context's life cycle, on the sequence station.
#include "seq_fixture.h"

#include <zqektgen/ref.h>

#include <cstring>

namespace seqtest {
namespace {

class Gfnc : public SeqStation {};

struct CheckCase {
    const char* target;
    int rc;
    int type;  // checked when rc is 0
};

void expectChecks(Gfnc& t, std::initializer_list<CheckCase> cases, int useCheck = 0) {
    for (const CheckCase& c : cases) {
        int type = -7;
        const int rc = CpGfncCnctChk(useCheck, c.target, &type);
        EXPECT_EQ(rc, c.rc) << c.target;
        EXPECT_EQ(type, rc == 0 ? c.type : -7) << c.target << ": typeOut only on success";
    }
    (void)t;
}

TEST_F(Gfnc, BlockTargets) {
    expectChecks(*this, {
                            {"FIC100.PV", 0, 29},
                            {"FIC100.MODE", 0, 12},
                            {"FIC100", 3, 0},     // a block takes no default item
                            {"FIC100.", 3, 0},    // a trailing '.' cuts no item piece
                            {"FIC100..X", 3, 0},  // an empty item piece names no item
                            {"FIC100.NOPE", 3, 0},
                            {"FIC100.UBSC", 0, 12},  // the type of BSTS
                            {"EMPTY.UBSC", 3, 0},    // no data items: no alias
                            {"FIC100.SUBA", 0, 64},  // an S-item has no data-item type
                            {"FIC100.SV=5", 0, 29},  // a value does not change the item
                            {"FIC100.PV.X", 0, 29},
                            {"FIC100.PV.X.Y", 0, 29},
                            {"FIC100.PV.X.Y.", 0, 29},  // the trailing '.' adds no fifth piece
                            {"FIC100.PV=", 3, 0},       // '=' without value stays in the item
                            {"NOSUCH.PV", 2, 0},
                            {"ZERO.PV", 2, 0},    // definition record with instance number 0
                            {"%%ABC.PV", 0, 29},  // "%%" begins a tag name
                        });
}

TEST_F(Gfnc, MalformedTexts) {
    expectChecks(*this, {
                            {"FIC100.PV.X.Y.Z", 1, 0},
                            {"A.B.C.D.E.F", 1, 0},
                            {"FIC100.MODE=AUT.X", 1, 0},  // a value in a text of three pieces
                            {"FIC100.PV.X=1", 0, 29},     // '=' outside the item piece is no value
                        });
    int type = -7;
    EXPECT_EQ(CpGfncCnctChk(0, nullptr, &type), 1);
    EXPECT_EQ(CpGfncCnctChk(0, "FIC100.PV", nullptr), 1);
}

TEST_F(Gfnc, Subscripts) {
    expectChecks(*this,
                 {
                     {"FIC100.ARR[1]", 0, 29},
                     {"FIC100.ARR[2]", 3, 0},  // beyond the first dimension 1
                     {"FIC100.ARR[0]", 3, 0},
                     {"FIC100.ARR[-1]", 3, 0},
                     {"FIC100.ARR[4294967297]", 3, 0},  // does not fit an int: not wrapped to 1
                     {"FIC100.ARR[1", 3, 0},
                     {"FIC100.ARR1]", 3, 0},
                     {"FIC100.ARR]1[", 3, 0},
                     {"FIC100.ARR[1,1]", 3, 0},  // no second dimension
                     {"FIC100.MAT[2,4]", 0, 29},
                     {"FIC100.MAT[2,5]", 3, 0},
                     {"FIC100.MAT[3]", 3, 0},
                     {"FIC100.MAT[1,0]", 3, 0},
                     {"FIC100.PV[1]", 3, 0},  // a scalar item takes no subscript
                 });
}

TEST_F(Gfnc, ElementTargets) {
    expectChecks(*this, {
                            {"%Z011101", 0, 29},  // the default item PV
                            {"%Z011101.PV", 0, 29},
                            {"%Z011101.", 0, 29},  // a trailing "." adds no piece: the default item
                            {"%Z011101..X", 3, 0},  // an empty item piece names no item
                            {"FT100", 0, 29},  // a tag of process I/O: element number, default item
                            {"FT100.PV16", 2, 0},  // dictionary 1 has no PV16
                            {"%Z011101.SV", 3, 0},
                            {"%Z011101.PV[1]", 3, 0},  // no subscripts on process I/O
                            {"%Z011102.PV16", 0, 25},
                            {"%Z011102.OPMK", 0, 12},
                            {"%Y011101.PV", 0, 49},
                            {"FV100", 0, 49},
                            {"%Z011103.PV", 0, 24},  // kind 160: acm
                            {"%Z011104.PV", 2, 0},   // acm 20 gives no type
                            {"%Z011105.PV", 0, 29},  // kind 191 with acm 29
                            {"%Z011106.PV", 2, 0},
                            {"%Z011107.PV", 2, 0},     // kind without dictionary number
                            {"%Z011108.PV16", 0, 25},  // dictionary 6
                            {"%Z011109.PV", 2, 0},     // no such element
                            {"%Z170101.PV", 0, 25},    // P1 above 16: acm alone
                            {"FQ170.PV", 0, 25},
                            {"%Z170102.PV", 2, 0},
                            {"%Z330101.PV", 2, 0},  // P1 above 32
                            {"HIGH.PV", 2, 0},
                            {"%Z019101.PV", 2, 0},  // P2 above 8
                            {"%SW0001", 0, 12},     // element group with a default item
                            {"SYS", 0, 12},
                            {"%WW0001", 3, 0},  // %WW has no default item here
                            {"%WW0001.PV", 0, 25},
                            {"%QQ0001.PV", 2, 0},  // not a label
                        });
}

TEST_F(Gfnc, UseCheckOnThreePieces) {
    // MODE has per-use entry 3 only, SV entry 1 only.
    expectChecks(*this,
                 {
                     {"FIC100.MODE=AUT", 0, 12},
                     {"FIC100.SV=1", 4, 0},
                     {"FIC100.MODE.X", 4, 0},
                     {"FIC100.SV.X", 0, 29},
                     {"FIC100.SUBA.X", 0, 64},
                     {"FIC100.MODE", 0, 12},      // two pieces: not tested
                     {"FIC100.MODE.X.Y", 0, 12},  // four pieces: not tested
                 },
                 1);
    expectChecks(*this, {{"FIC100.SV=1", 0, 29}, {"FIC100.MODE.X", 0, 12}}, 0);
}

TEST_F(Gfnc, LabelToElementNo) {
    struct Case {
        const char* name;
        int rc;
        const char* label;
        int instNo;
    } cases[] = {
        {"%Z011101", 0, "%Z011101", 0x0280},
        {"%SW0001", 0, "%SW0001", 0x0201},
        {"FIC100", 0, "%BL0001", kBlockNo},
        {"BIGBL", 0, "%BL123456", kBlockNo},
        {"%%ABC", 0, "%BL0007", kBlockNo},
        {"NOSUCH", 1, "", 0},
        {"%QQ01", 9, "", 0},
        {"%", 9, "", 0},
    };
    for (const Case& c : cases) {
        char label[64] = "";
        int instNo = -7, zero = -7;
        EXPECT_EQ(CpLabelToElementNo(c.name, label, &instNo, &zero), c.rc) << c.name;
        if (c.rc != 0) continue;
        EXPECT_STREQ(label, c.label) << c.name;
        EXPECT_EQ(instNo, c.instNo) << c.name;
        EXPECT_EQ(zero, 0) << c.name;
    }
    // A text longer than any label is refused, not copied.
    const std::string longLabel = "%Z" + std::string(100, '1');
    char label[64] = "";
    int instNo = 0, zero = 0;
    EXPECT_EQ(CpLabelToElementNo(longLabel.c_str(), label, &instNo, &zero), 9);
}

TEST_F(Gfnc, ContextLifeCycle) {
    int type = 0;
    // Close twice is harmless; tags still use the last reference object.
    EXPECT_EQ(CpGfncClose(), 0);
    EXPECT_EQ(CpGfncClose(), 0);
    EXPECT_EQ(CpGfncCnctChk(0, "FIC100.PV", &type), 0);

    // Another open replaces the texts and keeps working on the same station.
    char text[] = "aux", text2[] = "aux2";
    EXPECT_EQ(CpGfncOpen2(m_station.projectArg(), m_station.stationArg(), text, text2, &m_fcs), 0);
    EXPECT_EQ(CpGfncOpen(m_station.projectArg(), m_station.stationArg(), text, &m_fcs), 0);
    EXPECT_EQ(CpGfncCnctChk(0, "FIC100.PV", &type), 0);

    // A failed station open stores the new object and gives 9.
    char missing[] = "NOFCS";
    EXPECT_EQ(CpGfncOpen(m_station.projectArg(), missing, nullptr, nullptr), 9);
    EXPECT_EQ(CpGfncCnctChk(0, "FIC100.PV", &type), 2);  // no object to find tags in
    EXPECT_EQ(CpGfncCnctChk(0, "%Z011101", &type), 2);   // nor elements
    EXPECT_EQ(CpGfncOpenWithoutIEdal(nullptr, nullptr, nullptr, &m_fcs), 0);
    EXPECT_EQ(CpGfncCnctChk(0, "FIC100.PV", &type), 0);
    EXPECT_EQ(CpGfncOpen2WithoutIEdal(nullptr, nullptr, nullptr, nullptr, &m_fcs), 0);

    // The image variants open the station from memory.
    const std::vector<uint8_t> image = m_station.image();
    EXPECT_EQ(CpGfncOpenWithImage(m_station.projectArg(), m_station.stationArg(), nullptr, &m_fcs,
                                  const_cast<uint8_t*>(image.data())),
              0);
    EXPECT_EQ(CpGfncCnctChk(0, "FIC100.MODE", &type), 0);
    EXPECT_EQ(type, 12);
    EXPECT_EQ(CpGfncOpen2WithImage(m_station.projectArg(), m_station.stationArg(), nullptr, nullptr,
                                   &m_fcs, const_cast<uint8_t*>(image.data())),
              0);
    EXPECT_EQ(CpGfncCnctChk(0, "FIC100.SUBA", &type), 0);
}

// The process-I/O description takes its reference object from the context.
TEST_F(Gfnc, PioDescriptionUsesContextObject) {
    char text[] = "%Z011102.PV16";
    uint8_t out[8] = {};
    int outLen = 0;
    ASSERT_EQ(IEdalInstGetPioCnct(nullptr, nullptr, nullptr, text, out, &outLen), 0);
    EXPECT_EQ(out[5], 49);
    EXPECT_EQ(outLen, 8);
}

}  // namespace
}  // namespace seqtest
