// The own item: a data item, S-item or terminal of the own instance.
#include "cnct/itemlists.h"
#include "cnct/reqtables.h"
#include "cnct/reqtext.h"
#include "cnct/request.h"

#include <algorithm>
#include <string>

using namespace zqektgen::cnct;

namespace {

// The item name without what follows its first '.', then its first '['.
std::string cutOwnItem(const char* text) {
    std::string name(text);
    name.erase(std::min(name.find('.'), name.size()));
    name.erase(std::min(name.find('['), name.size()));
    return name;
}

int ownItemKindOf(const char* instance, const char* name) {
    if (!instance) return kItemNone;  // no own instance: no list to read
    if (listedDataItem(instance, name)) return kItemData;
    if (listedSItem(instance, name)) return kItemSub;
    if (listedTerminal(instance, name)) return kItemTerm;
    return kItemNone;
}

}  // namespace

int IEdalCnctCheckOwnItem(char* ownItemArg, char* ownInstName, IEdalCnctReqS* req) {
    if (!ownItemArg) return 0;
    if (ownItemKeptWhole(req->cnctType))
        return setText(&req->ownText, ownItemArg) ? 0 : kResultFailed;
    const std::string name = cutOwnItem(ownItemArg);
    const int kind = ownItemKindOf(ownInstName, name.c_str());
    if (kind == kItemNone) return kResultNoJoin;
    req->ownItemKind = kind;
    return setText(&req->ownItem, name) ? 0 : kResultFailed;
}
