/*
 * Settles whether a job may write to a station's reference store before it registers or removes
 * anything. One function tests file permissions without opening the store, and the other takes the
 * write lock, waiting a bounded time for another writer. Both put a refusal into words for the
 * user.
 */
#include "writeaccess.h"

#include "command.h"
#include "quote.h"
#include "stationcheck.h"
#include "writerwait.h"

#include <zqeeda/zqeeda_path.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <unistd.h>

namespace zqtool {

bool canRegister(const std::string& project, const std::string& station, std::string* why) {
    CZQEFilePath paths;
    CString path;
    if (paths.InitProject(project.c_str()) ||
        paths.GetFCSFilePath(station.c_str(), "FCREFRDB", &path))
        return true;  // the open that follows names the fault
    const std::string store = path.str();
    // A path without a slash has the current directory as its folder.
    const size_t slash = store.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : store.substr(0, slash);
    for (const std::string& p : {store, folder}) {
        // A path that does not exist passes, so a store not yet created is judged by its folder
        // alone.
        if (access(p.c_str(), W_OK) == 0 || errno == ENOENT) continue;
        *why = "project " + quoteInput(project) + " cannot be written (" + std::strerror(errno) +
               ": " + quoteInput(p) +
               "): registering needs write access; --dry-run checks without registering";
        return false;
    }
    return true;
}

int holdWriteLock(CZQEEdaRefFCS& ref, std::optional<CZQEEdaRefScope>* lock,
                  const std::string& station, const char* done, std::ostream& err) {
    const std::chrono::seconds bound = writerWaitBound();
    // The callback writes the waiting note.
    const unsigned int rc = beginWriting(ref, lock, bound, [&] {
        err << "zqektgen: another writer holds the reference store of station "
            << quoteInput(station) << "; waiting for it to finish (at most " << bound.count()
            << " s)\n";
    });
    if (rc == 0) return kExitOk;
    // A lock still held after the wait gets an exit code of its own, apart from other store
    // errors, because running again later may succeed.
    if (rc == ZQE_ERR_REF_LOCKED) {
        err << "zqektgen: another writer holds the reference store of station "
            << quoteInput(station) << "; nothing was " << done
            << ": run again when it has finished\n";
        return kExitFailed;
    }
    err << "zqektgen: the reference store of station " << quoteInput(station)
        << " cannot be written: " << referenceStoreCodeMeaning(rc) << " (code " << hexCode(rc)
        << "); nothing was " << done << "\n";
    return kExitFault;
}

}  // namespace zqtool
