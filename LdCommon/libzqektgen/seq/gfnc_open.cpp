// The general-function context: its one instance, the six opens and the
// close.
#include "ref/gfnccontext.h"
#include "common/guard.h"

#include <zqektgen/frame.h>
#include <zqektgen/seq.h>

namespace zqektgen {

namespace {

constexpr int kStationOpenFailed = 9;

enum class StationOpen { None, Open };

// The texts of an open; text2 is kept only by the Open2 variants.
struct OpenTexts {
    const char* project;
    const char* station;
    const char* text;
    const char* text2;
};

std::string copyOf(const char* text) { return text ? std::string(text) : std::string(); }

// refFcs is stored before anything can fail, so that a failed station open
// still leaves the new object in place.
int openContext(const OpenTexts& t, CZQEEdaRefFCS* refFcs, StationOpen station, void* image) {
    GfncContext& c = gfncContext();
    c.refFcs = refFcs;
    if (station == StationOpen::Open &&
        IEdalInstOpenWithImage(const_cast<char*>(t.project), const_cast<char*>(t.station), image) !=
            0)
        return kStationOpenFailed;
    // Built before any member changes, so that a failed copy leaves the
    // texts of the last open.
    std::string project = copyOf(t.project), stationName = copyOf(t.station), aux = copyOf(t.text),
                aux2 = copyOf(t.text2);
    c.project.swap(project);
    c.station.swap(stationName);
    c.auxText.swap(aux);
    c.auxText2.swap(aux2);
    return 0;
}

int open(const OpenTexts& t, CZQEEdaRefFCS* refFcs, StationOpen station, void* image) {
    return guarded(kStationOpenFailed, [&] { return openContext(t, refFcs, station, image); });
}

}  // namespace
}  // namespace zqektgen

using zqektgen::OpenTexts;
using zqektgen::StationOpen;

extern "C" {

ZQ_API int CpGfncOpen(const char* project, const char* station, const char* text,
                      CZQEEdaRefFCS* refFcs) {
    return zqektgen::open({project, station, text, nullptr}, refFcs, StationOpen::Open, nullptr);
}

ZQ_API int CpGfncOpenWithImage(const char* project, const char* station, const char* text,
                               CZQEEdaRefFCS* refFcs, void* image) {
    return zqektgen::open({project, station, text, nullptr}, refFcs, StationOpen::Open, image);
}

ZQ_API int CpGfncOpenWithoutIEdal(const char* project, const char* station, const char* text,
                                  CZQEEdaRefFCS* refFcs) {
    return zqektgen::open({project, station, text, nullptr}, refFcs, StationOpen::None, nullptr);
}

ZQ_API int CpGfncOpen2(const char* project, const char* station, const char* text,
                       const char* text2, CZQEEdaRefFCS* refFcs) {
    return zqektgen::open({project, station, text, text2}, refFcs, StationOpen::Open, nullptr);
}

ZQ_API int CpGfncOpen2WithImage(const char* project, const char* station, const char* text,
                                const char* text2, CZQEEdaRefFCS* refFcs, void* image) {
    return zqektgen::open({project, station, text, text2}, refFcs, StationOpen::Open, image);
}

ZQ_API int CpGfncOpen2WithoutIEdal(const char* project, const char* station, const char* text,
                                   const char* text2, CZQEEdaRefFCS* refFcs) {
    return zqektgen::open({project, station, text, text2}, refFcs, StationOpen::None, nullptr);
}

ZQ_API int CpGfncClose(void) {
    zqektgen::GfncContext& c = zqektgen::gfncContext();
    // Swapping with empty strings gives their memory back, not only their length.
    std::string().swap(c.project);
    std::string().swap(c.station);
    std::string().swap(c.auxText);
    std::string().swap(c.auxText2);
    return 0;
}

}  // extern "C"
