// File handles and file copy. Failures are reported by the result only: the
// callers log them in their own words, so logError is accepted and unused.
#include <zqccommon/zqcodes.h>
#include <zqecommon/zqecommon.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool copyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
}

bool sameFile(const struct stat& a, const char* path) {
    struct stat b;
    return ::stat(path, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

extern "C" {

unsigned int ZQEEngCreateFile(const char* path, unsigned int access, unsigned int share,
                              unsigned int disposition, unsigned int flags, void* /*security*/,
                              ZQHANDLE* handle, int /*logError*/) {
    if (handle) *handle = ZQ_INVALID_HANDLE_VALUE;
    if (!path || !*path || !handle) {
        return ZQE_ERR_NO_ARGUMENT;
    }
    ZQHANDLE h = zqCreateFile(path, access, share, disposition, flags);
    if (h == ZQ_INVALID_HANDLE_VALUE) {
        return ZQE_ERR_FILE_OPEN;
    }
    *handle = h;
    return ZQE_OK;
}

unsigned int ZQEEngCloseFile(ZQHANDLE handle, int /*logError*/) {
    if (!zqCloseHandle(handle)) {
        return ZQE_ERR_NO_ARGUMENT;
    }
    return ZQE_OK;
}

// Copies byte for byte with the source's permission bits. A destination that
// is the source itself is refused, since truncating it would lose the data.
unsigned int ZQEEngCopyFile(const char* src, const char* dst, int failIfExists, int /*logError*/) {
    if (!src || !*src || !dst || !*dst) {
        return ZQE_ERR_NO_ARGUMENT;
    }
    int from = openRetrying(src, O_RDONLY);
    struct stat st;
    if (from < 0 || ::fstat(from, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (from >= 0) ::close(from);
        return ZQE_ERR_FILE_OPEN;
    }
    if (sameFile(st, dst)) {
        ::close(from);
        return ZQE_ERR_FILE_OPEN;
    }
    int exists = failIfExists ? O_EXCL : O_TRUNC;
    int to = openRetrying(dst, O_WRONLY | O_CREAT | exists, st.st_mode & 07777);
    if (to < 0) {
        ::close(from);
        return ZQE_ERR_FILE_OPEN;
    }
    bool copied = copyBytes(from, to);
    ::close(from);
    if (::close(to) != 0) copied = false;
    if (!copied) {
        ::unlink(dst);
        return ZQE_ERR_FILE_WRITE;
    }
    return ZQE_OK;
}

}  // extern "C"
