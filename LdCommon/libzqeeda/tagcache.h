// Tag definitions already read on one connection, answered again without a
// transaction for as long as nothing has been committed to the database.
//
// Whether anything was committed is read from the header of the database's
// WAL index, the shared memory that every connection of every process
// updates with each commit: a lookup compares it with the header seen when
// the kept answers were read and drops them all when it differs. The header
// is read before a lookup's statement runs, so an answer is never kept
// under a header older than what it read.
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
    // The database's commit state, or none when it cannot be read.
    struct State {
        bool known = false;
        uint8_t header[48] = {};
    };

    // The state of db as a lookup may trust it: none outside WAL mode,
    // inside an open transaction (its own writes are not committed yet) and
    // before the connection's first lookup has opened the WAL index.
    State current(Db* db);

    // The kept answer for tagName under state: true with *code and *info.
    bool find(const State& state, const char* tagName, unsigned int* code, _TAGDEFINFO* info);
    // Keeps the answer (a definition, or no entry) read under state.
    void keep(const State& state, const char* tagName, unsigned int code, const _TAGDEFINFO& info);
    // A lookup ran on the connection: the WAL index is open from now on.
    void lookedUp() { m_indexOpen = true; }

private:
    struct Answer {
        unsigned int code;
        _TAGDEFINFO info;
    };
    enum class Mode { kUnknown, kWal, kOther };

    bool sameState(const State& state) const;

    Mode m_mode = Mode::kUnknown;
    bool m_indexOpen = false;
    State m_state;   // the state the kept answers were read under
    std::unordered_map<std::string, Answer> m_answers;
};

}  // namespace zqeeda::store
