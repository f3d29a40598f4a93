// What both initial-value builders share: an item's initial-value kind and
// source as bounded texts, the scale-source prefixes, and the fixed fields of
// an IEdalItemInit entry.
#pragma once
#include "inst/address.h"
#include "inst/lookup.h"
#include "common/records.h"
#include "zqektgen/inst.h"

#include <cstring>

namespace zqektgen {

constexpr size_t kInitKindField = zqekteda::layout::kItemInitKindRoom;
constexpr size_t kInitSourceField =
    zqekteda::layout::kItemInitSourceRoom;  // 18 characters and a NUL

// The kind and source of one data item. A field without its NUL is cut at
// the field's end, so that no text runs on into the next field.
struct InitTexts {
    char kind[kInitKindField + 1];
    char source[kInitSourceField + 1];
};

inline void copyField(char* out, const uint8_t* field, size_t width) {
    size_t n = 0;
    while (n < width && field[n] != 0) ++n;
    std::memcpy(out, field, n);
    out[n] = '\0';
}

inline InitTexts initTexts(const uint8_t* dataItem) {
    InitTexts t;
    copyField(t.kind, dataItem + rec::kItemInitKind, kInitKindField);
    copyField(t.source, dataItem + rec::kItemInitSource, kInitSourceField);
    return t;
}

inline bool isNoSource(const char* source) {
    return source[0] == '\0' || std::strcmp(source, "NULL") == 0;
}

inline bool isReferenceKind(const char* kind) { return std::strcmp(kind, "DTIM") == 0; }

// A text that draws on the block's scale ranges: values of these are built
// from the caller's scale record, never from the text itself.
inline bool isScaleSource(const char* text) {
    static const char* const kPrefixes[] = {"SL",   "SH",   "SSH",  "SSL",  "DSH",  "DSL",
                                            "MSH",  "MSL",  "SRH1", "SRL1", "SRH2", "SRL2",
                                            "F1SH", "F1SL", "F2SH", "F2SL", "(SH",  "(MSH"};
    for (const char* p : kPrefixes)
        if (std::strncmp(text, p, std::strlen(p)) == 0) return true;
    return false;
}

// Writes the address, type and size fields of an entry; other bytes stay.
inline void putEntryHead(IEdalItemInit* e, const uint8_t* dataItem, uint16_t addr2) {
    ItemAddress a = itemAddress(dataItem);
    uint8_t* p = reinterpret_cast<uint8_t*>(e);
    rec::put8(p, offsetof(IEdalItemInit, addr1), static_cast<uint8_t>(a.part1 & 0xFF));
    rec::put16(p, offsetof(IEdalItemInit, addr2), addr2);
    rec::put8(p, offsetof(IEdalItemInit, dataType), rec::u8(dataItem, rec::kItemDataType));
    rec::put8(p, offsetof(IEdalItemInit, elemSize), rec::u8(dataItem, rec::kItemElemSize));
}

inline uint8_t* entryValue(IEdalItemInit* e) {
    return reinterpret_cast<uint8_t*>(e) + offsetof(IEdalItemInit, value);
}

// Where a chain of "DTIM" references ends: the first item on the way that is
// no reference (stopped false), or the first reference whose source stop()
// accepts (stopped true, texts of that reference).
struct ChainEnd {
    InitTexts texts;
    bool stopped;
};

// Follows the references from source. False when the chain names a missing
// item or comes back on itself (a chain longer than the item count has
// visited some item twice).
inline bool followReferences(const InstPointTbl* r, const char* source, bool (*stop)(const char*),
                             ChainEnd* end) {
    char text[kInitSourceField + 1];
    std::strcpy(text, source);
    const int32_t items = rec::dataItems(r).count;
    for (int32_t step = 0; step <= items; ++step) {
        const uint8_t* item = findDataItem(r, text);
        if (!item) return false;
        end->texts = initTexts(item);
        if (!isReferenceKind(end->texts.kind)) {
            end->stopped = false;
            return true;
        }
        if (stop(end->texts.source)) {
            end->stopped = true;
            return true;
        }
        std::strcpy(text, end->texts.source);
    }
    return false;
}

}  // namespace zqektgen
