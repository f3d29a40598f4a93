// What the stations and instances commands read from a built project: the
// project's stations and, through the library's station open, the
// instances of one station.
#pragma once
#include <zqektgen/frame.h>

#include <cstdint>
#include <string>
#include <vector>

struct _ZQEConnectTbl;

namespace zqtool {

// Stations of the project that have an instance file, in name order.
std::vector<std::string> projectStations(const std::string& project);

struct InstanceRow {
    std::string name;  // trailing blanks removed
    uint16_t number = 0;
    uint16_t drpNo = 0;
    int32_t dataItems = 0, sItems = 0, terminals = 0;
};

// What an instance record's contents directory says of one of its arrays
// (docs/station-image.md), found by tag ("DITM", "SITM", "TERM") with
// EngSearchContents: the entry's count as it stands, and whether the array
// has a location. An absent entry reads as count 0 without a location.
struct RecordArray {
    int32_t count = 0;
    bool located = false;
};
RecordArray recordArray(const InstPointTbl* record, const char* tag);

// The DRP number of an instance record (the 16-bit word at 12).
uint16_t recordDrpNo(const InstPointTbl* record);

// Opens the station with IEdalInstOpen, lists its instances in number order
// and closes it again. The open's result; 0 and the rows on success.
int stationInstances(const std::string& project, const std::string& station,
                     std::vector<InstanceRow>* rows);

// The station number and domain of the station's configuration; false when
// the project has none for it.
bool stationNumbers(const std::string& project, const std::string& station, uint16_t* stationNo,
                    uint16_t* domainNo);

// The station's connect table in registration order. 0, or the store's
// code with a message in *why.
int readConnectTable(const std::string& project, const std::string& station,
                     std::vector<_ZQEConnectTbl>* rows, std::string* why);

}  // namespace zqtool
