// The instance groups a target is treated by apart from the blocks, written
// out group by group as the resolution, kind and address rules read them.
#include "common/instgroups.h"

#include <gtest/gtest.h>

namespace {

namespace group = zqektgen::group;

TEST(InstGroups, EachNumberHasItsTreatments) {
    struct Case {
        int instNo;
        bool elementNumbered, pv, gfncPv, processIo, ioGroup, words;
    } cases[] = {
        {0x0200, true, true, true, false, false, false},
        {0x0201, true, true, true, false, false, false},
        {0x0202, true, true, true, false, false, false},
        {0x0280, true, true, true, true, true, false},
        {0x0290, true, true, true, true, true, false},
        {0x0300, true, false, false, false, false, false},
        {0x0304, true, false, false, false, false, false},
        {0x0305, true, false, false, false, false, false},
        {0x0306, true, false, false, false, false, false},
        {0x5050, true, true, false, false, true, true},
        {0x5051, false, true, false, false, true, true},  // converted from its word-and-bit value
        // Neighbours and blocks have no treatment of their own.
        {0x0203, false, false, false, false, false, false},
        {0x0303, false, false, false, false, false, false},
        {0x187C, false, false, false, false, false, false},
        {0x1001, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instNo);
        EXPECT_EQ(group::treats(c.instNo, group::kElementNumbered), c.elementNumbered);
        EXPECT_EQ(group::treats(c.instNo, group::kDefaultsToPv), c.pv);
        EXPECT_EQ(group::treats(c.instNo, group::kGfncDefaultsToPv), c.gfncPv);
        EXPECT_EQ(group::isProcessIo(c.instNo), c.processIo);
        EXPECT_EQ(group::isIoGroup(c.instNo), c.ioGroup);
        EXPECT_EQ(group::isWords(c.instNo), c.words);
    }
}

}  // namespace
