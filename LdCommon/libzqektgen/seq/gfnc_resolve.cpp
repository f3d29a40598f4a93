// The target of a general-function check: its first piece to an instance
// (tag or label), its item to a data item or an S-item of that instance.
#include "seq/gfnc_check.h"

#include "cnct/itemlists.h"
#include "cnct/pioitems.h"
#include "cnct/resolve.h"

#include <zqektgen/inst.h>

namespace zqektgen::seq {

namespace {

constexpr const char kDefaultItem[] = "PV";
// Stands for the instance's status item whenever the instance has data items.
constexpr const char kStatusAlias[] = "UBSC";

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

void setItem(GfncCheck* c, GfncItemKind kind, const std::string& name) {
    c->itemKind = kind;
    c->itemName = name;
}

}  // namespace

int CpGfncResolveTarget(GfncCheck* c) {
    cnct::ResolvedElement e;
    if (!cnct::resolveTargetElement(c->refFcs, c->split.tag.c_str(), cnct::kGfncPolicy, &e))
        return kGfncNoTarget;
    c->instNo = e.instNo;
    c->instName = e.instName;
    c->number = e.number;
    return kGfncOk;
}

// Only a target without item piece takes the default item; an empty piece
// ("TAG..X") is an item that no instance holds, as in the connection
// analysis.
int CpGfncResolveItem(GfncCheck* c) {
    if (!c->split.hasItem) {
        if (!cnct::takesDefaultItem(c->instNo, cnct::kGfncPolicy)) return kGfncBadItem;
        setItem(c, kItemData, kDefaultItem);
        return kGfncOk;
    }
    if (group::isProcessIo(c->instNo)) {
        if (!cnct::isPioItemName(c->split.item.c_str())) return kGfncBadItem;
        setItem(c, kItemData, c->split.item);
        return kGfncOk;
    }
    std::string item = c->split.item;
    int idx1 = 0, idx2 = 0;
    if (!cnct::takeItemSubscripts(c->instName.c_str(), &item, &idx1, &idx2)) return kGfncBadItem;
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
