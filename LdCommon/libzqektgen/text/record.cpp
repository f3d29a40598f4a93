// K_GetRecord and K_GetRecordByPattern: the next record of a text into a
// caller's buffer, stepping by characters of the active code page.
#include <zqektgen/text.h>

#include "text/mbstep.h"
#include "text/record_reader.h"

#include <cstring>

namespace zqtext {

namespace {

// The first character from p that is c or, with orCR, a CR; or the NUL. A
// trail byte never matches.
const char* findCharStop(const char* p, char c, bool orCR) {
    while (*p && *p != c && !(orCR && *p == '\r')) p += charLen(p);
    return p;
}

// A line that starts with ':' is a record of its own, up to its line end;
// what does not fit is dropped.
const char* readColonLine(const char* text, char* dest, size_t room, bool* filled) {
    const char* end = findCharStop(text, '\n', true);
    size_t n = wholeCharsWithin(text, end, room);
    std::memcpy(dest, text, n);
    dest[n] = '\0';
    *filled = n == room || text + n < end;
    if (*end == '\0') return end;
    // Reading goes on after the next LF; a CR with no LF anywhere after it
    // ends the line by itself.
    const char* lf = findCharStop(end, '\n', false);
    return *lf ? lf + 1 : end + 1;
}

// The first ';' not escaped by a backslash, or null.
const char* findRecordEnd(const char* p) {
    bool escaped = false;
    while (*p) {
        if (*p == ';' && !escaped) return p;
        escaped = (*p == '\\') ? !escaped : false;
        p += charLen(p);
    }
    return nullptr;
}

}  // namespace

const char* readRecord(const char* text, char* dest, int destLen, bool* filled) {
    *filled = false;
    if (!text || !dest || destLen < 2 || *text == '\0') return nullptr;
    size_t room = static_cast<size_t>(destLen) - 1;
    if (*text == ':') return readColonLine(text, dest, room, filled);

    const char* semi = findRecordEnd(text);
    if (!semi) return nullptr;  // an unterminated last record is not delivered

    size_t stored = 0;
    const char* p = text;
    while (p < semi) {
        if (isLineEnd(*p)) {
            ++p;
            continue;
        }
        size_t n = charLen(p);
        if (stored + n > room) {
            if (stored == 0) {  // a character wider than the whole buffer: passed over
                p += n;
                continue;
            }
            break;
        }
        std::memcpy(dest + stored, p, n);
        stored += n;
        p += n;
        if (stored == room) break;
    }
    dest[stored] = '\0';
    if (p < semi || stored == room) {
        // Full: the rest of the record, its ';' included, comes with the next
        // call as a record of its own.
        *filled = true;
        return p;
    }
    p = semi + 1;
    while (*p == '\r') ++p;
    if (*p == '\n') ++p;
    return p;
}

}  // namespace zqtext

extern "C" {

ZQ_API char* K_GetRecord(const char* text, char* dest, int destLen) {
    bool filled;
    return const_cast<char*>(
        zqtext::readRecord(text, dest, destLen, &filled));  // a position in the caller's text
}

ZQ_API char* K_GetRecordByPattern(const char* text, const char* pattern, char* dest, int destLen) {
    if (!text || !pattern || !dest || destLen < 2 || *text == '\0' || *pattern == '\0')
        return nullptr;
    const char* match = std::strstr(text, pattern);
    if (!match) return nullptr;
    // The record in which the match begins starts after the nearest ';', CR
    // or LF before it (escapes are not looked at).
    const char* p = match;
    while (p > text && *p != ';' && !zqtext::isLineEnd(*p)) --p;
    const char* start = (*p == ';' || zqtext::isLineEnd(*p)) ? p + 1 : text;
    return K_GetRecord(start, dest, destLen);
}

}  // extern "C"
