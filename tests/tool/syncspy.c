/* Preloaded into the zqektgen program by the build tests: appends the path of
   every descriptor that fsync or fdatasync succeeds on to the file named by
   ZQ_SYNC_LOG, so that a test sees what a build made durable and in what
   order. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#define SPY_EXPORT __attribute__((visibility("default")))

static void record(int fd) {
    const char* log = getenv("ZQ_SYNC_LOG");
    if (!log) return;
    char link[64], path[4097];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return;
    path[n] = '\n';
    int out = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) return;
    if (write(out, path, (size_t)n + 1) < 0) { /* the test sees the gap */
    }
    close(out);
}

typedef int (*SyncFn)(int);

static int forward(const char* name, int fd) {
    SyncFn real = (SyncFn)dlsym(RTLD_NEXT, name);
    int rc = real ? real(fd) : -1;
    if (rc == 0) record(fd);
    return rc;
}

SPY_EXPORT int fsync(int fd) { return forward("fsync", fd); }
SPY_EXPORT int fdatasync(int fd) { return forward("fdatasync", fd); }
