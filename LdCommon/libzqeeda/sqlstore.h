// The SQLite side of the reference store: the registry of bound files and
// open connections, opening with the schema check, cached statements and
// the mapping of SQLite's results to the store's codes.
#pragma once
#include "tagcache.h"

#include <sqlite3.h>
#include <cstdint>
#include <string>

namespace zqeeda::store {

enum class Kind { Station, Engineering };

// Every statement the operations run; each is prepared once per connection.
enum Stmt {
    kElemSearch,
    kElemEdit,
    kElemInsert,
    kCnctSearch,
    kCnctEdit,
    kCnctInsert,
    kCnctList,
    kCnctLast,
    kCnctCount,
    kCnctDelete,
    kTagSearch,
    kTagAll,       // every tag definition, for the connection's tag index
    kDataVersion,  // changes when another connection commits
    kTagInsert,
    kEngDefDelete,
    kEngDefInsert,
    kEngRefInsert,
    kStmtCount
};

// The statements of a transaction scope, prepared on first use.
enum ScopeStmt { kBegin, kCommit, kRollback, kSavepoint, kRelease, kRollbackTo, kScopeStmtCount };

struct Db {
    sqlite3* db = nullptr;
    Kind kind = Kind::Station;
    sqlite3_stmt* stmts[kStmtCount] = {};
    sqlite3_stmt* scopeStmts[kScopeStmtCount] = {};
    int scopeDepth = 0;               // open scopes: 0 none, 1 the transaction, more: savepoints
    bool readOnly = false;            // a copy in memory of a store that cannot be written: changes
                                      // live until the scope ends, and none is ever committed
    sqlite3_int64 changesBefore = 0;  // sqlite3_total_changes64 when the transaction began
    TagCache tags;  // the station's tag definitions, while nothing else was committed
};

// The id of a database file, the same id for the same path; ids live as
// long as the process. 0 when the path is empty.
uint32_t bindFile(const std::string& path);

// The connection behind handle, opening the bound file when handle names
// none (or one that was closed); handle is updated. 0, or the store's code.
// A store that cannot be written (a read-only folder or file system) is
// read into memory: reading answers as on a writable copy, and a change
// fails with ZQE_ERR_REF_READONLY when it would be committed.
unsigned int acquire(uint32_t& handle, uint32_t file, Kind kind, Db** out);
// Closes the connection of handle (if still open) and clears handle.
void release(uint32_t& handle);

// The cached statement, reset and with its bindings cleared.
unsigned int statement(Db* db, Stmt which, sqlite3_stmt** out);
// Steps a statement that returns no row; resets it. 0 or the store's code.
unsigned int runDone(Db* db, sqlite3_stmt* stmt);

// Transaction scopes of a connection. The outermost scope is one
// transaction that takes the write lock at once; a scope inside it is a
// savepoint. 0 or the store's code; a failed commit leaves the scope rolled
// back.
unsigned int beginScope(Db* db);
unsigned int commitScope(Db* db);
unsigned int rollbackScope(Db* db);
// ZQE_ERR_REF_SCOPE_LOST while a scope is open whose transaction SQLite has
// already rolled back (after a full disk, an I/O error, no memory): no
// operation may then run outside it unnoticed. Else 0.
unsigned int scopeIntact(const Db* db);

// The store's code for a SQLite result.
unsigned int codeOf(int rc);

// Creates a new, empty store of the kind at path, replacing any file there,
// and opens it for writing (a plain connection, owned by the caller).
unsigned int createFile(const std::string& path, Kind kind, Db* out);
void closeDb(Db* db);

// Checkpoints every open connection; 0 or the first failure.
unsigned int checkpointAll();

// Binding helpers: texts are bound as they are (no copy, no conversion).
void bindText(sqlite3_stmt* s, int index, const char* text);
std::string columnText(sqlite3_stmt* s, int index);

}  // namespace zqeeda::store
