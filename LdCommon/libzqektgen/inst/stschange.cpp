// Status-change numbers: the station's status-change file, read whole on
// first use and kept in the station context until the sibling objects are
// closed.
#include "common/guard.h"
#include "frame/log.h"
#include "frame/context.h"
#include "zqektgen/frame.h"
#include "inst/stschange_file.h"
#include "sibling/zqcodes.h"
#include "sibling/zqeeda_path.h"
#include "zqektgen/inst.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zqektgen {

namespace {

// The file's path as messages show it: at most 255 characters.
struct MessagePath {
    char text[256];
    explicit MessagePath(const char* path) { std::snprintf(text, sizeof text, "%s", path); }
};

void logLoad(unsigned int code, const char* format, const MessagePath& path) {
    logError(kLibraryMessageId, code, format, path.text);
}

void closeLogged(int fd, const MessagePath& path) {
    if (::close(fd) != 0) logLoad(0, "close error %s", path);
}

// Reads size bytes, going on after short reads; false unless all arrive.
bool readAll(int fd, uint8_t* block, size_t size) {
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, block + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// Loads the station's status-change file into the context; false (logged)
// on failure, with the cache left empty.
bool loadStsChange(StationContext& ctx, const char* project) {
    CString pathText;
    {
        CZQEFilePath paths;
        paths.InitProject(project ? project : "");
        paths.GetFCSFilePath(ctx.stationName, "FCCHG", &pathText);
    }
    const MessagePath path(pathText);

    int fd = ::open(pathText, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logLoad(0, "open error %s", path);
        return false;
    }
    const off_t end = ::lseek(fd, 0, SEEK_END);
    // Sizes beyond the 32-bit size word are refused like an empty file.
    if (end <= 0 || static_cast<uint64_t>(end) > UINT32_MAX) {
        logLoad(0, "lseek error %s", path);
        closeLogged(fd, path);
        return false;
    }
    const size_t size = static_cast<size_t>(end);
    uint8_t* block = static_cast<uint8_t*>(std::malloc(size));
    if (!block) {
        logLoad(ZQE_ERR_MEMORY, "malloc error %s", path);
        closeLogged(fd, path);
        return false;
    }
    ctx.stsChangeImage = block;
    ctx.stsChangeSize = static_cast<uint32_t>(size);
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        logLoad(0, "lseek error %s", path);
        closeLogged(fd, path);
        releaseStatusChangeImage();
        return false;
    }
    if (!readAll(fd, block, size)) {
        logLoad(0, "read error %s", path);
        closeLogged(fd, path);
        releaseStatusChangeImage();
        return false;
    }
    closeLogged(fd, path);
    return true;
}

}  // namespace

}  // namespace zqektgen

using namespace zqektgen;

extern "C" ZQ_API int EdalObjStsChangeNoByName(const char* project, int table,
                                               const char* statusName, unsigned int* number) {
    if (!statusName) return -1;
    return guarded(-1, [&] {
        StationContext& ctx = stationContext();
        if (!ctx.stsChangeImage && !loadStsChange(ctx, project)) return -1;
        return stschange::lookup(static_cast<const uint8_t*>(ctx.stsChangeImage), ctx.stsChangeSize,
                                 table, statusName, number);
    });
}
