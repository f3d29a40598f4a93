#include "station_fixture.h"

#include "zqektgen/frame.h"

#include <zqeeda/settings.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zqtest {

zqekteda::DataItemContents item(const std::string& name, uint8_t dataType, int16_t addr1,
                                int16_t addr2) {
    zqekteda::DataItemContents d;
    d.name = name;
    d.dataType = dataType;
    d.addr1 = addr1;
    d.addr2 = addr2;
    return d;
}

zqekteda::TerminalContents terminal(const std::string& name, const std::string& dataItem) {
    zqekteda::TerminalContents t;
    t.name = name;
    t.dataItem = dataItem;
    return t;
}

zqekteda::InstanceContents instance(const std::string& name, uint16_t number,
                                    std::vector<zqekteda::DataItemContents> items,
                                    std::vector<zqekteda::TerminalContents> terminals) {
    zqekteda::InstanceContents in;
    in.name = name;
    in.number = number;
    in.dataItems = std::move(items);
    in.terminals = std::move(terminals);
    return in;
}

// m_root can be read from m_scratch because m_scratch is declared first and its folder already
// exists. The Arg members are separate copies, so a callee writing through the char* cannot change
// the names used for paths.
StationFixture::StationFixture(std::string project, std::string station)
    : m_project(std::move(project)),
      m_station(std::move(station)),
      m_root(m_scratch.path()),
      m_projectArg(m_project),
      m_stationArg(m_station) {
    zqeeda::setProjectsRoot(m_root.c_str());
    std::filesystem::create_directories(projectDir());
}

StationFixture::~StationFixture() {
    // The station is closed while its root is still set; the folder itself goes later, when
    // m_scratch is destroyed after this body.
    close();
    zqeeda::setProjectsRoot(nullptr);
}

zqekteda::InstanceContents& StationFixture::add(const zqekteda::InstanceContents& spec) {
    m_instances.push_back(spec);
    // The reference points into a vector, so a further add() may leave it dangling. Finish
    // changing one instance before adding the next.
    return m_instances.back();
}

std::vector<uint8_t> StationFixture::image() const {
    zqekteda::StationImageWriter w(m_station, m_project);
    for (const auto& in : m_instances) w.add(in);
    return w.build();
}

std::string StationFixture::path(const std::string& key, const std::string& station) const {
    return zqekteda::projectFilePath(m_project, station, key);
}

bool StationFixture::writeInstanceFile(const std::vector<uint8_t>& bytes) {
    return zqekteda::writeProjectStationImage(m_project, m_station, bytes);
}

bool StationFixture::writeUserInstFile(const std::vector<uint8_t>& bytes) {
    return zqekteda::writeProjectUserInstImage(m_project, m_station, bytes);
}

bool StationFixture::writeUserInst() { return writeUserInstFile(image()); }

bool StationFixture::writeProject() {
    bool ok = writeInstanceFile(image());
    // The write stands left of && so that it runs even after an earlier failure; with ok first,
    // one failed file would suppress the rest.
    ok = zqekteda::writeProjectStatusTables(m_project, status) && ok;
    ok = zqekteda::writeProjectCheckMethodTables(m_project, checkMethods) && ok;
    ok = zqekteda::writeProjectOtherInstances(m_project, others) && ok;
    for (const auto& [stn, conf] : stationConfigs)
        ok = zqekteda::writeProjectStationConfig(m_project, stn, conf) && ok;
    return ok;
}

int StationFixture::open() {
    if (!writeProject()) return -1;
    // The image lives in a member because the open gets a bare pointer, which a local vector would
    // leave dangling on return.
    m_image = image();
    // Counted before the call, so an open that fails is still matched by a close. A failed project
    // write returns -1 earlier and is not counted.
    ++m_opens;
    return IEdalInstOpenWithImage(projectArg(), stationArg(), m_image.data());
}

int StationFixture::openFromFile() {
    if (!writeProject()) return -1;
    ++m_opens;
    return IEdalInstOpen(projectArg(), stationArg());
}

void StationFixture::close() {
    for (; m_opens > 0; --m_opens) IEdalInstClose();
}

}  // namespace zqtest
