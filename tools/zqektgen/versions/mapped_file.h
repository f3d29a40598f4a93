// A project file mapped read-only for as long as it is read: large files
// (station images) are read in place, without a copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zqversions {

class MappedFile {
public:
    // ReadError naming the path when the file cannot be mapped.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    // Hands the pages read so far back to the system; they are read again
    // from the file when touched.
    void release() const;

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace zqversions
