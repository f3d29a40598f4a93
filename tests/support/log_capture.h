// LogCapture: keeps every log record while it lives, for assertions on what
// a call logged. One at a time: starting a capture drops what an earlier one
// kept.
#pragma once
#include <zqccommon/zqclog.h>

#include <string>
#include <vector>

namespace zqtest {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // All records since the start (or the last clear), oldest first.
    const std::vector<zqc::LogRecord>& records();
    void clear();

    std::vector<zqc::LogRecord> of(zqc::LogKind kind);
    std::vector<std::string> texts(zqc::LogKind kind);
    size_t count(zqc::LogKind kind);

    std::vector<std::string> setErrorTexts() { return texts(zqc::LogKind::SetError); }
    std::vector<std::string> msgBufTexts() { return texts(zqc::LogKind::MsgBuf); }
    std::vector<std::string> eventTexts() { return texts(zqc::LogKind::EventLog); }
    size_t setErrorCount() { return count(zqc::LogKind::SetError); }
    size_t msgBufCount() { return count(zqc::LogKind::MsgBuf); }
    size_t eventCount() { return count(zqc::LogKind::EventLog); }
    // The kinds in order, e.g. {SetError, ErrorLog, MsgBuf} for one "ERR" line.
    std::vector<zqc::LogKind> kinds();

private:
    std::vector<zqc::LogRecord> m_records;
};

const char* kindName(zqc::LogKind kind);

}  // namespace zqtest
