// One station for the sequence-language suites: blocks with the items the
// checks look at, element groups and process I/O, tags and elements in the
// station's reference store, check-method tables and another station's
// instances; opened through the general-function context.
#pragma once
#include "station_fixture.h"
#include "elements.h"

#include <zqeeda/refstore.h>
#include <zqektgen/frame.h>
#include <zqektgen/seq.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace seqtest {

using zqtest::tag;

constexpr const char* kProject = "SPRJ";
constexpr const char* kStation = "FCS0101";
constexpr const char* kOtherStation = "FCS0102";

constexpr uint16_t kBlockNo = 0x1001;  // FIC100
constexpr int kDrpNo = 2;              // FIC100's block kind code
constexpr uint16_t kOtherNo = 0x6001;  // PIC200 of the other station
constexpr int kStopCode = 9;           // check-method code that yields the stop entry
constexpr int kMissingCode = 7;        // check-method code without an entry

using zqekteda::DataItemContents;
using zqekteda::PerUseEntry;

inline DataItemContents dataItem(const std::string& name, uint8_t dataType, uint8_t voxalType = 0) {
    DataItemContents d = zqtest::item(name, dataType);
    d.voxalType = voxalType;
    return d;
}

// Per-use entries 0 .. n-1, those listed present.
inline std::vector<PerUseEntry> uses(std::initializer_list<int> present, int n = 4) {
    std::vector<PerUseEntry> out(static_cast<size_t>(n));
    for (int u : present) out[static_cast<size_t>(u)][0] = 1;
    return out;
}

inline _ZQEElemTbl element(const char* label, int pioKind, int acm = 0) {
    _ZQEElemTbl e{};
    e.tagName = label;
    e.label = label;
    e.pioKind = pioKind;
    e.acm = acm;
    return e;
}

class SeqStation : public ::testing::Test {
protected:
    void SetUp() override {
        buildStation();
        ASSERT_TRUE(m_station.writeProject());
        const std::string db = m_station.path("FCREFRDB", kStation);
        ASSERT_FALSE(db.empty());
        ASSERT_EQ(zqeeda::writeStationStore(db, elements(), tags()), 0u);
        ASSERT_EQ(m_fcs.Attach(kProject, kStation), 0u);
        ASSERT_EQ(CpGfncOpen(m_station.projectArg(), m_station.stationArg(), nullptr, &m_fcs), 0);
    }

    void TearDown() override {
        CpGfncClose();
        IEdalInstClose();
        // The context must not keep an object that goes with this test.
        CpGfncOpenWithoutIEdal(nullptr, nullptr, nullptr, nullptr);
    }

    int check(const std::string& target, int* type, int useCheck = 0) {
        return CpGfncCnctChk(useCheck, target.c_str(), type);
    }

    zqtest::StationFixture m_station{kProject, kStation};
    CZQEEdaRefFCS m_fcs;

private:
    void buildStation();
    static std::vector<_ZQEElemTbl> elements();
    static std::vector<zqeeda::TagDefinition> tags();
};

}  // namespace seqtest
