// Mode, extended-mode and scale items, the mode data word and the
// save-record numbers.
#include "inst/address.h"
#include "common/contents.h"
#include "inst/lookup.h"
#include "zqektgen/inst.h"

#include <cstring>

using namespace zqektgen;

namespace {

// Entry k starts 4 * k bytes into info, so k = 3 begins at byte 12. The index isn't checked here:
// callers pass 0 or a loop index below kScaleItems, and clear the entry beforehand.
void putScaleEntry(FcBlScaleInfo* info, int k, const uint8_t* dataItem) {
    ItemAddress a = itemAddress(dataItem);
    uint8_t* e = reinterpret_cast<uint8_t*>(info) + 4 * k;
    rec::put8(e, offsetof(FcBlScaleEntry, zero), 0);
    // Only the low 8 bits of part1 and the low 16 bits of part2 fit the entry; higher bits are
    // dropped.
    rec::put8(e, offsetof(FcBlScaleEntry, addr1), static_cast<uint8_t>(a.part1 & 0xFF));
    rec::put16(e, offsetof(FcBlScaleEntry, addr2), static_cast<uint16_t>(a.part2));
}

// The address of the data item named word (the field holds the word and a
// NUL) in entry 0.
int modeItemInf(unsigned short number, FcBlScaleInfo* info, const char* word) {
    char name[rec::kNameSize + 1];
    const InstPointTbl* r = instRecordByNumber(number, name);
    if (!r || !info) return -1;
    // Clears one entry, not the whole record, so anything after the first 4 bytes keeps the
    // caller's content. A missing item therefore returns -1 with entry 0 zeroed.
    std::memset(info, 0, 4);
    const uint8_t* di = findDataItem(r, word);
    if (!di) return -1;
    putScaleEntry(info, 0, di);
    return 0;
}

}  // namespace

extern "C" ZQ_API int IEdalInstModeCheck(const char* instance) {
    const InstPointTbl* r = instRecord(instance);
    if (!r) return -1;
    rec::EntryArray a = rec::dataItems(r);
    for (int32_t i = 0; i < a.count; ++i) {
        char name[rec::kNameSize + 1];
        cutName(a.at(i) + rec::kItemName, name);
        if (std::strcmp(name, "MODE") == 0) return 0;
    }
    return -1;
}

extern "C" ZQ_API int IEdalInstGetModeData(unsigned short number, unsigned int* data) {
    char name[rec::kNameSize + 1];
    const InstPointTbl* r = instRecordByNumber(number, name);
    // A missing record also leaves common null, so the single test below covers both cases and
    // *data is written only on success.
    const uint8_t* common = r ? rec::commonData(r) : nullptr;
    if (!common || !data) return -1;
    *data = rec::u32(common, rec::kComModeWord);
    return 0;
}

extern "C" ZQ_API int IEdalInstGetModeInf(unsigned short number, FcBlScaleInfo* info) {
    return modeItemInf(number, info, "MODE");
}

extern "C" ZQ_API int IEdalInstGetXModeInf(unsigned short number, FcBlScaleInfo* info) {
    return modeItemInf(number, info, "XMOD");
}

extern "C" ZQ_API int IEdalInstGetScaleInf(unsigned short number, FcBlScaleInfo* info) {
    char name[rec::kNameSize + 1];
    const InstPointTbl* r = instRecordByNumber(number, name);
    if (!r || !info) return -1;
    // Slots whose scale name has no matching item stay zero. The clearing matters because one
    // match is enough for a return of 0, which leaves the other slots unfilled.
    std::memset(info, 0, sizeof(FcBlScaleInfo));
    const uint8_t* common = rec::commonData(r);
    if (!common) return -1;
    rec::EntryArray a = rec::dataItems(r);
    int found = 0;
    for (int k = 0; k < rec::kScaleItems; ++k) {
        // Scale names are packed 8 bytes apart with no terminator between them; slot 2 begins 16
        // bytes into the list. The slot number, not the item's position, selects the output entry.
        const uint8_t* scaleName = common + rec::kComScaleNames + rec::kNameSize * k;
        for (int32_t i = 0; i < a.count; ++i) {
            if (fieldsMatch(scaleName, a.at(i) + rec::kItemName)) {
                putScaleEntry(info, k, a.at(i));
                ++found;
                break;
            }
        }
    }
    return found > 0 ? 0 : -1;
}

// *count is zeroed before the lookup, so it reads 0 after a later failure. records needs room for
// kSaveRecords ints and is cleared only once the instance is found.
extern "C" ZQ_API int IEdalInstGetSaveRecNo(unsigned short number, int* count, int* records) {
    if (!count || !records) return -1;
    *count = 0;
    char name[rec::kNameSize + 1];
    const InstPointTbl* r = instRecordByNumber(number, name);
    if (!r) return -1;
    for (int i = 0; i < rec::kSaveRecords; ++i) records[i] = 0;
    const uint8_t* entry = searchContents(rec::directory(r), "COMD", rec::kSaveRecDirEntries);
    if (!entry) return -1;
    const uint8_t* common = rec::dirEntryData(r, entry);
    if (!common) return -1;
    const uint8_t* saves = common + rec::kComSaveRecords;
    // The list ends at the first zero byte or after kSaveRecords bytes: 3, 7, 0 gives a count of 2
    // and leaves the remaining records at 0.
    for (int i = 0; i < rec::kSaveRecords && saves[i] != 0; ++i) {
        records[i] = saves[i];
        ++*count;
    }
    return 0;
}
