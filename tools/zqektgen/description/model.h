// A project as its description gives it, checked and ready to be written.
#pragma once
#include <zqeeda/refstore.h>
#include <zqekteda/project_files.h>
#include <zqekteda/station_image.h>
#include <zqeeda/zqeeda_ref.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zqdesc {

// One table of the status-change file: (status name, status-change number).
struct StatusChangeEntry {
    std::string name;  // at most 8 characters
    uint8_t number = 0;
};
using StatusChangeTable = std::vector<StatusChangeEntry>;

// A user-defined VOXAL function of the station's sequence library: its
// object file holds the 8-byte argument entries.
struct VoxalFunction {
    std::string name;
    std::vector<std::vector<uint8_t>> arguments;  // 8 bytes each
};

// A connection request of the station's wiring, as one row of a connect
// sheet says it; registered by the build after the station is written.
struct ConnectionDesc {
    std::string type, own, ownItem, target, direction;  // "" own, ownItem, target: none
    int requestKind = 1001;
    std::string pointer;  // where the description gives it
};

// A tuning set applied by the build to the station's kept tuning data.
struct TuningSetDesc {
    std::string name, instance, values;
    std::string pointer;
};

struct StationDesc {
    std::string name;
    zqekteda::StationConfig config;
    std::vector<uint8_t> constants;  // the station constant table
    std::vector<zqekteda::InstanceContents> instances;
    bool hasUserInstances = false;
    std::vector<zqekteda::InstanceContents> userInstances;
    std::vector<_ZQEElemTbl> elements;
    std::vector<zqeeda::TagDefinition> tags;
    std::vector<StatusChangeTable> statusChange;  // table t is statusChange[t - 1]
    std::vector<VoxalFunction> voxalFunctions;
    std::vector<ConnectionDesc> connections;
    std::vector<TuningSetDesc> tuningSets;
    bool written = false;  // its files are written already and its model released
};

struct ProjectDesc {
    std::string name;
    std::vector<StationDesc> stations;
    zqekteda::StatusTables statusTables;
    zqekteda::CheckMethodTables checkMethods;
    std::vector<zqekteda::OtherInstance> otherInstances;
    std::vector<_ZQEEngDefTbl> definitions;
    std::vector<_ZQEEngRefTbl> references;
};

// Takes each station as soon as it is read, on the thread that read it, in
// no set order; it may write the station and release its model. It must not
// throw. A document read again from its start (to report its first fault in
// document order) is announced by restart(), after every earlier call ended.
struct StationSink {
    std::function<void(size_t index, StationDesc& station)> take;
    std::function<void()> restart;
};

// Reads and checks a description document's text (DescError on any fault).
// The text gets padding appended; the project holds no reference to it.
ProjectDesc readProject(std::string& text);
// The same over a text with its padding (jsonread.h), left as it is; file
// names the description, whose folder its catalogs are read from ("": none).
struct Text;
ProjectDesc readProject(const Text& text, const std::string& file = "",
                        const StationSink* sink = nullptr);

// The members of a description's top object.
class Fields;
const Fields& descriptionFields();

// The parts of the document (parse_project.cpp, parse_station.cpp,
// parse_instances.cpp), each read from its value.
class Value;
StationDesc readStation(Value& station);
std::vector<zqekteda::InstanceContents> readInstances(Value& list);
std::vector<ConnectionDesc> readConnections(Value& list);  // parse_wiring.cpp
std::vector<TuningSetDesc> readTuningSets(Value& list);

// Name rules shared by the readers. A name is not blank and holds only
// printable characters: no control character, nothing that reorders text.
void checkName(Value& at, const std::string& name);
// A project or station name becomes a folder, so it may not lead out of the
// project either.
void checkFolderName(Value& at, const std::string& name, size_t maxLength);

}  // namespace zqdesc
