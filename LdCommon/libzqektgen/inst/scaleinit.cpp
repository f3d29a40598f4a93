// Scale-derived initial values: data items whose "DTIM" chain ends in a scale
// source get one entry each, evaluated against the scale values the caller
// passes. Three selections (every item, the saved scale items, the items of
// data type 31), each with a count that matches its entries exactly.
#include "common/datatype.h"
#include "common/numtext.h"
#include "inst/initsource.h"
#include "inst/lookup.h"
#include "inst/namematch.h"
#include "zqektgen/inst.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace zqektgen;

namespace {

enum class Selection { All, Saved, Type31 };

// The caller's scale values in record order.
constexpr int kScaleValues = 32;
const char* const kScaleNames[kScaleValues] = {
    "SH",   "SL",   "MSH",  "MSL",  "SSH",  "SSL",  "DSH",  "DSL",  "MSH1", "MSL1", "MSH2",
    "MSL2", "MSH3", "MSL3", "MSH4", "MSL4", "MSH5", "MSL5", "MSH6", "MSL6", "MSH7", "MSL7",
    "MSH8", "MSL8", "SRH1", "SRL1", "SRH2", "SRL2", "F1SH", "F1SL", "F2SH", "F2SL"};
enum : int { kSH = 0, kSL = 1, kMSH = 2, kMSL = 3 };
static_assert(offsetof(IEdalItemInitSHSL, F2SL) == 4 * (kScaleValues - 1), "scale record order");

// Pairs whose span is a source of its own ("SH-SL", ..., "SRH2-SRL2"), by
// the index of the high value; the low value follows it.
const int kSpanHighs[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26};

// The caller's record may lie anywhere: read it bytewise.
float scaleValue(const IEdalItemInitSHSL* s, int index) {
    float f;
    std::memcpy(&f, reinterpret_cast<const uint8_t*>(s) + 4 * index, sizeof f);
    return f;
}

bool isSavedScaleName(const uint8_t* nameField) {
    static const char* const kSaved[] = {"MSH",  "MSL",  "SSH",  "SSL",  "MSH1", "MSH2",
                                         "MSH3", "MSH4", "MSH5", "MSH6", "MSH7", "MSH8",
                                         "MSL1", "MSL2", "MSL3", "MSL4", "MSL5", "MSL6",
                                         "MSL7", "MSL8", "SRH1", "SRL1", "SRH2", "SRL2"};
    char name[rec::kNameSize + 1];
    cutName(nameField, name);
    for (const char* s : kSaved)
        if (std::strcmp(name, s) == 0) return true;
    return false;
}

bool considered(const uint8_t* item, Selection sel) {
    switch (sel) {
    case Selection::Saved:
        return isSavedScaleName(item + rec::kItemName);
    case Selection::Type31:
        return rec::u8(item, rec::kItemDataType) == datatype::kReal32Range;
    default:
        return true;
    }
}

// The scale source a "DTIM" item's source text leads to, or "NULL" when the
// chain ends in an item of another kind. False when the chain names a
// missing item or comes back on itself.
bool IEdalInstResolveScaleSource(const InstPointTbl* r, const char* source, char* out) {
    if (source[0] == '\0') {
        std::strcpy(out, "NULL");
        return true;
    }
    if (isScaleSource(source)) {
        std::strcpy(out, source);
        return true;
    }
    ChainEnd end;
    if (!followReferences(r, source, isScaleSource, &end)) return false;
    std::strcpy(out, end.stopped ? end.texts.source : "NULL");
    return true;
}

// The source text of a product form, and the value it multiplies k by.
struct Product {
    const char* prefix;
    double (*base)(const IEdalItemInitSHSL*);
};
const Product kProducts[] = {
    {"(MSH-MSL)*",
     [](const IEdalItemInitSHSL* s) {
         return double(scaleValue(s, kMSH)) - double(scaleValue(s, kMSL));
     }},
    {"(MSH+MSL)*",
     [](const IEdalItemInitSHSL* s) {
         return double(scaleValue(s, kMSH)) + double(scaleValue(s, kMSL));
     }},
    {"(SH-SL)*",
     [](const IEdalItemInitSHSL* s) {
         return double(scaleValue(s, kSH)) - double(scaleValue(s, kSL));
     }},
    {"SH*", [](const IEdalItemInitSHSL* s) { return double(scaleValue(s, kSH)); }},
    {"MSH*", [](const IEdalItemInitSHSL* s) { return double(scaleValue(s, kMSH)); }},
};

// A scale source that fits none of the forms is given the value 0.
double IEdalInstEvalScaleSource(const char* t, const IEdalItemInitSHSL* s) {
    for (int i = 0; i < kScaleValues; ++i)
        if (std::strcmp(t, kScaleNames[i]) == 0) return scaleValue(s, i);
    for (int h : kSpanHighs) {
        const size_t hn = std::strlen(kScaleNames[h]);
        if (std::strncmp(t, kScaleNames[h], hn) == 0 && t[hn] == '-' &&
            std::strcmp(t + hn + 1, kScaleNames[h + 1]) == 0)
            return double(scaleValue(s, h)) - double(scaleValue(s, h + 1));
    }
    for (const Product& p : kProducts) {
        const size_t n = std::strlen(p.prefix);
        if (std::strncmp(t, p.prefix, n) == 0) return readDouble(t + n) * p.base(s);
    }
    return 0.0;
}

// The index of the high value of a low-scale name whose type-31 entry also
// carries its pair, or -1.
int pairedHigh(const char* t) {
    static const int kLows[] = {1, 3, 5, 7};  // "SL", "MSL", "SSL", "DSL"
    for (int low : kLows)
        if (std::strcmp(t, kScaleNames[low]) == 0) return low - 1;
    return -1;
}

// Truncates toward zero; values outside the 32-bit range saturate, NaN is 0.
int32_t truncate32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void storeScaleValue(double v, const char* t, uint8_t type, const IEdalItemInitSHSL* s,
                     uint8_t* value) {
    const float f = static_cast<float>(v);
    // Only these codes take a scale value; the others of their classes stay 0.
    using namespace datatype;
    switch (type) {
    case kInt32:
        rec::put32(value, 0, static_cast<uint32_t>(truncate32(v)));
        break;
    case kReal32:
    case kReal32Long:
        std::memcpy(value, &f, sizeof f);
        break;
    case kReal32Range: {
        std::memcpy(value, &f, sizeof f);
        const int high = pairedHigh(t);
        if (high >= 0) {
            // The pair as the caller gave it, bit for bit.
            std::memcpy(value + 8, reinterpret_cast<const uint8_t*>(s) + 4 * high, 8);
        }
        break;
    }
    case kReal64:
    case kReal64Long:
        std::memcpy(value, &v, sizeof v);
        break;
    default:
        break;
    }
}

// The scale source of one item, or false when the item has none.
bool scaleSourceOf(const InstPointTbl* r, const uint8_t* item, char* source) {
    InitTexts t = initTexts(item);
    if (!isReferenceKind(t.kind)) return false;
    if (!IEdalInstResolveScaleSource(r, t.source, source)) return false;
    return !isNoSource(source);
}

void IEdalInstItemInitScaleOne(const InstPointTbl* r, const uint8_t* item,
                               const IEdalItemInitSHSL* scales, int* count,
                               IEdalItemInit* entries) {
    // The entry is touched only when it is produced: an array sized by the
    // count has no room past the last produced entry.
    char source[kInitSourceField + 1];
    if (!scaleSourceOf(r, item, source)) return;
    IEdalItemInit* e = entries + *count;
    uint8_t* value = entryValue(e);
    std::memset(value, 0, sizeof(IEdalItemInit::value));
    storeScaleValue(IEdalInstEvalScaleSource(source, scales), source,
                    rec::u8(item, rec::kItemDataType), scales, value);
    putEntryHead(e, item, static_cast<uint16_t>(itemAddress(item).part2));
    ++*count;
}

int scaleInit(unsigned short number, IEdalItemInitSHSL* scales, int* count, IEdalItemInit* entries,
              Selection sel) {
    if (!count) return -1;
    *count = 0;
    char name[rec::kNameSize + 1];
    const InstPointTbl* r = instRecordByNumber(number, name);
    if (!r || !scales || !entries) return -1;
    rec::EntryArray a = rec::dataItems(r);
    for (int32_t i = 0; i < a.count; ++i)
        if (considered(a.at(i), sel)) IEdalInstItemInitScaleOne(r, a.at(i), scales, count, entries);
    return 0;
}

int scaleInitCount(unsigned short number, int* count, Selection sel) {
    if (!count) return -1;
    *count = 0;
    char name[rec::kNameSize + 1];
    const InstPointTbl* r = instRecordByNumber(number, name);
    if (!r) return -1;
    rec::EntryArray a = rec::dataItems(r);
    char source[kInitSourceField + 1];
    for (int32_t i = 0; i < a.count; ++i)
        if (considered(a.at(i), sel) && scaleSourceOf(r, a.at(i), source)) ++*count;
    return 0;
}

}  // namespace

