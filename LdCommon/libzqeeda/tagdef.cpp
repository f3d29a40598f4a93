// EidSearchDefInfo: a tag's definition from the station's tag table,
// answered from the connection's tag index while it holds, else by a query.
#include "refaccess.h"
#include "rows.h"
#include <zqeeda/zqeeda_ref.h>

#include <cstring>

using namespace zqeeda::store;

unsigned int EidSearchDefInfo(CZQEEdaRefFCS* ref, const char* tagName, _TAGDEFINFO* info) {
    return guarded([&]() -> unsigned int {
        if (!ref || !tagName || !info) return ZQE_ERR_NO_ARGUMENT;
        std::memset(info, 0, sizeof *info);
        if (!*tagName) return ZQE_ERR_NO_ENTRY;
        Db* db;
        if (unsigned int c = acquire(ref->m_hDb, ref->m_flags, Kind::Station, &db)) return c;
        if (unsigned int c = scopeIntact(db)) return c;
        unsigned int code = 0;
        if (db->tags.find(db, tagName, &code, info)) return code;

        sqlite3_stmt* s;
        if (unsigned int c = statement(db, kTagSearch, &s)) return c;
        bindText(s, 1, tagName);
        return fetchRow(s, [&](sqlite3_stmt* row) { readTag(row, info); });
    });
}
