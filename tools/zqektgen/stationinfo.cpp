#include "stationinfo.h"

#include <zqekteda/project_files.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include "common/records.h"
#include <zqeeda/zqeeda_ref.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

namespace zqtool {

namespace fs = std::filesystem;

std::vector<std::string> projectStations(const std::string& project) {
    // The stations' folder is where the path service puts a station's
    // instance file, two levels up.
    std::string probe = zqekteda::projectFilePath(project, "probe", "FCINSTIMG");
    std::vector<std::string> out;
    if (probe.empty()) return out;
    std::error_code ec;
    fs::path folder = fs::path(probe).parent_path().parent_path();
    // The increment sets ec afresh before the loop condition tests it, so a failed file check for
    // one entry does not end the scan.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::string file = zqekteda::projectFilePath(project, name, "FCINSTIMG");
        if (!file.empty() && fs::is_regular_file(file, ec)) out.push_back(name);
    }
    // A directory iterator gives entries in no fixed order, so the name order has to be made here.
    std::sort(out.begin(), out.end());
    return out;
}

int stationInstances(const std::string& project, const std::string& station,
                     std::vector<InstanceRow>* rows) {
    std::string p = project, s = station;
    int rc = IEdalInstOpen(p.data(), s.data());
    if (rc != 0) {
        IEdalInstClose();
        return rc;
    }
    rows->clear();
    char name[9] = {};
    unsigned short number = 0;
    std::vector<bool> seen(0x10000, false);
    for (int i = 0; ZqInstListEntry(i, &number, name) == 0; ++i) {
        // A number listed twice stands for its first entry, as the queries read it.
        if (seen[number]) continue;
        seen[number] = true;
        InstanceRow row;
        row.number = number;
        row.name = name;
        InstPointTbl* record = nullptr;
        if (IEdalInstInf(name, &record) == 0 && record) {
            const zqektgen::rec::InstCounts counts = zqektgen::rec::instCounts(record);
            row.drpNo = zqektgen::rec::instDrpNo(record);
            row.dataItems = counts.dataItems;
            row.sItems = counts.sItems;
            row.terminals = counts.terminals;
        }
        row.name.erase(row.name.find_last_not_of(' ') + 1);
        rows->push_back(row);
    }
    IEdalInstClose();
    std::sort(rows->begin(), rows->end(),
              [](const InstanceRow& a, const InstanceRow& b) { return a.number < b.number; });
    return 0;
}

bool stationNumbers(const std::string& project, const std::string& station, uint16_t* stationNo,
                    uint16_t* domainNo) {
    std::array<uint8_t, sizeof(_OdtStnInf)> record{};
    std::string path = zqekteda::projectFilePath(project, station, "FCSTNCONF");
    if (path.empty() || !zqekteda::readStationConfig(path, &record)) return false;
    _OdtStnInf info;
    // Copied instead of cast, since the byte array need not be aligned for the structure.
    std::memcpy(&info, record.data(), sizeof info);
    *stationNo = info.stationNo;
    *domainNo = info.domainNo;
    return true;
}

int readConnectTable(const std::string& project, const std::string& station,
                     std::vector<_ZQEConnectTbl>* rows, std::string* why) {
    CZQEEdaRefFCS ref;
    unsigned int code = ref.Attach(project.c_str(), station.c_str());
    if (code == 0) code = ref.ConnectTblList(rows);
    if (code != 0) *why = "the connect table of station " + station + " cannot be read";
    return static_cast<int>(code);
}

}  // namespace zqtool
