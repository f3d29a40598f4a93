// Handles of the file calls: a heap object holding the descriptor.
#include <zqplatform/winfile.h>

#include "fdio.h"

#include <fcntl.h>
#include <new>

namespace {
// Made by zqCreateFile and owned by the caller until zqCloseHandle closes the descriptor and
// deletes the object.
struct FileHandle {
    int fd;
};

FileHandle* toHandle(ZQHANDLE h) {
    // Null and the invalid value are the two handles turned away; any other pointer is taken to be
    // a live FileHandle.
    if (!h || h == ZQ_INVALID_HANDLE_VALUE) return nullptr;
    return static_cast<FileHandle*>(h);
}

int accessFlags(unsigned int access) {
    bool r = access & ZQ_GENERIC_READ;
    bool w = access & ZQ_GENERIC_WRITE;
    // O_RDWR is a value of its own, not O_RDONLY and O_WRONLY combined. With neither access bit
    // set the file is opened for reading.
    if (r && w) return O_RDWR;
    return w ? O_WRONLY : O_RDONLY;
}

// -1 for a disposition that is none of the five.
int dispositionFlags(unsigned int disposition) {
    switch (disposition) {
    case ZQ_CREATE_NEW:
        return O_CREAT | O_EXCL;
    case ZQ_CREATE_ALWAYS:
        return O_CREAT | O_TRUNC;
    case ZQ_OPEN_EXISTING:
        return 0;
    case ZQ_OPEN_ALWAYS:
        return O_CREAT;
    case ZQ_TRUNCATE_EXISTING:
        return O_TRUNC;
    default:
        return -1;
    }
}
}  // namespace

extern "C" {

ZQHANDLE zqCreateFile(const char* path, unsigned int access, unsigned int /*share*/,
                      unsigned int disposition, unsigned int /*flags*/) {
    int disp = dispositionFlags(disposition);
    // Must come before the flags are combined, since OR-ing in -1 would set every open flag.
    if (disp < 0) return ZQ_INVALID_HANDLE_VALUE;
    int fd = zqplatform::openRegular(path, accessFlags(access) | disp);
    if (fd < 0) return ZQ_INVALID_HANDLE_VALUE;
    FileHandle* h = new (std::nothrow) FileHandle{fd};
    if (!h) {
        // No handle exists to own the descriptor, so it is closed here or it would leak.
        zqplatform::closeFd(fd);
        return ZQ_INVALID_HANDLE_VALUE;
    }
    return h;
}

int zqReadFile(ZQHANDLE h, void* buffer, unsigned int count, unsigned int* read) {
    // Cleared first, so that every failure return reports 0 bytes.
    if (read) *read = 0;
    FileHandle* fh = toHandle(h);
    if (!fh || (!buffer && count > 0)) return 0;
    long long n = zqplatform::readFully(fh->fd, buffer, count);
    if (n < 0) return 0;
    if (read) *read = static_cast<unsigned int>(n);
    // Reaching the end of the file is a success with *read below count, possibly 0.
    return 1;
}

unsigned int zqGetFileSize(ZQHANDLE h, unsigned int* high) {
    FileHandle* fh = toHandle(h);
    long long size = fh ? zqplatform::fileSize(fh->fd) : -1;
    if (size < 0) return ZQ_INVALID_FILE_SIZE;
    unsigned long long u = static_cast<unsigned long long>(size);
    // A size of 0x140000000 bytes gives high 1 and a returned low half of 0x40000000. On failure
    // *high is left as it was.
    if (high) *high = static_cast<unsigned int>(u >> 32);
    return static_cast<unsigned int>(u & 0xFFFFFFFFu);
}

int zqCloseHandle(ZQHANDLE h) {
    FileHandle* fh = toHandle(h);
    if (!fh) return 0;
    zqplatform::closeFd(fh->fd);
    delete fh;
    return 1;
}

}  // extern "C"
