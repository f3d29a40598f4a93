// The station opens: regular and Eqlz, from the station's files or a memory
// image, and from the station's user-instance file.
#include "frame/context.h"
#include "sibling/zqcodes.h"
#include "sibling/zqecommon.h"
#include "sibling/zqeeda_path.h"
#include "sibling/zqekteda.h"
#include "common/guard.h"
#include "frame/log.h"
#include "zqektgen/frame.h"

#include <zqplatform/cfile.h>

#include <algorithm>
#include <cstring>

using zqektgen::StationContext;
using zqektgen::stationContext;

namespace {

// Only the copy in the context is cut: a project name of 12 characters is kept as its first 8,
// while the opens below still pass the caller's full text on.
constexpr size_t kProjectNameKept = 8;
constexpr size_t kStationNameKept = sizeof(StationContext::stationName) - 1;  // stays terminated

constexpr unsigned int kCodeFailed = static_cast<unsigned int>(-1);

enum class OpenKind { Regular, Eqlz };

// strncpy adds no terminator when it fills its limit, so the buffer is zeroed first and the limit
// stays below its size. An Eqlz open leaves stationName as the last regular open set it, and the
// status lookups by name go on using that value.
void keepNames(StationContext& c, const char* project, const char* station, OpenKind kind) {
    std::memset(c.projectName, 0, sizeof c.projectName);
    std::strncpy(c.projectName, project, kProjectNameKept);
    if (kind == OpenKind::Regular) {
        std::memset(c.stationName, 0, sizeof c.stationName);
        std::strncpy(c.stationName, station, kStationNameKept);
    }
}

int openStation(const char* project, const char* station, void* image, OpenKind kind) {
    if (!project || !station) return -1;
    StationContext& c = stationContext();
    c.instList = nullptr;  // dropped: the names still point into it (see setInstanceNames)
    if (c.v2Mode && ++c.openCount > 1) return 0;

    keepNames(c, project, station, kind);

    if (!c.dbOpen) {
        // An earlier open whose Init failed left its object here.
        delete c.instDb;
        c.instDb = nullptr;
        const int rc = kind == OpenKind::Regular ? EdalOpen(project, &c.instDb, c.sysObj)
                                                 : EdalOpenEqlz(project, &c.instDb, c.sysObj);
        if (rc != 0) {
            zqektgen::logError(kCodeFailed, "EdalOpen Error");
            return -1;
        }
        c.dbOpen = true;
    }

    if (kind == OpenKind::Regular) {
        const int rc = EdalInstReadShmAttachWithImage(c.instDb, project, station, image);
        if (rc == static_cast<int>(ZQE_ERR_MEMORY)) return rc;
        if (rc != 0) {
            zqektgen::logError(kCodeFailed, "EdalInstReadShmAttachWithImage Error");
            return -1;
        }
    } else if (EdalInstReadShmAttachWithImageEqlz(c.instDb, project, station, image) != 0) {
        zqektgen::logError(kCodeFailed, "EdalInstReadShmAttachWithImage Error");
        return -1;
    }

    if (EdalInstListS(c.instDb, &c.instList) != 0) {
        zqektgen::logError(kCodeFailed, "EdalInstListS Error");
        return -1;
    }
    zqektgen::setInstanceNames(c.instList);
    return 0;
}

// Reads the user-instance file at path whole into a __ZQEEngMalloc block.
// 0 and the block, or -1 after logging why.
int loadUserInstFile(const CString& path, void** block, size_t* size) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        zqektgen::logError(ZQE_ERR_FILE_OPEN, "CFile::Open Error %s", path.GetString());
        return -1;
    }
    const uint64_t length = file.GetLength();
    // One byte at least, so that an empty file is not taken for a failed
    // allocation; the reader refuses it as too short.
    void* image = length <= SIZE_MAX
                      ? __ZQEEngMalloc(std::max<uint64_t>(length, 1), __FILE__, __LINE__)
                      : nullptr;
    if (!image) {
        file.Close();
        zqektgen::logError(ZQE_ERR_MEMORY, "ZQEEngMalloc Error");
        return -1;
    }
    uint64_t got = 0;
    while (got < length) {
        const uint64_t chunk = std::min<uint64_t>(length - got, 1u << 30);
        const unsigned int n =
            file.Read(static_cast<uint8_t*>(image) + got, static_cast<unsigned int>(chunk));
        if (n == 0) break;
        got += n;
    }
    file.Close();
    if (got < length) {
        __ZQEEngFree(image, __FILE__, __LINE__);
        zqektgen::logError(ZQE_ERR_FILE_READ, "CFile::Read Error");
        return -1;
    }
    *block = image;
    *size = static_cast<size_t>(length);
    return 0;
}

