// The C entry points of zqhost_source.h over the program's own batch of
// registrations and removals.
#include "zqhost/zqhost_source.h"

#include "cnctbatch.h"
#include "cnctremove.h"
#include "entrypoints.h"
#include <zqccommon/guard.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using zqtool::refOf;

std::string textOf(const char* s) { return s ? s : ""; }

zqtool::CnctRequest requestOf(const char* station, const char* type, const char* own, const char* ownItem,
                              const char* target, const char* dir, int reqKind) {
    return zqtool::CnctRequest{textOf(station), textOf(type), textOf(own), textOf(ownItem), textOf(target),
                               textOf(dir), dir != nullptr, reqKind};
}

void set(int* out, bool value) {
    if (out) *out = value ? 1 : 0;
}

}  // namespace

extern "C" {

int ZqHostConnectionList(void* ref, char* out, int outSize) {
    if (!ref) return -1;
    return zqc::guarded(-1, [&] {
        std::vector<_ZQEConnectTbl> rows;
        if (refOf(ref)->ConnectTblList(&rows) != 0) return -1;
        std::string text;
        for (const _ZQEConnectTbl& c : rows)
            text += c.srcTag.str() + "\t" + c.srcLabel.str() + "\t" + c.srcItem.str() + "\t" + c.dstTag.str() + "\t" +
                    c.dstLabel.str() + "\t" + c.dstItem.str() + "\t" + std::to_string(c.unpaired) + "\n";
        return zqtool::copyOut(text, out, outSize);
    });
}

int ZqHostConnect(void* ref, const char* station, const char* type, const char* own, const char* ownItem,
                  const char* target, const char* dir, int reqKind, int dryRun, int* already, int* registered) {
    set(already, false);
    set(registered, false);
    if (!ref || !station || !type) return 9;
    return zqc::guarded(-1, [&] {
        std::vector<zqtool::CnctRequest> requests{requestOf(station, type, own, ownItem, target, dir, reqKind)};
        std::vector<zqtool::CnctOutcome> outcomes;
        if (zqtool::runCnctBatch(*refOf(ref), requests, dryRun != 0, &outcomes) != 0) return -1;
        set(already, outcomes[0].already);
        set(registered, outcomes[0].registered);
        return outcomes[0].result;
    });
}

int ZqHostDisconnect(void* ref, const char* station, const char* type, const char* own, const char* ownItem,
                     const char* target, const char* dir, int reqKind, int dryRun, int* found, int* removed,
                     int* unpairedOpposite, int* clearedMark) {
    for (int* out : {found, removed, unpairedOpposite, clearedMark}) set(out, false);
    if (!ref || !station || !type) return 9;
    return zqc::guarded(-1, [&] {
        std::vector<zqtool::CnctRequest> requests{requestOf(station, type, own, ownItem, target, dir, reqKind)};
        std::vector<zqtool::RemoveOutcome> outcomes;
        if (zqtool::runDisconnectBatch(*refOf(ref), requests, dryRun != 0, &outcomes) != 0) return -1;
        const zqtool::RemoveOutcome& o = outcomes[0];
        set(found, o.found);
        set(removed, o.removed);
        set(unpairedOpposite, o.unpairedOpposite);
        set(clearedMark, o.clearedMark);
        return o.result;
    });
}

}  // extern "C"
