// Removing registered connections: the program's own undoing of what the
// library's registration did, through the store. The request is analysed
// again (in a scope that is rolled back) to learn which connection it
// registers; then the connection added last with those ends is deleted, its
// opposite connection is unpaired again when the pairing was this one's
// doing, and the source element's kind-8 mark is cleared when no other
// connection leaves from it.
#pragma once
#include "cnctrequest.h"

#include <zqeeda/zqeeda_ref.h>

#include <vector>

namespace zqtool {

struct RemoveOutcome {
    int result =
        0;  // IEdalInstGetCnct's result for the request; 6 for an own instance not in the station
    bool registers = true;  // false: the request registers nothing (no target, or ARLNK)
    bool found = false;     // its connection was in the table
    bool removed = false;   // and its removal was kept
    bool unpairedOpposite = false;
    bool clearedMark = false;
    _ZQEConnectTbl connection{};  // the connection the request stands for (when result is 0)
};

// Runs the removals in order inside one scope of the store; with dryRun
// nothing is kept. 0, or the store's code when the scope cannot begin or
// commit (then nothing is kept).
unsigned int runDisconnectBatch(CZQEEdaRefFCS& ref, std::vector<CnctRequest>& requests, bool dryRun,
                                std::vector<RemoveOutcome>* outcomes);

}  // namespace zqtool
