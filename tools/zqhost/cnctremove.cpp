#include "cnctremove.h"
#include "cnctregistered.h"

#include <zqeeda/zqeeda_ref.h>

namespace zqtool {

namespace {

constexpr int kMarkingKind = 8;  // the kind whose registration marks the source element

unsigned int searchOpposite(CZQEEdaRefFCS& ref, const _ZQEConnectTbl& c, _ZQEConnectTbl* out) {
    return ref.ConnectTblSearch(c.dstTag, c.dstLabel, c.dstItem, c.srcTag, c.srcLabel, c.srcItem,
                                out);
}

void deleteAll(CZQEEdaRefFCS& ref, const _ZQEConnectTbl& c) {
    while (ref.ConnectTblDelete(c.srcTag, c.srcLabel, c.srcItem, c.dstTag, c.dstLabel, c.dstItem) ==
           0) {}
}

// What registering the request would do, learnt in a scope that is rolled
// back: the connection it adds, and whether its registration pairs it with
// the opposite direction (seen by registering it once more with no opposite
// in the table: a pairing registration then leaves it unpaired).
struct Trial {
    int result = 0, kind = 0;
    _ZQEConnectTbl connection{};
    bool pairs = false;
};

Trial tryRegistration(CZQEEdaRefFCS& ref, const CnctRequest& r) {
    Trial t;
    CZQEEdaRefScope scope(ref);
    uint8_t addr[24];
    int len = 0;
    t.result = callCnct(IEdalInstGetCnct, ref, r, addr, &len, &t.kind);
    if (t.result != 0 || ref.ConnectTblLast(&t.connection) != 0) return t;
    _ZQEConnectTbl opposite;
    if (searchOpposite(ref, t.connection, &opposite) != 0) {
        t.pairs = t.connection.unpaired == 1;
        return t;
    }
    deleteAll(ref, opposite);
    deleteAll(ref, t.connection);
    int kind = 0;
    _ZQEConnectTbl again;
    if (callCnct(IEdalInstGetCnct, ref, r, addr, &len, &kind) == 0 &&
        ref.ConnectTblLast(&again) == 0)
        t.pairs = again.unpaired == 1;
    return t;  // the scope rolls every change back
}

bool connectionLeavesFrom(CZQEEdaRefFCS& ref, const CString& tag) {
    std::vector<_ZQEConnectTbl> all;
    if (ref.ConnectTblList(&all) != 0) return true;  // unknown: keep the mark
    for (const _ZQEConnectTbl& c : all)
        if (c.srcTag == tag) return true;
    return false;
}

// Deletes the connection and undoes its pairing and mark; false when a step
// failed (the caller's scope then keeps nothing of it).
bool removeConnection(CZQEEdaRefFCS& ref, const CnctRequest& r, const Trial& t, int copies,
                      RemoveOutcome& o) {
    const _ZQEConnectTbl& c = t.connection;
    if (ref.ConnectTblDelete(c.srcTag, c.srcLabel, c.srcItem, c.dstTag, c.dstLabel, c.dstItem) != 0)
        return false;
    _ZQEConnectTbl opposite;
    if (copies == 1 && t.pairs && searchOpposite(ref, c, &opposite) == 0 &&
        opposite.unpaired == 0) {
        opposite.unpaired = 1;
        if (ref.ConnectTblEdit(opposite.srcTag, opposite.srcLabel, opposite.srcItem,
                               opposite.dstTag, opposite.dstLabel, opposite.dstItem,
                               &opposite) != 0)
            return false;
        o.unpairedOpposite = true;
    }
    _ZQEElemTbl source;
    if (t.kind == kMarkingKind && !r.own.empty() &&
        ref.ElemTblSearch(r.own.c_str(), &source) == 0 && source.refFlag == 1 &&
        !connectionLeavesFrom(ref, source.tagName)) {
        source.refFlag = 0;
        if (ref.ElemTblEdit(source.tagName, &source) != 0) return false;
        o.clearedMark = true;
    }
    return true;
}

RemoveOutcome removeOne(CZQEEdaRefFCS& ref, CnctRequest& r, bool dryRun) {
    RemoveOutcome o;
    std::string why;
    if (!resolveOwn(ref, r, &why)) {
        o.result = 6;
        return o;
    }
    o.registers = cnctRegistered(r.type, r.target, 0);
    const Trial t = tryRegistration(ref, r);
    o.result = t.result;
    if (t.result != 0 || !o.registers) return o;
    o.connection = t.connection;
    const _ZQEConnectTbl& c = t.connection;
    int copies = 0;
    if (ref.ConnectTblCount(c.srcTag, c.srcLabel, c.srcItem, c.dstTag, c.dstLabel, c.dstItem,
                            &copies) != 0 ||
        copies == 0)
        return o;
    o.found = true;
    CZQEEdaRefScope scope(ref);
    if (scope.BeginResult() != 0 || !removeConnection(ref, r, t, copies, o)) {
        o.unpairedOpposite = o.clearedMark = false;
        return o;
    }
    if (!dryRun && scope.Commit() == 0) o.removed = true;
    return o;
}

}  // namespace

unsigned int runDisconnectBatch(CZQEEdaRefFCS& ref, std::vector<CnctRequest>& requests, bool dryRun,
                                std::vector<RemoveOutcome>* outcomes) {
    outcomes->clear();
    outcomes->reserve(requests.size());
    CZQEEdaRefScope job(ref);
    if (job.BeginResult() != 0) return job.BeginResult();
    for (CnctRequest& r : requests) outcomes->push_back(removeOne(ref, r, dryRun));
    const unsigned int closed = dryRun ? job.Rollback() : job.Commit();
    if (closed != 0)
        for (RemoveOutcome& o : *outcomes) o.removed = false;
    return closed;
}

}  // namespace zqtool
