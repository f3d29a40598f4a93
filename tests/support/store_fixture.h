// A temporary folder with a station store and an engineering store, and
// objects bound to them.
#pragma once
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_ref.h>

#include "elements.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zqtest {

inline _ZQEConnectTbl connection(const char* st, const char* sl, const char* si, const char* dt,
                                 const char* dl, const char* di, int unpaired = 0) {
    // The empty braces zero whatever the assignments below do not set.
    _ZQEConnectTbl c{};
    c.srcTag = st;
    c.srcLabel = sl;
    c.srcItem = si;
    c.dstTag = dt;
    c.dstLabel = dl;
    c.dstItem = di;
    c.unpaired = unpaired;
    return c;
}

// Gives each test its own folder and a station and an engineering object to attach. scratch is
// declared before ref and eng, so it is destroyed after them and the folder outlives both objects.
class StoreTest : public ::testing::Test {
protected:
    // Sets paths only; a test calls writeStation() or writeEngineering() to get a store.
    void SetUp() override {
        dir = scratch.path();
        stationPath = dir + "/reference.db";
        engPath = dir + "/engref.db";
    }

    void writeStation(const std::vector<_ZQEElemTbl>& elements,
                      const std::vector<zqeeda::TagDefinition>& tags = {}) {
        // The file is written before it is attached. A failed ASSERT leaves this helper, not the
        // test that called it, so the lines after the call still run.
        ASSERT_EQ(zqeeda::writeStationStore(stationPath, elements, tags), 0u);
        ASSERT_EQ(ref.AttachFile(stationPath.c_str(), "FCS0101"), 0u);
    }
    void writeEngineering() {
        ASSERT_EQ(zqeeda::writeEngineeringStore(engPath, {}, {}), 0u);
        ASSERT_EQ(eng.AttachFile(engPath.c_str()), 0u);
    }

    TempDir scratch{"zqrefstore"};
    std::string dir, stationPath, engPath;
    CZQEEdaRefFCS ref;
    CZQEEdaRefEng eng;
};

}  // namespace zqtest
