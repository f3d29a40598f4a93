#include "check/charset.h"

#include <cstring>

namespace zqektgen {

namespace {

void allowRange(std::array<bool, 256>& set, char first, char last) {
    for (int c = first; c <= last; ++c) set[static_cast<unsigned char>(c)] = true;
}

void allowToken(std::array<bool, 256>& set, const char* token, size_t length) {
    if (length == 3 && std::memcmp(token, "A-Z", 3) == 0) return allowRange(set, 'A', 'Z');
    if (length == 3 && std::memcmp(token, "a-z", 3) == 0) return allowRange(set, 'a', 'z');
    if (length == 3 && std::memcmp(token, "0-9", 3) == 0) return allowRange(set, '0', '9');
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(token[i]);
        if (c < 0x80) set[c] = true;  // only "ANY" admits bytes of 0x80 and above
    }
}

}  // namespace

CharSet CharSet::fromText(const char* spec) {
    CharSet set;
    if (std::strcmp(spec, "ANY") == 0) {
        set.m_allowed.fill(true);
        return set;
    }
    const char* token = spec;
    for (const char* p = spec;; ++p) {
        // The terminator also closes the last token. Two blanks in a row give an empty token,
        // which adds nothing.
        if (*p == ' ' || *p == '\0') {
            allowToken(set.m_allowed, token, static_cast<size_t>(p - token));
            if (*p == '\0') break;
            token = p + 1;
        }
    }
    return set;
}

}  // namespace zqektgen