int openForTP(const char* project, const char* station, unsigned int kind) {
    StationContext& c = stationContext();
    if (c.tpLoaded) return 0;

    CZQEFilePath paths;
    if (unsigned int rc = paths.InitProject(project)) {
        zqektgen::logError(rc, "InitProject Error");
        return -1;
    }
    CString path;
    if (unsigned int rc = paths.GetFCSUserInstPath(station, 1, &path)) {
        zqektgen::logError(rc, "GetFCSUserInstPath Error");
        return -1;
    }
    size_t size = 0;
    if (loadUserInstFile(path, &c.tpImage, &size) != 0) {
        c.tpImage = nullptr;
        return -1;
    }
    // The image has no length of its own beyond its header: tell the reader
    // how many bytes the file gave, so that a short file is refused.
    zqekteda::setImageBufferSize(c.tpImage, size);
    const bool eqlz = kind == 3;
    const int rc = eqlz ? IEdalInstOpenWithImageEqlz(project, station, c.tpImage)
                        : IEdalInstOpenWithImage(project, station, c.tpImage);
    zqekteda::setImageBufferSize(nullptr, 0);
    if (rc == 0) {
        c.tpLoaded = true;
        return 0;
    }
    __ZQEEngFree(c.tpImage, __FILE__, __LINE__);
    c.tpImage = nullptr;
    zqektgen::logError(static_cast<unsigned int>(rc),
                       eqlz ? "IEdalInstOpenWithImageEqlz Error" : "IEdalInstOpenWithImage Error");
    return -1;
}

}  // namespace

extern "C" {

ZQ_API int IEdalInstOpenWithImage(const char* project, const char* station, void* image) {
    return zqektgen::guarded(
        -1, [&] { return openStation(project, station, image, OpenKind::Regular); });
}

ZQ_API int IEdalInstOpen(const char* project, const char* station) {
    return IEdalInstOpenWithImage(project, station, nullptr);
}

ZQ_API int IEdalInstOpen2(const char* project, const char* station, int /*reserved*/) {
    return IEdalInstOpenWithImage(project, station, nullptr);
}

ZQ_API int IEdalInstOpen2WithImage(const char* project, const char* station, int /*reserved*/,
                                   void* image) {
    return IEdalInstOpenWithImage(project, station, image);
}

ZQ_API int IEdalInstOpenWithImageEqlz(const char* project, const char* station, void* image) {
    return zqektgen::guarded(-1,
                             [&] { return openStation(project, station, image, OpenKind::Eqlz); });
}

ZQ_API int IEdalInstOpenEqlz(const char* project, const char* station) {
    return IEdalInstOpenWithImageEqlz(project, station, nullptr);
}

ZQ_API int IEdalInstOpenForTP(const char* project, const char* station, unsigned int kind) {
    return zqektgen::guarded(-1, [&] { return openForTP(project, station, kind); });
}

// Needed before the first open: an open made earlier is not counted, so its close would take the
// count below zero and return before releasing the database.
ZQ_API void IEdalGenV2SetFlg(void) { stationContext().v2Mode = true; }

}  // extern "C"
