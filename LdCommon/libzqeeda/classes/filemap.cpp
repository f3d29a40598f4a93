// The file map: a private read-only mapping of a whole file.
#include <zqeeda/zqeeda_classes.h>
#include <zqccommon/zqcodes.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

CZQEEdaFileMap::CZQEEdaFileMap()
    : m_FileSize(0), m_MapAddress(nullptr), m_AddressOffset(0), m_MapCommitAddress(nullptr) {}

CZQEEdaFileMap::~CZQEEdaFileMap() { UnmapFile(); }

unsigned int CZQEEdaFileMap::MapFile(const char* path) {
    UnmapFile();
    if (path == nullptr) return ZQE_ERR_FILE_OPEN;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ZQE_ERR_FILE_OPEN;

    struct stat st {};
    void* view = MAP_FAILED;
    // The size is a 32-bit member: larger files are not mapped.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<unsigned long long>(st.st_size) <= 0xFFFFFFFFull) {
        view = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    if (view == MAP_FAILED) return ZQE_ERR_FILE_READ;

    m_FileName = path;
    m_FileSize = static_cast<uint32_t>(st.st_size);
    m_MapAddress = view;
    m_AddressOffset = reinterpret_cast<uintptr_t>(view);
    m_MapCommitAddress = static_cast<unsigned char*>(view) + m_FileSize;
    return 0;
}

void CZQEEdaFileMap::UnmapFile() {
    if (m_MapAddress != nullptr) ::munmap(m_MapAddress, m_FileSize);
    m_FileName.Empty();
    m_FileSize = 0;
    m_MapAddress = nullptr;
    m_AddressOffset = 0;
    m_MapCommitAddress = nullptr;
}
