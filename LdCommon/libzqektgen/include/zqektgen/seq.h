/* Sequence-language support: the general-function connection check of
 * VOXAL targets (FIC100.PV, %Z011101, FIC100.MODE=AUT, ...) and the type
 * questions of the VOXAL checker (tags, instance numbers and names, item
 * types, user-defined functions).
 *
 * A general-function context is opened first (CpGfncOpen or a variant): the
 * reference-table object that tags are looked up in, and the project and
 * station. The checks of items and instances also need the station
 * context, which every variant but the WithoutIEdal ones opens. Results are
 * small codes as listed; nothing is logged. One thread at a time. */
#pragma once
#include <zqplatform/export.h>

#ifdef __cplusplus
#include <cstdint>
class CZQEEdaRefFCS;
#else
#include <stdint.h>
typedef struct CZQEEdaRefFCS CZQEEdaRefFCS;
#endif

/* One argument of a user-defined VOXAL function: 8 bytes of the function's
 * object file, as they stand. */
typedef struct FcUtArguementsTable {
    uint8_t bytes[8];
} FcUtArguementsTable;
#ifdef __cplusplus
static_assert(sizeof(FcUtArguementsTable) == 8, "FcUtArguementsTable layout");
#endif

/* Most arguments that CpVoxalUFncChk copies: the caller's table has room
 * for this many entries. */
#define ZQ_VOXAL_MAX_ARGUMENTS 32

#ifdef __cplusplus
extern "C" {
#endif

/* ---- general-function context ----
 * Each open stores refFcs (borrowed, not owned), then, for the variants that
 * do, opens the station context (IEdalInstOpenWithImage with image or
 * null), then keeps copies of its texts (null is kept as the empty text),
 * releasing those of an earlier open. 0, or 9 when the station cannot be
 * opened: refFcs is then stored already and the texts stay as they were. */
ZQ_API int CpGfncOpen(const char* project, const char* station, const char* text,
                      CZQEEdaRefFCS* refFcs);
ZQ_API int CpGfncOpenWithImage(const char* project, const char* station, const char* text,
                               CZQEEdaRefFCS* refFcs, void* image);
ZQ_API int CpGfncOpenWithoutIEdal(const char* project, const char* station, const char* text,
                                  CZQEEdaRefFCS* refFcs);
ZQ_API int CpGfncOpen2(const char* project, const char* station, const char* text,
                       const char* text2, CZQEEdaRefFCS* refFcs);
ZQ_API int CpGfncOpen2WithImage(const char* project, const char* station, const char* text,
                                const char* text2, CZQEEdaRefFCS* refFcs, void* image);
ZQ_API int CpGfncOpen2WithoutIEdal(const char* project, const char* station, const char* text,
                                   const char* text2, CZQEEdaRefFCS* refFcs);
/* Releases the kept texts; refFcs and the station context stay. 0. */
ZQ_API int CpGfncClose(void);

/* Checks one target of a general function and gives the data type code of
 * its item in *typeOut (written only on success). 0; 1 malformed text (more
 * than four pieces, a value after '=' with three or more pieces); 2 tag or
 * label not resolved, or a process-I/O element that gives no data type; 3
 * item missing, not found or with bad subscripts; 4 with useCheck nonzero
 * and three pieces, the item's per-use entry is absent. */
ZQ_API int CpGfncCnctChk(int useCheck, const char* target, int* typeOut);

/* A label (kept as it is) or a tag name (the %BL label of its block
 * number) into label, the instance number into *instNo and 0 into *zero.
 * label needs room for 64 bytes. 0; 1 the tag is not in the reference
 * tables; 9 the label is not valid (or longer than 63 characters). */
ZQ_API int CpLabelToElementNo(const char* name, char* label, int* instNo, int* zero);

/* ---- VOXAL type checks ---- */

/* The tag's instance number: 0, or 1 when the tag is not defined or its
 * instance number is 0. *instNo and *zero are set to 0 first. */
ZQ_API int CpVoxalTagChk(const char* tag, int* instNo, int* zero);
/* The instance number of instName in the open station (station empty or
 * null) or in the named other station: 0, or 1 (not found, or a name that
 * begins with "_SFC" or "_UT"). */
ZQ_API int CpVoxalCnvType(const char* instName, const char* station, int* instNo, int* zero);
/* The name (9 bytes) and, for another station's instance, the block-type
 * text (32 bytes; empty for the open station) of an instance number: 0, or
 * 1 when there is no such instance. instName is set empty first. */
ZQ_API int CpVoxalCnvToBType(int instNo, char* instName, char* blockType);
/* The VOXAL type of an item reference ("PV", "#PV", "%PV", "&BSTS",
 * "@MODE"; the name after the prefix at most 31 characters), whether its
 * check methods ask for a write check (*chkFlag 1) and its dimensions
 * (*dims 0, 1 or 2). 0; 1 the instance is not found; 2 the item is not
 * found (or its name is too long), does not allow the prefix, or a check
 * method cannot be read. */
ZQ_API int CpVoxalGetType(int instNo, const char* itemRef, int* type, int* chkFlag, int* dims);
/* The argument count and table of a user-defined VOXAL function, from its
 * object file in the station's sequence library. 0, or 1 when the file is
 * missing or malformed or the count lies outside 0 to 32 (*argCount holds
 * the count once the header has been read). */
ZQ_API int CpVoxalUFncChk(const char* funcName, FcUtArguementsTable* args, int* argCount);

#ifdef __cplusplus
}
#endif
