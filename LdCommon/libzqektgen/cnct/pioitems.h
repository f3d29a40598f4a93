// The process-I/O item table: what an item of a %Z/%Y point gives an address
// entry (item address, data type and size), by the point's I/O dictionary
// number. The address records and the general-function check's data types
// both read it here.
#pragma once
#include <cstdint>

namespace zqektgen::cnct {

struct PioItem {
    uint8_t itemAddr, dataType, size;
};

// The first row with dictNo and item (compared exactly): true and *out.
// False for a null item or when no row matches.
bool findPioItem(int dictNo, const char* item, PioItem* out);

// Whether item names a row of the table: "PV", "PV16" or "OPMK".
bool isPioItemName(const char* item);

}  // namespace zqektgen::cnct
