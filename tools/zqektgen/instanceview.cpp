/*
 * Gathers what the library's instance queries answer about one instance into an InstanceView.
 * collectInstance first checks that the instance exists, then fills the single fields and hands
 * the name and the record to the item, S-item and terminal collectors. Those get a ":"-separated
 * name list, split it with walkList and query each name in turn. Past the first check a failing
 * query does not stop the collection; the rest is still gathered.
 */
#include "instanceview.h"

#include <zqektgen/frame.h>

#include "common/records.h"

#include <cstdlib>

namespace zqtool {
namespace {

// Splits a ":"-list the way the library's callers walk it.
std::vector<std::string> walkList(char* list) {
    std::vector<std::string> names;
    // A list without a colon comes back as one piece, so the buffer takes the whole length and a
    // closing zero.
    std::vector<char> piece(std::string(list).size() + 1);
    for (char* p = IEdalInstGetListCut(list, ':', piece.data()); p;
         p = IEdalInstGetListCut(p, ':', piece.data()))
        names.emplace_back(piece.data());
    return names;
}

// An empty result means the query failed, which keeps that case apart from a bit number of 0.
std::optional<unsigned> bitOf(int (*query)(unsigned short, unsigned int*), unsigned short number) {
    unsigned int bit = 0;
    if (query(number, &bit) != 0) return std::nullopt;
    return bit;
}

void collectItems(char* name, InstanceView& v) {
    collectItemShapes(name, v.items);
    for (ItemView& it : v.items) {
        unsigned short offset = 0;
        IEdalInstGetDataDictNo(name, it.name.data(), 0, 0, &offset, &it.dictNo);
        for (int u = 0; u < kUses; ++u)
            it.uses[u] = IEdalInstGetItemList(name, it.name.data(), u) == 0;
    }
}

void collectSItems(char* name, const InstPointTbl* record, InstanceView& v) {
    // Nine bytes for each S-item the record counts, and one for the closing zero: 3 S-items give
    // 28.
    std::vector<char> list(9 * static_cast<size_t>(zqektgen::rec::instCounts(record).sItems) + 1);
    int count = 0;
    if (IEdalInstGetSItemList(name, &count, list.data()) != 0) return;
    for (std::string& n : walkList(list.data())) {
        SItemView s;
        s.name = n;
        for (int u = 0; u < kUses; ++u) s.uses[u] = IEdalInstGetItemList(name, n.data(), u) == 0;
        v.sItems.push_back(s);
    }
}

void collectTerminals(char* name, const InstPointTbl* record, InstanceView& v) {
    std::vector<char> list(9 * static_cast<size_t>(zqektgen::rec::instCounts(record).terminals) +
                           1);
    int count = 0;
    if (IEdalInstGetTermList(name, &count, list.data()) != 0) return;
    for (std::string& n : walkList(list.data())) {
        TermView t;
        t.name = n;
        IEdalInstGetTermMethod(name, n.data(), &t.method);
        IEdalInstGetTermType(name, n.data(), &t.type);
        IEdalInstGetTermDirection(name, n.data(), &t.direction);
        IEdalInstGetTermCnctInf(name, n.data(), &t.cnct);
        char item[9] = {};
        // dataItem stays empty when the query fails for this terminal.
        if (IEdalInstGetDataItem(name, n.data(), item) == 0) t.dataItem = item;
        v.terminals.push_back(t);
    }
}

}  // namespace

// The name is taken by value because the queries want a writable char*.
void collectItemShapes(std::string instance, std::vector<ItemView>& items) {
    char* name = instance.data();
    int count = 0;
    char* list = nullptr;
    if (IEdalInstGetDItemList2(name, &count, &list) != 0) return;
    // walkList copies each name into its own string, so the library's list can be freed before the
    // names are used.
    std::vector<std::string> names = walkList(list);
    std::free(list);
    for (std::string& n : names) {
        ItemView it;
        it.name = n;
        IEdalInstGetDItemAddress(name, n.data(), &it.addr1, &it.addr2);
        IEdalInstGetDItemCnctInf(name, n.data(), &it.cnct);
        IEdalInstGetDItemArrayInf(name, n.data(), &it.dim1, &it.dim2);
        items.push_back(it);
    }
}

std::string usesText(const bool (&uses)[kUses]) {
    std::string s;
    for (int u = 0; u < kUses; ++u)
        if (uses[u]) s += (s.empty() ? "" : ",") + std::to_string(u);
    return s.empty() ? "-" : s;
}

bool collectInstance(std::string instance, InstanceView& v) {
    char* name = instance.data();
    InstPointTbl* record = nullptr;
    // Both must succeed first: record sizes the list buffers further down, and v.number is the key
    // of many later queries.
    if (IEdalInstInf(name, &record) != 0 || IEdalInstGetInstNo(name, &v.number) != 0) return false;
    char listed[9] = {};
    v.name = IEdalInstGetInstName(v.number, listed) == 0 ? listed : instance;
    IEdalInstGetInstDrpNo(name, &v.drp);
    v.fieldbus = IEdalInstCheckFB(name) == 1;
    v.block = IEdalCheckBlockInst(v.number) == 1;
    unsigned char attribute = 0;
    char skeleton[9] = {};
    if (IEdalInstGetSkelInfo(name, &attribute, skeleton) == 0)
        v.skeleton.emplace(skeleton, attribute);
    v.modeItem = IEdalInstModeCheck(name) == 0;
    unsigned int word = 0;
    if (IEdalInstGetModeData(v.number, &word) == 0) v.modeData = word;
    // The result code is kept beside the info so that a reader can tell whether the query
    // succeeded.
    v.mode.result = IEdalInstGetModeInf(v.number, &v.mode.info);
    v.xmode.result = IEdalInstGetXModeInf(v.number, &v.xmode.info);
    v.scale.result = IEdalInstGetScaleInf(v.number, &v.scale.info);
    int saves = 0, records[8] = {};
    // saves says how many leading slots to copy: 2 takes records[0] and records[1].
    if (IEdalInstGetSaveRecNo(v.number, &saves, records) == 0)
        v.saveRecords.assign(records, records + saves);
    v.cas = bitOf(IEdalInstGetCasBitNo, v.number);
    v.prd = bitOf(IEdalInstGetPrdBitNo, v.number);
    v.aut = bitOf(IEdalInstGetAutBitNo, v.number);
    // The collectors append to the lists, so v has to come in with them empty.
    collectItems(name, v);
    collectSItems(name, record, v);
    collectTerminals(name, record, v);
    return true;
}

}  // namespace zqtool
