// The connect table operations of tools that undo registrations: what was
// added last, how often a connection stands in the table, and its removal.
#include "refaccess.h"
#include "rows.h"
#include <zqeeda/zqeeda_ref.h>

using namespace zqeeda::store;

namespace {

bool anyEndMissing(const char* a, const char* b, const char* c, const char* d, const char* e,
                   const char* f) {
    return !a || !b || !c || !d || !e || !f;
}

void bindSixEnds(sqlite3_stmt* s, const char* const (&ends)[6]) {
    for (int i = 0; i < 6; ++i) bindText(s, i + 1, ends[i]);
}

}  // namespace

unsigned int CZQEEdaRefFCS::ConnectTblLast(_ZQEConnectTbl* out) {
    return guarded([&]() -> unsigned int {
        if (!out) return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kCnctLast, &db, &s)) return c;
        return fetchRow(s, [&](sqlite3_stmt* row) { readCnct(row, out); });
    });
}

unsigned int CZQEEdaRefFCS::ConnectTblCount(const char* srcTag, const char* srcLabel,
                                            const char* srcItem, const char* dstTag,
                                            const char* dstLabel, const char* dstItem, int* count) {
    return guarded([&]() -> unsigned int {
        if (!count || anyEndMissing(srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem))
            return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kCnctCount, &db, &s)) return c;
        bindSixEnds(s, {srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem});
        return fetchRow(s, [&](sqlite3_stmt* row) { *count = sqlite3_column_int(row, 0); });
    });
}

unsigned int CZQEEdaRefFCS::ConnectTblDelete(const char* srcTag, const char* srcLabel,
                                             const char* srcItem, const char* dstTag,
                                             const char* dstLabel, const char* dstItem) {
    return guarded([&]() -> unsigned int {
        if (anyEndMissing(srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem))
            return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kCnctDelete, &db, &s)) return c;
        bindSixEnds(s, {srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem});
        return changeRow(db, s);
    });
}
