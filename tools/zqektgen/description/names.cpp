#include "names.h"

#include <cstdint>

namespace zqdesc {

namespace {

// The code point at s[*at], advancing *at; -1 for a malformed sequence.
int32_t nextCodePoint(std::string_view s, size_t* at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = byte(*at);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || *at + length > s.size()) return -1;
    int32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(*at + i) & 0xC0) != 0x80) return -1;
        cp = cp << 6 | (byte(*at + i) & 0x3F);
    }
    *at += length;
    return cp;
}

bool hidden(int32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) ||  // control characters
           cp == 0xAD || cp == 0x061C ||               // soft hyphen, Arabic letter mark
           (cp >= 0x200B && cp <= 0x200F) ||           // zero-width characters, LRM, RLM
           (cp >= 0x2028 && cp <= 0x202E) ||           // separators, embeddings, overrides
           (cp >= 0x2060 && cp <= 0x206F) ||           // word joiner, isolates, deprecated formats
           cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB);
}

}  // namespace

bool printableName(std::string_view name) {
    for (size_t at = 0; at < name.size();) {
        int32_t cp = nextCodePoint(name, &at);
        if (cp < 0 || hidden(cp)) return false;
    }
    return true;
}

}  // namespace zqdesc
