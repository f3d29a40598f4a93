// EngErr2LogX: prefix word, routing per level and the 4095-character cut.
#include "log_capture.h"
#include "zqektgen/frame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using zqc::LogKind;

namespace {

// Sends messages through EngErr2LogX and inspects what each log service received. The level word
// picks the services and also starts the text; a capture object created before the call collects
// the records. Word, colon and message share one limit of 4095 characters.
void logAt(const char* level, unsigned short id, unsigned int code, const char* format,
           const char* arg) {
    EngErr2LogX(id, code, nullptr, const_cast<char*>(level), const_cast<char*>(format), arg);
}

struct RouteCase {
    const char* level;
    // Compared as a sequence, so the order of the calls counts too.
    std::vector<LogKind> kinds;
    const char* line;
};

class Err2LogXRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Err2LogXRoute, PrefixAndServices) {
    const RouteCase& c = GetParam();
    zqtest::LogCapture log;
    logAt(c.level, 0x2311, 0x20000101u, "Open %s Error", "X");
    EXPECT_EQ(log.kinds(), c.kinds);
    for (const auto& r : log.records()) {
        EXPECT_EQ(r.source, r.kind == LogKind::MsgBuf ? "" : "Err2LogX");
        if (r.kind == LogKind::SetError || r.kind == LogKind::EventLog) {
            EXPECT_EQ(r.text, c.line);
            EXPECT_EQ(r.code, 0x20000101u);
            EXPECT_GT(r.line, 0);
        }
        if (r.kind == LogKind::SetError) {
            EXPECT_EQ(r.messageId, 0x2311);
        }
        if (r.kind == LogKind::MsgBuf) {
            EXPECT_EQ(r.text, c.line);
        }
    }
}

// Levels match by exact case: err is an unknown word, goes to the message buffer alone and keeps
// itself as prefix. DBG takes the path of LOG, but its text begins with MSG.
INSTANTIATE_TEST_SUITE_P(
    Levels, Err2LogXRoute,
    ::testing::Values(RouteCase{"ERR",
                                {LogKind::SetError, LogKind::ErrorLog, LogKind::MsgBuf},
                                "ERR:Open X Error"},
                      RouteCase{"MSG", {LogKind::MsgBuf}, "MSG:Open X Error"},
                      RouteCase{"LOG", {LogKind::EventLog}, "LOG:Open X Error"},
                      RouteCase{"DBG", {LogKind::EventLog}, "MSG:Open X Error"},
                      RouteCase{"err", {LogKind::MsgBuf}, "err:Open X Error"},
                      RouteCase{"WARN", {LogKind::MsgBuf}, "WARN:Open X Error"}));

TEST(Err2LogX, EachServiceCallNamesItsOwnLine) {
    zqtest::LogCapture log;
    logAt("ERR", 0, 1, "%s", "a");
    logAt("LOG", 0, 1, "%s", "b");
    std::set<int> lines;
    // ERR contributes two lines and LOG one; message buffer records are skipped.
    for (const auto& r : log.records())
        if (r.kind != LogKind::MsgBuf) lines.insert(r.line);
    EXPECT_EQ(lines.size(), 3u);  // set-error, error-log and event-log calls
}

TEST(Err2LogX, LongMessagesAreCutAt4095Characters) {
    // The 4 characters of the prefix count: 4090 gives 4094 and 4091 gives 4095, both kept whole,
    // while 4095 gives 4099 and loses its last 4.
    for (size_t len : {4090u, 4091u, 4095u, 5000u, 9000u}) {
        zqtest::LogCapture log;
        const std::string message(len, 'x');
        logAt("ERR", 0, 0, "%s", message.c_str());
        const auto texts = log.setErrorTexts();
        ASSERT_EQ(texts.size(), 1u);
        const std::string expected = ("ERR:" + message).substr(0, 4095);
        EXPECT_EQ(texts[0], expected) << "message of " << len;
        EXPECT_EQ(log.msgBufTexts().at(0), expected);
    }
}

TEST(Err2LogX, OverlongLevelWordIsCutToo) {
    zqtest::LogCapture log;
    const std::string level(5000, 'L');
    // An unknown level reaches the message buffer, and its first 4095 letters use up the room, so
    // neither colon nor message appears.
    logAt(level.c_str(), 0, 0, "%s", "tail");
    ASSERT_EQ(log.msgBufCount(), 1u);
    EXPECT_EQ(log.msgBufTexts()[0], level.substr(0, 4095));
}

}  // namespace
