// StationFixture: a station built from InstanceContents in a few lines, kept in
// a temporary projects root of its own, opened from memory or from its
// project files, and closed and removed on destruction.
//
//   zqtest::StationFixture st;
//   st.add(zqtest::instance("FIC001", 0x1001, {zqtest::item("PV"), zqtest::item("MODE")}));
//   ASSERT_EQ(st.open(), 0);            // IEdalInstOpenWithImage
//   ...                                 // queries against the open station
//
// status, checkMethods, others and stationConfigs are written with the
// project by writeProject() (open() and openFromFile() call it).
#pragma once
#include "temp_dir.h"

#include <zqekteda/project_files.h>
#include <zqekteda/station_image.h>

#include <map>
#include <string>
#include <vector>

namespace zqtest {

// Builders of the common contents; set further fields on the result.
zqekteda::DataItemContents item(const std::string& name, uint8_t dataType = 0, int16_t addr1 = 0,
                                int16_t addr2 = 0);
zqekteda::TerminalContents terminal(const std::string& name, const std::string& dataItem = "");
zqekteda::InstanceContents instance(const std::string& name, uint16_t number,
                                    std::vector<zqekteda::DataItemContents> items = {},
                                    std::vector<zqekteda::TerminalContents> terminals = {});

class StationFixture {
public:
    explicit StationFixture(std::string project = "PJT", std::string station = "FCS0101");
    ~StationFixture();
    StationFixture(const StationFixture&) = delete;
    StationFixture& operator=(const StationFixture&) = delete;

    zqekteda::InstanceContents& add(const zqekteda::InstanceContents& spec);
    std::vector<zqekteda::InstanceContents>& instances() { return m_instances; }

    // The station image of the instances added so far.
    std::vector<uint8_t> image() const;

    // Writes the project: the station's instance file, the status and
    // check-method tables, the other-station instances and the station
    // configurations. False on a failure.
    bool writeProject();
    // Writes the image as the station's user-instance file.
    bool writeUserInst();
    // Writes raw bytes as the station's instance or user-instance file.
    bool writeInstanceFile(const std::vector<uint8_t>& bytes);
    bool writeUserInstFile(const std::vector<uint8_t>& bytes);

    // Writes the project, then IEdalInstOpenWithImage with image() (a copy
    // the fixture keeps), respectively IEdalInstOpen from the instance file.
    // The result of the open; every call is matched by a close at tear-down.
    int open();
    int openFromFile();
    // Closes once per open still outstanding.
    void close();

    const std::string& project() const { return m_project; }
    const std::string& station() const { return m_station; }
    // The projects root and the project folder.
    const std::string& root() const { return m_root; }
    std::string projectDir() const { return m_root + "/" + m_project; }
    // A file of the project by key (empty station: system key).
    std::string path(const std::string& key, const std::string& station) const;

    // C-style arguments for the exported functions.
    char* projectArg() { return &m_projectArg[0]; }
    char* stationArg() { return &m_stationArg[0]; }

    zqekteda::StatusTables status;
    zqekteda::CheckMethodTables checkMethods;
    std::vector<zqekteda::OtherInstance> others;
    std::map<std::string, zqekteda::StationConfig> stationConfigs;  // by station

private:
    TempDir m_scratch{"zqstation"};  // the projects root
    std::string m_project, m_station, m_root;
    std::string m_projectArg, m_stationArg;
    std::vector<zqekteda::InstanceContents> m_instances;
    std::vector<uint8_t> m_image;  // the image of the last open()
    int m_opens = 0;
};

}  // namespace zqtest
