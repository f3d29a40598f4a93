// Small text helpers of the sequence-language checks.
#pragma once
#include <cstring>
#include <string>

namespace zqektgen::seq {

// The instance queries take char* for names they only read.
inline char* mutableArg(const std::string& text) { return const_cast<char*>(text.c_str()); }

// The text of a fixed-size field that need not be terminated.
inline std::string fieldText(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

// Copies text into out (size bytes) when it fits whole, NUL included.
inline bool copyWhole(const char* text, char* out, size_t size) {
    const size_t n = strnlen(text, size);
    if (n == size) return false;
    std::memcpy(out, text, n + 1);
    return true;
}

}  // namespace zqektgen::seq
