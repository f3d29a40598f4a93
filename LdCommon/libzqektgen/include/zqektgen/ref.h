// Reference registration: entries of the engineering definition and
// reference tables, and the process-I/O points of the element table.
#pragma once
#ifndef __cplusplus
#error "zqektgen/ref.h is a C++ header; C hosts use check.h, path.h, seq.h, text.h and tuning.h"
#endif
#include <zqplatform/export.h>
#include <cstddef>
#include <cstdint>

class CZQEEdaRefFCS;
class CZQEEdaRefEng;
struct _ZQEElemTbl;

// One entity of an engineering entry; every member is a NUL-terminated text
// or null.
struct EntryEntity {
    char* entityType;  // "ITG_NAME" makes a reference a connection as well
    char* entityName;
    char* entityReserved;  // not read
    char* entityItem;      // may be null or empty
    char* entityText;      // stored with a definition
};

// An engineering entry: a definition ("DF") of defEntity, or a reference
// ("RL") from refEntity to defEntity.
struct _EntryData {
    char* entryKind;
    EntryEntity* defEntity;
    EntryEntity* refEntity;
};

// Connection description of a process-I/O point, as IEdalInstGetPioCnct
// writes it: the same 8 bytes as a %Z/%Y entry of an address record.
struct IEdalPioCnctS {
    uint8_t kind;    // 1 for a %Z label, 2 for any other
    uint8_t group1;  // position groups: two digits, one, one, two
    uint8_t group2;
    uint8_t group3;
    uint8_t group4;
    uint8_t itemAddr;  // I/O item code
    uint8_t dataType;
    uint8_t size;  // bytes
};
static_assert(sizeof(IEdalPioCnctS) == 8, "IEdalPioCnctS layout");
static_assert(offsetof(IEdalPioCnctS, group1) == 1 && offsetof(IEdalPioCnctS, group4) == 4 &&
                  offsetof(IEdalPioCnctS, itemAddr) == 5 && offsetof(IEdalPioCnctS, size) == 7,
              "IEdalPioCnctS field offsets");

extern "C" {

// Records one entry through the caller's reference objects; a null eng skips
// the engineering tables, a null fcs the connect table. 0 on success or when
// there was nothing to do, -1 on failure; a failed open of the definition
// table returns the sibling's code.
ZQ_API int EdalRDBEntry(CZQEEdaRefFCS* fcs, CZQEEdaRefEng* eng, _EntryData* data);

// ---- process-I/O points ----

// The element table's record of the point (or any element) named name, into
// the caller's constructed record: 0, or -1 when the table cannot be opened
// or holds no such element (both reported to the error service).
ZQ_API int IEdalGetPioInf(CZQEEdaRefFCS* fcs, char* name, _ZQEElemTbl* elem);
// As IEdalGetPioInf, answering only the element's acm value.
ZQ_API int IEdalGetPioInfACM(CZQEEdaRefFCS* fcs, char* name, unsigned int* acm);
// Describes "<label>.<item>" (e.g. "%Z011101.PV") as an IEdalPioCnctS in out
// (8 bytes) with 8 in *outLen: 0; 3 when the text has no '.'; -1 when a group
// is out of range, the element is missing or its kind, acm or item is not
// one the point can give. The '.' of labelItem is replaced by a NUL. The
// elements are looked up in the reference-table object of the
// general-function context. The first three texts are not read.
ZQ_API int IEdalInstGetPioCnct(char* reserved1, char* reserved2, char* reserved3, char* labelItem,
                               void* out, int* outLen);
}
