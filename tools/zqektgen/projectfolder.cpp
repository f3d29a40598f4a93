/*
 * Builds a project in a folder of its own beside the final place and swaps it in whole. The
 * ProjectBuild constructor takes a flock on a per-project file, clears leftovers, checks what
 * stands at the target and makes the staging folder. The caller then fills the folder of the
 * project's name below stagingRoot(), and commit marks it, syncs it and moves it. The lock is held
 * until the destructor has removed the staging folder, which after a replacement holds the old
 * project. Failed system calls in construction and commit end in a ProjectFolderError that quotes
 * the path and gives the system's reason.
 */
#include "projectfolder.h"
#include "quote.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zqtool {

namespace fs = std::filesystem;

namespace {

// The characters that mkdtemp puts in place of XXXXXX.
constexpr size_t kStagingSuffix = 6;

[[noreturn]] void fail(const std::string& what, int error) {
    throw ProjectFolderError(what + ": " + std::strerror(error));
}

void syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) fail("cannot open " + quoteInput(path) + " to sync it", errno);
    const int rc = ::fsync(fd);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (rc != 0) fail("cannot sync " + quoteInput(path), error);
}

// Every file below dir (withFiles), then (withFolders) every folder from
// the deepest up, then dir.
void syncTree(const std::string& dir, bool withFolders = true, bool withFiles = true) {
    std::vector<std::string> folders;
    std::error_code ec;
    // The iterator does not descend into symbolic links, and symlink_status reports a link as a
    // link, so links are neither followed nor synced and nothing outside dir is touched.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_regular_file(st)) {
            if (withFiles) syncPath(it->path().string(), O_RDONLY);
        } else if (fs::is_directory(st))
            folders.push_back(it->path().string());
    }
    if (ec) throw ProjectFolderError("cannot list " + quoteInput(dir) + ": " + ec.message());
    if (!withFolders) return;
    // The walk lists a folder before its subfolders, so the reverse order syncs children first:
    // for a, a/b the order is a/b, a, dir.
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) syncPath(*f, O_RDONLY | O_DIRECTORY);
    syncPath(dir, O_RDONLY | O_DIRECTORY);
}

