// The name fields of an instance's data items in one compact table, so that
// a lookup by name reads 8 bytes per item instead of the item's whole
// 352-byte entry.
#pragma once
#include "common/records.h"

#include <cstdint>

namespace zqektgen {

struct ItemNameTable {
    const uint64_t* fields = nullptr;   // the items' name fields, in array order
    int32_t count = 0;
    int32_t named = 0;                  // items whose cut name is not empty
};

// The table of the record's data items, made on the record's first lookup
// and kept while the station keeps its instance list. False (and nothing
// in table) when memory for it is short; the caller then reads the record.
bool dataItemNames(const InstPointTbl* r, ItemNameTable* table);

}  // namespace zqektgen
