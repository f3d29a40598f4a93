// File handles in the shape of the platform's file calls, for the services
// that hand handles out (ZQEEngCreateFile) and the readers that use them.
#pragma once
#include <zqplatform/export.h>

typedef void* ZQHANDLE;
#define ZQ_INVALID_HANDLE_VALUE ((ZQHANDLE)(long)-1)

enum : unsigned int {
    ZQ_GENERIC_READ = 0x80000000u,
    ZQ_GENERIC_WRITE = 0x40000000u,
    ZQ_FILE_SHARE_READ = 0x00000001u,
    ZQ_FILE_SHARE_WRITE = 0x00000002u,
    ZQ_CREATE_NEW = 1,
    ZQ_CREATE_ALWAYS = 2,
    ZQ_OPEN_EXISTING = 3,
    ZQ_OPEN_ALWAYS = 4,
    ZQ_TRUNCATE_EXISTING = 5,
    ZQ_FILE_ATTRIBUTE_NORMAL = 0x00000080u,
    ZQ_FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u,
    ZQ_INVALID_FILE_SIZE = 0xFFFFFFFFu,
};

extern "C" {
// Opens path; ZQ_INVALID_HANDLE_VALUE on failure (a directory, or a
// disposition that is none of the five, fails too). Share modes and flags
// have no effect on Linux.
ZQ_API ZQHANDLE zqCreateFile(const char* path, unsigned int access, unsigned int share,
                             unsigned int disposition, unsigned int flags);
// Nonzero on success; *read receives the count (0 at the end of the file).
ZQ_API int zqReadFile(ZQHANDLE h, void* buffer, unsigned int count, unsigned int* read);
// Low 32 bits of the size, the high ones in *high when it is not null;
// ZQ_INVALID_FILE_SIZE on failure.
ZQ_API unsigned int zqGetFileSize(ZQHANDLE h, unsigned int* high);
ZQ_API int zqCloseHandle(ZQHANDLE h);
}
