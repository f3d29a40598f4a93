// CZQEEdaRefEng: the project's engineering definition and reference tables.
#include "refaccess.h"
#include "rows.h"
#include <zqeeda/zqeeda_path.h>
#include <zqeeda/zqeeda_ref.h>

using namespace zqeeda::store;

// Adds and deletes rows in an SQLite database that must first be bound with Attach or AttachFile.
// Binding opens nothing; each table operation calls prepare, which reaches the connection through
// m_hDb and m_flags and fetches the statement to run. Apart from construction and destruction, the
// work runs inside guarded, which turns exceptions into result codes.
CZQEEdaRefEng::CZQEEdaRefEng() : m_hDb(0), m_flags(0) {}

CZQEEdaRefEng::~CZQEEdaRefEng() { release(m_hDb); }

// The path service's codes pass through unchanged. AttachFile is reached only once the path is
// known, so a failure before that leaves the earlier binding in place.
unsigned int CZQEEdaRefEng::Attach(const char* project) {
    return guarded([&]() -> unsigned int {
        if (!project || !*project) return ZQE_ERR_NO_ARGUMENT;
        CZQEFilePath paths;
        CString path;
        if (unsigned int c = paths.InitProject(project)) return c;
        if (unsigned int c = paths.GetSystemFilePath("SYENGREFRDB", &path)) return c;
        return AttachFile(path);
    });
}

unsigned int CZQEEdaRefEng::AttachFile(const char* path) {
    return guarded([&]() -> unsigned int {
        if (!path || !*path) return ZQE_ERR_NO_ARGUMENT;
        // The connection belongs to the file bound before, so it is released before m_flags names
        // the new one.
        release(m_hDb);
        m_flags = bindFile(path);
        return 0;
    });
}

void CZQEEdaRefEng::EngDefTblInit(_ZQEEngDefTbl* record) {
    if (!record) return;
    guarded([&]() -> unsigned int {
        *record = _ZQEEngDefTbl();
        return 0;
    });
}

// Both arguments are ignored. Preparing the insert statement tests that the database can be
// reached, and no row is written.
unsigned int CZQEEdaRefEng::EngDefTblOpen(int, int) {
    return guarded([&]() -> unsigned int {
        Db* db;
        sqlite3_stmt* s;
        return prepare(m_hDb, m_flags, Kind::Engineering, kEngDefInsert, &db, &s);
    });
}

// Null is refused, but empty strings are bound as ordinary key values. Deleting the same pair
// twice gives 0, then ZQE_ERR_NO_ENTRY, because the second run changes no row.
unsigned int CZQEEdaRefEng::EngDefTblDel(const char* defType, const char* defName) {
    return guarded([&]() -> unsigned int {
        if (!defType || !defName) return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Engineering, kEngDefDelete, &db, &s))
            return c;
        bindText(s, 1, defType);
        bindText(s, 2, defName);
        return changeRow(db, s);
    });
}

unsigned int CZQEEdaRefEng::EngDefTblAdd(_ZQEEngDefTbl* record) {
    return guarded([&]() -> unsigned int {
        if (!record) return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Engineering, kEngDefInsert, &db, &s))
            return c;
        bindEngDef(s, 1, *record);
        return runDone(db, s);
    });
}

void CZQEEdaRefEng::EngRefTblInit(_ZQEEngRefTbl* record) {
    if (!record) return;
    guarded([&]() -> unsigned int {
        *record = _ZQEEngRefTbl();
        return 0;
    });
}

unsigned int CZQEEdaRefEng::EngRefTblOpen(int, int) {
    return guarded([&]() -> unsigned int {
        Db* db;
        sqlite3_stmt* s;
        return prepare(m_hDb, m_flags, Kind::Engineering, kEngRefInsert, &db, &s);
    });
}

// The null check comes before prepare, so a missing record never opens the database.
unsigned int CZQEEdaRefEng::EngRefTblAdd(_ZQEEngRefTbl* record) {
    return guarded([&]() -> unsigned int {
        if (!record) return ZQE_ERR_NO_ARGUMENT;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(m_hDb, m_flags, Kind::Engineering, kEngRefInsert, &db, &s))
            return c;
        bindEngRef(s, 1, *record);
        return runDone(db, s);
    });
}
