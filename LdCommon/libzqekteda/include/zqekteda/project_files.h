// libzqekteda's project files besides the station image: the system
// object's status tables, the check-method tables, the station configuration
// record and the instances that other stations can read
// (docs/project-files.md). Each has a writer and a reader on a plain path, and
// a writer that finds the file through the project's path keys.
#pragma once
#include <zqekteda/station_image.h>
#include <zqplatform/export.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zqekteda {

// ---- status tables ("SYSOBJSTS") ----

// One status of one group of one station: its 1-based bit number.
struct StatusEntry {
    std::string station;
    int group = 0;
    std::string name;
    unsigned int bit = 0;
};

// table1 answers FcsStatusNoByName, table2 FcsStatusNoByName2. The first
// entry of a (station, group, name) wins.
struct StatusTables {
    std::vector<StatusEntry> table1;
    std::vector<StatusEntry> table2;
};

// ---- check-method tables ("SYCHKMTD") ----

// The answer of one check-method lookup: the FcDbWriteChkInfo fields.
// (0xFFFF, 8) is the stop entry of a method list.
struct CheckMethodInfo {
    int16_t code = 0;
    uint8_t kind = 0;
};

// Block code (an instance's DRP number) + method code (CZQEKTEdaInst::CheckMethod).
struct CheckMethodByCode {
    int blockCode = 0;
    int methodCode = 0;
    CheckMethodInfo info;
};

// Block-type text + method code (CZQEKTEdaOtherInst::GetCheckMethodTable).
struct CheckMethodByType {
    std::string blockType;
    int methodCode = 0;
    CheckMethodInfo info;
};

struct CheckMethodTables {
    std::vector<CheckMethodByCode> byCode;
    std::vector<CheckMethodByType> byType;
};

// ---- station configuration record ("FCSTNCONF", one per station) ----

// The _OdtStnInf record (256 bytes); named fields are laid over raw (all
// zero when raw is empty), a field left at 0 / empty keeps raw's bytes.
struct StationConfig {
    std::string stationName;   // 0, at most 15 characters
    uint16_t stationNo = 0;    // 16
    uint16_t domainNo = 0;     // 18
    int8_t subNo = 0;          // 112
    std::vector<uint8_t> raw;  // empty or 256 bytes
};

// ---- instances other stations can read ("SYOTHERINST") ----

struct OtherItem {
    std::string name;             // at most 8 characters
    uint16_t dim1 = 0, dim2 = 0;  // 0: none
    uint8_t dataType = 0;
    std::array<uint8_t, 4> checkMethods{};  // ended by 0 when fewer
};

struct OtherInstance {
    uint16_t number = 0;
    std::string name;  // at most 8 characters
    std::string station;
    std::string blockType;  // at most 31 characters
    std::vector<OtherItem> items;
};

// Writers return false when a value cannot be written (a text holding a tab
// or a line break, a name too long) or on an I/O failure; they create the
// folders they need. Readers return false for a missing or malformed file.
ZQ_API bool writeStatusTables(const std::string& path, const StatusTables& tables);
ZQ_API bool readStatusTables(const std::string& path, StatusTables* tables);
ZQ_API bool writeCheckMethodTables(const std::string& path, const CheckMethodTables& tables);
ZQ_API bool readCheckMethodTables(const std::string& path, CheckMethodTables* tables);
ZQ_API bool writeStationConfig(const std::string& path, const StationConfig& config);
// The 256 bytes of the record.
ZQ_API bool readStationConfig(const std::string& path, std::array<uint8_t, 256>* record);
ZQ_API bool writeOtherInstances(const std::string& path,
                                const std::vector<OtherInstance>& instances);
ZQ_API bool readOtherInstances(const std::string& path, std::vector<OtherInstance>* instances);

// The same writers on the project's own paths (CZQEFilePath keys), for the
// project named `project` under the projects root.
ZQ_API bool writeProjectStatusTables(const std::string& project, const StatusTables& tables);
ZQ_API bool writeProjectCheckMethodTables(const std::string& project,
                                          const CheckMethodTables& tables);
ZQ_API bool writeProjectStationConfig(const std::string& project, const std::string& station,
                                      const StationConfig& config);
ZQ_API bool writeProjectOtherInstances(const std::string& project,
                                       const std::vector<OtherInstance>& instances);
// The station's instance image ("FCINSTIMG") and its user-instance file.
ZQ_API bool writeProjectStationImage(const std::string& project, const std::string& station,
                                     const std::vector<uint8_t>& image);
ZQ_API bool writeProjectUserInstImage(const std::string& project, const std::string& station,
                                      const std::vector<uint8_t>& image);
// The same images written by their writer piece by piece (no whole image in
// memory); throw std::invalid_argument as StationImageWriter::build does.
ZQ_API bool writeProjectStationImage(const std::string& project, const std::string& station,
                                     const StationImageWriter& writer);
ZQ_API bool writeProjectUserInstImage(const std::string& project, const std::string& station,
                                      const StationImageWriter& writer);
// The full path of a project file by key: a system key with an empty
// station, else a station key. Empty when the path service refuses.
ZQ_API std::string projectFilePath(const std::string& project, const std::string& station,
                                   const std::string& key);

// The project of the last successful CZQEKTEdaSysObj::Init (empty before
// any): the check-method lookups and the other-station reader answer from it.
ZQ_API std::string activeProject();

}  // namespace zqekteda
