// The station's tag definitions held on one connection as an index, so
// that a lookup is a hash probe and no transaction, for as long as no other
// connection has committed to the database.
//
// Whether anything was committed is read from the header of the database's
// WAL index, the shared memory that every connection of every process
// updates with each commit. When the header differs from the one the index
// was read under, the database's data version tells whether another
// connection committed (the index is read again) or only this one did (its
// commits write no tags, so the index holds and takes the new header). The
// header stays put inside a transaction: another writer waits for its end,
// so the index serves inside a store scope too. A tag written on the
// connection drops the index until its transaction is over.
#pragma once
#include <zqeeda/zqeeda_ref.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace zqeeda::store {

struct Db;

class TagCache {
public:
    // The definition of tagName from the index: true with *code (0 with
    // *info, or no entry); false when the index cannot answer now, and the
    // caller asks the database.
    bool find(Db* db, const char* tagName, unsigned int* code, _TAGDEFINFO* info);
    // A tag is being written on the connection.
    void invalidate() {
        m_loaded = false;
        m_written = true;
    }

private:
    enum class Mode { kUnknown, kWal, kOther };

    bool usable(Db* db);
    bool load(Db* db);
    bool dataVersion(Db* db, int64_t* out);

    Mode m_mode = Mode::kUnknown;
    bool m_loaded = false;
    bool m_written = false;   // a tag was written in a transaction still open
    bool m_tooLarge = false;  // more tags than the index holds: every lookup asks
    uint8_t m_header[48] = {};
    int64_t m_dataVersion = 0;
    std::unordered_map<std::string, _TAGDEFINFO> m_defs;
};

}  // namespace zqeeda::store
