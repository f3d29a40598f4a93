// Shared pieces of the tuning routines: the entry's fields as the lookups
// and the store see them, and the copies of caller texts they work on.
#pragma once
#include "zqektgen/tuning.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace zqektgen::tuning {

// Data type codes by the way their values are held.
enum class ValueKind { Text, Int16, Int32, UInt32, Float, Double, None };

inline ValueKind valueKindOf(int type) {
    switch (type) {
        case 8: return ValueKind::Text;
        case 12: case 13: case 16: case 17: return ValueKind::Int16;
        case 20: case 21: return ValueKind::Int32;
        case 24: case 25: return ValueKind::UInt32;
        case 28: case 29: case 31: return ValueKind::Float;
        case 32: case 33: return ValueKind::Double;
        default: return ValueKind::None;
    }
}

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
