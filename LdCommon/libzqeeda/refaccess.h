// What every operation of the table classes does first: check its
// arguments, reach the connection and the statement, step it; and the guard
// that keeps exceptions from crossing the class boundary.
#pragma once
#include "sqlstore.h"
#include <zqccommon/guard.h>
#include <zqccommon/zqcodes.h>
#include <zqeeda/zqeeda_ref.h>

namespace zqeeda::store {

// Runs body (returning unsigned int) through the shared entry guard: a
// memory shortage is ZQE_ERR_MEMORY, any other exception ZQE_ERR_REF_STORE.
template <typename Body>
unsigned int guarded(Body body) noexcept {
    return zqc::guarded(zqc::memoryOr(ZQE_ERR_REF_STORE), body);
}

// The statement which on the connection of (handle, file).
inline unsigned int prepare(uint32_t& handle, uint32_t file, Kind kind, Stmt which, Db** db,
                            sqlite3_stmt** stmt) {
    if (unsigned int c = acquire(handle, file, kind, db)) return c;
    if (unsigned int c = scopeIntact(*db)) return c;
    return statement(*db, which, stmt);
}

// Steps a lookup for its row and hands it to read; no row is no entry.
template <typename Read>
unsigned int fetchRow(sqlite3_stmt* s, Read read) {
    int rc = sqlite3_step(s);
    unsigned int c = rc == SQLITE_ROW ? 0 : rc == SQLITE_DONE ? ZQE_ERR_NO_ENTRY : codeOf(rc);
    if (rc == SQLITE_ROW) read(s);
    sqlite3_reset(s);
    return c;
}

// Runs an edit or a delete; one that touched no row found no entry.
inline unsigned int changeRow(Db* db, sqlite3_stmt* s) {
    if (unsigned int c = runDone(db, s)) return c;
    return sqlite3_changes(db->db) ? 0 : ZQE_ERR_NO_ENTRY;
}

}  // namespace zqeeda::store
