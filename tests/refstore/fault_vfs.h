// A SQLite VFS over the default one that fails I/O on demand: the Nth call
// (counting reads, writes, truncations, syncs, size queries, shared-memory
// maps and opens) fails once with its I/O error, or from the Nth write on
// every write fails as on a full disk. It also counts the syncs of the
// write-ahead logs. Installed as the default VFS, so that
// the stores' own connections run over it.
#pragma once
#include <sqlite3.h>

namespace zqtest {

class FaultVfs {
public:
    enum class Mode { Off, FailOnce, DiskFull };

    FaultVfs();   // registers the VFS as the default
    ~FaultVfs();  // unregisters it
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Counts calls from now; the Nth (1-based) is the first to fail.
    void arm(Mode mode, long nth);
    void disarm() { arm(Mode::Off, 0); }
    bool fired() const;     // whether a call failed since arm
    long logSyncs() const;  // syncs of write-ahead logs that succeeded, all along
};

}  // namespace zqtest
