// How the cnct and connections commands show what the connection analysis
// gives: result codes with their meaning, the address record entry by
// entry, and connect-table rows.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cnctmeaning.h"

#include <nlohmann/json_fwd.hpp>

struct _ZQEConnectTbl;

namespace zqtool {

struct AddrField {
    const char* key;    // JSON name
    const char* label;  // plain name
    int value;
};

// One 8-byte entry of an address record (or the 4-byte descriptor).
struct AddrEntry {
    int offset = 0;
    int size = 8;
    int type = 0;       // byte 0 of the entry
    bool typed = true;  // byte 0 is an entry type (not a switch, descriptor or none)
    std::string what;   // "block data item, written", ...
    std::vector<AddrField> fields;
};

// The entries of an address record of len meaningful bytes (0, 8, 12, 16
// or 24), read by their place in the record and their type bytes.
std::vector<AddrEntry> decodeAddress(const uint8_t* addr, int len);

// "2C 01 02 00 ..." of count bytes.
std::string hexBytes(const uint8_t* bytes, int count);

// A connect-table row: "FIC100 %BL0001 OUT -> TIC101 %BL0002 SET", and as a
// JSON object.
std::string connectionText(const _ZQEConnectTbl& row);
nlohmann::json connectionJson(const _ZQEConnectTbl& row);

}  // namespace zqtool
