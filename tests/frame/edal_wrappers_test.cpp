// The Edal wrappers: result mapping and their log lines.
#include "common/records.h"
#include "log_capture.h"
#include <zqecommon/zqecommon.h>
#include "station_fixture.h"
#include "zqektgen/frame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Calls the Edal functions on sibling objects and checks how they turn a reader's code into a
// return value and a log line. Failures shrink to -1 while the real code goes to the log; the
// parameterised test pins the exception, memory shortage in the regular attach. The image memory
// limit is shared state outside the objects and has to be lifted after use. The other tests cover
// loading from project files, lists that the caller frees, and opening and closing the objects.
struct ReadCase {
    const char* what;
    bool eqlz;
    bool shortOfMemory;  // else a refused image
    int result;
    const char* logged;  // "" for no log
    // Compared only when a line is expected, so the 0 of the unlogged case is never read.
    unsigned int code;
};

class ReadShmAttach : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadShmAttach, MapsTheSiblingResult) {
    const ReadCase& c = GetParam();
    zqtest::StationFixture st;
    st.add(zqtest::instance("A", 0x1001));
    std::vector<uint8_t> image = st.image();
    if (!c.shortOfMemory) image[0] = 'Q';
    CZQEKTEdaInst inst;
    // A limit of 10 bytes is below the size of the image, so the load runs short; 0 means no
    // limit.
    zqekteda::setImageMemoryLimit(c.shortOfMemory ? 10 : 0);
    zqtest::LogCapture log;
    const int rc = c.eqlz ? EdalInstReadShmAttachWithImageEqlz(&inst, st.projectArg(),
                                                               st.stationArg(), image.data())
                          : EdalInstReadShmAttachWithImage(&inst, st.projectArg(), st.stationArg(),
                                                           image.data());
    // Lifted before the checks, because a failing ASSERT returns at once and would leave the limit
    // on for later tests.
    zqekteda::setImageMemoryLimit(0);
    EXPECT_EQ(rc, c.result);
    if (*c.logged) {
        ASSERT_EQ(log.setErrorCount(), 1u);
        EXPECT_EQ(log.setErrorTexts()[0], std::string("ERR:") + c.logged);
        EXPECT_EQ(log.of(zqc::LogKind::SetError)[0].code, c.code);
    } else {
        EXPECT_TRUE(log.records().empty());
    }
}

// The same shortage, 0x20000101, is returned as it is and unlogged by the regular attach, but
// becomes -1 with a log line in the Eqlz one. The first field ends up in the test name, so it must
// differ from case to case.
INSTANTIATE_TEST_SUITE_P(
    Results, ReadShmAttach,
    ::testing::Values(ReadCase{"memory", false, true, 0x20000101, "", 0},
                      ReadCase{"refused", false, false, -1, "CZQEKTEdaInst:ReadFileWithImage Error",
                               zqekteda::kErrImageMagic},
                      ReadCase{"memoryEqlz", true, true, -1,
                               "CZQEKTEdaInst:ReadFileWithImageEqlz Error", 0x20000101},
                      ReadCase{"refusedEqlz", true, false, -1,
                               "CZQEKTEdaInst:ReadFileWithImageEqlz Error",
                               zqekteda::kErrImageMagic}),
    [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.what); });

TEST(EdalWrappers, ReadFromTheProjectFilesAndListInOrder) {
    zqtest::StationFixture st;
    st.add(zqtest::instance("B", 0x1002));
    st.add(zqtest::instance("A", 0x1001));
    ASSERT_TRUE(st.writeProject());
    CZQEKTEdaInst inst;
    EXPECT_EQ(EdalInstReadShmAttach(&inst, st.projectArg(), st.stationArg()), 0);
    EXPECT_EQ(EdalInstReadShmAttachEqlz(&inst, st.projectArg(), st.stationArg()), 0);

    CateListMng* list = nullptr;
    ASSERT_EQ(EdalInstList(&inst, &list), 0);
    EXPECT_EQ(zqektgen::rec::listCount(list), 2);
    // Freed before the next call overwrites the only pointer to it.
    __ZQEEngFree(list, __FILE__, __LINE__);
    ASSERT_EQ(EdalInstListS(&inst, &list), 0);
    __ZQEEngFree(list, __FILE__, __LINE__);

    InstPointTbl* rec = nullptr;
    EXPECT_EQ(EdalInstInfS(&inst, (char*)"A", &rec), 0);
    EXPECT_EQ(EdalInstInfS(&inst, (char*)"C", &rec), -1);
    FcDbWriteChkInfo info{};
    EXPECT_EQ(EdalInstCheckMethodS(&inst, 1, 1, &info), -1);
}

TEST(EdalWrappers, MissingInstanceFileIsLoggedWithItsCode) {
    zqtest::StationFixture st;
    CZQEKTEdaInst inst;
    zqtest::LogCapture log;
    // No project was written, so the file is missing; the caller sees just -1, and the log holds
    // the reason.
    EXPECT_EQ(EdalInstReadShmAttach(&inst, st.projectArg(), st.stationArg()), -1);
    ASSERT_EQ(log.setErrorCount(), 1u);
    EXPECT_EQ(log.of(zqc::LogKind::SetError)[0].code, 0x20000107u);
}

TEST(EdalWrappers, OpenAndCloseTheSiblingObjects) {
    zqtest::StationFixture st;
    CZQEKTEdaSysObj sys;
    CZQEKTEdaInst* inst = nullptr;
    ASSERT_EQ(EdalOpen(st.projectArg(), &inst, &sys), 0);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(sys.m_ProjectName, "PJT");
    EXPECT_EQ(EdalClose(inst, &sys), 0);

    inst = nullptr;
    ASSERT_EQ(EdalOpenEqlz(st.projectArg(), &inst, &sys), 0);
    EXPECT_EQ(EdalClose(inst, &sys), 0);
    EXPECT_EQ(EdalClose(nullptr, &sys), 0);

    // An Init that fails still hands out the new object, the caller's to delete.
    for (auto open : {&EdalOpen, &EdalOpenEqlz}) {
        // Nulled so that a pointer found afterwards must come from this failed open.
        inst = nullptr;
        EXPECT_EQ(open((char*)"a/b", &inst, &sys), -1);
        ASSERT_NE(inst, nullptr);
        EXPECT_EQ(sys.m_ProjectName, "a/b");
        EXPECT_EQ(EdalClose(inst, &sys), 0);
    }
}

}  // namespace
