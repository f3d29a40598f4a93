// What every operation of the table classes does first: check its
// arguments, reach the connection and the statement; and the guard that
// keeps exceptions from crossing the class boundary.
#pragma once
#include "sqlstore.h"
#include "zqcodes.h"
#include "zqeeda_ref.h"

#include <new>

namespace zqeeda::store {

// Runs body (returning unsigned int), turning an exception into a code.
template <typename Body>
unsigned int guarded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return ZQE_ERR_MEMORY;
    } catch (...) {
        return ZQE_ERR_REF_STORE;
    }
}

// The statement which on the connection of (handle, file).
inline unsigned int prepare(uint32_t& handle, uint32_t file, Kind kind, Stmt which, Db** db,
                            sqlite3_stmt** stmt) {
    if (unsigned int c = acquire(handle, file, kind, db)) return c;
    return statement(*db, which, stmt);
}

}  // namespace zqeeda::store
