// The Tpfx, Mpar and Fpar pair lists.
#include "tuning_fixture.h"

using namespace tuningtest;

namespace {

TEST_F(TuningTest, TpfxListResolvesEachPairOnItsOwn) {
    Pairs p({{"sv", "12.5"},        // upper-cased, converted
             {"tag", "\"AB CD\""},  // text needs its quotes here
             {"tag", "ABCD"},
             {"mode", "aut"},
             {"mode", "xyz"},
             {"mode", nullptr},
             {"lock", "5"},  // converted, but not tunable
             {"tbl[6]", "1"},
             {"tbl", "1"},  // the Tpfx rule wants the index
             {"mv", nullptr},
             {"odd", "1"},
             {"nosuch", "1"}});
    ASSERT_EQ(IEdalInstItemTpfx(kBlockNo, p.pairs(), p.table()), 0);
    const struct {
        const char* name;
        int status;
    } expected[] = {{"SV", 0},    {"TAG", 0},   {"TAG", 52},  {"MODE", 0},
                    {"MODE", 53}, {"MODE", 53}, {"LOCK", 55}, {"TBL[6]", 50},
                    {"TBL", 50},  {"MV", 53},   {"ODD", 52},  {"NOSUCH", 50}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(p[i].name, expected[i].name) << i;
        EXPECT_EQ(p[i].status, expected[i].status) << i;
    }
    EXPECT_EQ(p[std::size(expected)].name[0], '\0');
    EXPECT_EQ(valueAs<float>(p[0]), 12.5f);
    EXPECT_STREQ(p[1].value, "ABCD");
    // AUT is bit 3 of the MODE group: the mask counts bit 1 from the top.
    EXPECT_EQ(valueAs<uint32_t>(p[3]), 0x20000000u);
    EXPECT_EQ(p.value(3), "AUT");  // the caller's value text is upper-cased
    EXPECT_EQ(valueAs<int32_t>(p[6]), 5);
}

TEST_F(TuningTest, TpfxProcessIdAndUnknownInstance) {
    Pairs p({{"processid", "123"}, {"PROCESSID", nullptr}});
    std::memset(p.table()[0].value, 0x55, sizeof p.table()[0].value);
    ASSERT_EQ(IEdalInstItemTpfx(kBlockNo, p.pairs(), p.table()), 0);
    EXPECT_STREQ(p[0].name, "PROCESSID");
    // The plant-number item is taken as tunable; the value is the number 0.
    EXPECT_EQ(p[0].status, 0);
    EXPECT_EQ(p[0].tuneFlag, 1);
    EXPECT_EQ(p[0].offset, 60);
    EXPECT_EQ(valueAs<int16_t>(p[0]), 0);
    EXPECT_EQ(p[1].status, 53);

    // Without a "UAID" item.
    Pairs q({{"PROCESSID", "1"}});
    ASSERT_EQ(IEdalInstItemTpfx(kParBlockNo, q.pairs(), q.table()), 0);
    EXPECT_EQ(q[0].status, 50);

    Pairs r({{"SV", "1"}});
    EXPECT_EQ(IEdalInstItemTpfx(0x7777, r.pairs(), r.table()), -1);
    EXPECT_EQ(r[0].status, 6);
}

TEST_F(TuningTest, MparListIsLenientAndKeepsNames) {
    Pairs p({{"TBL", "7"},
             {"tbl[2]", "8"},
             {"TAG", "ABCD"},
             {"SV", nullptr},
             {"SV", "x"},
             {"LOCK", "3"}});
    ASSERT_EQ(IEdalInstItemMpar(Text("BLK01"), p.pairs(), p.table()), 0);
    const struct {
        const char* name;
        int status;
        int offset;
    } expected[] = {{"TBL", 0, 100}, {"tbl[2]", 50, 0}, {"TAG", 0, 48},
                    {"SV", 53, 0},   {"SV", 52, 0},     {"LOCK", 0, 56}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(p[i].name, expected[i].name) << i;
        EXPECT_EQ(p[i].status, expected[i].status) << i;
        if (expected[i].status == 0) {
            EXPECT_EQ(p[i].offset, expected[i].offset) << i;
        }
    }
    EXPECT_EQ(p[std::size(expected)].name[0], '\0');
    EXPECT_STREQ(p[2].value, "ABCD");  // no quotes needed here

    Pairs q({{"SV", "1"}});
    EXPECT_EQ(IEdalInstItemMpar(Text("NOBLK"), q.pairs(), q.table()), 0);
    EXPECT_EQ(q[0].status, 50);
}

TEST_F(TuningTest, FparMapsParameterIndicesOntoOwnItems) {
    Pairs p({{"SV", "1.5"},     // both scalar
             {"TBL[2]", "4"},   // both one-dimensional
             {"PM[2,3]", "5"},  // 2x3 parameter onto a one-dimensional item: second index
             {"PV[2]", "6"},    // one-dimensional parameter onto a 3x5 item: first row
             {"NOPAR", "1"},    // own item without the parameter flag
             {"MV", "1"},       // parameter without the flag
             {"NAME", "1"},     // text item against a numeric parameter
             {"SV", nullptr},
             {"LST[1]", "1"},  // FB01's LST has no index 1
             {"XX", "1"}});
    ASSERT_EQ(IEdalInstItemFpar(kBlockNo, Text("FB01"), p.pairs(), p.table()), 0);
    const struct {
        int status;
        int offset;
    } expected[] = {{0, 0},  {0, 104}, {0, 408}, {0, 504}, {53, 0},
                    {53, 0}, {53, 0},  {53, 0},  {50, 0},  {50, 0}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(p[i].status, expected[i].status) << i;
        if (expected[i].status == 0) {
            EXPECT_EQ(p[i].offset, expected[i].offset) << i;
        }
    }
    EXPECT_EQ(p[std::size(expected)].name[0], '\0');
    EXPECT_EQ(valueAs<float>(p[0]), 1.5f);
    EXPECT_EQ(valueAs<int32_t>(p[3]), 6);
    EXPECT_STREQ(p[2].name, "PM[3]");
    EXPECT_STREQ(p[3].name, "PV[1,2]");

    Pairs q({{"SV", "1"}});
    EXPECT_EQ(IEdalInstItemFpar(0x7777, Text("FB01"), q.pairs(), q.table()), -1);
    EXPECT_EQ(q[0].status, 6);
}

TEST_F(TuningTest, FparRefusesOneSidedDimensions) {
    // TBL is an array on both sides; LST only in BLK01, FLAT only in FB01.
    Pairs p({{"TBL", "1"}, {"LST", "1"}, {"FLAT", "1"}});
    ASSERT_EQ(IEdalInstItemFpar(kBlockNo, Text("FB01"), p.pairs(), p.table()), 0);
    EXPECT_EQ(p[0].status, 0);
    EXPECT_EQ(p[0].offset, 100);
    EXPECT_EQ(p[1].status, 50);
    EXPECT_EQ(p[2].status, 50);
}

}  // namespace
