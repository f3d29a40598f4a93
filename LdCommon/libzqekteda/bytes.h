// Unaligned little-endian fields and whole-file I/O for libzqekteda's
// formats.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zqekteda::bytes {

template <class T>
inline void put(uint8_t* base, size_t off, T value) {
    std::memcpy(base + off, &value, sizeof value);
}

template <class T>
inline T get(const uint8_t* base, size_t off) {
    T v;
    std::memcpy(&v, base + off, sizeof v);
    return v;
}

// Writes data to path, creating the parent folders; false on failure.
bool writeWholeFile(const std::string& path, const void* data, size_t size);
inline bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& data) {
    return writeWholeFile(path, data.data(), data.size());
}
inline bool writeWholeFile(const std::string& path, const std::string& text) {
    return writeWholeFile(path, text.data(), text.size());
}
// Reads a whole (small) file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string* out);

}  // namespace zqekteda::bytes
