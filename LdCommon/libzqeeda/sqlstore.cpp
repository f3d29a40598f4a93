// Registry of bound files and open connections, opening with the schema
// check, and the statements of the reference store.
#include "sqlstore.h"
#include "rows.h"
#include <zqccommon/zqcodes.h>
#include <zqeeda/zqeeda_ref.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace zqeeda::store {

namespace {

// application_id tells our stores from every other SQLite file;
// user_version is the schema version of this build.
constexpr int kStationAppId = 0x5A515246;      // "ZQRF"
constexpr int kEngineeringAppId = 0x5A514547;  // "ZQEG"
constexpr int kSchemaVersion = 1;
// How long SQLite retries a lock held by another connection; after a quarter of a second the call
// fails with SQLITE_BUSY, which codeOf reports as ZQE_ERR_REF_LOCKED.
constexpr int kBusyTimeoutMs = 250;

int appIdOf(Kind kind) { return kind == Kind::Station ? kStationAppId : kEngineeringAppId; }

// The statements name their columns, so the order here is free, but each name in the lists of
// rows.cpp must exist. cnct has no unique key and may hold several rows with equal ends, while a
// tag_name may occur once in tagdef. No column takes NULL; a null pointer arrives as an empty
// string through bindText.
const char* const kStationSchema =
    "CREATE TABLE elem (elem_key TEXT NOT NULL, elem_name TEXT NOT NULL, tag_name TEXT NOT NULL,"
    " tag_comment TEXT NOT NULL, elem_kind INTEGER NOT NULL, label TEXT NOT NULL, unit TEXT NOT "
    "NULL,"
    " word28 INTEGER NOT NULL, word32 INTEGER NOT NULL, str36 TEXT NOT NULL, word40 INTEGER NOT "
    "NULL,"
    " str44 TEXT NOT NULL, word48 INTEGER NOT NULL, word52 INTEGER NOT NULL, ref_flag INTEGER NOT "
    "NULL,"
    " word60 INTEGER NOT NULL, str64 TEXT NOT NULL, str68 TEXT NOT NULL, str72 TEXT NOT NULL,"
    " str76 TEXT NOT NULL, pio_kind INTEGER NOT NULL, acm INTEGER NOT NULL, str128 TEXT NOT NULL,"
    " words BLOB NOT NULL);"
    "CREATE INDEX elem_by_tag ON elem(tag_name);"
    "CREATE INDEX elem_by_label ON elem(label);"
    "CREATE TABLE cnct (connect_key TEXT NOT NULL, src_tag TEXT NOT NULL, src_label TEXT NOT NULL,"
    " src_item TEXT NOT NULL, dst_tag TEXT NOT NULL, dst_label TEXT NOT NULL, dst_item TEXT NOT "
    "NULL,"
    " unpaired INTEGER NOT NULL, reserved INTEGER NOT NULL);"
    "CREATE INDEX cnct_by_ends ON cnct(src_tag, src_label, src_item, dst_tag, dst_label, dst_item);"
    "CREATE TABLE tagdef (tag_name TEXT NOT NULL PRIMARY KEY, text133 TEXT NOT NULL,"
    " inst_name TEXT NOT NULL, text271 TEXT NOT NULL, word280 INTEGER NOT NULL,"
    " inst_no INTEGER NOT NULL, block_no INTEGER NOT NULL, elem_no INTEGER NOT NULL);";

const char* const kEngineeringSchema =
    "CREATE TABLE engdef (def_type TEXT NOT NULL, def_name TEXT NOT NULL, def_text TEXT NOT NULL,"
    " word12 INTEGER NOT NULL, word16 INTEGER NOT NULL, str20 TEXT NOT NULL,"
    " PRIMARY KEY (def_type, def_name));"
    "CREATE TABLE engref (from_type TEXT NOT NULL, from_name TEXT NOT NULL, from_item TEXT NOT "
    "NULL,"
    " to_type TEXT NOT NULL, to_name TEXT NOT NULL, to_item TEXT NOT NULL,"
    " word24 INTEGER NOT NULL, word28 INTEGER NOT NULL, str32 TEXT NOT NULL);"
    "CREATE INDEX engref_by_from ON engref(from_type, from_name, from_item);"
    "CREATE INDEX engref_by_to ON engref(to_type, to_name, to_item);";

// params(7, 3) gives "?7, ?8, ?9". Numbered parameters let a statement use one value twice, as
// kElemKeyMatch does with ?1.
std::string params(int first, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? ", ?" : "?") + std::to_string(first + i);
    return s;
}

