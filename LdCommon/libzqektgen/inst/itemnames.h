// The name fields of an instance's data items, S-items and terminals in
// compact tables, so that a lookup by name reads 8 bytes per entry instead
// of the entry's whole record (176 to 352 bytes, each a cache miss on a
// large station).
#pragma once
#include "common/records.h"

#include <cstdint>

namespace zqektgen {

enum class NameList { DataItems, SItems, Terminals };

struct NameTable {
    const uint64_t* fields = nullptr;  // the entries' name fields, in array order
    int32_t count = 0;
    int32_t named = 0;  // entries whose cut name is not empty
};

// The table of one list of the record, made on the record's first lookup
// and kept while the station keeps its instance list. False (and nothing
// in table) when memory for it is short; the caller then reads the record.
bool nameTable(const InstPointTbl* r, NameList list, NameTable* table);

}  // namespace zqektgen
