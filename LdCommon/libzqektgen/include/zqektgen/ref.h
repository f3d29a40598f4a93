// Reference registration: entries of the engineering definition and
// reference tables.
#pragma once
#include <zqplatform/export.h>

class CZQEEdaRefFCS;
class CZQEEdaRefEng;

// One entity of an engineering entry; every member is a NUL-terminated text
// or null.
struct EntryEntity {
    char* entityType;       // "ITG_NAME" makes a reference a connection as well
    char* entityName;
    char* entityReserved;   // not read
    char* entityItem;       // may be null or empty
    char* entityText;       // stored with a definition
};

// An engineering entry: a definition ("DF") of defEntity, or a reference
// ("RL") from refEntity to defEntity.
struct _EntryData {
    char* entryKind;
    EntryEntity* defEntity;
    EntryEntity* refEntity;
};

extern "C" {

// Records one entry through the caller's reference objects; a null eng skips
// the engineering tables, a null fcs the connect table. 0 on success or when
// there was nothing to do, -1 on failure; a failed open of the definition
// table returns the sibling's code.
ZQ_API int EdalRDBEntry(CZQEEdaRefFCS* fcs, CZQEEdaRefEng* eng, _EntryData* data);

}
