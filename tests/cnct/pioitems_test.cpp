// The process-I/O point rule in its three configurations, side by side:
// what a point's element record or acm gives the connection address, the
// process-I/O information and the general-function type check.
#include "cnct/pioitems.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zqektgen::cnct;

struct Point {
    bool found;
    PioItem item;
};

bool operator==(const PioItem& a, const PioItem& b) {
    return a.itemAddr == b.itemAddr && a.dataType == b.dataType && a.size == b.size;
}

TEST(PioPoints, ByRecordAndByAcmInEachConfiguration) {
    const PioItem none{0, 0, 0};
    struct Case {
        const char* what;
        int pioKind;  // -1: a point of P1 above 16, by acm alone
        int acm;
        const char* item;
        Point address, pioInf, gfncType;
    } cases[] = {
        {"acm kind, 64-bit acm",
         160,
         29,
         "PV",
         {true, {1, 29, 8}},
         {true, {1, 29, 8}},
         {true, {1, 29, 8}}},
        {"acm kind, 4-byte acm",
         160,
         24,
         "PV",
         {true, {1, 24, 4}},
         {true, {1, 24, 4}},
         {true, {1, 24, 4}}},
        {"acm kind, other acm", 160, 12, "PV", {false, none}, {false, none}, {false, none}},
        // The wide kind takes acm 29 alone, except for the process-I/O
        // information, where it has no dictionary number at all.
        {"wide kind, acm 29", 191, 29, "PV", {true, {1, 29, 8}}, {false, none}, {true, {1, 29, 8}}},
        {"wide kind, acm 25", 191, 25, "PV", {false, none}, {false, none}, {false, none}},
        {"dictionary 1", 32, 0, "PV", {true, {1, 29, 8}}, {true, {1, 29, 8}}, {true, {1, 29, 8}}},
        {"dictionary 3, PV16",
         128,
         0,
         "PV16",
         {true, {49, 25, 8}},
         {true, {49, 25, 8}},
         {true, {49, 25, 8}}},
        // Dictionary 6 is in the full table only.
        {"dictionary 6", 0xBD, 0, "OPMK", {true, {64, 12, 2}}, {false, none}, {true, {64, 12, 2}}},
        {"no module kind", 7, 0, "PV", {false, none}, {false, none}, {false, none}},
        {"kind beyond a byte", 0x120, 0, "PV", {false, none}, {false, none}, {false, none}},
        // Above P1 16 the address takes every 8-byte acm, the others 64-bit
        // values only.
        {"high point, acm 13", -1, 13, nullptr, {true, {1, 13, 8}}, {false, none}, {false, none}},
        {"high point, acm 25",
         -1,
         25,
         nullptr,
         {true, {1, 25, 8}},
         {true, {1, 25, 8}},
         {true, {1, 25, 8}}},
        {"high point, acm 24", -1, 24, nullptr, {false, none}, {false, none}, {false, none}},
        {"high point, acm 300", -1, 300, nullptr, {false, none}, {false, none}, {false, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const struct {
            const char* reader;
            const PioPointRule& rule;
            const Point& want;
        } readers[] = {{"address", kAddressPoints, c.address},
                       {"pioinf", kPioInfPoints, c.pioInf},
                       {"gfnc", kGfncTypePoints, c.gfncType}};
        for (const auto& r : readers) {
            PioItem got{};
            const bool found = c.pioKind < 0
                                   ? pointByAcm(r.rule, static_cast<unsigned int>(c.acm), &got)
                                   : pointByRecord(r.rule, c.pioKind, c.acm, c.item, &got);
            EXPECT_EQ(found, r.want.found) << r.reader;
            if (found && r.want.found) {
                EXPECT_TRUE(got == r.want.item) << r.reader;
            }
        }
    }
}

}  // namespace
