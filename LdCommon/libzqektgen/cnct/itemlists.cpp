// Name-list walks of the own item and target item lookups.
#include "cnct/itemlists.h"

#include "inst/records.h"
#include "zqektgen/frame.h"
#include "zqektgen/inst.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zqektgen::cnct {

namespace {

using ListQuery = int (*)(char*, int*, char*);

// Lists of the queries that write into a caller's buffer: sized from the
// record's own count, 9 bytes per entry plus 1.
bool listedIn(const char* instance, const char* name, rec::EntryArray (*array)(const InstPointTbl*),
              ListQuery query) {
    if (!instance || !name) return false;
    InstPointTbl* r = nullptr;
    if (IEdalInstInf(const_cast<char*>(instance), &r) != 0 || !r) return false;
    const rec::EntryArray a = array(r);
    std::string list(9 * static_cast<size_t>(a.count > 0 ? a.count : 0) + 1, '\0');
    int count = 0;
    if (query(const_cast<char*>(instance), &count, &list[0]) != 0) return false;
    return listHolds(list.c_str(), name);
}

}  // namespace

bool listHolds(const char* list, const char* name) {
    // The list is only read; no piece is longer than the list.
    char* rest = const_cast<char*>(list);
    std::vector<char> piece(std::strlen(list) + 1);
    for (char* p = IEdalInstGetListCut(rest, ':', piece.data()); p;
         p = IEdalInstGetListCut(p, ':', piece.data()))
        if (std::strcmp(piece.data(), name) == 0) return true;
    return false;
}

bool listedDataItem(const char* instance, const char* name, int* dataItems) {
    if (dataItems) *dataItems = 0;
    if (!instance || !name) return false;
    int count = 0;
    char* list = nullptr;
    if (IEdalInstGetDItemList2(const_cast<char*>(instance), &count, &list) != 0) return false;
    const bool found = listHolds(list, name);
    std::free(list);
    if (dataItems) *dataItems = count;
    return found;
}

bool listedSItem(const char* instance, const char* name) {
    return listedIn(instance, name, rec::sItems, IEdalInstGetSItemList);
}

bool listedTerminal(const char* instance, const char* name) {
    return listedIn(instance, name, rec::terminals, IEdalInstGetTermList);
}

}  // namespace zqektgen::cnct
