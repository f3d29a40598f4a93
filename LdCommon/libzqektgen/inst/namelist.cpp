// Name lists of an instance's data items, S-items and terminals: the names
// joined by ":", for walking with IEdalInstGetListCut.
#include "inst/lookup.h"
#include "zqektgen/inst.h"

#include <cstdlib>
#include <cstring>

using namespace zqektgen;

namespace {

// Bytes a list of n entries may need: 8 per name, 1 per separator, the NUL.
size_t listCapacity(int32_t n) { return 9 * static_cast<size_t>(n) + 1; }

// The separator follows position, not content: entry 0 never has one, every
// later entry that is written does. With skipEmpty an empty name writes
// nothing and is not counted. Returns the count.
int32_t buildList(const rec::EntryArray& a, size_t nameOffset, bool skipEmpty, char* list) {
    char* out = list;
    int32_t count = a.count;
    for (int32_t i = 0; i < a.count; ++i) {
        char name[rec::kNameSize + 1];
        size_t n = cutName(a.at(i) + nameOffset, name);
        if (n == 0 && skipEmpty) {
            --count;
            continue;
        }
        if (i > 0) *out++ = ':';
        std::memcpy(out, name, n);
        out += n;
    }
    *out = '\0';
    return count;
}

int nameList(const char* instance, int* count, char* list,
             rec::EntryArray (*array)(const InstPointTbl*), size_t nameOffset, bool skipEmpty) {
    const InstPointTbl* r = instRecord(instance);
    if (!r || !count || !list) return -1;
    *count = buildList(array(r), nameOffset, skipEmpty, list);
    return 0;
}

}  // namespace

extern "C" ZQ_API int IEdalInstGetDItemList(const char* instance, int* count, char* list) {
    return nameList(instance, count, list, rec::dataItems, rec::kItemName, true);
}

extern "C" ZQ_API int IEdalInstGetSItemList(const char* instance, int* count, char* list) {
    return nameList(instance, count, list, rec::sItems, rec::kSItemName, true);
}

extern "C" ZQ_API int IEdalInstGetDItemList2(const char* instance, int* count, char** list) {
    const InstPointTbl* r = instRecord(instance);
    if (!r || !count || !list) return -1;
    rec::EntryArray a = rec::dataItems(r);
    char* block = static_cast<char*>(std::malloc(listCapacity(a.count)));
    if (!block) return -1;
    *count = buildList(a, rec::kItemName, true, block);
    *list = block;
    return 0;
}

extern "C" ZQ_API int IEdalInstGetTermList(const char* instance, int* count, char* list) {
    // Every terminal is written, an empty name as an empty piece.
    return nameList(instance, count, list, rec::terminals, rec::kTermName, false);
}
