// A scratch folder for one test, removed with everything in it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace classes_test {

// Creates a uniquely named folder under the system's temporary directory, hands out paths inside
// it and deletes the tree on destruction; the two helpers write and read whole files as raw bytes.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "zqclassesXXXXXX").string();
        m_path = ::mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ec;
        // An empty path means creation failed. The error_code form reports file system errors
        // without throwing from the destructor.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace classes_test
