// A scratch projects root for the targets that read files of a project: one
// folder per process (in memory where the machine offers it), the library's
// projects root pointed at it, and a writer of an input's bytes.
#pragma once
#include <zqeeda/settings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace zqfuzz {

inline const std::string& scratchRoot() {
    // Never destroyed, so that the removal at exit still knows it.
    static const std::string* root = [] {
        namespace fs = std::filesystem;
        const fs::path base =
            access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path dir = base / ("zqfuzz-" + std::to_string(getpid()));
        fs::create_directories(dir / "P" / "SYSTEM");
        fs::create_directories(dir / "P" / "FCS" / "S1");
        zqeeda::setProjectsRoot(dir.c_str());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*root, ec);
        });
        return new std::string(dir.string());
    }();
    return *root;
}

// <root>/P/<relative>, holding exactly the given bytes.
inline std::string putProjectFile(const std::string& relative, const uint8_t* data, size_t size) {
    const std::string path = scratchRoot() + "/P/" + relative;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

inline void removeProjectFile(const std::string& relative) {
    std::remove((scratchRoot() + "/P/" + relative).c_str());
}

}  // namespace zqfuzz
