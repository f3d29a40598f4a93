#include "cnctbatch.h"
#include "cnctregistered.h"

namespace zqtool {

namespace {

// The table's last row and how many rows share its ends: what tells whether
// a registration appended a row, and whether that row repeats another.
struct TableEnd {
    bool any = false;
    _ZQEConnectTbl last{};
    int copies = 0;
};

TableEnd tableEnd(CZQEEdaRefFCS& ref) {
    TableEnd e;
    e.any = ref.ConnectTblLast(&e.last) == 0 &&
            ref.ConnectTblCount(e.last.srcTag, e.last.srcLabel, e.last.srcItem, e.last.dstTag,
                                e.last.dstLabel, e.last.dstItem, &e.copies) == 0;
    return e;
}

bool sameEnds(const _ZQEConnectTbl& a, const _ZQEConnectTbl& b) {
    return a.srcTag.str() == b.srcTag.str() && a.srcLabel.str() == b.srcLabel.str() &&
           a.srcItem.str() == b.srcItem.str() && a.dstTag.str() == b.dstTag.str() &&
           a.dstLabel.str() == b.dstLabel.str() && a.dstItem.str() == b.dstItem.str();
}

// True when the table's end moved: a row was appended (rows are only ever
// appended, a pairing edit changes no end). This is what the registration
// did, whatever the request's text suggested: an adjustable-end request
// whose target resolves to no tag adds nothing.
bool appended(const TableEnd& before, const TableEnd& after) {
    if (!after.any) return false;
    return !before.any || !sameEnds(before.last, after.last) || after.copies > before.copies;
}

// The rows after the first `before` of the table, when it can be read.
std::vector<_ZQEConnectTbl> rowsAfter(CZQEEdaRefFCS& ref, std::size_t before) {
    std::vector<_ZQEConnectTbl> now;
    if (ref.ConnectTblList(&now) != 0 || now.size() <= before) return {};
    return {now.begin() + static_cast<long>(before), now.end()};
}

}  // namespace

CnctOutcome runCnctRequest(CZQEEdaRefFCS& ref, CnctRequest& r, bool dryRun,
                           std::vector<_ZQEConnectTbl>* rows) {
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
    const bool mayAdd = cnctRegistered(r.type, r.target, 0);
    const TableEnd end = mayAdd ? tableEnd(ref) : TableEnd{};
    o.result = callCnct(IEdalInstGetCnct, ref, r, o.addr, &o.addrLen, &o.kind);
    if (o.result != 0) return o;
    if (rows) *rows = rowsAfter(ref, before.size());
    const TableEnd after = mayAdd ? tableEnd(ref) : TableEnd{};
    const bool adds = mayAdd && appended(end, after);
    if (adds && after.copies >= 2) {
        // A table from before repeats were refused may end in a repeat; only
        // a row this request appended counts.
        o.already = true;  // the scope's rollback takes the second one (and its pairing edit) away
        return o;
    }
    if (dryRun) return o;
    o.storeCode = scope.Commit();
    o.registered = adds && o.storeCode == 0;
    return o;
}

unsigned int runCnctBatch(CZQEEdaRefFCS& ref, std::vector<CnctRequest>& requests, bool dryRun,
                          std::vector<CnctOutcome>* outcomes,
                          const std::function<void(std::size_t)>& progress) {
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
