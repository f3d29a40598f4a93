// The C entry points of zqhost_source.h over the program's own batch of
// registrations and removals.
#include "zqhost/zqhost_source.h"

#include "cnctbatch.h"
#include "cnctremove.h"
#include "entrypoints.h"
#include "writerwait.h"
#include <zqccommon/guard.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using zqtool::refOf;

// Constructing a std::string from a null pointer is undefined, so an absent C argument becomes
// empty text here.
std::string textOf(const char* s) { return s ? s : ""; }

// Passes on dir != nullptr beside the text, because textOf makes a null dir and an empty one look
// the same.
zqtool::CnctRequest requestOf(const char* station, const char* type, const char* own,
                              const char* ownItem, const char* target, const char* dir,
                              int reqKind) {
    return zqtool::CnctRequest{textOf(station), textOf(type), textOf(own),    textOf(ownItem),
                               textOf(target),  textOf(dir),  dir != nullptr, reqKind};
}

void set(int* out, bool value) {
    if (out) *out = value ? 1 : 0;
}

// Runs a one-request job inside the store's write lock, taken waiting for
// another writer as the program does. The job's result, -1 for a store
// fault, ZQHOST_WRITER_BUSY when the wait ended with the store still held;
// kept() hears, after a job that ran, whether the lock's commit held.
template <typename Job, typename Kept>
int underWriteLock(CZQEEdaRefFCS& ref, Job job, Kept kept) {
    // Stays empty until beginWriting constructs the scope in it; being local, the scope then lives
    // until this function returns.
    std::optional<CZQEEdaRefScope> lock;
    const unsigned int rc = zqtool::beginWriting(ref, &lock, zqtool::writerWaitBound());
    // Only a store still held by another writer counts as busy; any other nonzero code is reported
    // as -1.
    if (rc == ZQE_ERR_REF_LOCKED) return ZQHOST_WRITER_BUSY;
    if (rc != 0) return -1;
    const int result = job();
    // Leaves without calling Commit, and kept is not called, so the flags it would set stay 0. Any
    // other result, a refusal such as 3 included, goes on to the commit.
    if (result == -1) return -1;
    const bool committed = lock->Commit() == 0;
    // Called for a failed commit as well, with false, so that the caller's flags never claim a
    // change the store did not keep.
    kept(committed);
    return committed ? result : -1;
}

}  // namespace

extern "C" {

// Registers one connection as a batch of one. The flags are cleared first, so they hold 0 on the
// early return of 9, which a null ref, station or type gives before any lock is taken; the other
// texts may be null.
int ZqHostConnect(void* ref, const char* station, const char* type, const char* own,
                  const char* ownItem, const char* target, const char* dir, int reqKind, int dryRun,
                  int* already, int* registered) {
    set(already, false);
    set(registered, false);
    if (!ref || !station || !type) return 9;
    return zqc::guarded(-1, [&] {
        std::vector<zqtool::CnctRequest> requests{
            requestOf(station, type, own, ownItem, target, dir, reqKind)};
        std::vector<zqtool::CnctOutcome> outcomes;
        return underWriteLock(
            *refOf(ref),
            [&] {
                // A nonzero return from the batch becomes -1 before outcomes is read, so
                // outcomes[0] is touched only after a batch that ran.
                if (zqtool::runCnctBatch(*refOf(ref), requests, dryRun != 0, &outcomes) != 0)
                    return -1;
                set(already, outcomes[0].already);
                return outcomes[0].result;
            },
            [&](bool kept) { set(registered, kept && outcomes[0].registered); });
    });
}

// Follows the same path as ZqHostConnect, with the removal batch as its job and four flags to
// report.
int ZqHostDisconnect(void* ref, const char* station, const char* type, const char* own,
                     const char* ownItem, const char* target, const char* dir, int reqKind,
                     int dryRun, int* found, int* removed, int* unpairedOpposite,
                     int* clearedMark) {
    for (int* out : {found, removed, unpairedOpposite, clearedMark}) set(out, false);
    if (!ref || !station || !type) return 9;
    return zqc::guarded(-1, [&] {
        std::vector<zqtool::CnctRequest> requests{
            requestOf(station, type, own, ownItem, target, dir, reqKind)};
        std::vector<zqtool::RemoveOutcome> outcomes;
        return underWriteLock(
            *refOf(ref),
            [&] {
                if (zqtool::runDisconnectBatch(*refOf(ref), requests, dryRun != 0, &outcomes) != 0)
                    return -1;
                set(found, outcomes[0].found);
                return outcomes[0].result;
            },
            [&](bool kept) {
                // These three describe changes, so each needs the commit too: with o.removed true
                // and a failed commit, *removed is 0 and the call returns -1.
                const zqtool::RemoveOutcome& o = outcomes[0];
                set(removed, kept && o.removed);
                set(unpairedOpposite, kept && o.unpairedOpposite);
                set(clearedMark, kept && o.clearedMark);
            });
    });
}

}  // extern "C"
