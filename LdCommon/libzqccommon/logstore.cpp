// The record store of the log services: the in-memory capture for hosts and
// tests, and the sink that writes every record as one text line.
#include <zqccommon/zqclog.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace zqc {
namespace {

struct LogStore {
    std::mutex lock;
    bool capturing = false;
    std::vector<LogRecord> captured;
    FILE* sink = nullptr;    // null: no sink
    bool sinkOwned = false;  // a file we opened (stderr is not closed)
};

// Never destroyed: other libraries' static destructors may still log.
LogStore& store() {
    static LogStore* s = new LogStore;
    return *s;
}

const char* kindName(LogKind kind) {
    switch (kind) {
    case LogKind::SetError:
        return "ERROR";
    case LogKind::ErrorLog:
        return "ERRLOG";
    case LogKind::EventLog:
        return "EVENT";
    case LogKind::MsgBuf:
        return "MSGBUF";
    }
    return "?";
}

// "ERROR Err2LogX:42 id=0x2311 code=0x20000101 ERR:text"
void writeLine(FILE* f, const LogRecord& r) {
    std::string head = kindName(r.kind);
    char numbers[96];
    if (r.kind != LogKind::MsgBuf) {
        std::snprintf(numbers, sizeof numbers, " %s:%d", r.source.c_str(), r.line);
        head += r.source.empty() ? "" : numbers;
    }
    if (r.kind == LogKind::SetError) {
        std::snprintf(numbers, sizeof numbers, " id=0x%04X", r.messageId);
        head += numbers;
    }
    if (r.kind == LogKind::SetError || r.kind == LogKind::EventLog) {
        std::snprintf(numbers, sizeof numbers, " code=0x%08X", r.code);
        head += numbers;
    }
    std::fprintf(f, "%s %s\n", head.c_str(), r.text.c_str());
    std::fflush(f);
}

void closeSinkLocked(LogStore& s) {
    if (s.sink && s.sinkOwned) std::fclose(s.sink);
    s.sink = nullptr;
    s.sinkOwned = false;
}

bool openSinkFileLocked(LogStore& s, const char* path) {
    if (!path || !*path) return false;
    FILE* f = std::fopen(path, "ae");
    if (!f) return false;
    closeSinkLocked(s);
    s.sink = f;
    s.sinkOwned = true;
    return true;
}

// ZQ_LOG_FILE sets the sink when the library is loaded.
struct SinkFromEnvironment {
    SinkFromEnvironment() {
        const char* v = std::getenv("ZQ_LOG_FILE");
        if (!v || !*v) return;
        if (std::string(v) == "-")
            setSinkStderr();
        else
            setSinkFile(v);
    }
    ~SinkFromEnvironment() { setSinkNone(); }
} g_sinkFromEnvironment;

}  // namespace

void captureStart() {
    LogStore& s = store();
    std::lock_guard<std::mutex> g(s.lock);
    s.captured.clear();
    s.capturing = true;
}

void captureStop() {
    LogStore& s = store();
    std::lock_guard<std::mutex> g(s.lock);
    s.capturing = false;
    s.captured.clear();
    s.captured.shrink_to_fit();
}

std::vector<LogRecord> captureTake() {
    LogStore& s = store();
    std::lock_guard<std::mutex> g(s.lock);
    std::vector<LogRecord> out;
    out.swap(s.captured);
    return out;
}

void record(const LogRecord& r) {
    LogStore& s = store();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.capturing) {
        try {
            s.captured.push_back(r);
        } catch (...) {
            // a record lost to memory shortage must not take the caller down
        }
    }
    if (s.sink) writeLine(s.sink, r);
}

bool setSinkFile(const char* path) {
    LogStore& s = store();
    std::lock_guard<std::mutex> g(s.lock);
    return openSinkFileLocked(s, path);
}

void setSinkStderr() {
    LogStore& s = store();
    std::lock_guard<std::mutex> g(s.lock);
    closeSinkLocked(s);
    s.sink = stderr;
}

void setSinkNone() {
    LogStore& s = store();
    std::lock_guard<std::mutex> g(s.lock);
    closeSinkLocked(s);
}

}  // namespace zqc
