// A temporary projects root, removed with everything in it.
#pragma once
#include "image_contents.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zqversions {

// Makes a uniquely named directory under the system's temporary path and deletes the whole tree on
// destruction. Copying is disabled because two owners would remove the same directory.
class TempRoot {
public:
    TempRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zqversion-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real path.
        if (!mkdtemp(pattern.data())) throw ReadError("cannot make a temporary folder");
        m_path = pattern;
    }
    ~TempRoot() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace zqversions
