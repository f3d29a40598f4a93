// The library's one way to log: every line goes through EngErr2LogX, at
// level "ERR" unless a form says otherwise, with message identifier 0 unless
// a form takes one. The identifier kLibraryMessageId (0x2311) is the one the
// status-change reader, the station-configuration lookup, the record
// readers' and the tuning setter's allocation failures use.
//
//     logError(rc, "EdalRDBEntry:EngDefTblOpen Error");
//     logError(kLibraryMessageId, ZQE_ERR_MEMORY, "EngMalloc( %d ) error", size);
//     logAt("MSG", kLibraryMessageId, rc, "EdalObjStnConfByName Error");
//     setError(kLibraryMessageId, "pioinf", __LINE__, rc, "CZQEEdaRefFCS::ElemTblOpen");
#pragma once
#include "sibling/zqccommon.h"
#include "zqektgen/frame.h"

namespace zqektgen {

// A 16-bit message identifier as the error service receives it.
struct MessageId {
    unsigned short value;
};
constexpr MessageId kDefaultMessageId{0};
constexpr MessageId kLibraryMessageId{0x2311};

// One line at `level` with the identifier and code, formatted printf-style.
template <class... Args>
inline void logAt(const char* level, MessageId id, unsigned int code, const char* format,
                  Args... args) {
    EngErr2LogX(id.value, code, nullptr, const_cast<char*>(level), const_cast<char*>(format),
                args...);
}

// One "ERR" line with the identifier.
template <class... Args>
inline void logError(MessageId id, unsigned int code, const char* format, Args... args) {
    logAt("ERR", id, code, format, args...);
}

// One "ERR" line with identifier 0.
template <class... Args>
inline void logError(unsigned int code, const char* format, Args... args) {
    logAt("ERR", kDefaultMessageId, code, format, args...);
}

// The error service directly, without the line building of EngErr2LogX: for
// the few places that report a sibling's failure under their own source
// name and line.
inline void setError(MessageId id, const char* source, int line, unsigned int code,
                     const char* text) {
    _ZQCSetError(id.value, source, line, code, text);
}

}  // namespace zqektgen
