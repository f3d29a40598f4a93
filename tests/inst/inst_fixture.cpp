/*
 * Turns a station file key into its path and creates the parent folder, dropping any folder error.
 */
#include "inst_fixture.h"

#include <filesystem>

namespace insttest {

std::string StationTest::stationFile(const std::string& key) {
    std::string path = m_station.path(key, kStation);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return path;
}

}  // namespace insttest
