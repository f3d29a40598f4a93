// CFile: a file opened for whole-file reads (untranslated bytes).
#pragma once
#include <zqplatform/export.h>
#include <cstdint>

class ZQ_API CFile {
public:
    enum OpenFlags : unsigned int {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        shareDenyWrite = 0x0020,
        shareExclusive = 0x0010,
        modeCreate = 0x1000,
        typeBinary = 0x8000,
    };

    CFile();
    ~CFile();  // closes an open file
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // True when the file is open; share flags are accepted and have no
    // effect on Linux.
    bool Open(const char* path, unsigned int flags);
    uint64_t GetLength() const;  // 0 when not open
    // Reads up to count bytes at the current position; returns how many came.
    unsigned int Read(void* buffer, unsigned int count);
    unsigned int Write(const void* buffer, unsigned int count);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};
