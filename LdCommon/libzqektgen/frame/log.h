// The frame's own log lines: level "ERR", message identifier 0, no
// error-log data.
#pragma once
#include "zqektgen/frame.h"

namespace zqektgen {

template <class... Args>
inline void logError(unsigned int code, const char* format, Args... args) {
    EngErr2LogX(0, code, nullptr, const_cast<char*>("ERR"), const_cast<char*>(format), args...);
}

}  // namespace zqektgen
