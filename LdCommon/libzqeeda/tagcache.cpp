// The tag index of a connection and the WAL-index header it checks. The header layout is SQLite's documented WAL-index format: two
// copies of a 48-byte header at the start of the first 32 KiB region, the
// second written first by a committing writer.
#include "tagcache.h"
#include "rows.h"
#include "sqlstore.h"
#include <zqccommon/zqcodes.h>

#include <cstring>

namespace zqeeda::store {

namespace {

constexpr int kIndexRegionSize = 32768;
constexpr size_t kHeaderSize = 48;
constexpr size_t kIsInitOffset = 12;
// Bound on the definitions indexed per connection (some 400 bytes each); a
// station with more is asked tag by tag.
constexpr size_t kMaxIndexed = 262144;

void readHeader(const volatile uint8_t* at, uint8_t* out) {
    for (size_t i = 0; i < kHeaderSize; ++i) out[i] = at[i];
}

bool journalIsWal(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* mode = sqlite3_column_text(s, 0);
        wal = mode && std::strcmp(reinterpret_cast<const char*>(mode), "wal") == 0;
    }
    sqlite3_finalize(s);
    return wal;
}

// The committed header of the WAL index, read as SQLite's readers read it
// without a lock: first copy, barrier, second copy; they differ while a
// writer is between them.
bool committedHeader(sqlite3* db, uint8_t* out) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap ||
        !file->pMethods->xShmBarrier)
        return false;
    volatile void* region = nullptr;
    if (file->pMethods->xShmMap(file, 0, kIndexRegionSize, 0, &region) != SQLITE_OK || !region)
        return false;
    const volatile uint8_t* index = static_cast<const volatile uint8_t*>(region);
    uint8_t second[kHeaderSize];
    readHeader(index, out);
    file->pMethods->xShmBarrier(file);
    readHeader(index + kHeaderSize, second);
    return out[kIsInitOffset] != 0 && std::memcmp(out, second, kHeaderSize) == 0;
}

}  // namespace

bool TagCache::dataVersion(Db* db, int64_t* out) {
    sqlite3_stmt* s;
    if (statement(db, kDataVersion, &s)) return false;
    const bool ok = sqlite3_step(s) == SQLITE_ROW;
    if (ok) *out = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return ok;
}

// Reads every definition. The data version and the header are taken before
// the rows, so that the index is never keyed to a state newer than what it
// read: a commit in between shows as a change at the next lookup.
bool TagCache::load(Db* db) {
    m_loaded = false;
    m_defs.clear();
    int64_t version;
    if (!dataVersion(db, &version) || !committedHeader(db->db, m_header)) return false;
    sqlite3_stmt* s;
    if (statement(db, kTagAll, &s)) return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (m_defs.size() == kMaxIndexed) {
            m_tooLarge = true;
            break;
        }
        const unsigned char* name = sqlite3_column_text(s, 0);
        if (!name) continue;
        _TAGDEFINFO info;
        std::memset(&info, 0, sizeof info);
        readTag(s, &info);
        m_defs.emplace(std::string(reinterpret_cast<const char*>(name),
                                   static_cast<size_t>(sqlite3_column_bytes(s, 0))),
                       info);
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        m_defs.clear();
        return false;
    }
    m_dataVersion = version;
    m_loaded = true;
    return true;
}

bool TagCache::usable(Db* db) {
    if (m_mode == Mode::kUnknown) m_mode = journalIsWal(db->db) ? Mode::kWal : Mode::kOther;
    if (m_mode != Mode::kWal || m_tooLarge) return false;
    const bool inTransaction = !sqlite3_get_autocommit(db->db);
    if (m_written) {
        // The rows written may still be rolled back: none of them is indexed.
        if (inTransaction) return false;
        m_written = false;
    }
    if (m_loaded) {
        uint8_t header[kHeaderSize];
        if (!committedHeader(db->db, header)) return false;
        if (std::memcmp(header, m_header, kHeaderSize) == 0) return true;
        int64_t version;
        if (!dataVersion(db, &version)) return false;
        if (version == m_dataVersion) {  // only this connection committed
            std::memcpy(m_header, header, kHeaderSize);
            return true;
        }
    }
    return load(db);
}

bool TagCache::find(Db* db, const char* tagName, unsigned int* code, _TAGDEFINFO* info) {
    if (!usable(db)) return false;
    auto it = m_defs.find(tagName);
    if (it == m_defs.end()) {
        *code = ZQE_ERR_NO_ENTRY;
        return true;
    }
    std::memcpy(info, &it->second, sizeof *info);
    *code = 0;
    return true;
}

}  // namespace zqeeda::store
