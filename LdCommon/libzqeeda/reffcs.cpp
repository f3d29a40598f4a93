// CZQEEdaRefFCS: a station's element table and connect table.
#include "refaccess.h"
#include "rows.h"
#include <zqeeda/zqeeda_path.h>
#include <zqeeda/zqeeda_ref.h>

using namespace zqeeda::store;

// Looks up, overwrites, appends and lists rows of one station's SQLite file. Attaching only ties
// the object to a path and drops the connection it had; the first operation after that opens the
// file through acquire, which leaves the handle in m_hDb. Row operations check their arguments,
// prepare a cached statement, bind the key and the record, then step it, so ElemTblOpen and
// ConnectTblOpen are not required first. Scopes nest and group edits into one transaction on that
// connection. Bodies run inside guarded, which turns exceptions into codes.
CZQEEdaRefFCS::CZQEEdaRefFCS() : m_word{0, 0, 0, 0} {}

CZQEEdaRefFCS::~CZQEEdaRefFCS() = default;

unsigned int CZQEEdaRefFCS::Attach(const char* project, const char* station) {
    return guarded([&]() -> unsigned int {
        if (!project || !*project || !station || !*station) return ZQE_ERR_NO_ARGUMENT;
        CZQEFilePath paths;
        CString path;
        if (unsigned int c = paths.InitProject(project)) return c;
        if (unsigned int c = paths.GetFCSFilePath(station, "FCREFRDB", &path)) return c;
        return AttachFile(path, station);
    });
}

// Success says nothing about the file: the path is only registered, and a missing database shows
// up as ZQE_ERR_REF_NO_DATABASE from the first operation that needs a connection.
unsigned int CZQEEdaRefFCS::AttachFile(const char* path, const char* station) {
    return guarded([&]() -> unsigned int {
        if (!path || !*path) return ZQE_ERR_NO_ARGUMENT;
        // Has to go before the new binding: acquire prefers a live handle over the file id, so
        // later calls would otherwise keep working on the old database. The close also rolls back
        // an open scope.
        release(m_hDb);
        m_flags = bindFile(path);
        m_StationName = station;
        return 0;
    });
}

// Opens the database if needed and prepares the search without running it, so a missing, foreign
// or locked store is reported here and not at the first lookup. Both arguments are ignored.
unsigned int CZQEEdaRefFCS::ElemTblOpen(int, int) {
    return guarded([&]() -> unsigned int {
        Db* db;
        sqlite3_stmt* s;
        return prepare(m_hDb, m_flags, Kind::Station, kElemSearch, &db, &s);
    });
}

unsigned int CZQEEdaRefFCS::ElemTblSearch(const char* key, _ZQEElemTbl* out) {
    return guarded([&]() -> unsigned int {
        if (!key || !out) return ZQE_ERR_NO_ARGUMENT;
        if (!*key) return ZQE_ERR_NO_ENTRY;  // an empty key names no element
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kElemSearch, &db, &s)) return c;
        bindText(s, 1, key);
        return fetchRow(s, [&](sqlite3_stmt* row) { readElem(row, out); });
    });
}

// Replaces every column of the one row that ElemTblSearch would return for the same key, so a
// caller changing one field should start from a record it has just read.
unsigned int CZQEEdaRefFCS::ElemTblEdit(const char* key, _ZQEElemTbl* record) {
    return guarded([&]() -> unsigned int {
        if (!key || !record) return ZQE_ERR_NO_ARGUMENT;
        if (!*key) return ZQE_ERR_NO_ENTRY;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kElemEdit, &db, &s)) return c;
        bindText(s, 1, key);
        bindElem(s, 2, *record);
        return changeRow(db, s);
    });
}

unsigned int CZQEEdaRefFCS::ConnectTblOpen(int, int) {
    return guarded([&]() -> unsigned int {
        Db* db;
        sqlite3_stmt* s;
        return prepare(m_hDb, m_flags, Kind::Station, kCnctSearch, &db, &s);
    });
}

void CZQEEdaRefFCS::ConnectTblInit(_ZQEConnectTbl* record) {
    if (!record) return;
    guarded([&]() -> unsigned int {
        *record = _ZQEConnectTbl();
        record->connectKey = m_StationName;
        record->unpaired = 0;
        record->reserved = 0;
        return 0;
    });
}

