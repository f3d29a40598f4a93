/*
 * Wraps the POSIX file calls so that callers see whole transfers instead of the partial ones that
 * read and write may give. A descriptor from openRegular goes to readFully, writeFully and
 * fileSize, and its holder ends it with closeFd. An open, read or write interrupted by a signal is
 * tried again rather than reported as a failure. No state is kept between calls.
 */
#include "fdio.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zqplatform {

int openRegular(const char* path, int flags, unsigned int mode) {
    if (!path || !*path) return -1;
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs the process later starts with exec.
        fd = ::open(path, flags | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

long long readFully(int fd, void* buffer, size_t count) {
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // A count of 0 is the end of the file, so the caller gets the shorter total and no error.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<long long>(done);
}

bool writeFully(int fd, const void* buffer, size_t count) {
    const char* in = static_cast<const char*>(buffer);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

long long fileSize(int fd) {
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

void closeFd(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace zqplatform