// The first element whose tag name, else whose label, is ?1.
const char* const kElemKeyMatch =
    "rowid = coalesce((SELECT rowid FROM elem WHERE tag_name = ?1 ORDER BY rowid LIMIT 1),"
    " (SELECT rowid FROM elem WHERE label = ?1 ORDER BY rowid LIMIT 1))";

// The first connection with the six ends ?1..?6.
const char* const kCnctKeyMatch =
    "rowid = (SELECT rowid FROM cnct WHERE src_tag = ?1 AND src_label = ?2 AND src_item = ?3"
    " AND dst_tag = ?4 AND dst_label = ?5 AND dst_item = ?6 ORDER BY rowid LIMIT 1)";

// Turns a column list into the SET part of an UPDATE: "a, b" with first 2 gives "a = ?2, b = ?3".
// The numbers below first are left to the row's key.
std::string assignments(const std::string& columns, int first) {
    std::string s;
    size_t pos = 0;
    int i = first;
    while (pos <= columns.size()) {
        size_t comma = columns.find(", ", pos);
        std::string col =
            columns.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (!s.empty()) s += ", ";
        s += col + " = ?" + std::to_string(i++);
        if (comma == std::string::npos) break;
        pos = comma + 2;
    }
    return s;
}

std::string statementSql(Stmt which) {
    switch (which) {
    case kElemSearch:
        return "SELECT " + elemColumns() + " FROM elem WHERE " + kElemKeyMatch;
    case kElemEdit:
        return "UPDATE elem SET " + assignments(elemColumns(), 2) + " WHERE " + kElemKeyMatch;
    case kElemInsert:
        return "INSERT INTO elem (" + elemColumns() + ") VALUES (" + params(1, elemColumnCount()) +
               ")";
    case kCnctSearch:
        return "SELECT " + cnctColumns() + " FROM cnct WHERE " + kCnctKeyMatch;
    case kCnctEdit:
        return "UPDATE cnct SET " + assignments(cnctColumns(), 7) + " WHERE " + kCnctKeyMatch;
    case kCnctInsert:
        return "INSERT INTO cnct (" + cnctColumns() + ") VALUES (" + params(1, cnctColumnCount()) +
               ")";
    case kCnctList:
        return "SELECT " + cnctColumns() + " FROM cnct ORDER BY rowid";
    case kCnctLast:
        return "SELECT " + cnctColumns() + " FROM cnct ORDER BY rowid DESC LIMIT 1";
    case kCnctCount:
        return "SELECT count(*) FROM cnct WHERE src_tag = ?1 AND src_label = ?2 AND src_item = ?3"
               " AND dst_tag = ?4 AND dst_label = ?5 AND dst_item = ?6";
    // Takes the newest of several equal rows, unlike kCnctSearch and kCnctEdit, which take the
    // oldest.
    case kCnctDelete:
        return "DELETE FROM cnct WHERE rowid = (SELECT rowid FROM cnct WHERE src_tag = ?1 AND "
               "src_label = ?2"
               " AND src_item = ?3 AND dst_tag = ?4 AND dst_label = ?5 AND dst_item = ?6 ORDER BY "
               "rowid DESC LIMIT 1)";
    case kTagSearch:
        return "SELECT " + tagColumns() + " FROM tagdef WHERE tag_name = ?1";
    case kTagAll:
        return "SELECT " + tagColumns() + " FROM tagdef";
    case kDataVersion:
        return "PRAGMA data_version";
    case kTagInsert:
        return "INSERT INTO tagdef (" + tagColumns() + ") VALUES (" + params(1, 8) + ")";
    case kEngDefDelete:
        return "DELETE FROM engdef WHERE def_type = ?1 AND def_name = ?2";
    case kEngDefInsert:
        return "INSERT INTO engdef (" + engDefColumns() + ") VALUES (" + params(1, 6) + ")";
    case kEngRefInsert:
        return "INSERT INTO engref (" + engRefColumns() + ") VALUES (" + params(1, 9) + ")";
    case kStmtCount:
        break;
    }
    return {};
}

