// What the stations and instances commands read from a built project: the
// project's stations and, through the library's station open, the
// instances of one station.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct _ZQEConnectTbl;

namespace zqtool {

// Stations of the project that have an instance file, in name order.
std::vector<std::string> projectStations(const std::string& project);

struct InstanceRow {
    std::string name;           // trailing blanks removed
    uint16_t number = 0;
    uint16_t drpNo = 0;
    int32_t dataItems = 0, sItems = 0, terminals = 0;
};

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
