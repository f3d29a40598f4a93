#include "inst/lookup.h"

#include "inst/itemnames.h"

#include "zqektgen/frame.h"
#include "zqektgen/inst.h"

namespace zqektgen {

const InstPointTbl* instRecord(const char* name) {
    if (!name) return nullptr;
    InstPointTbl* r = nullptr;
    if (IEdalInstInf(const_cast<char*>(name), &r) != 0) return nullptr;
    return r;
}

// name is an output buffer, and it stays filled even when the record lookup then fails.
const InstPointTbl* instRecordByNumber(unsigned short number, char* name) {
    if (IEdalInstGetInstName(number, name) != 0) return nullptr;
    return instRecord(name);
}

namespace {

// The first entry whose name field matches query, read from the list's
// compact name table where there is one, else from the record.
int32_t firstMatch(const InstPointTbl* r, NameList list, const rec::EntryArray& a,
                   size_t nameOffset, const char* query) {
    NameTable table;
    if (!query || !nameTable(r, list, &table)) return findByName(a, nameOffset, query);
    for (int32_t i = 0; i < table.count; ++i)
        if (nameMatches(query, reinterpret_cast<const uint8_t*>(table.fields + i))) return i;
    return -1;
}

}  // namespace

const uint8_t* findDataItem(const InstPointTbl* r, const char* name, int32_t* index) {
    rec::EntryArray a = rec::dataItems(r);
    int32_t i = firstMatch(r, NameList::DataItems, a, rec::kItemName, name);
    if (i < 0) return nullptr;
    if (index) *index = i;
    return a.at(i);
}

const uint8_t* findSItem(const InstPointTbl* r, const char* name) {
    rec::EntryArray a = rec::sItems(r);
    int32_t i = firstMatch(r, NameList::SItems, a, rec::kSItemName, name);
    return i < 0 ? nullptr : a.at(i);
}

const uint8_t* findTerminal(const InstPointTbl* r, const char* name) {
    rec::EntryArray a = rec::terminals(r);
    int32_t i = firstMatch(r, NameList::Terminals, a, rec::kTermName, name);
    return i < 0 ? nullptr : a.at(i);
}

const uint8_t* instDataItem(const char* instance, const char* item) {
    const InstPointTbl* r = instRecord(instance);
    return r ? findDataItem(r, item) : nullptr;
}

const uint8_t* instTerminal(const char* instance, const char* terminal) {
    const InstPointTbl* r = instRecord(instance);
    return r ? findTerminal(r, terminal) : nullptr;
}

}  // namespace zqektgen
