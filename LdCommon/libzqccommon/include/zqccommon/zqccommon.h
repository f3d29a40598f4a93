// LibZQCCommon: error and event log services.
#pragma once
#include <zqplatform/export.h>

extern "C" {
ZQ_API void _ZQCSetError(unsigned short messageId, const char* source, int line, unsigned int code,
                         const char* text);
ZQ_API void _ZQCPutErrorLog(const char* errorLogData, const char* source, int line);
ZQ_API void _ZQCPutEventLog(const char* data, const char* source, int line, unsigned int code,
                            const char* text);
}
