// The tag-definition cache of a connection and the WAL-index header it
// checks. The header layout is SQLite's documented WAL-index format: two
// copies of a 48-byte header at the start of the first 32 KiB region, the
// second written first by a committing writer.
#include "tagcache.h"
#include "sqlstore.h"
#include <zqccommon/zqcodes.h>

#include <cstring>

namespace zqeeda::store {

namespace {

constexpr int kIndexRegionSize = 32768;
constexpr size_t kHeaderSize = sizeof(TagCache::State::header);
constexpr size_t kIsInitOffset = 12;
// Bound on the answers kept per connection; past it they are dropped and
// gathered again.
constexpr size_t kMaxAnswers = 16384;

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

TagCache::State TagCache::current(Db* db) {
    State state;
    if (m_mode == Mode::kUnknown) m_mode = journalIsWal(db->db) ? Mode::kWal : Mode::kOther;
    if (m_mode != Mode::kWal || !m_indexOpen || !sqlite3_get_autocommit(db->db)) return state;
    state.known = committedHeader(db->db, state.header);
    return state;
}

bool TagCache::sameState(const State& state) const {
    return m_state.known && std::memcmp(m_state.header, state.header, kHeaderSize) == 0;
}

bool TagCache::find(const State& state, const char* tagName, unsigned int* code, _TAGDEFINFO* info) {
    if (!state.known) return false;
    if (!sameState(state)) {
        m_answers.clear();
        m_state = state;
        return false;
    }
    auto it = m_answers.find(tagName);
    if (it == m_answers.end()) return false;
    *code = it->second.code;
    std::memcpy(info, &it->second.info, sizeof *info);
    return true;
}

void TagCache::keep(const State& state, const char* tagName, unsigned int code, const _TAGDEFINFO& info) {
    if (!state.known || !sameState(state)) return;
    if (code != 0 && code != ZQE_ERR_NO_ENTRY) return;   // failures are not answers
    if (m_answers.size() >= kMaxAnswers) m_answers.clear();
    Answer& a = m_answers[tagName];
    a.code = code;
    std::memcpy(&a.info, &info, sizeof info);
}

}  // namespace zqeeda::store
