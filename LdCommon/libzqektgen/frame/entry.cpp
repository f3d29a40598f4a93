// Library load: the two static sibling objects and the station context.
//
// The platform's extension-library registration (the raw entry hook that
// moves the module's class and factory lists aside, the module
// initialisation and its dynamic-library object) has no counterpart for a
// shared object on Linux; what remains is the static construction below.
#include "frame/context.h"

#include "common/records.h"
#include "sibling/zqecommon.h"

#include <cstdlib>

namespace zqektgen {

namespace {

// Members are constructed in declaration order (the system object, then the
// other-station reader) and destroyed in reverse at process exit.
struct SiblingObjects {
    CZQEKTEdaSysObj sysObj;
    CZQEKTEdaOtherInst otherInst;
};

SiblingObjects& siblingObjects() {
    static SiblingObjects objects;
    return objects;
}

StationContext g_context{};  // constant-initialised: zero before any code runs

void attachSiblingObjects() {
    SiblingObjects& o = siblingObjects();
    g_context.sysObj = &o.sysObj;
    g_context.otherInst = &o.otherInst;
}

// Builds the objects when the library is loaded, not on first use.
struct LibraryLoad {
    LibraryLoad() { attachSiblingObjects(); }
} g_libraryLoad;

}  // namespace

StationContext& stationContext() {
    if (!g_context.sysObj) attachSiblingObjects();  // a static constructor elsewhere came first
    return g_context;
}

void setInstanceNames(CateListMng* list) {
    StationContext& c = stationContext();
    if (c.namesList && c.namesList != list) __ZQEEngFree(c.namesList, __FILE__, __LINE__);
    c.namesList = list;
    c.instNames = list ? rec::listEntries(list) : nullptr;
    c.instNameCount = list ? rec::listCount(list) : 0;
    ++c.listGeneration;
}

void releaseStatusChangeImage() {
    StationContext& c = stationContext();
    std::free(c.stsChangeImage);
    c.stsChangeImage = nullptr;
    c.stsChangeSize = 0;
}

}  // namespace zqektgen
