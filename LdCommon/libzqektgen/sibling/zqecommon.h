// libzqecommon: allocator, file handles, file copy and the message buffer.
#pragma once
#include <zqplatform/export.h>
#include <zqplatform/winfile.h>
#include <cstddef>

extern "C" {
// A block of size bytes, or null. file and line name the caller.
ZQ_API void* __ZQEEngMalloc(size_t size, const char* file, int line);
// Releases a block of __ZQEEngMalloc (null is ignored).
ZQ_API void __ZQEEngFree(void* block, const char* file, int line);

// Opens a file in the shape of zqCreateFile; 0 and *handle, or a nonzero
// code (0x20000107 when the file cannot be opened). security is unused.
ZQ_API unsigned int ZQEEngCreateFile(const char* path, unsigned int access, unsigned int share,
                                     unsigned int disposition, unsigned int flags, void* security,
                                     ZQHANDLE* handle, int logError);
ZQ_API unsigned int ZQEEngCloseFile(ZQHANDLE handle, int logError);
// Copies src to dst; with failIfExists nonzero an existing dst is an error.
ZQ_API unsigned int ZQEEngCopyFile(const char* src, const char* dst, int failIfExists, int logError);
// Hands one message line to the tool's message buffer.
ZQ_API unsigned int ZQEEngPutMsgBuf(const char* line);
}

#define ZQEEngMalloc(size) __ZQEEngMalloc((size), __FILE__, __LINE__)
#define ZQEEngFree(block) __ZQEEngFree((block), __FILE__, __LINE__)
