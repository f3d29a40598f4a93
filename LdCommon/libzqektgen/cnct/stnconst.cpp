// The station's %WW/%WB word limit, from its station constant table. The
// table is read once per project and station and kept for the process with
// the outcome of that read, so that a process working on several stations
// checks each one's words against its own limit, and a station whose table
// cannot be read fails alone.
#include "cnct/request.h"

#include "frame/context.h"
#include "common/guard.h"
#include "frame/log.h"
#include "common/records.h"
#include "sibling/zqeeda_ref.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

using namespace zqektgen::cnct;

namespace {

constexpr size_t kCachedBytes = sizeof(FcStnCnstTbl::bytes);
constexpr int kOpenMode = 1;

struct StationConstants {
    int outcome = kResultFailed;  // 0 once the table was read
    std::array<uint8_t, kCachedBytes> table{};
};

using StationKey = std::pair<std::string, std::string>;  // project, station

std::map<StationKey, StationConstants>& cache() {
    static std::map<StationKey, StationConstants> stations;
    return stations;
}

const char* tagOf(const IEdalCnctReqS& req) { return req.reqTag ? req.reqTag : ""; }

// One read of the station's table; a failure is logged here, once.
StationConstants readStationConstants(const char* project, const IEdalCnctReqS& req) {
    StationConstants sc;
    auto db = std::make_unique<CZQEEdaFcsDatabase>();
    unsigned int code = db->Open(project, req.station, kOpenMode);
    if (code != 0) {
        zqektgen::logError(code, "CZQEEdaFcsDatabase Open Error TagName = %s\n", tagOf(req));
        return sc;
    }
    FcStnCnstTbl* table = nullptr;
    code = db->GetStnConstTable(&table);
    if (code != 0 || table == nullptr) {
        zqektgen::logError(code, "CZQEEdaFcsDatabase GetStnConstTable Error TagName = %s",
                           tagOf(req));
        return sc;
    }
    std::memcpy(sc.table.data(), table->bytes, kCachedBytes);
    sc.outcome = 0;
    return sc;
}

const StationConstants& stationConstants(const IEdalCnctReqS& req) {
    const char* project = zqektgen::stationContext().projectName;
    StationKey key{project, req.station ? req.station : ""};
    auto found = cache().find(key);
    if (found != cache().end()) return found->second;
    StationConstants sc = readStationConstants(project, req);
    return cache().emplace(std::move(key), sc).first->second;
}

}  // namespace

int IEdalCnctCheckStnConst(int word, IEdalCnctReqS* req) {
    if (req == nullptr) return kResultFailed;
    return zqektgen::guarded(kResultFailed, [&]() -> int {
        const StationConstants& sc = stationConstants(*req);
        if (sc.outcome != 0) return kResultFailed;
        const int limit = zqeeda::stnConstWordLimit(sc.table.data());
        return word >= 1 && word <= limit ? 0 : kResultTargetUnresolved;
    });
}