// Rests on the order of the enum: station statements come first and kTagInsert is the last of
// them. One added on the wrong side would be refused by statement.
bool stationStatement(Stmt which) { return which <= kTagInsert; }

struct Registry {
    // Guards the maps and the counter here, not the connections: once acquire has returned a Db,
    // this lock no longer covers its use, and SQLITE_OPEN_NOMUTEX leaves it to the callers to keep
    // two threads off one connection.
    std::mutex lock;
    std::vector<std::string> files;  // id - 1 -> path
    std::unordered_map<std::string, uint32_t> fileIds;
    std::unordered_map<uint32_t, std::unique_ptr<Db>> open;
    uint32_t nextHandle = 1;  // never reused
};

Registry& registry() {
    // Never destroyed: objects with static storage may still close their
    // connections at exit.
    static Registry* r = new Registry;
    return *r;
}

unsigned int pragmaInt(sqlite3* db, const char* sql, int* value) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            *value = sqlite3_column_int(s, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc == SQLITE_OK || rc == SQLITE_DONE ? 0 : codeOf(rc);
}

unsigned int exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? 0 : codeOf(rc);
}

unsigned int configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (unsigned int c = exec(db, "PRAGMA journal_mode = WAL")) return c;
    // A bulk scope keeps its changed pages in the cache until it commits
    // instead of spilling them to the log one by one.
    if (unsigned int c = exec(db, "PRAGMA cache_size = -8192")) return c;
    // A commit the caller was told of survives a loss of power: the log is
    // synced at every commit, not only at checkpoints.
    return exec(db, "PRAGMA synchronous = FULL");
}

// Whether the store and its folder (where the log goes) can be written.
bool writable(const std::string& path) {
    // "a.db" gives ".", "/a.db" gives "/" and "/x/a.db" gives "/x".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    return access(path.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
}

// A store that cannot be written, read into a database in memory. A log
// left beside it cannot be taken in without writing, so it is read as it
// stands; without one the file is read as unchanging.
unsigned int openCopy(const std::string& path, sqlite3** out) {
    struct stat st;
    const bool log = stat((path + "-wal").c_str(), &st) == 0;
    std::string uri = "file:";
    for (char ch : path) {
        // These three would be read as an escape, the query or the fragment of the URI. '#' is
        // 0x23 and becomes "%23".
        if (ch == '%' || ch == '?' || ch == '#') {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(ch) >> 4];
            uri += kHex[ch & 0xF];
        } else {
            uri += ch;
        }
    }
    if (!log) uri += "?immutable=1";
    sqlite3* file = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &file,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3* mem = nullptr;
    if (rc == SQLITE_OK)
        rc =
            sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(mem, "main", file, "main");
        rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(mem);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        if (copy && sqlite3_backup_finish(copy) != SQLITE_OK && rc == SQLITE_OK)
            rc = sqlite3_errcode(mem);
    }
    sqlite3_close(file);
    if (rc != SQLITE_OK) {
        sqlite3_close(mem);
        return rc == SQLITE_CANTOPEN ? ZQE_ERR_REF_IO : codeOf(rc);
    }
    *out = mem;
    return 0;
}

