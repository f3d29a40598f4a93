// The error and event log services: each call becomes one record.
#include "zqccommon.h"
#include "zqclog.h"

namespace {
std::string textOf(const char* text) { return text ? text : ""; }

void recordSafely(zqc::LogRecord&& r)
{
    try {
        zqc::record(r);
    } catch (...) {
        // the log services have no result: a record that cannot be kept is dropped
    }
}
}  // namespace

extern "C" {

void _ZQCSetError(unsigned short messageId, const char* source, int line, unsigned int code,
                  const char* text)
{
    try {
        recordSafely({zqc::LogKind::SetError, messageId, textOf(source), line, code, textOf(text)});
    } catch (...) {
    }
}

void _ZQCPutErrorLog(const char* errorLogData, const char* source, int line)
{
    try {
        recordSafely({zqc::LogKind::ErrorLog, 0, textOf(source), line, 0, textOf(errorLogData)});
    } catch (...) {
    }
}

void _ZQCPutEventLog(const char* /*data*/, const char* source, int line, unsigned int code,
                     const char* text)
{
    try {
        recordSafely({zqc::LogKind::EventLog, 0, textOf(source), line, code, textOf(text)});
    } catch (...) {
    }
}

}  // extern "C"
