// The allocating readers: the next record or field of a text, byte by byte,
// handed out as a heap copy that the caller releases with free().
#include <zqektgen/text.h>

#include "text/recordbuf.h"
#include "text/scan.h"

#include <cstdlib>
#include <cstring>

using zqtext::RecordBuffer;
using zqtext::recordBuffer;

namespace {

// Appends the text from p up to (not including) the first unescaped ';'
// (records, which drop CR and LF) or ':' (fields, which keep them); a
// backslash is taken with the byte after it. Returns the position of that
// byte or of the NUL, or null when the buffer could not grow.
template <bool Record>
char* appendUntil(RecordBuffer& buf, char* p) {
    for (;;) {
        // Line ends are dropped; the one the record before left behind needs
        // no search.
        if (Record && (*p == '\r' || *p == '\n')) {
            ++p;
            continue;
        }
        char* stop = Record ? zqtext::findStop(p, '\\', ';', '\r', '\n')
                            : zqtext::findStop(p, '\\', ':', '\\', ':');
        if (stop != p && !buf.append(p, static_cast<size_t>(stop - p))) return nullptr;
        p = stop;
        if (*p == '\\') {
            size_t escaped = p[1] ? 2 : 1;  // a backslash at the very end stays
            if (!buf.append(p, escaped)) return nullptr;
            p += escaped;
            continue;
        }
        if (Record && (*p == '\r' || *p == '\n')) continue;
        return p;
    }
}

// A heap copy of n bytes at p, NUL-terminated; null when memory is short.
char* copyOf(const char* p, size_t n) {
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy) {
        std::memcpy(copy, p, n);
        copy[n] = '\0';
    }
    return copy;
}

// Reads the record at p into *out: the common record, with no escape and no
// line end inside it, is copied straight from the text, the record the
// buffer would have held made by one copy in place of two; others go
// through the buffer from where that search stopped. The straight copy is
// taken only for a record the buffer would hold without growing, so a
// shortage of memory shows as it always did. Returns the position of the
// record's ';' or of the NUL, or null when the buffer could not grow.
char* readRecord(RecordBuffer& buf, char* p, char** out) {
    while (*p == '\r' || *p == '\n') ++p;
    char* stop = zqtext::findStop(p, '\\', ';', '\r', '\n');
    const size_t n = static_cast<size_t>(stop - p);
    if ((*stop == ';' || *stop == '\0') && buf.fits(n)) {
        *out = copyOf(p, n);
        return stop;
    }
    if (n != 0 && !buf.append(p, n)) return nullptr;
    stop = appendUntil<true>(buf, stop);
    if (stop) *out = buf.copy();
    return stop;
}

bool startReading(char** out, RecordBuffer& buf) {
    if (!out) return false;
    *out = nullptr;
    return buf.reset();
}

}  // namespace

extern "C" {

ZQ_API char* K_GetRecordToAlloc(const char* readOnly, char** out) {
    // Only read; the positions handed back point into it.
    char* text = const_cast<char*>(readOnly);
    RecordBuffer& buf = recordBuffer();
    if (!startReading(out, buf)) return nullptr;
    if (!text || *text == '\0') return nullptr;
    if (*text == ':') {
        // A colon line: the text up to its first line end; only that one byte
        // of a CR LF pair is consumed.
        char* end = zqtext::findLineEnd(text);
        if (*end == '\0') {
            *out = buf.copy();
            return nullptr;
        }
        const size_t n = static_cast<size_t>(end - text);
        if (buf.fits(n)) {
            *out = copyOf(text, n);
        } else {
            if (!buf.append(text, n)) return nullptr;
            *out = buf.copy();
        }
        return end + 1;
    }
    char* stop = readRecord(buf, text, out);
    if (!stop) return nullptr;
    // One record per line: the rest of the line after the ';' is skipped.
    if (*stop && (stop[1] == '\r' || stop[1] == '\n')) return stop + 2;
    char* lineEnd = zqtext::findLineEnd(stop);
    return *lineEnd ? lineEnd + 1 : nullptr;
}

ZQ_API char* K_GetRecordByPatternToAlloc(const char* readOnly, const char* pattern, char** out) {
    // Only read; the positions handed back point into it.
    char* text = const_cast<char*>(readOnly);
    RecordBuffer& buf = recordBuffer();
    if (!startReading(out, buf)) return nullptr;
    if (!text || *text == '\0' || !pattern || *pattern == '\0') return nullptr;
    char* match = std::strstr(text, pattern);
    if (!match) return nullptr;

    // Reading starts on the line after the nearest ';' before the match; the
    // text's first byte is not looked at.
    char* start = text;
    for (char* p = match; p > text; --p) {
        if (*p == ';') {
            char* lineEnd = zqtext::findLineEnd(p);
            start = *lineEnd ? lineEnd + 1 : lineEnd;
            break;
        }
    }
    // Colon lines are passed over; the last record read stands when the text
    // runs out.
    char* record = nullptr;
    char* next = start;
    for (;;) {
        std::free(record);
        next = K_GetRecordToAlloc(next, &record);
        if (!next || !record || record[0] != ':') break;
    }
    *out = record;
    return record ? next : nullptr;
}

ZQ_API char* K_GetFieldToAlloc(const char* readOnly, char** out) {
    // Only read; the positions handed back point into it.
    char* text = const_cast<char*>(readOnly);
    RecordBuffer& buf = recordBuffer();
    if (!startReading(out, buf)) return nullptr;
    if (!text || *text == '\0') return nullptr;
    char* stop = appendUntil<false>(buf, text);
    if (!stop) return nullptr;
    *out = buf.copy();
    return *stop == ':' ? stop + 1 : stop;
}

ZQ_API char* K_GetFieldByNoToAlloc(const char* readOnly, char** out, int fieldNo) {
    // Only read; the positions handed back point into it.
    char* text = const_cast<char*>(readOnly);
    if (!out) return nullptr;
    *out = nullptr;
    if (fieldNo < 1) return text;
    char* p = text;
    for (int n = 1; n <= fieldNo; ++n) {
        char* field = nullptr;
        p = K_GetFieldToAlloc(p, &field);
        if (!p) {
            std::free(field);
            return nullptr;
        }
        if (n == fieldNo) {
            *out = field;
            break;
        }
        std::free(field);
    }
    return p;
}

}  // extern "C"