// Opens an existing store and checks that it is one of ours, of this version.
unsigned int openExisting(const std::string& path, Kind kind, Db* out) {
    struct stat st;
    // Checked before SQLite sees the path, so a missing file gets its own code; ENOTDIR means a
    // parent is not a folder, which counts as missing as well.
    if (stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ZQE_ERR_REF_NO_DATABASE : ZQE_ERR_REF_IO;
    if (!S_ISREG(st.st_mode)) return ZQE_ERR_REF_IO;
    sqlite3* db = nullptr;
    const bool readOnly = !writable(path);
    if (readOnly) {
        if (unsigned int c = openCopy(path, &db)) return c;
    } else if (int rc = sqlite3_open_v2(path.c_str(), &db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)) {
        sqlite3_close(db);
        return rc == SQLITE_CANTOPEN ? ZQE_ERR_REF_IO : codeOf(rc);
    }
    int appId = 0, version = 0;
    unsigned int c = pragmaInt(db, "PRAGMA application_id", &appId);
    if (!c) c = pragmaInt(db, "PRAGMA user_version", &version);
    // A plain SQLite file has application_id 0 and stops here. So does a station file opened as
    // engineering, and one of another schema version, since nothing is upgraded.
    if (!c && (appId != appIdOf(kind) || version != kSchemaVersion)) c = ZQE_ERR_REF_FOREIGN;
    // Comes after the identity check because switching to WAL writes to the file, and a store that
    // is not ours must stay unchanged.
    if (!c) c = configure(db);
    if (c) {
        sqlite3_close(db);
        return c;
    }
    out->db = db;
    out->kind = kind;
    out->readOnly = readOnly;
    return 0;
}

bool changes(Stmt which) {
    return which != kElemSearch && which != kCnctSearch && which != kCnctList &&
           which != kTagSearch;
}

// Failures of unlink are ignored, since the side files need not exist. They go together with the
// database: an old log left beside a new file could be taken for its own.
void removeFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((path + suffix).c_str());
}

}  // namespace

// Reduces an SQLite result to a ZQE code. Extended codes are switched on, so only the low byte is
// compared: a unique violation, 2067, masks to 19, SQLITE_CONSTRAINT, and becomes
// ZQE_ERR_REF_DUPLICATE.
unsigned int codeOf(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return 0;
    case SQLITE_NOMEM:
        return ZQE_ERR_MEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ZQE_ERR_REF_CORRUPT;
    case SQLITE_FULL:
        return ZQE_ERR_REF_FULL;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ZQE_ERR_REF_LOCKED;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return ZQE_ERR_REF_IO;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ZQE_ERR_REF_READONLY;
    case SQLITE_CONSTRAINT:
        return ZQE_ERR_REF_DUPLICATE;
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
        return ZQE_ERR_REF_FOREIGN;  // a table or column of ours is missing
    default:
        return ZQE_ERR_REF_STORE;
    }
}

// SQLITE_STATIC means no copy is made, so text must stay in place until the statement has been
// stepped; a temporary passed here would dangle. Null is stored as an empty string.
void bindText(sqlite3_stmt* s, int index, const char* text) {
    sqlite3_bind_text(s, index, text ? text : "", -1, SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* s, int index) {
    const unsigned char* text = sqlite3_column_text(s, index);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(s, index)));
}

// Gives a path its id without touching the disk. The same path text returns the same id, ids start
// at 1 and entries are not removed, so an id held by an object stays good.
uint32_t bindFile(const std::string& path) {
    if (path.empty()) return 0;
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.fileIds.find(path);
    if (it != r.fileIds.end()) return it->second;
    r.files.push_back(path);
    uint32_t id = static_cast<uint32_t>(r.files.size());
    r.fileIds.emplace(path, id);
    return id;
}

// Turns an object's handle and file id into a live connection. A handle still in the registry wins
// at once, and kind matters only when opening. The lock is held through the open, so other threads
// wait for it. If opening fails, handle stays 0 and the next call tries again.
unsigned int acquire(uint32_t& handle, uint32_t file, Kind kind, Db** out) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    if (handle) {
        auto it = r.open.find(handle);
        if (it != r.open.end()) {
            *out = it->second.get();
            return 0;
        }
        handle = 0;  // closed by a copy of this object; open again
    }
    if (file == 0 || file > r.files.size()) return ZQE_ERR_REF_NOT_ATTACHED;
    auto db = std::make_unique<Db>();
    if (unsigned int c = openExisting(r.files[file - 1], kind, db.get())) return c;
    uint32_t id = r.nextHandle++;
    if (r.nextHandle == 0) r.nextHandle = 1;
    *out = db.get();
    r.open.emplace(id, std::move(db));
    handle = id;
    return 0;
}

