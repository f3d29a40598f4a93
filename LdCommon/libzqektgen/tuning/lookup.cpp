// The three item lookups: item text -> data item of the instance, element
// index checked against the item's dimensions, and where the element lies.
#include "inst/address.h"
#include "inst/lookup.h"
#include "common/guard.h"
#include "common/records.h"
#include "common/numtext.h"
#include "tuning/tpfx.h"
#include "zqektgen/text.h"
#include "zqektgen/tuning.h"

#include <climits>
#include <cstdint>
#include <vector>

using namespace zqektgen;
using namespace zqektgen::tuning;

namespace {

// How a lookup reads the indices against the item's dimensions.
enum class IndexRule { Tpfx, TpfxTun, Mpar };

struct Indices {
    long long i1 = 0, i2 = 0;  // 0: not given
};

// Splits the item text; false for a malformed index or an index text that
// is not a decimal integer.
bool splitItemText(const char* itemText, std::string& name, Indices& idx) {
    WorkText text(itemText);
    std::vector<char> n(text.text.size() + 1), t1(text.text.size() + 1), t2(text.text.size() + 1);
    if (IEdalTpfxGetArray(text.get(), n.data(), t1.data(), t2.data()) != 0) return false;
    // K_IntCheck passes an empty text, which is how an index that was not given gets through.
    if (K_IntCheck(t1.data()) != 0 || K_IntCheck(t2.data()) != 0) return false;
    auto value = [](const char* s) {
        IntegerText v = readInteger(s, 10);
        long long m = static_cast<long long>(v.magnitude);
        return v.negative ? -m : m;
    };
    idx.i1 = value(t1.data());
    idx.i2 = value(t2.data());
    name = n.data();
    return true;
}

// The element index under the rule, or -1 when the indices are refused.
long long elementIndex(IndexRule rule, const Indices& x, long long dim1, long long dim2) {
    const long long i1 = x.i1, i2 = x.i2;
    if (i1 < 0 || i2 < 0) return -1;
    long long e = -1;
    switch (rule) {
    case IndexRule::Tpfx:
        if (dim1 == 0 ? i1 != 0 : (i1 < 1 || i1 > dim1)) return -1;
        if (dim2 == 0 ? i2 != 0 : (i2 < 1 || i2 > dim2)) return -1;
        e = i1 == 0 ? 0 : i2 == 0 ? i1 - 1 : (i1 - 1) * dim2 + i2 - 1;
        break;
    case IndexRule::TpfxTun: {
        const int given = i2 != 0 ? 2 : i1 != 0 ? 1 : 0;
        const bool dimensioned = dim1 != 0 || dim2 != 0;
        if ((given != 0) != dimensioned) return -1;
        if (given == 0) {
            e = 0;
        } else if (given == 1) {
            if (i1 > (dim2 == 0 ? dim1 : dim2)) return -1;
            e = i1 - 1;
        } else if (dim2 == 0) {
            if (i1 > 1 || i2 > dim1) return -1;
            e = i2 - 1;
        } else {
            if (i1 > dim1 || i2 > dim2) return -1;
            e = (i1 - 1) * dim2 + i2 - 1;
        }
        break;
    }
    case IndexRule::Mpar:
        if (i1 > dim1 || i2 > dim2) return -1;
        e = i1 == 0 ? 0 : i2 == 0 ? i1 - 1 : (i1 - 1) * dim2 + i2 - 1;
        break;
    }
    return e;
}

int fail(IEdalTpfxTbl* entry, int status) {
    entry->status = status;
    return -1;
}

int lookUpItem(IndexRule rule, const char* instance, const char* itemText, IEdalTpfxTbl* entry) {
    if (!entry) return -1;
    std::string name;
    Indices idx;
    if (!splitItemText(itemText, name, idx)) return fail(entry, IEDAL_TPFX_BAD_ITEM);

    const InstPointTbl* r = instRecord(instance);
    if (!r) return fail(entry, IEDAL_TPFX_NO_INSTANCE);
    const uint8_t* item = findDataItem(r, name.c_str());
    if (!item) return fail(entry, IEDAL_TPFX_BAD_ITEM);

    const ItemAddress a = itemAddress(item);
    const bool scalar = (rec::u8(item, rec::kItemShapeAttrs) & rec::kItemNotArray) != 0;
    entry->addr1 = static_cast<uint16_t>(a.part1);
    entry->type = rec::u8(item, rec::kItemDataType);
    entry->size = rec::u8(item, rec::kItemElemSize);
    entry->dim1 = scalar ? 0 : rec::u16(item, rec::kItemDim1);
    entry->dim2 = scalar ? 0 : rec::u16(item, rec::kItemDim2);

    const long long e = elementIndex(rule, idx, entry->dim1, entry->dim2);
    if (e < 0) return fail(entry, IEDAL_TPFX_BAD_ITEM);
    // Dimensions up to 65535 each could carry the offset past 32 bits.
    const long long offset =
        static_cast<long long>(static_cast<uint16_t>(a.part2)) + e * entry->size;
    if (offset > INT_MAX) return fail(entry, IEDAL_TPFX_BAD_ITEM);
    entry->offset = static_cast<int>(offset);
    entry->parFlag = rec::u8(item, rec::kItemParFlags) & 1;

    if (rule != IndexRule::Mpar) {
        entry->tuneFlag = rec::u8(item, rec::kItemTuneFlags) & 1;
        if (entry->tuneFlag == 0) entry->status = IEDAL_TPFX_NOT_TUNABLE;
    }
    return 0;
}

int guardedLookUp(IndexRule rule, const char* instance, const char* itemText, IEdalTpfxTbl* entry) {
    const auto failed = [&](Escape) { return entry ? fail(entry, IEDAL_TPFX_BAD_ITEM) : -1; };
    return guarded(failed, [&] { return lookUpItem(rule, instance, itemText, entry); });
}

}  // namespace

extern "C" ZQ_API int IEdalInstGetTpfxItemInf(const char* instance, const char* itemText,
                                              IEdalTpfxTbl* entry) {
    return guardedLookUp(IndexRule::Tpfx, instance, itemText, entry);
}

extern "C" ZQ_API int IEdalInstGetTpfxItemInf_tun(const char* instance, const char* itemText,
                                                  IEdalTpfxTbl* entry) {
    return guardedLookUp(IndexRule::TpfxTun, instance, itemText, entry);
}

extern "C" ZQ_API int IEdalInstGetMparItemInf(const char* instance, const char* itemText,
                                              IEdalTpfxTbl* entry) {
    return guardedLookUp(IndexRule::Mpar, instance, itemText, entry);
}
