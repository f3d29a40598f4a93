// The name-match rule of every item, S-item and terminal lookup, and the
// way names are taken out of a name field.
#pragma once
#include "common/records.h"
#include <cstring>

namespace zqektgen {

// A query matches a name field when strncmp over 8 bytes says so: a short
// query needs a NUL right after it in the field, a query of 8 or more
// characters matches on its first 8 characters. A null query matches nothing.
// Most fields differ from the query in their first byte, which settles it.
inline bool nameMatches(const char* query, const uint8_t* field) {
    return query && query[0] == static_cast<char>(field[0]) &&
           std::strncmp(query, reinterpret_cast<const char*>(field), rec::kNameSize) == 0;
}

// Two name fields compared the same way (both at most 8 bytes, neither
// necessarily terminated).
inline bool fieldsMatch(const uint8_t* a, const uint8_t* b) {
    return std::strncmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b),
                        rec::kNameSize) == 0;
}

// Copies a name field into out (9 bytes): the 8 bytes, a NUL, then cut at
// the first blank. Returns the length of the name.
inline size_t cutName(const uint8_t* field, char* out) {
    std::memcpy(out, field, rec::kNameSize);
    out[rec::kNameSize] = '\0';
    size_t n = 0;
    while (out[n] != '\0' && out[n] != ' ') ++n;
    out[n] = '\0';
    return n;
}

// The first entry of an array whose name field matches query, or -1.
inline int32_t findByName(const rec::EntryArray& a, size_t nameOffset, const char* query) {
    if (!query) return -1;
    for (int32_t i = 0; i < a.count; ++i)
        if (nameMatches(query, a.at(i) + nameOffset)) return i;
    return -1;
}

}  // namespace zqektgen
