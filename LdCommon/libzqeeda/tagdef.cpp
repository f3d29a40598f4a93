// EidSearchDefInfo: a tag's definition from the station's tag table.
#include "refaccess.h"
#include "rows.h"
#include "zqeeda_ref.h"

#include <cstring>

using namespace zqeeda::store;

unsigned int EidSearchDefInfo(CZQEEdaRefFCS* ref, const char* tagName, _TAGDEFINFO* info) {
    return guarded([&]() -> unsigned int {
        if (!ref || !tagName || !info) return ZQE_ERR_NO_ARGUMENT;
        std::memset(info, 0, sizeof *info);
        if (!*tagName) return ZQE_ERR_NO_ENTRY;
        Db* db;
        sqlite3_stmt* s;
        if (unsigned int c = prepare(ref->m_hDb, ref->m_flags, Kind::Station, kTagSearch, &db, &s))
            return c;
        bindText(s, 1, tagName);
        return fetchRow(s, [&](sqlite3_stmt* row) { readTag(row, info); });
    });
}
