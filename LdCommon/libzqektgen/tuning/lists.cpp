// The pair lists: each name=value pair resolved and converted into its own
// result entry; the lists fail as a whole only for an unknown instance.
#include "common/guard.h"
#include "common/records.h"
#include "tuning/tpfx.h"
#include "zqektgen/inst.h"
#include "zqektgen/text.h"
#include "zqektgen/tuning.h"

#include <vector>

using namespace zqektgen;
using namespace zqektgen::tuning;

namespace {

constexpr size_t kInstNameBuffer = rec::kNameSize + 1;

// An empty name ends the table, so the caller's table needs one entry more than there are pairs.
void endTable(IEdalTpfxTbl* next) { next->name[0] = '\0'; }

// On failure the first entry carries the status and no end mark is written, so the table must have
// room for at least one entry.
bool instNameOf(unsigned short number, char* name, IEdalTpfxTbl* table) {
    if (IEdalInstGetInstName(number, name) == 0) return true;
    table[0].status = IEDAL_TPFX_NO_INSTANCE_NO;
    return false;
}

// The mode value: the mask of the named status of the block's "MODE" group,
// bit 1 being the most significant.
void convertMode(const char* instance, char* value, IEdalTpfxTbl* entry) {
    if (!value) {
        entry->status = IEDAL_TPFX_NO_VALUE;
        return;
    }
    atoA(value);
    unsigned int bit = 0;
    if (IEdalInstGetStatusBitNo(instance, "MODE", value, &bit) != 0 || bit < 1 || bit > 32) {
        entry->status = IEDAL_TPFX_NO_VALUE;
        return;
    }
    rec::put32(entry->value, 0, uint32_t(1) << (32 - bit));
}

void tpfxPair(const char* instance, ENG_FREEF* pair, IEdalTpfxTbl* entry) {
    entry->status = IEDAL_TPFX_DONE;
    WorkText name(pair->name);
    atoA(name.get());
    setEntryName(entry, name.get());
    if (name.text == "PROCESSID") {
        IEdalTpfxPlantNo(instance, pair, entry);
        return;
    }
    if (IEdalInstGetTpfxItemInf(instance, name.get(), entry) != 0) {
        entry->status = IEDAL_TPFX_BAD_ITEM;
        return;
    }
    if (name.text == "MODE") {
        convertMode(instance, pair->value, entry);
    } else if (!pair->value) {
        entry->status = IEDAL_TPFX_NO_VALUE;
    } else {
        IEdalItemValueConvert2(pair->value, entry);
    }
}

void mparPair(const char* instance, ENG_FREEF* pair, IEdalTpfxTbl* entry) {
    setEntryName(entry, pair->name);
    if (IEdalInstGetMparItemInf(instance, pair->name, entry) != 0)
        entry->status = IEDAL_TPFX_BAD_ITEM;
    else if (pair->value)
        IEdalItemValueConvert(pair->value, entry);
    else
        entry->status = IEDAL_TPFX_NO_VALUE;
}

// A fieldbus parameter of parInstance mapped onto the own instance's item:
// the index the parameter has but the own item lacks is dropped, the one
// the own item needs besides the parameter's is the first row.
void fparPair(const char* instance, const char* parInstance, ENG_FREEF* pair, IEdalTpfxTbl* own) {
    setEntryName(own, pair->name);
    IEdalTpfxTbl par;
    std::memset(&par, 0, sizeof par);
    const size_t len = pair->name ? std::strlen(pair->name) + 1 : 1;
    std::vector<char> base(len), i1(len), i2(len);
    if (IEdalInstGetMparItemInf(parInstance, pair->name, &par) != 0 ||
        IEdalTpfxGetArray(pair->name, base.data(), i1.data(), i2.data()) != 0 ||
        IEdalInstGetMparItemInf(instance, base.data(), own) != 0 ||
        (par.dim1 != 0) != (own->dim1 != 0)) {
        own->status = IEDAL_TPFX_BAD_ITEM;
        return;
    }
    std::string ownText = pair->name;
    if (par.dim2 != 0 && own->dim2 == 0)
        ownText = std::string(base.data()) + "[" + i2.data() + "]";
    else if (par.dim2 == 0 && own->dim2 != 0)
        ownText = std::string(base.data()) + "[1," + i1.data() + "]";
    setEntryName(own, ownText.c_str());
    WorkText text(ownText.c_str());
    if (IEdalInstGetMparItemInf(instance, text.get(), own) != 0) {
        own->status = IEDAL_TPFX_BAD_ITEM;
        return;
    }
    const bool sameKind = (own->type == 8) == (par.type == 8);
    if (sameKind && own->parFlag && par.parFlag && pair->value)
        IEdalItemValueConvert(pair->value, own);
    else
        own->status = IEDAL_TPFX_NO_VALUE;
}

}  // namespace

extern "C" ZQ_API int IEdalInstItemTpfx(unsigned short instanceNo, ENG_FREEF* pairs,
                                        IEdalTpfxTbl* table) {
    if (!table) return -1;
    // A pair list cut short by an exception still answers 0.
    return guarded(0, [&] {
        char instance[kInstNameBuffer];
        if (!instNameOf(instanceNo, instance, table)) return -1;
        size_t i = 0;
        for (; pairs && pairs[i].name; ++i) tpfxPair(instance, &pairs[i], &table[i]);
        endTable(&table[i]);
        return 0;
    });
}

extern "C" ZQ_API int IEdalTpfxPlantNo(const char* instance, ENG_FREEF* pair, IEdalTpfxTbl* entry) {
    if (!entry) return -1;
    return guarded(-1, [&] {
        if (IEdalInstGetTpfxItemInf(instance, "UAID", entry) != 0) {
            entry->status = IEDAL_TPFX_BAD_ITEM;
            return -1;
        }
        // The plant number is set whether or not the item is tunable.
        if (entry->status == IEDAL_TPFX_NOT_TUNABLE && entry->tuneFlag == 0) {
            entry->status = IEDAL_TPFX_DONE;
            entry->tuneFlag = 1;
        }
        if (!pair || !pair->value) {
            entry->status = IEDAL_TPFX_NO_VALUE;
            return -1;
        }
        rec::put16(entry->value, 0, 0);
        return 0;
    });
}

extern "C" ZQ_API int IEdalInstItemMpar(const char* instance, ENG_FREEF* pairs,
                                        IEdalTpfxTbl* table) {
    if (!table) return 0;
    return guarded(0, [&] {
        size_t i = 0;
        for (; pairs && pairs[i].name; ++i) mparPair(instance, &pairs[i], &table[i]);
        endTable(&table[i]);
        return 0;
    });
}

extern "C" ZQ_API int IEdalInstItemFpar(unsigned short instanceNo, const char* parInstance,
                                        ENG_FREEF* pairs, IEdalTpfxTbl* table) {
    if (!table) return -1;
    return guarded(0, [&] {
        char instance[kInstNameBuffer];
        if (!instNameOf(instanceNo, instance, table)) return -1;
        size_t i = 0;
        for (; pairs && pairs[i].name; ++i) fparPair(instance, parInstance, &pairs[i], &table[i]);
        endTable(&table[i]);
        return 0;
    });
}
