// K_GetField, K_GetItem and K_GetFieldByNo: the next field or item of a
// record, or a field by its number, into a caller's buffer.
#include <zqektgen/text.h>

#include "text/mbstep.h"

#include <cstring>

using zqtext::charLen;

extern "C" {

ZQ_API char* K_GetField(const char* text, char* dest, int destLen) {
    if (!text || !dest || destLen < 2 || *text == '\0') return nullptr;
    size_t room = static_cast<size_t>(destLen) - 1;
    size_t stored = 0;
    bool escaped = false;
    const char* p = text;
    // The buffer test comes first: a field of exactly room bytes leaves its
    // ':' for the next call.
    while (stored < room && *p) {
        if (*p == ':' && !escaped) {
            ++p;
            break;
        }
        size_t n = charLen(p);
        if (stored + n > room) {
            if (stored == 0) {  // a character wider than the whole buffer: passed over
                p += n;
                escaped = false;
                continue;
            }
            break;
        }
        escaped = (*p == '\\') ? !escaped : false;
        std::memcpy(dest + stored, p, n);
        stored += n;
        p += n;
    }
    dest[stored] = '\0';
    return const_cast<char*>(p);  // a position in the caller's text
}

ZQ_API char* K_GetItem(const char* text, char* dest, int destLen) {
    if (!text || !dest || destLen < 2 || *text == '\0') return nullptr;
    // Only the one character before a ',' decides whether it is escaped.
    const char* p = text;
    bool afterBackslash = false;
    while (*p && !(*p == ',' && !afterBackslash)) {
        afterBackslash = (*p == '\\');
        p += charLen(p);
    }
    size_t n = zqtext::wholeCharsWithin(text, p, static_cast<size_t>(destLen) - 1);
    std::memcpy(dest, text, n);
    dest[n] = '\0';
    return const_cast<char*>(*p ? p + 1 : p);
}

ZQ_API char* K_GetFieldByNo(const char* text, char* dest, int destLen, int fieldNo) {
    if (!text || !dest || destLen < 2 || *text == '\0') return nullptr;
    // Byte stepping: a trail byte of 0x5C counts as a backslash here.
    const char* start = text;
    const char* p = text;
    bool escaped = false;
    int field = 1;
    if (fieldNo < 1) {
        dest[0] = '\0';
        return nullptr;
    }
    for (;; ++p) {
        if (*p == '\0' || (*p == ':' && !escaped)) {
            if (field == fieldNo) break;
            if (*p == '\0') {
                dest[0] = '\0';
                return nullptr;
            }
            ++field;
            start = p + 1;
            escaped = false;
            continue;
        }
        escaped = (*p == '\\') ? !escaped : false;
    }
    size_t n = static_cast<size_t>(p - start);
    size_t room = static_cast<size_t>(destLen) - 1;
    if (n > room) n = room;
    std::memcpy(dest, start, n);
    dest[n] = '\0';
    return const_cast<char*>(*p ? p + 1 : p);
}

}  // extern "C"
