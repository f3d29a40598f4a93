#include "cnctbatch.h"
#include "cnctregistered.h"

namespace zqtool {

namespace {

CnctOutcome runOne(CZQEEdaRefFCS& ref, CnctRequest& r, bool dryRun) {
    CnctOutcome o;
    std::string why;
    if (!resolveOwn(ref, r, &why)) {
        o.result = 6;
        return o;
    }
    CZQEEdaRefScope scope(ref);
    o.result = callCnct(IEdalInstGetCnct, ref, r, o.addr, &o.addrLen, &o.kind);
    if (o.result == 0 && !dryRun && scope.BeginResult() == 0 && scope.Commit() == 0)
        o.registered = cnctRegistered(r.type, r.target, o.result);
    return o;
}

}  // namespace

unsigned int runCnctBatch(CZQEEdaRefFCS& ref, std::vector<CnctRequest>& requests, bool dryRun,
                          std::vector<CnctOutcome>* outcomes, const std::function<void(std::size_t)>& progress) {
    outcomes->clear();
    outcomes->reserve(requests.size());
    CZQEEdaRefScope job(ref);
    if (job.BeginResult() != 0) return job.BeginResult();
    for (CnctRequest& r : requests) {
        outcomes->push_back(runOne(ref, r, dryRun));
        if (progress) progress(outcomes->size());
    }
    const unsigned int closed = dryRun ? job.Rollback() : job.Commit();
    if (closed != 0)
        for (CnctOutcome& o : *outcomes) o.registered = false;
    return closed;
}

}  // namespace zqtool
