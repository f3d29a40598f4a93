// How every instance query reaches its data: the instance record by name
// (through the station context) or by number (through the instance list),
// and an entry of one of the record's arrays by the name-match rule.
#pragma once
#include "inst/namematch.h"
#include "common/records.h"

namespace zqektgen {

// The named instance's record, or null (also for a null name).
const InstPointTbl* instRecord(const char* name);

// The record of the instance with that number; name (9 bytes) receives the
// instance's name as the instance list holds it. Null when either fails.
const InstPointTbl* instRecordByNumber(unsigned short number, char* name);

// The first data item, S-item or terminal of the record whose name field
// matches name, or null.
const uint8_t* findDataItem(const InstPointTbl* r, const char* name, int32_t* index = nullptr);
const uint8_t* findSItem(const InstPointTbl* r, const char* name);
const uint8_t* findTerminal(const InstPointTbl* r, const char* name);

// The first data item of the named instance that matches item; null when
// the instance or the item is missing.
const uint8_t* instDataItem(const char* instance, const char* item);
const uint8_t* instTerminal(const char* instance, const char* terminal);

}  // namespace zqektgen
