// Reading whole reference stores back, row by row in insertion order.
#include "rows.h"
#include "sqlstore.h"
#include <zqccommon/zqcodes.h>
#include <zqeeda/refstore.h>

#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace zqeeda {

using namespace store;

namespace {

// Compared with the file's application_id in openReadOnly, so a station store handed to the
// engineering reader, or the reverse, is refused before a row is read.
constexpr int kStationAppId = 0x5A515246;
constexpr int kEngineeringAppId = 0x5A514547;
constexpr int kSchemaVersion = 1;

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A read-only connection, closed when the reader is done. A reader leaves
// the project as it found it: the empty log and index files that opening a
// store without them creates are removed again.
struct ReadOnly {
    sqlite3* db = nullptr;
    std::string path;
    bool hadLog = false, hadIndex = false;
    // Must run before the database is opened: the two flags record whether the log and index files
    // were there already, and opening may create them.
    explicit ReadOnly(const std::string& file)
        : path(file), hadLog(exists(file + "-wal")), hadIndex(exists(file + "-shm")) {}
    // Runs on every way out of the readers, exceptions included. Closing a null handle does
    // nothing, so a reader that failed before opening passes through here too.
    ~ReadOnly() {
        sqlite3_close(db);
        struct stat st;
        // Both files stay if either existed beforehand, or if the log is gone or has any bytes in
        // it, because a log with content can hold commits that are not yet in the main file.
        if (hadLog || hadIndex || stat((path + "-wal").c_str(), &st) != 0 || st.st_size != 0)
            return;
        unlink((path + "-wal").c_str());
        unlink((path + "-shm").c_str());
    }
};

// Reads one integer from the first row of sql. On failure, or when no row comes back, value keeps
// what the caller put there.
unsigned int pragma(sqlite3* db, const char* sql, int* value) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    // A row is the success case here, so it is turned into SQLITE_OK for the return below; any
    // other step result goes through codeOf.
    if (rc == SQLITE_ROW) *value = sqlite3_column_int(s, 0), rc = SQLITE_OK;
    sqlite3_finalize(s);
    return rc == SQLITE_OK ? 0 : codeOf(rc);
}

unsigned int openReadOnly(const std::string& path, int appId, ReadOnly* out) {
    struct stat st;
    // A missing path gets its own code, while a folder or device at the path counts as an I/O
    // failure. stat follows symbolic links, so a link to a regular file is accepted.
    if (stat(path.c_str(), &st) != 0) return ZQE_ERR_REF_NO_DATABASE;
    if (!S_ISREG(st.st_mode)) return ZQE_ERR_REF_IO;
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking, so the connection must stay with one
    // thread at a time. Each reader call keeps its connection local. The handle can be set even
    // when opening fails, and the destructor of out closes it then as well.
    int rc = sqlite3_open_v2(path.c_str(), &out->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return rc == SQLITE_CANTOPEN ? ZQE_ERR_REF_IO : codeOf(rc);
    sqlite3_extended_result_codes(out->db, 1);
    // A lock held by another connection is waited for up to 250 ms before SQLite reports busy.
    sqlite3_busy_timeout(out->db, 250);
    int id = 0, version = 0;
    // SQLite opens lazily, so this is the first real read of the file, and content that is not a
    // database shows up here rather than at the open.
    unsigned int c = pragma(out->db, "PRAGMA application_id", &id);
    if (!c) c = pragma(out->db, "PRAGMA user_version", &version);
    // Both numbers must match. A SQLite file in which they were never set reads 0 for each and is
    // refused as foreign.
    if (!c && (id != appId || version != kSchemaVersion)) c = ZQE_ERR_REF_FOREIGN;
    return c;
}

std::string text(sqlite3_stmt* s, int col) {
    // The text is fetched before its byte count, so that the count belongs to the UTF-8 form. NULL
    // becomes an empty string.
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s, col)))
             : std::string();
}

// Runs SELECT columns FROM table in rowid order, handing each row to read.
template <typename Read>
unsigned int eachRow(sqlite3* db, const std::string& columns, const char* table, Read read) {
    const std::string sql = "SELECT " + columns + " FROM " + table + " ORDER BY rowid";
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    // rc goes back to SQLITE_OK after each row to keep the loop going. With two rows, step gives
    // ROW, ROW, DONE; a failed prepare skips the loop and leaves its error in rc.
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        read(s);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    // Only SQLITE_DONE means that every row was seen; an error midway is returned although read
    // has already handled the earlier rows.
    return rc == SQLITE_DONE ? 0 : codeOf(rc);
}

