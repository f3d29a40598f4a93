// The changes between two versions of a project, station by station, in
// the terms of the description: blocks (instances) with their fields,
// connections of the connect table, and every other section field by field.
#pragma once
#include "description_json.h"
#include "snapshot.h"

#include <string>
#include <vector>

namespace zqversions {

// One field that differs: its place in the description ("dataItems[PV].initSource",
// "elements[FT100].refFlag") and its values, null where absent.
struct FieldChange {
    std::string path;
    Json before, after;
};

enum class Change { Added, Removed, Changed, Renamed };
const char* changeWord(Change c);

struct BlockChange {
    Change change = Change::Changed;
    std::string name;     // the name in B (in A for a removal)
    std::string oldName;  // of a rename
    uint16_t number = 0;
    std::vector<FieldChange> fields;  // of a change
};

// One end of a connect-table row.
struct ConnectionEnd {
    std::string tag, label, item;
    bool operator==(const ConnectionEnd& o) const {
        return tag == o.tag && label == o.label && item == o.item;
    }
    bool operator<(const ConnectionEnd& o) const;
};

// A row of the connect table: from its source end to its destination;
// unpaired while the opposite direction is not registered.
struct Connection {
    ConnectionEnd source, destination;
    int unpaired = 0;
    bool operator==(const Connection& o) const {
        return source == o.source && destination == o.destination && unpaired == o.unpaired;
    }
};

// Connections are matched by their source end: a row whose destination or
// pairing differs is changed; others are added or removed.
struct ConnectionChange {
    Change change = Change::Changed;
    Connection before, after;  // before for removed and changed, after for added and changed
};

enum class Presence { Both, OnlyA, OnlyB };

struct StationChanges {
    std::string name;
    Presence presence = Presence::Both;
    size_t instancesA = 0, instancesB = 0;
    std::vector<BlockChange> blocks;
    std::vector<ConnectionChange> connections;
    std::vector<FieldChange> other;  // elements, tags, configuration, constants, tables, functions
    bool empty() const {
        return presence == Presence::Both && blocks.empty() && connections.empty() && other.empty();
    }
};

struct ProjectChanges {
    std::string originA, originB, projectA, projectB;
    std::vector<StationChanges> stations;  // the stations of A in order, then those only in B
    std::vector<FieldChange> project;      // system and engineering tables
    bool empty() const;
};

ProjectChanges compareVersions(const Snapshot& a, const Snapshot& b);

}  // namespace zqversions
