// CFile over a POSIX descriptor. Share flags have no meaning on Linux.
#include <zqplatform/cfile.h>

#include "fdio.h"

#include <fcntl.h>

namespace {
int openFlagsFor(unsigned int flags) {
    int o;
    if (flags & CFile::modeReadWrite)
        o = O_RDWR;
    else if (flags & CFile::modeWrite)
        o = O_WRONLY;
    else
        o = O_RDONLY;
    if (flags & CFile::modeCreate) o |= O_CREAT | O_TRUNC;
    return o;
}
}  // namespace

CFile::CFile() : m_fd(-1) {}

CFile::~CFile() { Close(); }

bool CFile::Open(const char* path, unsigned int flags) {
    Close();
    m_fd = zqplatform::openRegular(path, openFlagsFor(flags));
    return m_fd >= 0;
}

uint64_t CFile::GetLength() const {
    long long size = zqplatform::fileSize(m_fd);
    return size < 0 ? 0u : static_cast<uint64_t>(size);
}

unsigned int CFile::Read(void* buffer, unsigned int count) {
    if (m_fd < 0 || !buffer) return 0;
    long long n = zqplatform::readFully(m_fd, buffer, count);
    return n < 0 ? 0u : static_cast<unsigned int>(n);
}

unsigned int CFile::Write(const void* buffer, unsigned int count) {
    if (m_fd < 0 || !buffer) return 0;
    return zqplatform::writeFully(m_fd, buffer, count) ? count : 0u;
}

void CFile::Close() {
    zqplatform::closeFd(m_fd);
    m_fd = -1;
}
