// The sample project's description for tests to build from, with the
// catalogs it names copied beside the copy; for the version tests, without
// the station wiring and tuning sets that a build registers and applies (the
// tests register their own).
#pragma once
#include "temp_dir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace zqtest {

inline std::filesystem::path samplesFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "samples";
}

// The sample's description as it stands, with the catalogs it names copied
// into dir, for a test to change before it writes the description there.
inline nlohmann::json sampleWithCatalogs(const std::string& dir) {
    nlohmann::json d = nlohmann::json::parse(readFile((samplesFolder() / "plant.json").string()));
    if (d.contains("catalogs"))
        for (const auto& c : d["catalogs"]) {
            const std::filesystem::path to = std::filesystem::path(dir) / c.get<std::string>();
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy_file(samplesFolder() / c.get<std::string>(), to,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    return d;
}

// Writes the copy to dir/<project>.json (the sample's own name when project
// is empty) and gives its path.
inline std::string unwiredSample(const std::string& dir, const std::string& project = "") {
    nlohmann::json d = sampleWithCatalogs(dir);
    for (auto& s : d["stations"]) {
        s.erase("connections");
        s.erase("tuningSets");
    }
    if (!project.empty()) d["project"] = project;
    const std::string path = dir + "/" + d["project"].get<std::string>() + ".json";
    writeFile(path, d.dump());
    return path;
}

}  // namespace zqtest
