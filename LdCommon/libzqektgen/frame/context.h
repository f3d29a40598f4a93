// The process-wide station context: the open station's instance database,
// its instance list and the flags of the open and close.
#pragma once
#include "sibling/zqekteda.h"

#include <cstdint>

namespace zqektgen {

struct StationContext {
    char projectName[128];
    char stationName[128];
    CZQEKTEdaSysObj* sysObj;        // the static system object
    CZQEKTEdaOtherInst* otherInst;  // the static other-station reader
    CZQEKTEdaInst* instDb;
    CateListMng* instList;
    const uint8_t* instNames;  // 16-byte entries of instList
    int32_t instNameCount;
    bool v2Mode;
    int32_t openCount;
    bool dbOpen;
    void* tpImage;
    bool tpLoaded;
    void* stsChangeImage;  // status-change file (malloc), loaded on first use
    uint32_t stsChangeSize;
    // Raised whenever instNames/instNameCount take a new list, so that
    // indexes built over the list know when to rebuild.
    uint32_t listGeneration;
    // The list record that instNames points into. An open drops the
    // instList handle; this one is released when a new list replaces it or
    // at the full close, after which no query can reach it.
    CateListMng* namesList;
};

// The context, zero at load except the two static sibling objects.
// Internal: the library's tests link its objects and look at it directly.
StationContext& stationContext();

// Sets instNames/instNameCount from list (null: none), raises
// listGeneration and releases the list they pointed into before.
void setInstanceNames(CateListMng* list);

// Frees the cached status-change file; the next lookup reads it again.
void releaseStatusChangeImage();

}  // namespace zqektgen
