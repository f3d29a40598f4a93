#include "log_capture.h"

namespace zqtest {

LogCapture::LogCapture() { zqc::captureStart(); }
LogCapture::~LogCapture() { zqc::captureStop(); }

const std::vector<zqc::LogRecord>& LogCapture::records() {
    for (auto& r : zqc::captureTake()) m_records.push_back(std::move(r));
    return m_records;
}

void LogCapture::clear() {
    zqc::captureTake();
    m_records.clear();
}

std::vector<zqc::LogRecord> LogCapture::of(zqc::LogKind kind) {
    std::vector<zqc::LogRecord> out;
    for (const auto& r : records())
        if (r.kind == kind) out.push_back(r);
    return out;
}

std::vector<std::string> LogCapture::texts(zqc::LogKind kind) {
    std::vector<std::string> out;
    for (const auto& r : of(kind)) out.push_back(r.text);
    return out;
}

size_t LogCapture::count(zqc::LogKind kind) { return of(kind).size(); }

std::vector<zqc::LogKind> LogCapture::kinds() {
    std::vector<zqc::LogKind> out;
    for (const auto& r : records()) out.push_back(r.kind);
    return out;
}

const char* kindName(zqc::LogKind kind) {
    switch (kind) {
    case zqc::LogKind::SetError:
        return "SetError";
    case zqc::LogKind::ErrorLog:
        return "ErrorLog";
    case zqc::LogKind::EventLog:
        return "EventLog";
    case zqc::LogKind::MsgBuf:
        return "MsgBuf";
    }
    return "?";
}

}  // namespace zqtest
