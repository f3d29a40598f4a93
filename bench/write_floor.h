// The floor under a durable build: writing the files of a project that is
// already in memory and syncing each of them and every folder, on a given
// number of threads. A build cannot be faster than the disk and the
// kernel take the same bytes.
#pragma once
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zqbench {

struct ProjectFiles {
    std::vector<std::string> folders;                        // relative, parents first
    std::vector<std::pair<std::string, std::string>> files;  // relative path, bytes
};

inline ProjectFiles readProject(const std::string& dir) {
    namespace fs = std::filesystem;
    ProjectFiles p;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string rel = fs::relative(e.path(), dir).string();
        if (e.is_directory()) {
            p.folders.push_back(rel);
        } else if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            p.files.emplace_back(rel, bytes.str());
        }
    }
    return p;
}

inline bool syncPath(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// Writes p under root (which must not exist) on jobs threads, each file
// synced by the thread that wrote it, then syncs every folder. False on
// any failure.
inline bool writeAndSync(const ProjectFiles& p, const std::string& root, unsigned jobs) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(root, ec);
    for (const std::string& f : p.folders) fs::create_directories(root + "/" + f, ec);
    if (ec) return false;
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (size_t i; (i = next++) < p.files.size();) {
            const std::string path = root + "/" + p.files[i].first;
            const std::string& bytes = p.files[i].second;
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) {
                ok = false;
                continue;
            }
            size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            if (done != bytes.size() || fsync(fd) != 0) ok = false;
            close(fd);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < jobs; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (const std::string& f : p.folders)
        ok = syncPath(root + "/" + f, O_RDONLY | O_DIRECTORY) && ok;
    return syncPath(root, O_RDONLY | O_DIRECTORY) && ok;
}

}  // namespace zqbench
