// The item, S-item and terminal lookups by name read a compact copy of each
// instance's name fields; they must answer as the walks of the instance's
// lists and entries do, and follow the station when another one is opened.
#include "cnct/itemlists.h"
#include "inst/lookup.h"
#include "station_fixture.h"

#include <zqektgen/inst.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zqektgen::cnct::listedDataItem;
using zqektgen::cnct::listedSItem;
using zqektgen::cnct::listedTerminal;
using zqektgen::cnct::listHolds;

using ListQuery = int (*)(const char*, int*, char*);

// Whether the list of the query holds name; count (may be null) receives
// the list's count.
bool walked(ListQuery query, const char* instance, const char* name, int* count = nullptr) {
    std::vector<char> list(9 * 32 + 1);
    int n = 0;
    if (query(instance, &n, list.data()) != 0) return false;
    if (count) *count = n;
    return listHolds(list.data(), name);
}

// The entry the 8-byte name match finds walking the record itself.
const uint8_t* walkedEntry(const zqektgen::rec::EntryArray& a, const char* name) {
    const int32_t i = zqektgen::findByName(a, 0, name);
    return i < 0 ? nullptr : a.at(i);
}

// BLK holds the names as data items, S-items and terminals alike, and PAD
// PADDED01 the same names filled with blanks (a name of 8 characters
// needs no fill itself).
std::unique_ptr<zqtest::StationFixture> openWith(const std::vector<std::string>& names) {
    auto st = std::make_unique<zqtest::StationFixture>();
    for (const char* inst : {"BLK", "PADDED01"}) {
        zqekteda::InstanceContents c = zqtest::instance(inst, inst[0] == 'B' ? 0x1001 : 0x1003);
        c.blankFill = inst[0] == 'P';
        for (const std::string& n : names) {
            c.dataItems.push_back(zqtest::item(n));
            c.sItems.push_back({n, {}, {}});
            c.terminals.push_back(zqtest::terminal(n));
        }
        st->add(c);
    }
    st->add(zqtest::instance("NONE", 0x1002));
    EXPECT_EQ(st->open(), 0);
    return st;
}

TEST(NameTables, AnswerAsTheListWalk) {
    // Duplicates, padding, ':' before and after the cut, empty names.
    auto st = openWith({"PV", "PV", "MV", "", "A:B", std::string("AB\0:CD", 6), "AB :CD", "X:Y:Z",
                        "TR:", ":LEAD", "ABCDEFGH", " SP", "Pv"});
    const char* names[] = {"PV",        "pv", "Pv",  "MV",  "A",  "B",    "A:B",      "AB",
                           "CD",        "X",  "Y",   "Z",   "TR", "LEAD", "ABCDEFGH", "ABCDEFG",
                           "ABCDEFGHI", "SP", " SP", "PV ", "",   ":",    "NOPE"};
    for (const char* inst : {"BLK", "PADDED01"}) {
        for (const char* name : names) {
            SCOPED_TRACE(std::string(inst) + " '" + name + "'");
            for (int pass = 0; pass < 2;
                 ++pass) {  // the first lookup fills the tables, the second reads them
                int named = -1, listed = -2;
                EXPECT_EQ(listedDataItem(inst, name, &named),
                          walked(IEdalInstGetDItemList, inst, name, &listed));
                EXPECT_EQ(named, listed);
                EXPECT_EQ(listedSItem(inst, name), walked(IEdalInstGetSItemList, inst, name));
                EXPECT_EQ(listedTerminal(inst, name), walked(IEdalInstGetTermList, inst, name));
                const InstPointTbl* r = zqektgen::instRecord(inst);
                namespace rec = zqektgen::rec;
                EXPECT_EQ(zqektgen::findDataItem(r, name), walkedEntry(rec::dataItems(r), name));
                EXPECT_EQ(zqektgen::findSItem(r, name), walkedEntry(rec::sItems(r), name));
                EXPECT_EQ(zqektgen::findTerminal(r, name), walkedEntry(rec::terminals(r), name));
            }
        }
    }
    int named = -1;
    EXPECT_TRUE(listedDataItem("BLK", "PV", &named));
    EXPECT_EQ(named, 11);  // the empty and the blank-led names are not counted
    EXPECT_FALSE(listedDataItem("NONE", "PV", &named));
    EXPECT_EQ(named, 0);
}

TEST(NameTables, FollowTheStationOpenedNext) {
    {
        auto first = openWith({"PV", "MV"});
        EXPECT_TRUE(listedDataItem("BLK", "MV"));
    }
    auto second = openWith({"PV", "SV"});
    int named = 0;
    EXPECT_FALSE(listedDataItem("BLK", "MV", &named));
    EXPECT_TRUE(listedDataItem("BLK", "SV"));
    EXPECT_EQ(named, 2);
    EXPECT_FALSE(listedTerminal("BLK", "MV"));
    EXPECT_TRUE(listedSItem("BLK", "SV"));
}

}  // namespace
