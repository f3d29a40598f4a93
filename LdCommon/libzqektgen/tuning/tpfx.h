// Shared pieces of the tuning routines: the entry's fields as the lookups
// and the store see them, and the copies of caller texts they work on.
#pragma once
#include "common/datatype.h"
#include "zqektgen/tuning.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace zqektgen::tuning {

// Data type codes by the way their values are held.
using ValueKind = datatype::ValueClass;
constexpr ValueKind valueKindOf(int type) { return datatype::valueClassOf(type); }

// The longest text an entry's value holds, its NUL apart.
constexpr size_t kValueTextMax = sizeof(IEdalTpfxTbl::value) - 1;

// Copies text into the entry's name, cut at 31 characters.
inline void setEntryName(IEdalTpfxTbl* entry, const char* text) {
    const size_t n = text ? strnlen(text, sizeof entry->name - 1) : 0;
    std::memcpy(entry->name, text ? text : "", n);
    entry->name[n] = '\0';
}

// The entry's name as a NUL-terminated text even when the caller left the
// field full.
inline std::string entryName(const IEdalTpfxTbl* entry) {
    return std::string(entry->name, strnlen(entry->name, sizeof entry->name));
}

// A writable copy of a caller's text for the routines that take char*.
struct WorkText {
    explicit WorkText(const char* s) : text(s ? s : "") {}
    char* get() { return &text[0]; }
    std::string text;
};

}  // namespace zqektgen::tuning