bool isBuiltProject(const std::string& dir) {
    struct stat st;
    // lstat does not follow links, so a symbolic link to a built project does not count as one;
    // the same holds for the marker file below.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    const std::string marker = dir + "/" + kProjectMarker;
    if (::lstat(marker.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::FILE* f = std::fopen(marker.c_str(), "rb");
    if (!f) return false;
    // Reads up to 63 bytes, well over the 19 of the marker text, so a longer file that merely
    // begins with the marker text compares unequal.
    char text[64] = {};
    const size_t got = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    return std::string(text, got) == kProjectMarkerText;
}

void writeMarker(const std::string& dir) {
    const std::string path = dir + "/" + kProjectMarker;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot write " + quoteInput(path), errno);
    const bool ok = std::fputs(kProjectMarkerText, f) >= 0;
    // fputs may only fill the buffer; a full disk can show up first at fclose, so both results
    // count.
    if (std::fclose(f) != 0 || !ok) fail("cannot write " + quoteInput(path), errno);
}

// A staging folder of this project: the prefix and mkdtemp's six characters.
bool isStagingOf(const std::string& entry, const std::string& prefix) {
    // The exact length keeps projects with similar names apart: for project a the prefix is
    // .zqbuild-a. and the folder .zqbuild-a.b.XXXXXX of project a.b has eight characters left, not
    // six.
    if (entry.size() != prefix.size() + kStagingSuffix ||
        entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// Under the lock no other build of the project runs, so every staging folder
// of it is what a killed build left.
void removeStaleStaging(const std::string& root, const std::string& name) {
    const std::string prefix = stagingPrefix(name);
    std::vector<std::string> stale;
    if (DIR* d = ::opendir(root.c_str())) {
        while (dirent* e = ::readdir(d))
            if (isStagingOf(e->d_name, prefix)) stale.push_back(root + "/" + e->d_name);
        ::closedir(d);
    }
    // Removed only after the listing is closed, so the folder is not changed while readdir walks
    // it. A leftover that cannot be removed stops the build.
    for (const std::string& s : stale) {
        std::error_code ec;
        fs::remove_all(s, ec);
        if (ec)
            throw ProjectFolderError("cannot remove the stale staging folder " + quoteInput(s) +
                                     ": " + ec.message());
    }
}

// Returns the open descriptor, which the caller owns; closing it gives up the lock. The lock file
// itself stays in the root, so later builds lock the same file.
int takeLock(const std::string& root, const std::string& name) {
    const std::string path = projectLockPath(root, name);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fail("cannot open the lock file " + quoteInput(path), errno);
    // The non-blocking try comes first so that the note about waiting is printed only when another
    // build really holds the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno == EWOULDBLOCK) {
        // Builds of one project are short: the later one waits and then
        // replaces the earlier one whole, rather than failing.
        std::cerr << "zqektgen: another build of project " << quoteInput(name)
                  << " is running; waiting for it to finish\n";
        int rc;
        // A signal handler can interrupt the wait; that is no failure, so the wait starts again.
        while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
        if (rc == 0) return fd;
    }
    const int error = errno;
    ::close(fd);
    fail("cannot lock " + quoteInput(path), error);
}

// Puts staged in place of target: an exchange when target exists (the old
// project then sits where staged was), a plain rename otherwise.
void moveIntoPlace(const fs::path& staged, const fs::path& target) {
    std::error_code ec;
    // symlink_status sees a dangling link as existing, so it does not take the path for a free
    // name.
    if (!fs::exists(fs::symlink_status(target, ec))) {
        fs::rename(staged, target, ec);
        if (ec)
            throw ProjectFolderError("cannot move the project to " + quoteInput(target.string()) +
                                     ": " + ec.message());
        return;
    }
    // The exchange is atomic: at no moment is the target's name missing, which the two renames
    // below cannot offer.
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
        return;
    // No exchange on this file system: move the old project aside first.
    fs::path aside = staged;
    // The name lies next to staged inside the staging folder, so the destructor deletes the old
    // project together with it.
    aside += ".old";
    fs::rename(target, aside, ec);
    if (ec)
        throw ProjectFolderError("cannot replace " + quoteInput(target.string()) + ": " +
                                 ec.message());
    fs::rename(staged, target, ec);
    if (ec) {
        // A separate error code for moving the old project back, so that ec still holds the reason
        // the message reports.
        std::error_code back;
        fs::rename(aside, target, back);
        throw ProjectFolderError("cannot move the project to " + quoteInput(target.string()) +
                                 ": " + ec.message());
    }
}

}  // namespace

std::string projectLockPath(const std::string& root, const std::string& name) {
    return root + "/.zqlock-" + name;
}

std::string stagingPrefix(const std::string& name) { return ".zqbuild-" + name + "."; }

ProjectBuild::ProjectBuild(const std::string& root, const std::string& name)
    : m_root(root), m_name(name) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec)
        throw ProjectFolderError("cannot create the projects folder " + quoteInput(root) + ": " +
                                 ec.message());
    // The lock comes before the cleanup and the target check: without it, the cleanup could delete
    // the staging folder of a running build.
    m_lock = takeLock(root, name);
    try {
        removeStaleStaging(root, name);
        const std::string at = target();
        struct stat st;
        if (::lstat(at.c_str(), &st) == 0 && !isBuiltProject(at))
            throw ProjectFolderRefused(
                quoteInput(at) + " exists and is not a project that zqektgen built (it has no " +
                kProjectMarker + " marker); it is left as it is");
        // The staging folder lies in the projects root because rename cannot cross file systems.
        // mkdtemp writes the chosen name into pattern itself.
        std::string pattern = root + "/" + stagingPrefix(name) + "XXXXXX";
        if (!::mkdtemp(pattern.data()))
            fail("cannot create a folder in " + quoteInput(root), errno);
        m_staging = pattern;
    } catch (...) {
        ::close(m_lock);
        // The destructor does not run for an object whose constructor throws, so the lock is
        // released here by hand.
        throw;
    }
}

ProjectBuild::~ProjectBuild() {
    // Errors are ignored, as a destructor should not throw; the next build of the project tries to
    // remove what is left. The removal comes before the lock is released, so no waiting build sees
    // this folder half deleted.
    if (!m_staging.empty()) {
        std::error_code ec;
        fs::remove_all(m_staging, ec);
    }
    ::close(m_lock);  // releases the lock
}

std::string ProjectBuild::target() const { return m_root + "/" + m_name; }

void ProjectBuild::syncFiles(const std::string& dir) { syncTree(dir, false); }

// Needs the new project at <staging>/<name>; when that folder is missing, writing the marker fails
// and the target stays untouched.
void ProjectBuild::commit(Sync sync) {
    const std::string staged = m_staging + "/" + m_name;
    writeMarker(staged);
    // The writers could not have synced the marker, since it was written just now, and syncTree
    // skips files in this mode.
    if (sync == kFilesSynced) syncPath(staged + "/" + kProjectMarker, O_RDONLY);
    syncTree(staged, true, sync == kEveryFile);
    syncPath(m_staging, O_RDONLY | O_DIRECTORY);
    moveIntoPlace(staged, target());
    // The rename changes the root's entries; until the root is synced, a power loss could undo it.
    syncPath(m_root, O_RDONLY | O_DIRECTORY);
}

}  // namespace zqtool
