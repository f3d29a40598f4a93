// The target of a general-function check: its first piece to an instance
// (tag or label), its item to a data item or an S-item of that instance.
#include "seq/gfnc_check.h"
#include "seq/names.h"

#include "common/decimal.h"
#include "check/labels.h"
#include "cnct/itemlists.h"
#include "cnct/pioitems.h"
#include "sibling/zqeeda_ref.h"

#include <zqektgen/check.h>
#include <zqektgen/inst.h>

#include <cstring>

namespace zqektgen::seq {

namespace {

constexpr const char kDefaultItem[] = "PV";
// Stands for the instance's status item whenever the instance has data items.
constexpr const char kStatusAlias[] = "UBSC";

int resolveLabel(GfncCheck* c) {
    char prefix[8] = "";
    unsigned short instNo = 0;
    int elemNo = 0, subNo = 0;
    if (IEdalInstGetByElemNo(mutableArg(c->split.tag), prefix, &instNo, &elemNo, &subNo) != 0)
        return kGfncNoTarget;
    c->instNo = instNo;
    c->instName = prefix;
    c->number = elemNo;
    return kGfncOk;
}

int resolveTag(GfncCheck* c) {
    _TAGDEFINFO info{};
    if (c->refFcs == nullptr || EidSearchDefInfo(c->refFcs, c->split.tag.c_str(), &info) != 0)
        return kGfncNoTarget;
    if (info.instNo == 0) return kGfncNoTarget;
    c->instNo = info.instNo;
    c->instName = fieldText(info.instName, sizeof info.instName);
    c->number = takesDefaultItem(info.instNo) ? info.elemNo : info.blockNo;
    return kGfncOk;
}

// The item lists are walked as the connection analysis walks them.
bool isDataItem(const GfncCheck& c, const std::string& item) {
    const bool statusAlias = item == kStatusAlias;
    int dataItems = 0;
    if (cnct::listedDataItem(c.instName.c_str(), item.c_str(), statusAlias ? &dataItems : nullptr))
        return true;
    return statusAlias && dataItems > 0;
}

bool isSItem(const GfncCheck& c, const std::string& item) {
    return cnct::listedSItem(c.instName.c_str(), item.c_str());
}

// A subscript is a whole number from 1 up that fits an int; the digits end
// at the first non-digit, as a C conversion reads them.
bool readSubscript(const char* begin, const char* end, int* value) {
    int v = 0;
    if (!leadingDecimal(begin, end, &v) || v < 1) return false;
    *value = v;
    return true;
}

void setItem(GfncCheck* c, GfncItemKind kind, const std::string& name) {
    c->itemKind = kind;
    c->itemName = name;
}

}  // namespace

// The groups whose tags carry an element number rather than a block number
// are, for this check, those that take "PV" when no item is named.
bool takesDefaultItem(int instNo) { return group::treats(instNo, group::kGfncDefaultsToPv); }

int CpGfncResolveTarget(GfncCheck* c) {
    return label::isLabelText(c->split.tag.c_str()) ? resolveLabel(c) : resolveTag(c);
}

bool CpGfncSubscripts(const GfncCheck& c, std::string* item) {
    const size_t open = item->find('['), close = item->find(']');
    if (open == std::string::npos && close == std::string::npos) return true;
    if (open == std::string::npos || close == std::string::npos || close < open) return false;

    const char* first = item->c_str() + open + 1;
    const char* last = item->c_str() + close;
    const char* comma = static_cast<const char*>(std::memchr(first, ',', static_cast<size_t>(last - first)));
    int i = 0, j = 0;
    if (comma == nullptr ? !readSubscript(first, last, &i)
                         : !readSubscript(first, comma, &i) || !readSubscript(comma + 1, last, &j))
        return false;

    item->erase(open);
    int dim1 = 0, dim2 = 0;   // both stay 0 for a scalar item or no item
    IEdalInstGetDItemArrayInf(mutableArg(c.instName), mutableArg(*item), &dim1, &dim2);
    return i <= dim1 && j <= dim2;
}

// Only a target without item piece takes the default item; an empty piece
// ("TAG..X") is an item that no instance holds, as in the connection
// analysis.
int CpGfncResolveItem(GfncCheck* c) {
    if (!c->split.hasItem) {
        if (!takesDefaultItem(c->instNo)) return kGfncBadItem;
        setItem(c, kItemData, kDefaultItem);
        return kGfncOk;
    }
    if (zqektgen::group::isProcessIo(c->instNo)) {
        if (!cnct::isPioItemName(c->split.item.c_str())) return kGfncBadItem;
        setItem(c, kItemData, c->split.item);
        return kGfncOk;
    }
    std::string item = c->split.item;
    if (!CpGfncSubscripts(*c, &item)) return kGfncBadItem;
    if (isDataItem(*c, item)) {
        setItem(c, kItemData, item);
        return kGfncOk;
    }
    if (isSItem(*c, item)) {
        setItem(c, kItemSub, item);
        return kGfncOk;
    }
    return kGfncBadItem;
}

}  // namespace zqektgen::seq
