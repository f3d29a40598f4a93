// Many connection requests as one job: analysed and registered inside one
// transaction scope of the station's reference store, each request in a
// nested scope of its own that is kept only when the request is accepted,
// so a refused request (or one whose registration fails half way) leaves
// nothing behind.
#pragma once
#include "cnctrequest.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zqtool {

struct CnctOutcome {
    int result = 0;  // IEdalInstGetCnct's result; 6 for an own instance not in the station
    int kind = 0;
    uint8_t addr[24] = {};
    int addrLen = 0;
    bool registered = false;  // its registration was kept
    bool already =
        false;  // accepted, but the connect table held the same connection: nothing added
    unsigned int storeCode =
        0;  // the store's code when the request's scope could not begin or commit
};

// One request in a store scope of its own (nested in the caller's, when one
// is open), kept only when the request is accepted, adds a row and is not a
// dry run; a connection that is registered already adds nothing and is
// marked so. rows, when given, receives the rows the request added inside
// its scope, whether kept or not (for an already registered one: the copy
// that was taken away again).
CnctOutcome runCnctRequest(CZQEEdaRefFCS& ref, CnctRequest& r, bool dryRun,
                           std::vector<_ZQEConnectTbl>* rows = nullptr);

// Runs the requests in order on the open station; a request whose
// connection (the same source, destination and items) is registered already
// adds nothing and is marked so, which lets a sheet run again. With dryRun every scope is
// rolled back. progress, when given, hears the count of requests done. 0, or
// the store's code when the scope around the job cannot begin or commit
// (then nothing of the job is kept).
unsigned int runCnctBatch(CZQEEdaRefFCS& ref, std::vector<CnctRequest>& requests, bool dryRun,
                          std::vector<CnctOutcome>* outcomes,
                          const std::function<void(std::size_t)>& progress = {});

}  // namespace zqtool
