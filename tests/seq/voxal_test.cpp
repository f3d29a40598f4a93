// The VOXAL type checks: tags, instance numbers and names in the open and
// in other stations, item types by prefix, dimensions and check methods.
#include "seq_fixture.h"

#include <string>

namespace seqtest {
namespace {

class Voxal : public SeqStation {};

TEST_F(Voxal, TagChk) {
    struct Case {
        const char* tag;
        int rc, instNo;
    } cases[] = {{"FIC100", 0, kBlockNo}, {"FT100", 0, 0x0280}, {"ZERO", 1, 0}, {"NOSUCH", 1, 0}};
    for (const Case& c : cases) {
        int instNo = -7, zero = -7;
        EXPECT_EQ(CpVoxalTagChk(c.tag, &instNo, &zero), c.rc) << c.tag;
        EXPECT_EQ(instNo, c.instNo) << c.tag;
        EXPECT_EQ(zero, 0) << c.tag;
    }
}

TEST_F(Voxal, CnvType) {
    struct Case {
        const char* name;
        const char* station;
        int rc, instNo;
    } cases[] = {
        {"FIC100", "", 0, kBlockNo},
        {"FIC100", nullptr, 0, kBlockNo},
        {"PIC200", kOtherStation, 0, kOtherNo},
        {"FIC100", kOtherStation, 1, 0},
        {"PIC200", "", 1, 0},
        {"_UTX", "", 1, 0},  // an instance of that name exists, but is never looked up
        {"_SFC01", "", 1, 0},
        {"_SF", "", 1, 0},  // not a reserved prefix, and no such instance
    };
    for (const Case& c : cases) {
        int instNo = -7, zero = -7;
        EXPECT_EQ(CpVoxalCnvType(c.name, c.station, &instNo, &zero), c.rc) << c.name;
        EXPECT_EQ(instNo, c.instNo) << c.name;
        EXPECT_EQ(zero, 0) << c.name;
    }
}

TEST_F(Voxal, CnvToBTypeByRange) {
    struct Case {
        int instNo;
        int rc;
        const char* name;
        const char* blockType;
    } cases[] = {
        {0x0200, 0, "%GS", ""},        // 512: the open station
        {0x5FFF, 1, "", ""},           // 24575: the open station, which has none
        {0x01FF, 0, "LOW511", "PID"},  // 511 and 24576: the other-station reader
        {0x6000, 0, "HIGH6000", "PID"},
        {kOtherNo, 0, "PIC200", "PID"},
        {0x6002, 0, "PIC2    ", "PID"},  // the name as the record holds it
        {0x7000, 1, "", "keep"},
        {0x10000 + kOtherNo, 1, "", "keep"},  // not a 16-bit instance number
        {-1, 1, "", "keep"},
    };
    for (const Case& c : cases) {
        char name[16] = "junk", blockType[32] = "keep";
        EXPECT_EQ(CpVoxalCnvToBType(c.instNo, name, blockType), c.rc) << c.instNo;
        EXPECT_STREQ(name, c.name) << c.instNo;
        EXPECT_STREQ(blockType, c.blockType) << c.instNo;
    }
}

struct TypeCase {
    int instNo;
    const char* ref;
    int rc, type, chkFlag, dims;
};

void expectTypes(std::initializer_list<TypeCase> cases) {
    for (const TypeCase& c : cases) {
        std::string ref = c.ref;
        int type = -7, chkFlag = -7, dims = -7;
        EXPECT_EQ(CpVoxalGetType(c.instNo, &ref[0], &type, &chkFlag, &dims), c.rc) << c.ref;
        EXPECT_EQ(type, c.type) << c.ref;
        EXPECT_EQ(chkFlag, c.chkFlag) << c.ref;
        EXPECT_EQ(dims, c.dims) << c.ref;
    }
}

TEST_F(Voxal, GetTypeOpenStationPrefixes) {
    expectTypes({
        {kBlockNo, "PV", 0, 3, 1, 0},
        {kBlockNo, "#PV", 0, 24, 0, 0},
        {kBlockNo, "#MODE", 2, -7, 1, -7},  // even type code
        {kBlockNo, "%PV", 0, 29, 1, 0},
        {kBlockNo, "%SV", 2, -7, 1, -7},  // no "%" flag
        {kBlockNo, "%MODE", 2, -7, 1, -7},
        {kBlockNo, "&BSTS", 0, 8, 1, 0},
        {kBlockNo, "&PV", 2, -7, 1, -7},  // no status-change table
        {kBlockNo, "@MODE", 0, 24, 0, 0},
        {kBlockNo, "@BSTS", 0, 24, 0, 0},
        {kBlockNo, "@PV", 2, -7, 1, -7},
        {kBlockNo, "NOPE", 2, -7, 1, -7},
        {kBlockNo, "", 2, -7, 1, -7},
        {kBlockNo, "#", 2, -7, 1, -7},
        {0x1FFF, "PV", 1, -7, 1, -7},
    });
}

TEST_F(Voxal, GetTypeOpenStationDimsAndChecks) {
    expectTypes({
        {kBlockNo, "MODE", 0, 6, 0, 0},  // first code is the stop entry
        {kBlockNo, "BSTS", 0, 5, 1, 0},  // no codes: chkFlag stays 1
        {kBlockNo, "ARR", 0, 3, 0, 1},   // the stop entry ends the walk before code 7
        {kBlockNo, "MAT", 2, 3, 1, 2},   // a lookup fails after type and dims are written
        {kBlockNo, "SCAL", 0, 3, 1, 0},  // scalar flag over nonzero dimensions
    });
    const std::string longName(32, 'P');
    expectTypes({{kBlockNo, longName.c_str(), 2, -7, 1, -7}});
}

TEST_F(Voxal, GetTypeOtherStation) {
    expectTypes({
        {kOtherNo, "PV", 0, 29, 1, 0},
        {kOtherNo, "%PV", 0, 29, 1, 0},  // the prefix is not looked at
        {kOtherNo, "#PV", 0, 29, 1, 0},
        {kOtherNo, "MAT", 0, 25, 1, 2},
        {kOtherNo, "ROW", 0, 25, 1, 1},
        {kOtherNo, "MODE", 0, 12, 0, 0},
        {kOtherNo, "BAD", 2, 12, 1, 0},
        {kOtherNo, "NOPE", 2, -7, 1, -7},
        {0x7000, "PV", 1, -7, 1, -7},
    });
}

}  // namespace
}  // namespace seqtest
