// Result codes shared by the library and its sibling services.
#pragma once

#define ZQE_OK 0u
#define ZQE_ERR_MEMORY 0x20000101u       // memory allocation failed
#define ZQE_ERR_FILE_OPEN 0x20000107u    // opening a file failed
#define ZQE_ERR_FILE_READ 0x20000108u    // reading a file in full failed
#define ZQE_ERR_FILE_WRITE 0x20000109u   // writing a file in full failed
#define ZQE_ERR_NO_ARGUMENT 0x2000010Au  // a required argument is missing or empty
#define ZQE_ERR_NO_ENTRY 0x20000116u     // no such entry
