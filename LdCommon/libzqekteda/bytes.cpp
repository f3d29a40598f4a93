/*
 * Reads and writes whole files in binary mode through stdio, reporting failure only as false.
 */
#include "bytes.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zqekteda::bytes {

bool writeWholeFile(const std::string& path, const void* data, size_t size) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is ignored because the fopen below then fails.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Empty data skips fwrite, so data may be null then.
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

bool readWholeFile(const std::string& path, std::string* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->clear();
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, got);
    // fread returns 0 both at the end and on error; ferror tells them apart.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace zqekteda::bytes
