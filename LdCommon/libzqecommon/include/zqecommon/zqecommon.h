// libzqecommon: allocator, file handles, file copy and the message buffer.
#pragma once
#include <zqplatform/export.h>
#include <zqplatform/winfile.h>
#include <zqccommon/zqcodes.h>
#include <cstddef>

extern "C" {
// A block of size bytes, or null. file and line name the caller. Size 0
// gives a unique block too.
ZQ_API void* __ZQEEngMalloc(size_t size, const char* file, int line);
// Releases a block of __ZQEEngMalloc (null is ignored).
ZQ_API void __ZQEEngFree(void* block, const char* file, int line);
// For tests: blocks of __ZQEEngMalloc not yet freed, and a switch that lets
// count more allocations succeed and fails the next one (once); a negative
// count turns it off.
ZQ_API long ZQEEngLiveBlocks(void);
ZQ_API void ZQEEngFailAllocationAfter(long count);

// Opens a file in the shape of zqCreateFile; 0 and *handle, or a nonzero
// code (0x2000010A for a missing path or handle, 0x20000107 when the file
// cannot be opened; *handle is then ZQ_INVALID_HANDLE_VALUE). security is
// unused. The services log nothing of their own (callers log their
// failures): logError is accepted for the callers' sake only.
ZQ_API unsigned int ZQEEngCreateFile(const char* path, unsigned int access, unsigned int share,
                                     unsigned int disposition, unsigned int flags, void* security,
                                     ZQHANDLE* handle, int logError);
// 0, or 0x2000010A for a null or invalid handle.
ZQ_API unsigned int ZQEEngCloseFile(ZQHANDLE handle, int logError);
// Copies src to dst; with failIfExists nonzero an existing dst is an error.
// 0, 0x2000010A (missing path), 0x20000107 (source cannot be read, dst
// exists with failIfExists, dst is src, dst cannot be created) or 0x20000109
// (the copy failed part way; dst is removed).
ZQ_API unsigned int ZQEEngCopyFile(const char* src, const char* dst, int failIfExists,
                                   int logError);
// Hands one message line to the tool's message buffer: a MsgBuf record of
// the log services (zqclog.h). 0, or 0x20000101 when it could not be kept.
ZQ_API unsigned int ZQEEngPutMsgBuf(const char* line);
}

#define ZQEEngMalloc(size) __ZQEEngMalloc((size), __FILE__, __LINE__)
#define ZQEEngFree(block) __ZQEEngFree((block), __FILE__, __LINE__)
