/*
 * Maps a regular file read-only and unmaps it on destruction, so pointers into the data are good
 * only while the object lives.
 */
#include "mapped_file.h"
#include "image_contents.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zqversions {

MappedFile::MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        throw ReadError(path + ": cannot be read");
    }
    m_size = static_cast<size_t>(st.st_size);
    // mmap refuses a length of zero, so an empty file keeps a null pointer and size 0.
    if (m_size > 0) {
        void* at = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (at == MAP_FAILED) {
            close(fd);
            throw ReadError(path + ": cannot be read");
        }
        m_data = static_cast<const uint8_t*>(at);
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
}

MappedFile::~MappedFile() {
    if (m_data) munmap(const_cast<uint8_t*>(m_data), m_size);
}

void MappedFile::release() const {
    if (m_data) madvise(const_cast<uint8_t*>(m_data), m_size, MADV_DONTNEED);
}

}  // namespace zqversions
