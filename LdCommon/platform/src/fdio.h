// POSIX descriptor helpers shared by CFile and the handle calls.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zqplatform {

// open(2) that retries on EINTR and refuses directories; -1 on failure.
int openRegular(const char* path, int flags, unsigned int mode = 0666);
// Reads until count bytes came or the file ended; -1 on an error.
long long readFully(int fd, void* buffer, size_t count);
// Writes all count bytes; false on an error.
bool writeFully(int fd, const void* buffer, size_t count);
// Size of the open file, or -1.
long long fileSize(int fd);
void closeFd(int fd);

}  // namespace zqplatform
