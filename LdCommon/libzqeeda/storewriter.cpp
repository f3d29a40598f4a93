// Writing new reference stores and station constant files for a project.
#include "rows.h"
#include "sqlstore.h"
#include <zqccommon/zqcodes.h>
#include <zqeeda/refstore.h>

#include <cstdio>
#include <new>
#include <unistd.h>

namespace zqeeda {

using namespace store;

namespace {

unsigned int exec(Db& db, const char* sql) {
    int rc = sqlite3_exec(db.db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? 0 : codeOf(rc);
}

// Runs fill inside one transaction on a new store at path; the file is
// removed again when anything fails.
template <typename Fill>
unsigned int writeStore(const std::string& path, Kind kind, Fill fill) {
    Db db;
    if (unsigned int c = createFile(path, kind, &db)) return c;
    // Takes the write lock at once and puts all rows into one transaction, which also spares a
    // commit per row. If it fails, fill is not run.
    unsigned int c = exec(db, "BEGIN IMMEDIATE");
    if (!c) {
        try {
            c = fill(db);
        } catch (const std::bad_alloc&) {
            c = ZQE_ERR_MEMORY;
        }
    }
    // The comma expression keeps the first error and ignores the result of ROLLBACK. A failed
    // COMMIT becomes c, so it also leads to the removal of the file.
    c = c ? (exec(db, "ROLLBACK"), c) : exec(db, "COMMIT");
    closeDb(&db);
    // The log and index go together with the database, since a leftover log must not meet a later
    // database at the same path.
    if (c)
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((path + suffix).c_str());
    return c;
}

// SQLITE_STATIC makes no copy, so t has to stay unchanged until the statement has run; insertAll
// steps it in the same iteration. Parameters count from 1 but result columns from 0: word280 is
// parameter 5 here and column 4 in readTagRow.
void bindTag(sqlite3_stmt* s, const TagDefinition& t) {
    sqlite3_bind_text(s, 1, t.tagName.data(), static_cast<int>(t.tagName.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, t.text133.data(), static_cast<int>(t.text133.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 3, t.instName.data(), static_cast<int>(t.instName.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 4, t.text271.data(), static_cast<int>(t.text271.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 5, t.word280);
    sqlite3_bind_int(s, 6, t.instNo);
    sqlite3_bind_int64(s, 7, t.blockNo);
    sqlite3_bind_int64(s, 8, t.elemNo);
}

template <typename Rows, typename Bind>
unsigned int insertAll(Db& db, Stmt which, const Rows& rows, Bind bind) {
    for (const auto& row : rows) {
        sqlite3_stmt* s;
        // The same prepared statement comes back for each row, reset and with its bindings
        // cleared, so no value carries over from the row before.
        if (unsigned int c = statement(&db, which, &s)) return c;
        bind(s, row);
        // The first failing row ends the loop, and writeStore then discards the rows already
        // inserted. An empty list gives 0.
        if (unsigned int c = runDone(&db, s)) return c;
    }
    return 0;
}

}  // namespace

// Rows go in in vector order, which is the order readStationStore returns them in. No connection
// rows are written.
unsigned int writeStationStore(const std::string& path, const std::vector<_ZQEElemTbl>& elements,
                               const std::vector<TagDefinition>& tags) {
    return writeStore(path, Kind::Station, [&](Db& db) -> unsigned int {
        if (unsigned int c =
                insertAll(db, kElemInsert, elements,
                          [](sqlite3_stmt* s, const _ZQEElemTbl& e) { bindElem(s, 1, e); }))
            return c;
        return insertAll(db, kTagInsert, tags, bindTag);
    });
}

unsigned int writeEngineeringStore(const std::string& path,
                                   const std::vector<_ZQEEngDefTbl>& definitions,
                                   const std::vector<_ZQEEngRefTbl>& references) {
    return writeStore(path, Kind::Engineering, [&](Db& db) -> unsigned int {
        if (unsigned int c =
                insertAll(db, kEngDefInsert, definitions,
                          [](sqlite3_stmt* s, const _ZQEEngDefTbl& d) { bindEngDef(s, 1, d); }))
            return c;
        return insertAll(db, kEngRefInsert, references,
                         [](sqlite3_stmt* s, const _ZQEEngRefTbl& r) { bindEngRef(s, 1, r); });
    });
}

unsigned int writeStationConstants(const std::string& path, const std::vector<uint8_t>& table) {
    // Both limits are themselves allowed sizes. The check comes before the file is opened, so a
    // refused table leaves an existing file untouched.
    if (table.size() < kStnConstMinSize || table.size() > kStnConstMaxSize)
        return ZQE_ERR_STNCONST_FORMAT;
    uint8_t head[kStnConstHeadSize] = {'Z', 'Q', 'S', 'C', 1, 0, 0, 0};
    uint32_t n = static_cast<uint32_t>(table.size());
    // The length is stored low byte first at offsets 8 to 11, whatever the machine's byte order:
    // 4660 (0x1234) gives 0x34, 0x12, 0, 0.
    for (int i = 0; i < 4; ++i) head[8 + i] = static_cast<uint8_t>(n >> (8 * i));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return ZQE_ERR_REF_IO;
    bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head &&
              std::fwrite(table.data(), 1, table.size(), f) == table.size();
    // fclose comes first in the expression so that it runs even after a failed write. Its result
    // counts because buffered data may reach the disk only now, and a full disk can show up here.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) unlink(path.c_str());
    return ok ? 0 : ZQE_ERR_REF_IO;
}

}  // namespace zqeeda
