// One version of a project, read whole into memory: what a description
// gives (ProjectDesc) and the connections registered in its stores since.
#pragma once
#include "description/model.h"
#include "image_contents.h"

#include <string>
#include <vector>

namespace zqversions {

struct Snapshot {
    std::string origin;                 // the folder or file it was read from
    zqdesc::ProjectDesc project;
    // Connect-table rows per station, in the order of project.stations.
    std::vector<std::vector<_ZQEConnectTbl>> connections;
};

// Reads the built project `name` under the projects root `root`, every
// file of it. ReadError naming the file for anything missing or damaged.
Snapshot readBuiltProject(const std::string& root, const std::string& name);

}  // namespace zqversions
