// Character stepping for the multibyte readers: a lead byte and its trail
// byte are one character, so a trail byte of 0x5C is never a backslash.
#pragma once
#include <zqplatform/mbcs.h>

#include <cstddef>

namespace zqtext {

// Length in bytes of the character at p (p not at the NUL). Every supported
// code page keeps bytes below 0x80 single, which spares the lookup for them;
// a character is never allowed to take in the text's NUL.
inline size_t charLen(const char* p) {
    if (static_cast<unsigned char>(*p) < 0x80) return 1;
    size_t n = zqMbcLen(reinterpret_cast<const unsigned char*>(p));
    if (n < 1) return 1;
    for (size_t i = 1; i < n; ++i)
        if (p[i] == '\0') return i;
    return n;
}

// Bytes of [p, end) that make whole characters within limit bytes.
inline size_t wholeCharsWithin(const char* p, const char* end, size_t limit) {
    size_t taken = 0;
    while (p + taken < end) {
        size_t n = charLen(p + taken);
        if (taken + n > limit || p + taken + n > end) break;
        taken += n;
    }
    return taken;
}

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace zqtext
