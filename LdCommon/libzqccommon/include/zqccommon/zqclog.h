// The log services' own interface for hosts and tests: every record the
// services receive (errors, error-log calls, events and message-buffer lines)
// can be captured in memory and/or written to a sink.
#pragma once
#include <zqplatform/export.h>
#include <string>
#include <vector>

namespace zqc {

enum class LogKind { SetError, ErrorLog, EventLog, MsgBuf };

struct LogRecord {
    LogKind kind;
    unsigned short messageId;  // SetError only
    std::string source;        // reporting source file (empty for MsgBuf)
    int line;
    unsigned int code;  // SetError and EventLog
    std::string text;   // the message line (ErrorLog: its data, "" for null)
};

// Starts keeping records in memory (clearing those kept before).
ZQ_API void captureStart();
// Stops keeping records and drops them.
ZQ_API void captureStop();
// The records kept since captureStart, oldest first; the buffer is cleared.
ZQ_API std::vector<LogRecord> captureTake();
// Keeps one record (when capturing) and writes it to the sink; the log
// functions of zqccommon.h and libzqecommon's message buffer come here.
ZQ_API void record(const LogRecord& r);

// Where lines are written besides the capture: nothing (the default), a file
// (appended to), or standard error. The environment variable ZQ_LOG_FILE
// ("-" for standard error) sets the sink at load. One line per record:
//   ERROR <source>:<line> id=0x2311 code=0x20000101 <text>
//   ERRLOG <source>:<line> <data>
//   EVENT <source>:<line> code=0x00000000 <text>
//   MSGBUF <text>
// setSinkFile returns false, and keeps the sink as it was, when the file
// cannot be opened.
ZQ_API bool setSinkFile(const char* path);
ZQ_API void setSinkStderr();
ZQ_API void setSinkNone();

}  // namespace zqc
