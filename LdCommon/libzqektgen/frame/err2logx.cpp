// EngErr2LogX: the one logging routine. Builds "<prefix>:<message>" in a
// zeroed 8192-byte buffer (line in the first half, formatted message in the
// second), cuts it at 4095 characters and routes it by the level word.
#include "zqektgen/frame.h"

#include "sibling/zqccommon.h"
#include "sibling/zqecommon.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The reporter's name as the log services see it.
constexpr const char* kSourceName = "Err2LogX";
constexpr size_t kBufferSize = 8192;
constexpr size_t kHalf = kBufferSize / 2;
constexpr size_t kMaxLine = kHalf - 1;

bool levelIs(const char* level, const char* word) { return std::strcmp(level, word) == 0; }

}  // namespace

extern "C" ZQ_API void EngErr2LogX(unsigned short messageId, unsigned int code, char* errorLogData,
                                   char* level, char* format, ...) {
    char buffer[kBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    char* line = buffer;
    char* message = buffer + kHalf;
    const char* levelText = level ? level : "";

    std::snprintf(line, kHalf, "%s:", levelIs(levelText, "DBG") ? "MSG" : levelText);

    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(message, kHalf, format, args);
        va_end(args);
    }
    buffer[kBufferSize - 1] = '\0';

    // Append what fits after the prefix; the rest is cut without a mark.
    const size_t used = std::strlen(line);
    const size_t room = used < kMaxLine ? kMaxLine - used : 0;
    const size_t take = strnlen(message, room);
    std::memmove(line + used, message, take);
    line[used + take] = '\0';
    line[kMaxLine] = '\0';

    if (levelIs(levelText, "ERR")) {
        _ZQCSetError(messageId, kSourceName, __LINE__, code, line);
        _ZQCPutErrorLog(errorLogData, kSourceName, __LINE__);
    }
    if (levelIs(levelText, "DBG") || levelIs(levelText, "LOG")) {
        _ZQCPutEventLog(nullptr, kSourceName, __LINE__, code, line);
        return;
    }
    ZQEEngPutMsgBuf(line);
}
