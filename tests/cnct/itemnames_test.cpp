// The data-item lookup by name reads a compact copy of each instance's name
// fields; it must answer as the walk of the instance's item list does, and
// follow the station when another one is opened.
#include "cnct/itemlists.h"
#include "station_fixture.h"

#include <zqektgen/inst.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using zqektgen::cnct::listedDataItem;
using zqektgen::cnct::listHolds;

bool walkedItems(const char* instance, const char* name) {
    char inst[16] = {};
    std::snprintf(inst, sizeof inst, "%s", instance);
    int count = 0;
    char* list = nullptr;
    if (IEdalInstGetDItemList2(inst, &count, &list) != 0) return false;
    const bool held = listHolds(list, name);
    std::free(list);
    return held;
}

std::unique_ptr<zqtest::StationFixture> openWith(const std::vector<std::string>& items) {
    auto st = std::make_unique<zqtest::StationFixture>();
    std::vector<zqekteda::DataItemContents> contents;
    for (const std::string& n : items) contents.push_back(zqtest::item(n));
    st->add(zqtest::instance("BLK", 0x1001, contents));
    st->add(zqtest::instance("NONE", 0x1002));
    EXPECT_EQ(st->open(), 0);
    return st;
}

TEST(DataItemNames, AnswerAsTheListWalk) {
    // Duplicates, padding, ':' before and after the cut, empty names.
    auto st = openWith({"PV", "PV", "MV", "", "A:B", std::string("AB\0:CD", 6), "AB :CD", "X:Y:Z", "TR:", ":LEAD",
                        "ABCDEFGH", " SP", "Pv"});
    const char* names[] = {"PV",  "pv",  "Pv", "MV", "A", "B", "A:B", "AB", "CD", "X",
                           "Y",   "Z",   "TR", "LEAD", "ABCDEFGH", "ABCDEFG", "ABCDEFGHI",
                           "SP",  " SP", "PV ", "",  ":",  "NOPE"};
    for (const char* name : names) {
        SCOPED_TRACE(std::string("'") + name + "'");
        int named = -1;
        for (int pass = 0; pass < 2; ++pass)   // the first lookup fills the table, the second reads it
            EXPECT_EQ(listedDataItem("BLK", name, &named), walkedItems("BLK", name));
        EXPECT_EQ(named, 11);   // the empty and the blank-led names are not counted
        EXPECT_FALSE(listedDataItem("NONE", name, &named));
        EXPECT_EQ(named, 0);
    }
}

TEST(DataItemNames, FollowTheStationOpenedNext) {
    {
        auto first = openWith({"PV", "MV"});
        EXPECT_TRUE(listedDataItem("BLK", "MV"));
    }
    auto second = openWith({"PV", "SV"});
    int named = 0;
    EXPECT_FALSE(listedDataItem("BLK", "MV", &named));
    EXPECT_TRUE(listedDataItem("BLK", "SV"));
    EXPECT_EQ(named, 2);
}

}  // namespace
