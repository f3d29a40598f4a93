#include "cnctbatch.h"
#include "cnctregistered.h"

namespace zqtool {

namespace {

// True when the connection the registration just added was in the table
// before: the table holds it twice now.
bool addedTwice(CZQEEdaRefFCS& ref) {
    _ZQEConnectTbl last;
    if (ref.ConnectTblLast(&last) != 0) return false;
    int count = 0;
    return ref.ConnectTblCount(last.srcTag, last.srcLabel, last.srcItem, last.dstTag, last.dstLabel, last.dstItem,
                               &count) == 0 &&
           count >= 2;
}

// The rows after the first `before` of the table, when it can be read.
std::vector<_ZQEConnectTbl> rowsAfter(CZQEEdaRefFCS& ref, std::size_t before) {
    std::vector<_ZQEConnectTbl> now;
    if (ref.ConnectTblList(&now) != 0 || now.size() <= before) return {};
    return {now.begin() + static_cast<long>(before), now.end()};
}

}  // namespace

CnctOutcome runCnctRequest(CZQEEdaRefFCS& ref, CnctRequest& r, bool dryRun, std::vector<_ZQEConnectTbl>* rows) {
    CnctOutcome o;
    if (rows) rows->clear();
    std::string why;
    if (!resolveOwn(ref, r, &why)) {
        o.result = 6;
        return o;
    }
    CZQEEdaRefScope scope(ref);
    if (scope.BeginResult() != 0) {
        // Without a scope of its own the request could not be taken back.
        o.storeCode = scope.BeginResult();
        o.result = -1;
        return o;
    }
    std::vector<_ZQEConnectTbl> before;
    if (rows) ref.ConnectTblList(&before);
    o.result = callCnct(IEdalInstGetCnct, ref, r, o.addr, &o.addrLen, &o.kind);
    if (o.result != 0) return o;
    if (rows) *rows = rowsAfter(ref, before.size());
    const bool adds = cnctRegistered(r.type, r.target, o.result);
    if (adds && addedTwice(ref)) {
        o.already = true;   // the scope's rollback takes the second one (and its pairing edit) away
        return o;
    }
    if (dryRun) return o;
    o.storeCode = scope.Commit();
    o.registered = adds && o.storeCode == 0;
    return o;
}

unsigned int runCnctBatch(CZQEEdaRefFCS& ref, std::vector<CnctRequest>& requests, bool dryRun,
                          std::vector<CnctOutcome>* outcomes, const std::function<void(std::size_t)>& progress) {
    outcomes->clear();
    outcomes->reserve(requests.size());
    CZQEEdaRefScope job(ref);
    if (job.BeginResult() != 0) return job.BeginResult();
    for (CnctRequest& r : requests) {
        outcomes->push_back(runCnctRequest(ref, r, dryRun));
        if (progress) progress(outcomes->size());
    }
    const unsigned int closed = dryRun ? job.Rollback() : job.Commit();
    if (closed != 0)
        for (CnctOutcome& o : *outcomes) o.registered = false;
    return closed;
}

}  // namespace zqtool