namespace {
// Only null is refused. An empty end is a legal value and matches rows that store an empty string
// there.
bool anyNull(const char* a, const char* b, const char* c, const char* d, const char* e,
             const char* f) {
    return !a || !b || !c || !d || !e || !f;
}
void bindEnds(sqlite3_stmt* s, const char* a, const char* b, const char* c, const char* d,
              const char* e, const char* f) {
    bindText(s, 1, a);
    bindText(s, 2, b);
    bindText(s, 3, c);
    bindText(s, 4, d);
    bindText(s, 5, e);
    bindText(s, 6, f);
}
}  // namespace

unsigned int CZQEEdaRefFCS::ConnectTblSearch(const char* srcTag, const char* srcLabel,
                                             const char* srcItem, const char* dstTag,
                                             const char* dstLabel, const char* dstItem,
                                             _ZQEConnectTbl* out) {
    return guarded([&]() -> unsigned int {
        if (!out || anyNull(srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem))
            return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kCnctSearch, &db, &s)) return c;
        bindEnds(s, srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem);
        return fetchRow(s, [&](sqlite3_stmt* row) { readCnct(row, out); });
    });
}

unsigned int CZQEEdaRefFCS::ConnectTblEdit(const char* srcTag, const char* srcLabel,
                                           const char* srcItem, const char* dstTag,
                                           const char* dstLabel, const char* dstItem,
                                           _ZQEConnectTbl* record) {
    return guarded([&]() -> unsigned int {
        if (!record || anyNull(srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem))
            return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kCnctEdit, &db, &s)) return c;
        bindEnds(s, srcTag, srcLabel, srcItem, dstTag, dstLabel, dstItem);
        // Parameters 1 to 6 pick the row by its old ends and 7 to 15 carry the nine new columns,
        // so an edit can change the ends themselves.
        bindCnct(s, 7, *record);
        return changeRow(db, s);
    });
}

// Appends without looking for an equal row; the cnct table has no unique key, so adding the same
// ends twice gives two rows.
unsigned int CZQEEdaRefFCS::ConnectTblAdd(_ZQEConnectTbl* record) {
    return guarded([&]() -> unsigned int {
        if (!record) return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kCnctInsert, &db, &s)) return c;
        bindCnct(s, 1, *record);
        return runDone(db, s);
    });
}

unsigned int CZQEEdaRefFCS::ConnectTblList(std::vector<_ZQEConnectTbl>* out) {
    return guarded([&]() -> unsigned int {
        if (!out) return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Station, kCnctList, &db, &s)) return c;
        // Rows are gathered here and swapped in only after SQLITE_DONE, so a failure halfway
        // leaves the caller's list untouched.
        std::vector<_ZQEConnectTbl> rows;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            rows.emplace_back();
            readCnct(s, &rows.back());
        }
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) return codeOf(rc);
        out->swap(rows);
        return 0;
    });
}

// The scope belongs to the connection, so copies of the object share it; a
// Begin opens the database like any other operation.
unsigned int CZQEEdaRefFCS::Begin() {
    return guarded([&]() -> unsigned int {
        Db* db;
        if (unsigned int c = acquire(m_hDb, m_flags, Kind::Station, &db)) return c;
        return beginScope(db);
    });
}

namespace {
// The connection of an open scope; a closed connection has none.
template <typename Close>
unsigned int closeScope(uint32_t& handle, uint32_t file, Close close) {
    return guarded([&]() -> unsigned int {
        // A zero handle cannot own a scope, so the database is not opened just to say so. A stale
        // handle is reopened by acquire, and the fresh connection has depth 0, which gives the
        // same code from close.
        if (!handle) return ZQE_ERR_REF_NO_SCOPE;
        Db* db;
        if (unsigned int c = acquire(handle, file, Kind::Station, &db)) return c;
        return close(db);
    });
}
}  // namespace

unsigned int CZQEEdaRefFCS::Commit() { return closeScope(m_hDb, m_flags, commitScope); }

unsigned int CZQEEdaRefFCS::Rollback() { return closeScope(m_hDb, m_flags, rollbackScope); }
