// Connection analysis: the adjustable-block end check and the terminal table
// it rests on.
#pragma once
#include <zqplatform/export.h>
#include <cstdint>

class CZQEEdaRefFCS;

// Terminal directions of TermTable, and the lookup's answer for a name that
// is no terminal.
#define IEDAL_TERM_DIR_OUT 1
#define IEDAL_TERM_DIR_IN 2
#define IEDAL_TERM_DIR_NONE 3

// One row of TermTable. The table ends with a row whose name is null.
struct IEdalTermDirTbl {
    const char* name;
    int32_t dir;            // IEDAL_TERM_DIR_OUT or IEDAL_TERM_DIR_IN; 0 in the end row
};

extern "C" {

// The terminal names of the function blocks with their directions:
// 158 rows, then the end row.
ZQ_API extern const IEdalTermDirTbl* const TermTable;

// The address record of a connection: up to three 8-byte address entries,
// each starting with its entry type byte; 16-bit fields little-endian.
struct IEdalCnctAddrS {
    uint8_t bytes[24];
};
static_assert(sizeof(IEdalCnctAddrS) == 24, "IEdalCnctAddrS layout");

// Analyses a connection request between an own block of the open station
// and a target text, builds its address record into outAddr (24 bytes) with
// its length in *outLen and its connection kind (1..25) in *outKind, and
// registers it in the connect table when the target has a tag. 0 on success;
// 1..10 for a refused request, -1 when the registration or the station
// constant table fails (docs/cli.md lists every code).
ZQ_API int IEdalInstGetCnct(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4, char* a5,
                            int reqKind, char* type, char* reqTag, int ownBlockNo, char* ownItem,
                            char* target, char* dir, int ownInstNo, void* outAddr, int* outLen,
                            int* outKind);
// The same request with an adjustable end adlTag.adlItem numbered adlNo.
ZQ_API int IEdalInstGetCnctAdl(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4, char* a5,
                               int reqKind, char* type, char* reqTag, int ownBlockNo,
                               char* ownItem, char* target, char* dir, char* adlTag,
                               char* adlItem, char* adlNo, int ownInstNo, void* outAddr,
                               int* outLen, int* outKind);
// Runs the checks up to the connection kind only: *outKind the kind,
// *outLen 0, outAddr zero.
ZQ_API int IEdalInstGetCnctKind(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4,
                                char* a5, int reqKind, char* type, char* reqTag, int ownBlockNo,
                                char* ownItem, char* target, char* dir, int ownInstNo,
                                void* outAddr, int* outLen, int* outKind);

// 1 when an adjustable block's terminal term may be connected towards target
// in direction dir ("O" for a numbered S terminal), else 0.
ZQ_API int IEdalInstCheckAdlBlock(char* term, char* target, char* dir);

}
