// Addresses of the item and sub-item cases other than process I/O and word
// elements: elements of the system instances and of labelled groups, data
// items and S-items of blocks, and the own X-item of the J-types.
#include "cnct/address_build.h"

#include "check/labels.h"
#include "zqektgen/inst.h"

#include <cstring>

namespace {

using namespace zqektgen::cnct;
using namespace zqektgen::cnct::addr;

// An item name read under another name, first match wins.
struct Alias {
    const char* name;
    const char* readAs;
};

// A block's items as a reading connection addresses them.
constexpr Alias kReadAliases[] = {{"XMODE", "MODE"}, {"XALRM", "ALRM"}, {"XAF", "AF"}};
// ... and as a writing one.
constexpr Alias kWriteAliases[] = {
    {"UBSC", "BSTS"}, {"XAF", "AF"}, {"XS", "MODE"}, {"XACT", "ACT"}};

template <size_t N>
const char* aliasOf(const Alias (&table)[N], const char* item) {
    if (item == nullptr) return nullptr;
    for (const Alias& a : table)
        if (std::strcmp(item, a.name) == 0) return a.readAs;
    return item;
}

// The data item's connection information; zero when the query fails.
IEdalItemCnctS itemCnctInf(const char* inst, const char* item) {
    IEdalItemCnctS info{};
    if (IEdalInstGetDItemCnctInf(arg(inst), arg(item), &info) != 0) info = IEdalItemCnctS{};
    return info;
}

struct DictPlace {
    unsigned short offset = 0;
    unsigned short dictNo = 0;
};

DictPlace dictPlace(const char* inst, const char* item, int idx1, int idx2) {
    DictPlace p;
    if (IEdalInstGetDataDictNo(arg(inst), arg(item), idx1, idx2, &p.offset, &p.dictNo) != 0)
        p = DictPlace{};
    return p;
}

uint8_t drpOf(const char* inst) {
    unsigned char drp = 0;
    if (IEdalInstGetInstDrpNo(arg(inst), &drp) != 0) drp = 0;
    return drp;
}

// Entry 11 or an element-class entry: element number and the item's place.
void putElementEntry(const IEdalCnctReqS& req, uint8_t type, uint8_t b1, uint8_t* e) {
    const IEdalItemCnctS info = itemCnctInf(req.tgtInst, req.tgtItem);
    putFrame(e, type, b1, static_cast<uint16_t>(req.tgtNo), info.addr2, info.dataType,
             info.elemSize);
}

const char* ownXItemOf(int type) {
    switch (type) {
    case kTypeJmod:
        return "XMOD";
    case kTypeJbst:
        return "XBST";
    case kTypeJalm:
        return "XALM";
    default:
        return nullptr;
    }
}

}  // namespace

namespace zqektgen::cnct::addr {

void putTargetWrittenItem(const IEdalCnctReqS& req, const char* item, uint8_t type, uint8_t* e) {
    const DictPlace p = dictPlace(req.tgtInst, item, req.tgtIdx1, req.tgtIdx2);
    putFrameWord(e, type, drpOf(req.tgtInst), static_cast<uint16_t>(req.tgtNo), p.offset, p.dictNo);
}

void putOwnWrittenItem(const IEdalCnctReqS& req, const char* item, uint8_t type, uint8_t* e) {
    // An own item without a name (a terminal that carries none) has no number.
    const bool named = item != nullptr && *item != '\0';
    const DictPlace p = named ? dictPlace(req.ownInst, item, 0, 0) : DictPlace{};
    putFrameWord(e, type, drpOf(req.ownInst), static_cast<uint16_t>(req.ownBlockNo), 0, p.dictNo);
}

int buildSystemElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putElementEntry(*req, kEntrySystem, static_cast<uint8_t>(req->tgtSubNo), ans->addr);
    ans->addrLen = kLenOneEntry;
    return 0;
}

int buildElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putElementEntry(*req, zqektgen::label::elementClassCode(req->tgtInst), 0, ans->addr);
    ans->addrLen = kLenOneEntry;
    return 0;
}

int buildReadItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    const char* item = aliasOf(kReadAliases, req->tgtItem);
    const IEdalItemCnctS info = itemCnctInf(req->tgtInst, item);
    const DictPlace p = dictPlace(req->tgtInst, item, req->tgtIdx1, req->tgtIdx2);
    putFrame(ans->addr, kEntryItemRead, info.addr1, static_cast<uint16_t>(req->tgtNo),
             static_cast<uint16_t>(info.addr2 + p.offset), info.dataType, info.elemSize);
    ans->addrLen = kLenOneEntry;
    return 0;
}

int buildWrittenItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putTargetWrittenItem(*req, aliasOf(kWriteAliases, req->tgtItem), kEntryItemWrite, ans->addr);
    ans->addrLen = kLenOneEntry;
    return 0;
}

int buildSItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putFrameWord(ans->addr, kEntrySItem, 0, static_cast<uint16_t>(req->tgtNo), 0, 0);
    ans->addrLen = kLenOneEntry;
    return 0;
}

int buildWrittenSystemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putTargetWrittenItem(*req, req->tgtItem, kEntrySystemWrite, ans->addr);
    ans->addrLen = kLenOneEntry;
    return 0;
}

int buildOwnXItemAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    putOwnWrittenItem(*req, ownXItemOf(req->cnctType), kEntryOwnXItem, ans->addr);
    uint8_t* target = ans->addr + kEntrySize;
    if (req->tgtTag != nullptr) {
        if (zqektgen::group::isProcessIo(req->tgtInstNo)) {
            if (putPioEntry(*req, target) != 0) return kResultTargetUnresolved;
        } else {
            putTargetWrittenItem(*req, req->tgtItem, kEntryItemWrite, target);
        }
    }
    ans->addrLen = kLenTwoEntries;
    return 0;
}

}  // namespace zqektgen::cnct::addr
