/*
 * Puts a layer between SQLite and the platform's default VFS that counts file calls and makes
 * chosen ones fail. The constructor registers it as the default, so connections opened afterwards
 * without naming a VFS go through it. xOpen wraps each real file, and the methods that count ask
 * failsNow before they forward a call. arm picks the mode and the call, and fired tells whether
 * the fault was reached. The state is one global without locking, so only one FaultVfs can be in
 * use at a time.
 */
#include "fault_vfs.h"

#include <cstring>

namespace zqtest {

namespace {

struct State {
    FaultVfs::Mode mode = FaultVfs::Mode::Off;
    long nth = 0, calls = 0, logSyncs = 0;
    bool fired = false;
    sqlite3_vfs* base = nullptr;
    // SQLite keeps a pointer to the registered structure, so it must live as long as the
    // registration.
    sqlite3_vfs vfs{};
} g;

// Whether this call fails. A full disk refuses writes only, and stays full.
bool failsNow(bool isWrite) {
    if (g.mode == FaultVfs::Mode::Off) return false;
    if (g.mode == FaultVfs::Mode::DiskFull && !isWrite) return false;
    ++g.calls;
    // With nth 3, FailOnce fails the third counted call alone, while DiskFull fails the third
    // write and every later one.
    const bool fail = g.mode == FaultVfs::Mode::FailOnce ? g.calls == g.nth : g.calls >= g.nth;
    g.fired = g.fired || fail;
    return fail;
}

int writeError(int ioError) { return g.mode == FaultVfs::Mode::DiskFull ? SQLITE_FULL : ioError; }

struct File {
    // Must stay first: SQLite holds the wrapper as a sqlite3_file pointer, which is cast back to
    // File.
    sqlite3_file base;
    sqlite3_file* real;
    bool log;  // a write-ahead log
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const sqlite3_io_methods* m(sqlite3_file* f) { return real(f)->pMethods; }

int xClose(sqlite3_file* f) {
    const int rc = m(f)->xClose(real(f));
    // xOpen allocated the real file; the wrapper around it is SQLite's own memory and is not freed
    // here.
    sqlite3_free(real(f));
    return rc;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return failsNow(false) ? SQLITE_IOERR_READ : m(f)->xRead(real(f), buf, n, at);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    return failsNow(true) ? writeError(SQLITE_IOERR_WRITE) : m(f)->xWrite(real(f), buf, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return failsNow(false) ? SQLITE_IOERR_TRUNCATE : m(f)->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (failsNow(false)) return SQLITE_IOERR_FSYNC;
    const int rc = m(f)->xSync(real(f), flags);
    // Counts a log sync only after the real one succeeded.
    if (rc == SQLITE_OK && reinterpret_cast<File*>(f)->log) ++g.logSyncs;
    return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return failsNow(false) ? SQLITE_IOERR_FSTAT : m(f)->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) { return m(f)->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return m(f)->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return m(f)->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return m(f)->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) { return m(f)->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return m(f)->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return failsNow(false) ? SQLITE_IOERR_SHMMAP
                           : m(f)->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return m(f)->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { m(f)->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int remove) { return m(f)->xShmUnmap(real(f), remove); }
// No memory-mapped reads: every read goes through xRead, where it counts.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 makes SQLite use the shared-memory and fetch methods too; the entries go by position.
const sqlite3_io_methods kMethods = {3,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     xFetch,
                                     xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open only if pMethods is set, so the early returns below
    // leave it null.
    file->base.pMethods = nullptr;
    file->log = (flags & SQLITE_OPEN_WAL) != 0;
    if (failsNow(false)) return SQLITE_CANTOPEN;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(g.base->szOsFile));
    if (!file->real) return SQLITE_NOMEM;
    // Zeroed so that the pMethods test below holds even if the real xOpen fails before setting it.
    std::memset(file->real, 0, g.base->szOsFile);
    const int rc = g.base->xOpen(g.base, name, file->real, flags, outFlags);
    if (!file->real->pMethods) {  // nothing to close
        sqlite3_free(file->real);
        return rc;
    }
    // Set even when rc is an error, since the real file then still needs xClose.
    file->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

FaultVfs::FaultVfs() {
    g.base = sqlite3_vfs_find(nullptr);
    // Keeps the calls not replaced here, such as deleting a file, which go to the platform
    // uncounted.
    g.vfs = *g.base;
    g.vfs.pNext = nullptr;
    g.vfs.zName = "zqfault";
    // SQLite allocates this many bytes for each file it opens, so it must be the wrapper's size.
    g.vfs.szOsFile = sizeof(File);
    g.vfs.xOpen = xOpen;
    disarm();
    sqlite3_vfs_register(&g.vfs, 1);
}

FaultVfs::~FaultVfs() {
    disarm();
    sqlite3_vfs_unregister(&g.vfs);
}

void FaultVfs::arm(Mode mode, long nth) {
    g.mode = mode;
    g.nth = nth;
    g.calls = 0;
    g.fired = false;
}

bool FaultVfs::fired() const { return g.fired; }

long FaultVfs::logSyncs() const { return g.logSyncs; }

}  // namespace zqtest
