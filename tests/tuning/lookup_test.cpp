// Item texts, the three item lookups and their index rules.
#include "tuning_fixture.h"

using namespace tuningtest;

namespace {

TEST(TpfxGetArray, SplitsNameAndIndices) {
    struct Case {
        const char* text;
        int result;
        const char *name, *i1, *i2;
    } cases[] = {
        {"SV", 0, "SV", "", ""},
        {" SV \t", 0, "SV", "", ""},
        {"TBL[3]", 0, "TBL", "3", ""},
        {"MAT [ 2 , 4 ]", 0, "MAT", "2", "4"},
        {"MAT[2,4]junk", 0, "MAT", "2", "4"},
        {"TBL[]", 0, "TBL", "", ""},
        {"TBL[3", 1, "TBL", "3", ""},
        {"MAT[2,4", 1, "MAT", "2", "4"},
        {"", 0, "", "", ""},
    };
    for (const Case& c : cases) {
        Text text(c.text);
        std::vector<char> name(64, 'x'), i1(64, 'x'), i2(64, 'x');
        EXPECT_EQ(IEdalTpfxGetArray(text, name.data(), i1.data(), i2.data()), c.result) << c.text;
        EXPECT_STREQ(name.data(), c.name) << c.text;
        EXPECT_STREQ(i1.data(), c.i1) << c.text;
        EXPECT_STREQ(i2.data(), c.i2) << c.text;
    }
}

using Lookup = int (*)(const char*, const char*, IEdalTpfxTbl*);

struct LookupCase {
    const char* item;
    int tpfx, tun, mpar;  // element offset under each rule, or -50 for status 50
};

// TBL: dim1 5, size 4, part 2 at 100; MAT 3x5, size 2, at 200; LST dim1 5,
// size 2, at 300; SV scalar at 0.
constexpr int kBad = -50;
const LookupCase kLookupCases[] = {
    {"SV", 0, 0, 0},
    {"SV[1]", kBad, kBad, kBad},
    {"TBL[3]", 108, 108, 108},
    {"TBL[5]", 116, 116, 116},
    {"TBL[6]", kBad, kBad, kBad},
    {"TBL", kBad, kBad, 100},
    {"TBL[0]", kBad, kBad, 100},
    {"TBL[-1]", kBad, kBad, kBad},
    {"TBL[x]", kBad, kBad, kBad},
    {"TBL[3", kBad, kBad, kBad},
    {"TBL[1,1]", kBad, 100, kBad},  // two indices on a one-dimensional item
    {"LST[1,3]", kBad, 304, kBad},
    {"LST[2,3]", kBad, kBad, kBad},
    {"MAT[2,4]", 216, 216, 216},
    {"MAT[3,5]", 228, 228, 228},
    {"MAT[4,1]", kBad, kBad, kBad},
    {"MAT[1,6]", kBad, kBad, kBad},
    {"MAT[4]", kBad, 206, kBad},  // one index runs along the second dimension
    {"MAT[2]", kBad, 202, 202},
    {"MAT", kBad, kBad, 200},
    {"FLAT", 68, 68, 68},  // marked scalar: dimensions read as 0
    {"FLAT[1]", kBad, kBad, kBad},
    {"NOSUCH", kBad, kBad, kBad},
    {"TB", kBad, kBad, kBad},  // a short name needs the field to end there
};

TEST_F(TuningTest, IndexRulesOfTheThreeLookups) {
    const struct {
        const char* name;
        Lookup fn;
        int LookupCase::*expected;
    } lookups[] = {{"Tpfx", IEdalInstGetTpfxItemInf, &LookupCase::tpfx},
                   {"Tpfx_tun", IEdalInstGetTpfxItemInf_tun, &LookupCase::tun},
                   {"Mpar", IEdalInstGetMparItemInf, &LookupCase::mpar}};
    for (const auto& l : lookups) {
        for (const LookupCase& c : kLookupCases) {
            IEdalTpfxTbl e = zeroEntry();
            const int expected = c.*(l.expected);
            const int result = l.fn(Text("BLK01"), Text(c.item), &e);
            if (expected == kBad) {
                EXPECT_EQ(result, -1) << l.name << " " << c.item;
                EXPECT_EQ(e.status, 50) << l.name << " " << c.item;
            } else {
                EXPECT_EQ(result, 0) << l.name << " " << c.item;
                EXPECT_EQ(e.status, 0) << l.name << " " << c.item;
                EXPECT_EQ(e.offset, expected) << l.name << " " << c.item;
            }
        }
    }
}

TEST_F(TuningTest, LookupFillsTheItemFields) {
    IEdalTpfxTbl e = zeroEntry();
    ASSERT_EQ(IEdalInstGetTpfxItemInf(Text("BLK01"), Text("MAT[2,4]"), &e), 0);
    EXPECT_EQ(e.addr1, 1);
    EXPECT_EQ(e.offset, 216);
    EXPECT_EQ(e.size, 2);
    EXPECT_EQ(e.type, 16);
    EXPECT_EQ(e.dim1, 3);
    EXPECT_EQ(e.dim2, 5);
    EXPECT_EQ(e.tuneFlag, 1);
    EXPECT_EQ(e.parFlag, 1);

    // The alternative address wins when its first part is set.
    e = zeroEntry();
    ASSERT_EQ(IEdalInstGetMparItemInf(Text("BLK01"), Text("ALT"), &e), 0);
    EXPECT_EQ(e.addr1, 3);
    EXPECT_EQ(e.offset, 16);

    // Item fields are filled before the index is refused; the offset is not.
    e = zeroEntry();
    e.offset = 777;
    EXPECT_EQ(IEdalInstGetTpfxItemInf(Text("BLK01"), Text("TBL[6]"), &e), -1);
    EXPECT_EQ(e.type, 20);
    EXPECT_EQ(e.dim1, 5);
    EXPECT_EQ(e.offset, 777);
}

TEST_F(TuningTest, UnknownInstanceAndUntunableItems) {
    for (Lookup fn :
         {IEdalInstGetTpfxItemInf, IEdalInstGetTpfxItemInf_tun, IEdalInstGetMparItemInf}) {
        IEdalTpfxTbl e = zeroEntry();
        EXPECT_EQ(fn(Text("NOBLK"), Text("SV"), &e), -1);
        EXPECT_EQ(e.status, 54);
        EXPECT_EQ(fn(nullptr, Text("SV"), &e), -1);
        // A malformed index is refused before the instance is looked at.
        EXPECT_EQ(fn(Text("NOBLK"), Text("SV[1"), &e), -1);
        EXPECT_EQ(e.status, 50);
    }

    // Tpfx lookups report the tune flag; the Mpar lookup leaves both alone.
    for (Lookup fn : {IEdalInstGetTpfxItemInf, IEdalInstGetTpfxItemInf_tun}) {
        IEdalTpfxTbl e = zeroEntry();
        e.tuneFlag = 9;
        EXPECT_EQ(fn(Text("BLK01"), Text("LOCK"), &e), 0);
        EXPECT_EQ(e.status, 55);
        EXPECT_EQ(e.tuneFlag, 0);
    }
    IEdalTpfxTbl e = zeroEntry();
    e.tuneFlag = 9;
    EXPECT_EQ(IEdalInstGetMparItemInf(Text("BLK01"), Text("LOCK"), &e), 0);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.tuneFlag, 9);
}

}  // namespace
