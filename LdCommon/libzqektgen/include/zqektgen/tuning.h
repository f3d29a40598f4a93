/* Tuning parameters: resolving "name[i1,i2]=value" pairs to the data items
 * of an instance, converting the value texts to the items' data types,
 * storing them into the caller's data buffers, and applying a named tuning
 * set from a tuning-data list text.
 *
 * Every entry of a result table carries its own status (IEDAL_TPFX_...), so
 * one bad pair does not stop the others. */
#pragma once

#include <zqplatform/export.h>

#include "zqektgen/text.h"

#include <stddef.h>

/* Per-entry outcomes. */
enum {
    IEDAL_TPFX_DONE = 0,
    IEDAL_TPFX_NO_INSTANCE_NO = 6, /* the instance number names no instance */
    IEDAL_TPFX_BAD_ITEM = 50,      /* item not found, malformed or out-of-range index */
    IEDAL_TPFX_BAD_VALUE = 52,     /* value text not valid for the type, or type not converted */
    IEDAL_TPFX_NO_VALUE = 53,      /* value missing, unknown mode, fieldbus pair mismatch */
    IEDAL_TPFX_NO_INSTANCE = 54,   /* the instance name is not found */
    IEDAL_TPFX_NOT_TUNABLE = 55    /* converted, but the item is not tunable */
};

/* One resolved item; a table of them ends with an entry whose name starts
 * with NUL. 88 bytes. */
typedef struct IEdalTpfxTbl {
    char name[32];       /*  0: item text, at most 31 characters */
    char value[24];      /* 32: converted value, by type (text: NUL-terminated) */
    int tuneFlag;        /* 56: bit 0 of the item's byte 307 */
    int addr1;           /* 60: address part 1 */
    int offset;          /* 64: address part 2 + element index * size */
    int size;            /* 68: element size in bytes */
    int type;            /* 72: data type code */
    int status;          /* 76: outcome of this entry */
    int parFlag;         /* 80: bit 0 of the item's byte 308 */
    unsigned short dim1; /* 84: 0 for scalar items */
    unsigned short dim2; /* 86 */
} IEdalTpfxTbl;

#ifdef __cplusplus
static_assert(sizeof(IEdalTpfxTbl) == 88, "IEdalTpfxTbl size");
static_assert(offsetof(IEdalTpfxTbl, value) == 32 && offsetof(IEdalTpfxTbl, tuneFlag) == 56 &&
                  offsetof(IEdalTpfxTbl, addr1) == 60 && offsetof(IEdalTpfxTbl, offset) == 64 &&
                  offsetof(IEdalTpfxTbl, size) == 68 && offsetof(IEdalTpfxTbl, type) == 72 &&
                  offsetof(IEdalTpfxTbl, status) == 76 && offsetof(IEdalTpfxTbl, parFlag) == 80 &&
                  offsetof(IEdalTpfxTbl, dim1) == 84 && offsetof(IEdalTpfxTbl, dim2) == 86,
              "IEdalTpfxTbl layout");
extern "C" {
#endif

/* Splits "name[i1,i2]" into its trimmed parts; each output must be at least
 * as long as text. 0, or 1 for a malformed index. */
ZQ_API int IEdalTpfxGetArray(const char* text, char* name, char* index1, char* index2);

/* Item lookups: 0, or -1 with status set. */
ZQ_API int IEdalInstGetTpfxItemInf(const char* instance, const char* itemText, IEdalTpfxTbl* entry);
ZQ_API int IEdalInstGetTpfxItemInf_tun(const char* instance, const char* itemText,
                                       IEdalTpfxTbl* entry);
ZQ_API int IEdalInstGetMparItemInf(const char* instance, const char* itemText, IEdalTpfxTbl* entry);

/* Value conversion into entry->value by entry->type: 0, or -1 with status
 * 52. The second form also wants text values to begin with a double quote. */
ZQ_API int IEdalItemValueConvert(const char* valueText, IEdalTpfxTbl* entry);
ZQ_API int IEdalItemValueConvert2(const char* valueText, IEdalTpfxTbl* entry);

/* Pair lists: one result entry per pair, plus the ending entry. -1 only
 * when the instance number names no instance. */
ZQ_API int IEdalInstItemTpfx(unsigned short instanceNo, ENG_FREEF* pairs, IEdalTpfxTbl* table);
ZQ_API int IEdalTpfxPlantNo(const char* instance, ENG_FREEF* pair, IEdalTpfxTbl* entry);
ZQ_API int IEdalInstItemMpar(const char* instance, ENG_FREEF* pairs, IEdalTpfxTbl* table);
ZQ_API int IEdalInstItemFpar(unsigned short instanceNo, const char* parInstance, ENG_FREEF* pairs,
                             IEdalTpfxTbl* table);

/* Stores entry->value at buffer + entry->offset with the type's width. 0. */
ZQ_API int IEdalInstSetTpfxList(char* buffer, IEdalTpfxTbl* entry);

/* Applies the tuning set setName of the list text to instance's data
 * buffers (one per address part 1; indexed by addr1 when directIndex is not
 * 0, else by addr1 - 1). The list is read on the first call and kept for
 * the life of the process. 0, or -1 when memory runs short. */
ZQ_API int IEdalInstSetTuningData(const char* listText, const char* setName, const char* instance,
                                  int directIndex, char** buffers);

#ifdef __cplusplus
}
#endif