// Statements must be finalized first: sqlite3_close refuses a connection that still has any, and
// the file would stay open.
void closeDb(Db* db) {
    for (sqlite3_stmt*& s : db->stmts) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    for (sqlite3_stmt*& s : db->scopeStmts) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    db->scopeDepth = 0;  // closing rolls back whatever a scope left open
    sqlite3_close(db->db);
    db->db = nullptr;
}

// Copies of an object share a handle, so this closes the connection for them too; they notice when
// acquire no longer finds the number, and reopen the file. Open scopes are rolled back.
void release(uint32_t& handle) {
    if (!handle) return;
    Registry& r = registry();
    std::unique_ptr<Db> db;
    {
        std::lock_guard<std::mutex> g(r.lock);
        auto it = r.open.find(handle);
        if (it != r.open.end()) {
            db = std::move(it->second);
            r.open.erase(it);
        }
    }
    if (db) closeDb(db.get());
    handle = 0;
}

// Hands out the connection's single cached statement for which, reset and without bindings. Asking
// for the same one again cuts off a listing still in progress, so a caller has to finish stepping
// before it does.
unsigned int statement(Db* db, Stmt which, sqlite3_stmt** out) {
    // acquire does not compare kinds on a handle already open, so this is what keeps a station
    // statement off an engineering store.
    if (stationStatement(which) != (db->kind == Kind::Station)) return ZQE_ERR_REF_FOREIGN;
    // Outside a scope a change commits at once.
    if (db->readOnly && changes(which) && db->scopeDepth == 0) return ZQE_ERR_REF_READONLY;
    if (which == kTagInsert) db->tags.invalidate();  // the index would miss the new tag
    sqlite3_stmt*& s = db->stmts[which];
    if (!s) {
        std::string sql = statementSql(which);
        int rc =
            sqlite3_prepare_v3(db->db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(s);
            s = nullptr;
            return codeOf(rc);
        }
    } else {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    *out = s;
    return 0;
}

unsigned int runDone(Db*, sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    unsigned int c = rc == SQLITE_DONE ? 0 : codeOf(rc == SQLITE_ROW ? SQLITE_MISUSE : rc);
    sqlite3_reset(stmt);
    return c;
}

namespace {

// BEGIN IMMEDIATE takes the write lock at once, so a competing writer shows up in Begin and not at
// the first edit. Savepoints share one name; SQLite resolves it to the innermost, which suits
// nested scopes.
const char* scopeSql(ScopeStmt which) {
    switch (which) {
    case kBegin:
        return "BEGIN IMMEDIATE";
    case kCommit:
        return "COMMIT";
    case kRollback:
        return "ROLLBACK";
    case kSavepoint:
        return "SAVEPOINT zq_scope";
    case kRelease:
        return "RELEASE zq_scope";
    case kRollbackTo:
        return "ROLLBACK TO zq_scope";
    case kScopeStmtCount:
        break;
    }
    return "";
}

unsigned int runScope(Db* db, ScopeStmt which) {
    sqlite3_stmt*& s = db->scopeStmts[which];
    if (!s) {
        int rc =
            sqlite3_prepare_v3(db->db, scopeSql(which), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(s);
            s = nullptr;
            return codeOf(rc);
        }
    }
    return runDone(db, s);
}

bool inTransaction(const Db* db) { return !sqlite3_get_autocommit(db->db); }

// Undoes the whole transaction. Scopes still open around the one that
// failed see it as lost.
void abandonTransaction(Db* db) {
    if (inTransaction(db)) runScope(db, kRollback);
}

}  // namespace

// SQLite can roll back a whole transaction by itself, for instance when the disk is full. Without
// this test the rest of the scope would then commit change by change.
unsigned int scopeIntact(const Db* db) {
    return db->scopeDepth > 0 && !inTransaction(db) ? ZQE_ERR_REF_SCOPE_LOST : 0;
}

// Depth 0 starts a real transaction, deeper levels a savepoint. The depth grows only after SQLite
// agreed, so a failed Begin needs no Rollback.
unsigned int beginScope(Db* db) {
    if (unsigned int c = scopeIntact(db)) return c;
    if (unsigned int c = runScope(db, db->scopeDepth == 0 ? kBegin : kSavepoint)) return c;
    if (db->scopeDepth == 0) db->changesBefore = sqlite3_total_changes64(db->db);
    ++db->scopeDepth;
    return 0;
}

// Closes one level whatever the result, so a failed commit must not be followed by a rollback for
// the same level. Only the outermost level makes changes lasting; an inner one merges into its
// parent, which can still undo it.
unsigned int commitScope(Db* db) {
    if (db->scopeDepth == 0) return ZQE_ERR_REF_NO_SCOPE;
    unsigned int c = scopeIntact(db);
    // A read-only store is a copy in memory, so edits inside a scope work but cannot be kept. They
    // are undone, and ZQE_ERR_REF_READONLY tells the caller so.
    if (!c && db->scopeDepth == 1 && db->readOnly) {
        // A scope that changed nothing commits as on a writable store.
        const bool changed = sqlite3_total_changes64(db->db) != db->changesBefore;
        abandonTransaction(db);
        c = changed ? ZQE_ERR_REF_READONLY : 0;
    } else if (!c && db->scopeDepth == 1) {
        c = runScope(db, kCommit);
        // A commit that fails can leave the transaction open; undoing it keeps depth 0 and no
        // transaction in step.
        if (c) abandonTransaction(db);
    } else if (!c) {
        c = runScope(db, kRelease);
        // Falls back to undoing just this level. If that fails as well, the whole transaction goes
        // and the outer levels get ZQE_ERR_REF_SCOPE_LOST. The code of the first failure is
        // returned in either case.
        if (c && (runScope(db, kRollbackTo) || runScope(db, kRelease))) abandonTransaction(db);
    }
    --db->scopeDepth;
    return c;
}

unsigned int rollbackScope(Db* db) {
    if (db->scopeDepth == 0) return ZQE_ERR_REF_NO_SCOPE;
    unsigned int c = 0;
    // Nonzero means the transaction is already gone, so the undo asked for has happened and the
    // result is success.
    if (scopeIntact(db)) {
        // SQLite has undone it already.
    } else if (db->scopeDepth == 1) {
        c = runScope(db, kRollback);
    } else {
        c = runScope(db, kRollbackTo);
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; releasing it removes
        // the level.
        if (!c) c = runScope(db, kRelease);
        if (c) abandonTransaction(db);  // the savepoint cannot be undone alone: undo all
    }
    --db->scopeDepth;
    return c;
}

// Replaces whatever is at path with an empty store. The connection goes to out and not into the
// registry, so the caller has to close it and checkpointAll does not reach it. If setting up the
// opened file fails, the half-made file is removed.
unsigned int createFile(const std::string& path, Kind kind, Db* out) {
    removeFiles(path);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return rc == SQLITE_CANTOPEN ? ZQE_ERR_REF_IO : codeOf(rc);
    }
    std::string head = "PRAGMA application_id = " + std::to_string(appIdOf(kind)) +
                       "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    unsigned int c = configure(db);
    if (!c) c = exec(db, head.c_str());
    if (!c) c = exec(db, kind == Kind::Station ? kStationSchema : kEngineeringSchema);
    if (c) {
        sqlite3_close(db);
        removeFiles(path);
        return c;
    }
    out->db = db;
    out->kind = kind;
    return 0;
}

// Moves log pages into the files for the connections in the registry. PASSIVE takes what it can
// without waiting for readers or writers. One failure does not stop the rest; the first code is
// returned.
unsigned int checkpointAll() {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    unsigned int first = 0;
    for (auto& entry : r.open) {
        int rc = sqlite3_wal_checkpoint_v2(entry.second->db, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           nullptr, nullptr);
        if (rc != SQLITE_OK && !first) first = codeOf(rc);
    }
    return first;
}

}  // namespace zqeeda::store
