// The log services, the message buffer and the allocator.
#include "log_capture.h"
#include "temp_dir.h"
#include <zqccommon/zqccommon.h>
#include <zqccommon/zqclog.h>
#include <zqecommon/zqecommon.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using zqc::LogKind;

TEST(LogServices, EveryCallBecomesOneRecordInOrder) {
    zqtest::LogCapture log;
    _ZQCSetError(0x2311, "Err2LogX", 120, 0x20000101u, "ERR:open Error");
    _ZQCPutErrorLog(nullptr, "Err2LogX", 121);
    _ZQCPutEventLog(nullptr, "Err2LogX", 130, 7, "MSG:event");
    ZQEEngPutMsgBuf("MSG:line");
    ZQEEngPutMsgBuf(nullptr);

    const auto& r = log.records();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(log.kinds(),
              (std::vector<LogKind>{LogKind::SetError, LogKind::ErrorLog, LogKind::EventLog,
                                    LogKind::MsgBuf, LogKind::MsgBuf}));
    EXPECT_EQ(r[0].messageId, 0x2311);
    EXPECT_EQ(r[0].source, "Err2LogX");
    EXPECT_EQ(r[0].line, 120);
    EXPECT_EQ(r[0].code, 0x20000101u);
    EXPECT_EQ(r[0].text, "ERR:open Error");
    EXPECT_EQ(r[1].text, "");
    EXPECT_EQ(r[1].line, 121);
    EXPECT_EQ(r[2].code, 7u);
    EXPECT_EQ(log.setErrorTexts(), (std::vector<std::string>{"ERR:open Error"}));
    EXPECT_EQ(log.msgBufTexts(), (std::vector<std::string>{"MSG:line", ""}));
    EXPECT_EQ(log.eventCount(), 1u);

    log.clear();
    EXPECT_TRUE(log.records().empty());
    _ZQCSetError(0, "x", 1, 0, "again");
    EXPECT_EQ(log.setErrorCount(), 1u);
    EXPECT_EQ(log.records().size(), 1u) << "records() keeps what it took before";
}

TEST(LogServices, NothingIsKeptOutsideACapture) {
    { zqtest::LogCapture log; }
    _ZQCSetError(0, "x", 1, 0, "unseen");
    zqtest::LogCapture log;
    EXPECT_TRUE(log.records().empty());
}

using zqtest::readFile;

TEST(LogServices, FileSinkAppendsOneLinePerRecord) {
    zqtest::TempDir dir("zqlog");
    const std::string p = dir.file("log");

    ASSERT_TRUE(zqc::setSinkFile(p.c_str()));
    _ZQCSetError(0x2311, "Err2LogX", 42, 0x20000101u, "ERR:text");
    _ZQCPutEventLog(nullptr, "Err2LogX", 43, 0, "MSG:ev");
    ZQEEngPutMsgBuf("MSG:buf");
    EXPECT_FALSE(zqc::setSinkFile("/no/such/dir/log")) << "a bad path keeps the sink";
    ZQEEngPutMsgBuf("still here");
    zqc::setSinkNone();
    ZQEEngPutMsgBuf("not written");

    EXPECT_EQ(readFile(p),
              "ERROR Err2LogX:42 id=0x2311 code=0x20000101 ERR:text\n"
              "EVENT Err2LogX:43 code=0x00000000 MSG:ev\n"
              "MSGBUF MSG:buf\n"
              "MSGBUF still here\n");
}

// The sink named by ZQ_LOG_FILE is set when the library loads: run this
// test again in a child process with the variable set.
TEST(LogServices, EnvironmentNamesTheSinkAtLoad) {
    if (std::getenv("ZQ_TEST_SINK_CHILD")) {
        ZQEEngPutMsgBuf("from the child");
        return;
    }
    zqtest::TempDir dir("zqlogenv");
    const std::string p = dir.file("log");
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string cmd = "ZQ_LOG_FILE='" + p + "' ZQ_TEST_SINK_CHILD=1 " + self +
                      " --gtest_filter=LogServices.EnvironmentNamesTheSinkAtLoad >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(readFile(p), "MSGBUF from the child\n");
}

TEST(Allocator, BlocksAreUniqueAndCounted) {
    long before = ZQEEngLiveBlocks();
    void* a = ZQEEngMalloc(0);
    void* b = ZQEEngMalloc(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(ZQEEngLiveBlocks(), before + 2);
    ZQEEngFree(a);
    ZQEEngFree(b);
    ZQEEngFree(nullptr);
    EXPECT_EQ(ZQEEngLiveBlocks(), before);
}

TEST(Allocator, InjectedFailureHitsOnlyTheChosenAllocation) {
    ZQEEngFailAllocationAfter(1);
    void* first = ZQEEngMalloc(8);
    void* second = ZQEEngMalloc(8);
    void* third = ZQEEngMalloc(8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    ZQEEngFree(first);
    ZQEEngFree(third);
    ZQEEngFailAllocationAfter(-1);
}

}  // namespace
