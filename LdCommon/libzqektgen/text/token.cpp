// K_StrToken: the trimmed text before the first delimiter.
#include <zqektgen/text.h>

#include <cstring>

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

extern "C" ZQ_API char* K_StrToken(const char* text, const char* delimiters, char* dest) {
    if (!text || !delimiters || !dest) return nullptr;
    const char* delimiter = text + std::strcspn(text, delimiters);
    const char* first = text;
    const char* last = delimiter;
    while (first < last && isBlank(*first)) ++first;
    while (last > first && isBlank(last[-1])) --last;
    size_t n = static_cast<size_t>(last - first);
    std::memmove(dest, first, n);
    dest[n] = '\0';
    // The caller steps over the delimiter itself.
    return const_cast<char*>(delimiter);  // a position in the caller's text
}
