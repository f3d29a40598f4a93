// One small station for the tuning suites: a block BLK01 (0x1001) whose
// items cover every data type and index shape, and a parameter block FB01
// (0x1002) for the fieldbus mapping.
#pragma once
#include "text.h"
#include "station_fixture.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>
#include <zqektgen/tuning.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tuningtest {

using zqekteda::DataItemContents;

constexpr uint16_t kBlockNo = 0x1001;
constexpr uint16_t kParBlockNo = 0x1002;
constexpr const char* kStation = "FCS0101";

// Tunable unless said otherwise; parameter flag set.
inline DataItemContents tuneItem(const std::string& name, uint8_t type, uint8_t size, int16_t addr1,
                                 int16_t addr2, uint16_t dim1 = 0, uint16_t dim2 = 0) {
    DataItemContents d = zqtest::item(name, type, addr1, addr2);
    d.elemSize = size;
    d.dim1 = dim1;
    d.dim2 = dim2;
    if (dim1 == 0 && dim2 == 0) d.shapeAttrs = 0x20;
    d.tuneFlags = 1;
    d.parFlags = 1;
    return d;
}

inline DataItemContents notTunable(DataItemContents d) {
    // Works on its own copy, so it can wrap a tuneItem call inside a list. LOCK built this way is
    // still found and converted, but the Tpfx calls report status 55 for it.
    d.tuneFlags = 0;
    return d;
}

inline DataItemContents noParFlag(DataItemContents d) {
    d.parFlags = 0;
    return d;
}

inline std::vector<DataItemContents> blockItems() {
    DataItemContents mode = tuneItem("MODE", 24, 4, 1, 40);
    // Must equal the group number of the table entries SetUp adds, or AUT and MAN would not
    // resolve for MODE. AUT at bit 3, counted from the top, gives 1 << (32 - 3) = 0x20000000.
    mode.statusGroup = 2;
    DataItemContents alt = tuneItem("ALT", 20, 4, 1, 64);
    // A first part other than 0 makes this address win, so ALT resolves to 3 and 16 instead of 1
    // and 64.
    alt.altAddr1 = 3;
    alt.altAddr2 = 16;
    // Dimensions recorded, but marked scalar.
    DataItemContents flat = tuneItem("FLAT", 20, 4, 1, 68, 4, 2);
    flat.shapeAttrs = 0x20;
    // The suites expect literal offsets worked out from these numbers. MAT is 3x5 with size 2 at
    // 200, so MAT[2,4] lies at 200 + (1 * 5 + 3) * 2 = 216. Changing an address, size or dimension
    // here means changing those expectations too.
    return {tuneItem("SV", 28, 4, 1, 0),
            tuneItem("MV", 32, 8, 2, 8),
            tuneItem("TBL", 20, 4, 1, 100, 5),
            tuneItem("MAT", 16, 2, 1, 200, 3, 5),
            tuneItem("LST", 16, 2, 1, 300, 5),
            mode,
            tuneItem("TAG", 8, 8, 1, 48),
            notTunable(tuneItem("LOCK", 20, 4, 1, 56)),
            notTunable(tuneItem("UAID", 16, 2, 1, 60)),
            alt,
            flat,
            tuneItem("ODD", 99, 4, 1, 72),
            tuneItem("PM", 20, 4, 1, 400, 4),
            tuneItem("PV", 20, 4, 1, 500, 3, 5),
            noParFlag(tuneItem("NOPAR", 20, 4, 1, 80)),
            tuneItem("NAME", 8, 8, 1, 88)};
}

inline std::vector<DataItemContents> parameterItems() {
    return {tuneItem("SV", 28, 4, 1, 0),
            tuneItem("TBL", 20, 4, 1, 0, 5),
            tuneItem("PM", 20, 4, 1, 0, 2, 3),
            tuneItem("PV", 20, 4, 1, 0, 4),
            tuneItem("NOPAR", 20, 4, 1, 0),
            tuneItem("NAME", 20, 4, 1, 0),
            noParFlag(tuneItem("MV", 32, 8, 1, 0)),
            tuneItem("LST", 20, 4, 1, 0),
            tuneItem("FLAT", 20, 4, 1, 0, 4)};
}

class TuningTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_station.status.table1.push_back({kStation, 2, "AUT", 3});
        m_station.status.table1.push_back({kStation, 2, "MAN", 1});
        m_station.add(zqtest::instance("BLK01", kBlockNo, blockItems()));
        m_station.add(zqtest::instance("FB01", kParBlockNo, parameterItems()));
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // station that did not open.
        ASSERT_EQ(m_station.open(), 0);
    }

    zqtest::StationFixture m_station{"TPRJ", kStation};
};

using zqtest::Text;

inline IEdalTpfxTbl zeroEntry() {
    IEdalTpfxTbl e;
    std::memset(&e, 0, sizeof e);
    return e;
}

template <class T>
T valueAs(const IEdalTpfxTbl& e) {
    // Copying the bytes avoids alignment and aliasing trouble in the raw value buffer. T must be
    // trivially copyable and no larger than that buffer.
    T v;
    std::memcpy(&v, e.value, sizeof v);
    return v;
}

// name=value pairs as ENGFreeDiv hands them out (null value: missing).
class Pairs {
public:
    Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        for (const auto& p : pairs) {
            m_texts.push_back(p.first);
            m_texts.push_back(p.second ? p.second : "");
            m_hasValue.push_back(p.second != nullptr);
        }
        for (size_t i = 0; i < m_hasValue.size(); ++i)
            m_pairs.push_back(
                {&m_texts[2 * i][0], m_hasValue[i] ? &m_texts[2 * i + 1][0] : nullptr});
        m_pairs.push_back({nullptr, nullptr});
        m_table.assign(m_pairs.size(), zeroEntry());
    }
    ENG_FREEF* pairs() { return m_pairs.data(); }
    IEdalTpfxTbl* table() { return m_table.data(); }
    const IEdalTpfxTbl& operator[](size_t i) const { return m_table[i]; }
    std::string value(size_t i) const { return m_texts[2 * i + 1]; }

private:
    std::vector<std::string> m_texts;
    std::vector<bool> m_hasValue;
    std::vector<ENG_FREEF> m_pairs;
    std::vector<IEdalTpfxTbl> m_table;
};

}  // namespace tuningtest