// Columns are taken by position, so this order must agree with tagColumns().
TagDefinition readTagRow(sqlite3_stmt* s) {
    TagDefinition t;
    t.tagName = text(s, 0);
    t.text133 = text(s, 1);
    t.instName = text(s, 2);
    t.text271 = text(s, 3);
    t.word280 = static_cast<uint16_t>(sqlite3_column_int(s, 4));
    t.instNo = static_cast<uint16_t>(sqlite3_column_int(s, 5));
    t.blockNo = static_cast<int32_t>(sqlite3_column_int64(s, 6));
    t.elemNo = static_cast<int32_t>(sqlite3_column_int64(s, 7));
    return t;
}

_ZQEEngDefTbl readDefRow(sqlite3_stmt* s) {
    _ZQEEngDefTbl d;
    d.defType = text(s, 0).c_str();
    d.defName = text(s, 1).c_str();
    d.defText = text(s, 2).c_str();
    // Fetched as 64 bits so that unsigned values above 2147483647, such as 4294967295, arrive
    // whole before they are narrowed.
    d.word12 = static_cast<uint32_t>(sqlite3_column_int64(s, 3));
    d.word16 = static_cast<uint32_t>(sqlite3_column_int64(s, 4));
    d.str20 = text(s, 5).c_str();
    return d;
}

_ZQEEngRefTbl readRefRow(sqlite3_stmt* s) {
    _ZQEEngRefTbl r;
    r.fromType = text(s, 0).c_str();
    r.fromName = text(s, 1).c_str();
    r.fromItem = text(s, 2).c_str();
    r.toType = text(s, 3).c_str();
    r.toName = text(s, 4).c_str();
    r.toItem = text(s, 5).c_str();
    r.word24 = static_cast<uint32_t>(sqlite3_column_int64(s, 6));
    r.word28 = static_cast<uint32_t>(sqlite3_column_int64(s, 7));
    r.str32 = text(s, 8).c_str();
    return r;
}

}  // namespace

// Rows are appended to whatever the vectors already hold. The first failing table stops the rest,
// and rows read up to then remain in the vectors, so their content counts only when 0 is returned.
unsigned int readStationStore(const std::string& path, std::vector<_ZQEElemTbl>* elements,
                              std::vector<TagDefinition>* tags,
                              std::vector<_ZQEConnectTbl>* connections) {
    try {
        ReadOnly db(path);
        unsigned int c = openReadOnly(path, kStationAppId, &db);
        if (!c)
            c = eachRow(db.db, elemColumns(), "elem", [&](sqlite3_stmt* s) {
                // The element is added first and then filled in place through back().
                elements->emplace_back();
                readElem(s, &elements->back());
            });
        if (!c)
            c = eachRow(db.db, tagColumns(), "tagdef",
                        [&](sqlite3_stmt* s) { tags->push_back(readTagRow(s)); });
        if (!c)
            c = eachRow(db.db, cnctColumns(), "cnct", [&](sqlite3_stmt* s) {
                connections->emplace_back();
                readCnct(s, &connections->back());
            });
        return c;
    } catch (const std::bad_alloc&) {
        return ZQE_ERR_MEMORY;
    }
}

// Follows the same pattern as readStationStore: append, stop at the first failure, and turn a
// memory shortage into ZQE_ERR_MEMORY.
unsigned int readEngineeringStore(const std::string& path, std::vector<_ZQEEngDefTbl>* definitions,
                                  std::vector<_ZQEEngRefTbl>* references) {
    try {
        ReadOnly db(path);
        unsigned int c = openReadOnly(path, kEngineeringAppId, &db);
        if (!c)
            c = eachRow(db.db, engDefColumns(), "engdef",
                        [&](sqlite3_stmt* s) { definitions->push_back(readDefRow(s)); });
        if (!c)
            c = eachRow(db.db, engRefColumns(), "engref",
                        [&](sqlite3_stmt* s) { references->push_back(readRefRow(s)); });
        return c;
    } catch (const std::bad_alloc&) {
        return ZQE_ERR_MEMORY;
    }
}

}  // namespace zqeeda
