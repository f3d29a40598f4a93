// The error and event log services: each call becomes one record.
#include <zqccommon/zqccommon.h>
#include <zqccommon/guard.h>
#include <zqccommon/zqclog.h>

namespace {
std::string textOf(const char* text) { return text ? text : ""; }

// The log services have no result: a record that cannot be built or kept is
// dropped.
void recordSafely(zqc::LogKind kind, unsigned short messageId, const char* source, int line,
                  unsigned int code, const char* text) {
    zqc::guarded([](zqc::Escape) {},
                 [&] {
                     zqc::record({kind, messageId, textOf(source), line, code, textOf(text)});
                 });
}
}  // namespace

extern "C" {

void _ZQCSetError(unsigned short messageId, const char* source, int line, unsigned int code,
                  const char* text) {
    recordSafely(zqc::LogKind::SetError, messageId, source, line, code, text);
}

void _ZQCPutErrorLog(const char* errorLogData, const char* source, int line) {
    recordSafely(zqc::LogKind::ErrorLog, 0, source, line, 0, errorLogData);
}

void _ZQCPutEventLog(const char* /*data*/, const char* source, int line, unsigned int code,
                     const char* text) {
    recordSafely(zqc::LogKind::EventLog, 0, source, line, code, text);
}

}  // extern "C"
