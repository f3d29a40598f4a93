// Small stations for the instance-query suites, on the shared station
// fixture: instances built with the image writer, opened through the
// station context, closed and removed on tear-down.
#pragma once
#include "text.h"
#include "station_fixture.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace insttest {

using zqekteda::DataItemContents;
using zqekteda::InstanceContents;
using zqekteda::SItemContents;
using zqekteda::TerminalContents;

constexpr const char* kProject = "IPRJ";
constexpr const char* kStation = "FCS0101";

// A data item by name and address, the field most tests look at.
inline DataItemContents item(const std::string& name, int16_t addr1 = 0, int16_t addr2 = 0) {
    return zqtest::item(name, 0, addr1, addr2);
}
using zqtest::instance;
using zqtest::terminal;

class StationTest : public ::testing::Test {
protected:
    // Adds these instances to the station (after those added before) and
    // opens it from memory.
    void open(const std::vector<InstanceContents>& instances) {
        for (const InstanceContents& s : instances) m_station.add(s);
        ASSERT_EQ(m_station.open(), 0);
    }
    // Closes and forgets the instances, for a test that opens another station.
    void closeAndClear() {
        m_station.close();
        m_station.instances().clear();
    }
    // A file of the station by key; its folder exists.
    std::string stationFile(const std::string& key);

    zqtest::StationFixture m_station{kProject, kStation};
};

using zqtest::Text;

}  // namespace insttest
