// One version of a project, read whole into memory: what a description
// gives (ProjectDesc) and the connections registered in its stores since.
#pragma once
#include "description/model.h"
#include "image_contents.h"
#include "mapped_file.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zqversions {

// A station's instance file kept mapped, its records listed but not read:
// a comparison reads only the records whose bytes differ.
struct StationImage {
    std::string path;
    std::shared_ptr<const MappedFile> file;
    std::vector<RecordRef> records;
};

struct Snapshot {
    std::string origin;  // the folder or file it was read from
    zqdesc::ProjectDesc project;
    // Connect-table rows per station, in the order of project.stations.
    std::vector<std::vector<_ZQEConnectTbl>> connections;
    // With Reading::Indexed, the instance files per station (the stations'
    // instance lists are then left empty).
    std::vector<StationImage> images;
    // The part of the origin folder the snapshot still stands for, when it
    // was cut to one station ("FCS/<station>/"); empty for all of it.
    std::string scope;
    // The projects root the project was read from, and the temporary one a
    // description was built into, kept while the snapshot lives.
    std::string root;
    std::shared_ptr<const void> keep;
};

enum class Reading {
    Whole,    // every record read and checked to be written again byte for byte
    Indexed,  // instance files validated and indexed only
};

// Reads the built project `name` under the projects root `root`, every
// file of it. ReadError naming the file for anything missing or damaged.
Snapshot readBuiltProject(const std::string& root, const std::string& name,
                          Reading how = Reading::Whole);

// The kept tuning values of a station's instances in the project `project`
// under `root`, by instance and item name (the first element's value as
// text); empty without kept data. Opens the station: one caller at a time.
std::map<std::string, std::map<std::string, std::string>> keptValues(const std::string& root,
                                                                     const std::string& project,
                                                                     const std::string& station);

// The contents of the instance named of a station of an indexed snapshot,
// read from its record; false when the station has none of that name.
bool findInstance(const Snapshot& snap, size_t station, const std::string& name,
                  zqekteda::InstanceContents* out);

}  // namespace zqversions
