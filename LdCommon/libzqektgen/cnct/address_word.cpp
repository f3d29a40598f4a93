// Address class 15: the entry of a %WW word or a %WB bit, checked against
// the station's word limit, with the I/O item its code and item name give.
#include "cnct/address_build.h"

#include "check/labels.h"
#include "zqektgen/ref.h"

#include <cstring>

namespace {

using namespace zqektgen::cnct::addr;
namespace lbl = zqektgen::label;

// Every %WB element answers as this code.
constexpr unsigned int kWordBitCode = 16;

struct GroupRow {
    unsigned int code;
    int group;
};

// Searched in this order.
constexpr GroupRow kGroupTable[] = {
    {1, 1},   {257, 1}, {2, 2},   {258, 2}, {3, 3},   {259, 3}, {4, 4},
    {260, 4}, {5, 5},   {261, 5}, {6, 6},   {262, 6}, {16, 7},  {272, 7},
};

struct ItemRow {
    int group;
    const char* item;
    uint16_t itemAddr;
    uint8_t dataType, size;
};

constexpr ItemRow kWordItems[] = {
    {1, "PV", 1, 13, 8}, {2, "PV", 1, 21, 8}, {3, "PV", 1, 17, 8},
    {4, "PV", 1, 25, 8}, {5, "PV", 1, 29, 8}, {6, "PV", 1, 33, 16},
};
constexpr ItemRow kWordBitItems[] = {
    {7, "PV", 1, 25, 8},
    {7, "PV16", 49, 25, 8},
    {7, "OPMK", 64, 25, 8},
};

int groupOf(unsigned int code) {
    for (const GroupRow& row : kGroupTable)
        if (row.code == code) return row.group;
    return 0;
}

template <size_t N>
const ItemRow* itemOf(const ItemRow (&table)[N], int group, const char* item) {
    if (item == nullptr) return nullptr;
    for (const ItemRow& row : table)
        if (row.group == group && std::strcmp(row.item, item) == 0) return &row;
    return nullptr;
}

// Where the element sits: word (and bit) and its label.
struct WordPlace {
    int word;
    int bit;  // 0 for %WW
    char label[lbl::kComposedSize];
};

bool placeOf(const IEdalCnctReqS& req, WordPlace* place) {
    if (req.tgtInstNo == zqektgen::group::kWord) {
        place->word = req.tgtNo;
        place->bit = 0;
        return lbl::composeNumberLabel(lbl::kFmtWord, place->word, place->label,
                                       sizeof place->label) == 0;
    }
    if (!lbl::wordBitOf(req.tgtNo, &place->word, &place->bit)) return false;
    return lbl::composeWordBitLabel(req.tgtNo, place->label, sizeof place->label) == 0;
}

}  // namespace

namespace zqektgen::cnct::addr {

int buildWordElementAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans) {
    WordPlace place{};
    if (!placeOf(*req, &place)) return kResultTargetUnresolved;
    // The whole word number is checked: a number that only fits after being
    // cut to 16 bits is outside the station's words.
    const int limit = IEdalCnctCheckStnConst(place.word, req);
    if (limit != 0) return limit;

    const bool word = req->tgtInstNo == zqektgen::group::kWord;
    unsigned int code = kWordBitCode;
    if (word && IEdalGetPioInfACM(req->refFcs, place.label, &code) != 0)
        return kResultTargetUnresolved;
    const int group = groupOf(code);
    if (group == 0) return kResultTargetUnresolved;
    const ItemRow* row = word ? itemOf(kWordItems, group, req->tgtItemName)
                              : itemOf(kWordBitItems, group, req->tgtItemName);
    if (row == nullptr) return kResultTargetUnresolved;

    putFrame(ans->addr, word ? kEntryWord : kEntryWordBit, static_cast<uint8_t>(place.bit),
             static_cast<uint16_t>(place.word), row->itemAddr, row->dataType, row->size);
    ans->addrLen = kLenOneEntry;
    return 0;
}

}  // namespace zqektgen::cnct::addr
