// Item initial values: one address-value entry per array element of every
// data item whose value is a literal, a mode list, or reached through a chain
// of "DTIM" references. Scale-derived values are left to scaleinit.cpp.
#include "common/datatype.h"
#include "common/numtext.h"
#include "inst/initsource.h"
#include "inst/lookup.h"
#include "zqektgen/inst.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

using namespace zqektgen;

namespace {

constexpr size_t kValueBytes = sizeof(IEdalItemInit::value);
// Value and reserved bytes together: the most a value may fill.
constexpr size_t kValueArea = sizeof(IEdalItemInit) - offsetof(IEdalItemInit, value);

// Numbers are read as a 32-bit long reads them: out-of-range texts saturate
// rather than wrap, whatever the width of long here.
int32_t readSigned32(const char* text) {
    long long v = std::strtoll(text, nullptr, 0);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

uint32_t readUnsigned32(const char* text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    // One sign only, and digits right after it.
    if (*p == '+' || *p == '-' || std::isspace(static_cast<unsigned char>(*p))) return 0;
    unsigned long long magnitude = std::strtoull(p, nullptr, 0);
    if (magnitude > UINT32_MAX) return UINT32_MAX;
    uint32_t v = static_cast<uint32_t>(magnitude);
    return negative ? 0u - v : v;
}

// Converts a literal by the item's data type code into the entry's value
// area (value bytes already cleared).
void convertLiteral(const char* text, uint8_t type, uint8_t* value) {
    using namespace datatype;
    if (type == kZeros) {
        std::memset(value, 0, kValueArea);
        return;
    }
    switch (valueClassOf(type)) {
    case ValueClass::Text:
        std::memcpy(value, text, std::strlen(text) + 1);  // at most 20 of the 24 bytes
        break;
    case ValueClass::Int16:
        // 12 and 16 hold 16 bits; 13 and 17 the low 16 bits of a signed reading in a word.
        if (type == kInt16)
            rec::put16(value, 0, static_cast<uint16_t>(readSigned32(text)));
        else if (type == kUInt16)
            rec::put16(value, 0, static_cast<uint16_t>(readUnsigned32(text)));
        else
            rec::put32(value, 0, static_cast<uint32_t>(readSigned32(text)) & 0xFFFFu);
        break;
    case ValueClass::Int32:
        rec::put32(value, 0, static_cast<uint32_t>(readSigned32(text)));
        break;
    case ValueClass::UInt32:
        rec::put32(value, 0, readUnsigned32(text));
        break;
    case ValueClass::Float: {
        // Read as a double and narrowed, as the real texts of initial values always were.
        float f = static_cast<float>(readDouble(text));
        std::memcpy(value, &f, sizeof f);
        break;
    }
    case ValueClass::Double: {
        double d = readDouble(text);
        std::memcpy(value, &d, sizeof d);
        break;
    }
    case ValueClass::None:
        break;
    }
}

// The OR of the mode bits named in a ","-separated list; false when a name
// has no bit number in the instance's "MODE" item.
bool IEdalInstModeMask(char* instance, const char* list, uint32_t* mask) {
    char text[kInitSourceField + 1];
    char piece[kInitSourceField + 1];
    std::strcpy(text, list);  // list is a bounded source text
    *mask = 0;
    char* p = text;
    while ((p = IEdalInstGetListCut(p, ',', piece)) != nullptr) {
        unsigned int n = 0;
        if (IEdalInstGetStatusBitNo(instance, const_cast<char*>("MODE"), piece, &n) != 0)
            return false;
        // A bit number outside the word names no bit.
        if (n >= 1 && n <= 32) *mask |= 0x80000000u >> (n - 1);
    }
    return true;
}

// The kind and source a "DTIM" item's source text leads to. A scale source
// anywhere on the way leaves the item to the scale-derived values ("NULL").
// False when the chain names a missing item or comes back on itself.
bool IEdalInstResolveInitSource(const InstPointTbl* r, const char* source, InitTexts* out) {
    out->kind[0] = '\0';
    if (isScaleSource(source)) {
        std::strcpy(out->source, "NULL");
        return true;
    }
    if (source[0] == '\0') {
        out->source[0] = '\0';
        return true;
    }
    ChainEnd end;
    if (!followReferences(
            r, source, [](const char* s) { return isScaleSource(s) || s[0] == '\0'; }, &end))
        return false;
    if (end.stopped)
        std::strcpy(out->source, "NULL");
    else
        *out = end.texts;
    return true;
}

// Address part 2 is 16 bits wide, so the elements of one data item lie in
// the 64 KiB it reaches: elements x max(element size, 1) bytes at most. An
// item beyond that (dimensions up to 65535 x 65535 in a damaged image) has
// no address for most of its elements and gives no entries, so that the
// count a caller allocates by stays bounded by what records can address.
constexpr int64_t kItemAddressSpan = 65536;

int64_t elementCount(const uint8_t* dataItem) {
    if (rec::u8(dataItem, rec::kItemShapeAttrs) & rec::kItemNotArray) return 1;
    int64_t d1 = rec::u16(dataItem, rec::kItemDim1);
    int64_t d2 = rec::u16(dataItem, rec::kItemDim2);
    const int64_t elements = (d1 > 1 ? d1 : 1) * (d2 > 1 ? d2 : 1);
    const int64_t elemSize = rec::u8(dataItem, rec::kItemElemSize);
    return elements * (elemSize > 1 ? elemSize : 1) <= kItemAddressSpan ? elements : 0;
}

// Appends the entries of one data item; a failure skips only this item.
void IEdalInstItemInitOne(const InstPointTbl* r, char* instance, const uint8_t* item, int* count,
                          IEdalItemInit* entries) {
    const int64_t elements = elementCount(item);
    if (elements == 0) return;  // nothing of it is counted, so nothing may be written
    IEdalItemInit* first = entries + *count;
    uint8_t* value = entryValue(first);
    std::memset(value, 0, kValueBytes);

    InitTexts t = initTexts(item);
    if (isReferenceKind(t.kind) && !IEdalInstResolveInitSource(r, t.source, &t)) return;
    if (isNoSource(t.source)) return;

    if (std::strcmp(t.kind, "MODE") == 0) {
        uint32_t mask = 0;
        if (!IEdalInstModeMask(instance, t.source, &mask)) return;
        rec::put32(value, 0, mask);
    } else {
        convertLiteral(t.source, rec::u8(item, rec::kItemDataType), value);
    }

    const uint8_t elemSize = rec::u8(item, rec::kItemElemSize);
    const size_t copied = elemSize < kValueArea ? elemSize : kValueArea;
    const uint16_t addr2 = static_cast<uint16_t>(itemAddress(item).part2);
    for (int64_t i = 0; i < elements && *count < INT_MAX; ++i) {
        IEdalItemInit* e = entries + *count;
        putEntryHead(e, item, static_cast<uint16_t>(addr2 + static_cast<uint32_t>(i) * elemSize));
        if (e != first) std::memcpy(entryValue(e), value, copied);
        ++*count;
    }
}

}  // namespace

extern "C" ZQ_API int IEdalInstItemInit(unsigned short number, int* count, IEdalItemInit* entries) {
    if (!count) return -1;
    *count = 0;
    char name[rec::kNameSize + 1];
    const InstPointTbl* r = instRecordByNumber(number, name);
    if (!r || !entries) return -1;
    rec::EntryArray a = rec::dataItems(r);
    for (int32_t i = 0; i < a.count; ++i) IEdalInstItemInitOne(r, name, a.at(i), count, entries);
    return 0;
}

extern "C" ZQ_API int IEdalInstItemInitCount(unsigned short number, int* count) {
    if (!count) return -1;
    *count = 0;
    char name[rec::kNameSize + 1];
    const InstPointTbl* r = instRecordByNumber(number, name);
    if (!r) return -1;
    rec::EntryArray a = rec::dataItems(r);
    int64_t total = 0;
    for (int32_t i = 0; i < a.count; ++i) total += elementCount(a.at(i));
    // Saturates with the entries, which stop at the same bound.
    *count = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    return 0;
}