extern "C" ZQ_API int IEdalInstItemInitSHSL(unsigned short number, IEdalItemInitSHSL* scales,
                                            int* count, IEdalItemInit* entries) {
    return scaleInit(number, scales, count, entries, Selection::All);
}

extern "C" ZQ_API int IEdalInstItemInitSHSLSave(unsigned short number, IEdalItemInitSHSL* scales,
                                                int* count, IEdalItemInit* entries) {
    return scaleInit(number, scales, count, entries, Selection::Saved);
}

extern "C" ZQ_API int IEdalInstItemInitSHSLf32sr(unsigned short number, IEdalItemInitSHSL* scales,
                                                 int* count, IEdalItemInit* entries) {
    return scaleInit(number, scales, count, entries, Selection::Type31);
}

extern "C" ZQ_API int IEdalInstItemInitSHSLCount(unsigned short number, int* count) {
    return scaleInitCount(number, count, Selection::All);
}

extern "C" ZQ_API int IEdalInstItemInitSHSLSaveCount(unsigned short number, int* count) {
    return scaleInitCount(number, count, Selection::Saved);
}

extern "C" ZQ_API int IEdalInstItemInitSHSLf32srCount(unsigned short number, int* count) {
    return scaleInitCount(number, count, Selection::Type31);
}
