// The normalisers: escape removal, space packing, double-quote removal and
// upper-casing.
#include <zqektgen/text.h>

#include "text/mbstep.h"

#include <cstdlib>
#include <cstring>

using zqtext::charLen;

extern "C" {

ZQ_API int K_GetRidOfEsc(const char* src, char* dest) {
    if (!src || !dest) return 0;
    // Output never outruns input, so dest may be src.
    const char* p = src;
    char* q = dest;
    while (*p) {
        if (*p == '\\') {
            ++p;
            if (*p == '\0') break;  // a backslash at the very end is dropped
        }
        size_t n = charLen(p);
        std::memmove(q, p, n);
        q += n;
        p += n;
    }
    *q = '\0';
    return 0;
}

ZQ_API int ENGspacePack(const char* src, char* dest) {
    if (!src || !dest) return 0;
    char* q = dest;
    for (const char* p = src; *p; ++p)
        if (*p != ' ') *q++ = *p;
    *q = '\0';
    return 0;
}

ZQ_API int K_GetRidOfDoubleQuateMark(const char* src, char* dest) {
    if (!dest) return 0;
    if (!src || *src == '\0') {
        dest[0] = '\0';
        return 0;
    }
    // The space-free text is built apart from dest, which need only hold the
    // result; the work area is sized from the text, a small one on the stack.
    size_t len = std::strlen(src);
    char local[512];
    char* work = len < sizeof local ? local : static_cast<char*>(std::malloc(len + 1));
    if (!work) {
        dest[0] = '\0';
        return 0;
    }
    ENGspacePack(src, work);
    size_t n = std::strlen(work);
    const char* from = work;
    if (n >= 2 && work[0] == '"' && work[n - 1] == '"') {
        from = work + 1;
        n -= 2;
    }
    std::memmove(dest, from, n);
    dest[n] = '\0';
    if (work != local) std::free(work);
    return 0;
}

ZQ_API int atoA(char* text) {
    if (!text) return 0;
    for (char* p = text; *p;) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 'a' && c <= 'z') *p = static_cast<char>(c - 'a' + 'A');
        p += charLen(p);
    }
    return 0;
}

}  // extern "C"
