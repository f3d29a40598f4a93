// The station close: releases the held images and lists, and with V2
// counting only the outermost close releases the sibling objects.
#include "frame/context.h"
#include "sibling/zqecommon.h"
#include "zqektgen/frame.h"

using zqektgen::StationContext;
using zqektgen::stationContext;

extern "C" ZQ_API int IEdalInstClose(void) {
    StationContext& c = stationContext();
    if (c.tpImage) {
        __ZQEEngFree(c.tpImage, __FILE__, __LINE__);
        c.tpImage = nullptr;
    }
    if (c.instList) {
        // The names point into this list: take them away with it.
        if (c.instList == c.namesList)
            zqektgen::setInstanceNames(nullptr);
        else
            __ZQEEngFree(c.instList, __FILE__, __LINE__);
        c.instList = nullptr;
    }
    if (c.v2Mode) {
        if (--c.openCount < 0) {
            c.openCount = 0;
            return 0;
        }
        if (c.openCount > 0) return 0;
    }
    if (!c.dbOpen) return 0;
    if (EdalClose(c.instDb, c.sysObj) != 0) return -1;
    c.instDb = nullptr;
    // A list whose handle a nested open dropped is released here, with the
    // station, once nothing can query it.
    if (c.namesList) zqektgen::setInstanceNames(nullptr);
    c.dbOpen = false;
    c.tpLoaded = false;
    return 0;
}
