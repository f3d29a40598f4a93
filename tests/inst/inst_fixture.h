// Small stations for the instance-query suites: built with the image
// writer, opened through the station context, closed on tear-down. Every
// test of the program shares one temporary projects root.
#pragma once
#include <zqekteda/station_image.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace insttest {

using zqekteda::DataItemSpec;
using zqekteda::InstanceSpec;
using zqekteda::SItemSpec;
using zqekteda::TerminalSpec;

constexpr const char* kProject = "IPRJ";
constexpr const char* kStation = "FCS0101";

// The projects root of this test program (created on first use).
const std::string& projectsRoot();
// Path of a file of kProject by key ("FCCHG", ...); its folder exists.
std::string projectFile(const std::string& key);

DataItemSpec item(const std::string& name, int16_t addr1 = 0, int16_t addr2 = 0);
TerminalSpec terminal(const std::string& name, const std::string& dataItem = "");
InstanceSpec instance(const std::string& name, uint16_t number,
                      std::vector<DataItemSpec> items = {});

class StationTest : public ::testing::Test {
protected:
    // Builds the station of these instances and opens it (regular open).
    void open(const std::vector<InstanceSpec>& instances);
    void TearDown() override;

    std::vector<uint8_t> m_image;
    bool m_open = false;
};

// A writable copy of a text, for the queries' char* arguments.
struct Text {
    explicit Text(const std::string& s) : buf(s.begin(), s.end()) { buf.push_back('\0'); }
    operator char*() { return buf.data(); }
    std::vector<char> buf;
};

}  // namespace insttest
