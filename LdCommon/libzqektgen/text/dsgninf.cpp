// The design-information file reader: one loaded file per process, searched
// for the record whose first two fields are the given keys.
#include <zqektgen/text.h>

#include "sibling/zqecommon.h"
#include "text/record_reader.h"

#include <zqplatform/winfile.h>

#include <cstring>

namespace {

constexpr const char* kSource = "dsgninf.cpp";
constexpr int kRecordSize = 256;
constexpr int kFieldSize = 256;

char* loadedText = nullptr;

// Reads the whole open file into a NUL-terminated block of __ZQEEngMalloc;
// null on any failure.
char* readWholeFile(ZQHANDLE file) {
    unsigned int high = 0;
    unsigned int size = zqGetFileSize(file, &high);
    if (size == ZQ_INVALID_FILE_SIZE || high != 0) return nullptr;
    char* text =
        static_cast<char*>(__ZQEEngMalloc(static_cast<size_t>(size) + 1, kSource, __LINE__));
    if (!text) return nullptr;
    unsigned int total = 0;
    while (total < size) {
        unsigned int got = 0;
        if (!zqReadFile(file, text + total, size - total, &got)) {
            __ZQEEngFree(text, kSource, __LINE__);
            return nullptr;
        }
        if (got == 0) break;  // the file shrank since its size was taken
        total += got;
    }
    text[total] = '\0';
    return text;
}

// Comment, blank and indented lines are skipped whole.
bool startsSkippedLine(char c) {
    return c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next field of a record; past the record's end it is the empty text.
char* nextField(char* p, char* field) {
    field[0] = '\0';
    return p ? K_GetField(p, field, kFieldSize) : nullptr;
}

}  // namespace

extern "C" {

ZQ_API int EdiOpen(const char* path) {
    if (!path) return 1;
    ZQHANDLE file = ZQ_INVALID_HANDLE_VALUE;
    if (ZQEEngCreateFile(path, ZQ_GENERIC_READ, ZQ_FILE_SHARE_READ, ZQ_OPEN_EXISTING,
                         ZQ_FILE_FLAG_SEQUENTIAL_SCAN, nullptr, &file, 1) != 0)
        return 1;
    char* text = readWholeFile(file);
    ZQEEngCloseFile(file, 1);
    if (!text) return 1;
    // A second open replaces the loaded text.
    if (loadedText) __ZQEEngFree(loadedText, kSource, __LINE__);
    loadedText = text;
    return 0;
}

ZQ_API int EdiGet(const char* key1, const char* key2, int fieldNo, char* dest) {
    if (!loadedText || !key1 || !key2 || !dest) return 1;
    char record[kRecordSize];
    char field[kFieldSize];
    const char* p = loadedText;
    for (;;) {
        while (startsSkippedLine(*p)) {
            const char* lf = std::strchr(p, '\n');
            if (!lf) return 1;
            p = lf + 1;
        }
        bool filled = false;
        p = zqtext::readRecord(p, record, kRecordSize, &filled);
        if (!p) return 1;
        // An over-long record is passed over; its rest is read as a record of
        // its own.
        if (filled) continue;
        char* f = nextField(record, field);
        if (std::strcmp(field, key1) != 0) continue;
        f = nextField(f, field);
        if (std::strcmp(field, key2) != 0) continue;
        // Past the record's end every field is empty: stop there, whatever fieldNo says.
        for (int n = 3; n <= fieldNo && f; ++n) f = nextField(f, field);
        std::strcpy(dest, field);
        return 0;
    }
}

ZQ_API int EdiClose(void) {
    if (loadedText) __ZQEEngFree(loadedText, kSource, __LINE__);
    loadedText = nullptr;
    return 0;
}

}  // extern "C"
