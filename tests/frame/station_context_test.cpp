// The station context: opens, close, V2 counting, the open from the
// user-instance file and the instance queries of the context.
#include "frame/context.h"
#include "common/records.h"
#include "log_capture.h"
#include <zqecommon/zqecommon.h>
#include <zqeeda/zqeeda_path.h>
#include "station_fixture.h"
#include "zqektgen/frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

using zqektgen::stationContext;
using zqtest::instance;
using zqtest::item;

namespace {

// Drives the station functions through open, query and close and checks the one context they
// share, reached through stationContext(). An open sets up the database and system objects, loads
// an image from memory or file and builds the name list; queries then answer from this state until
// a close clears it. Failed opens can leave part of that state behind, so several tests also close
// after them. The helpers read the name list directly and need it loaded.
std::string entryName(int i) {
    const uint8_t* e = zqektgen::rec::listEntry(stationContext().instNames, i);
    // A name of 8 characters fills its field without a NUL, so the length is bounded.
    return std::string(reinterpret_cast<const char*>(e),
                       strnlen(reinterpret_cast<const char*>(e), 8));
}

uint16_t entryNumber(int i) {
    return zqektgen::rec::listEntryNumber(zqektgen::rec::listEntry(stationContext().instNames, i));
}

void addTwoInstances(zqtest::StationFixture& st) {
    st.add(instance("FIC001", 0x1001, {item("PV"), item("MODE")}));
    st.add(instance("TIC002", 0x1002, {item("SV")}));
}

// The bit of status "AUT" in group 2 as the open station answers it.
int autBit(unsigned int* bit) {
    // Needs an open station: sysObj comes from the context, and its answer dates from the last
    // Init, which the reopen test relies on.
    return EdalObjStatusNoByName(stationContext().sysObj, 2, (char*)"AUT", bit);
}

class StationContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        addTwoInstances(st);
        // Set before any open, because the system object takes the table in when it is
        // initialised; autBit then answers 3.
        st.status.table1 = {{st.station(), 2, "AUT", 3}};
    }
    zqtest::StationFixture st;
};

TEST_F(StationContextTest, OpenFromImageListsNamesAndHandsOutRecords) {
    ASSERT_EQ(st.open(), 0);
    // Held by reference, so the checks after the close see what the close left.
    const auto& c = stationContext();
    EXPECT_TRUE(c.dbOpen);
    ASSERT_EQ(c.instNameCount, 2);
    EXPECT_EQ(entryName(0), "FIC001");
    EXPECT_EQ(entryNumber(0), 0x1001);
    EXPECT_EQ(entryName(1), "TIC002");

    InstPointTbl* rec = nullptr;
    ASSERT_EQ(IEdalInstInf((char*)"TIC002", &rec), 0);
    EXPECT_EQ(zqektgen::rec::u16(rec, 8), 0x1002);
    EXPECT_EQ(IEdalInstInf((char*)"NOSUCH", &rec), -1);

    // The records live in the context's own copy of the image.
    std::vector<uint8_t> image = st.image();
    EXPECT_FALSE(rec >= (void*)image.data() && rec < (void*)(image.data() + image.size()));

    unsigned int bit = 0;
    ASSERT_EQ(autBit(&bit), 0);
    EXPECT_EQ(bit, 3u);

    st.close();
    EXPECT_FALSE(c.dbOpen);
    EXPECT_EQ(c.instDb, nullptr);
    EXPECT_EQ(c.instList, nullptr);
    EXPECT_EQ(c.instNames, nullptr);
}

TEST_F(StationContextTest, OpenFromTheStationsInstanceFile) {
    ASSERT_EQ(st.openFromFile(), 0);
    EXPECT_EQ(stationContext().instNameCount, 2);
    InstPointTbl* rec = nullptr;
    EXPECT_EQ(IEdalInstInf((char*)"FIC001", &rec), 0);
}

TEST_F(StationContextTest, ProjectNameIsCutToEightStationNameKept) {
    zqtest::StationFixture longName("PROJECT12345", "FCS0101");
    addTwoInstances(longName);
    ASSERT_EQ(longName.open(), 0);  // the sibling got the full name: its folder exists
    // The 12 characters are cut to 8, and the comparison also shows that a NUL follows them.
    EXPECT_STREQ(stationContext().projectName, "PROJECT1");
    EXPECT_STREQ(stationContext().stationName, "FCS0101");
    EXPECT_EQ(stationContext().sysObj->m_ProjectName, "PROJECT12345");
}

TEST_F(StationContextTest, EqlzOpenKeepsTheStationName) {
    ASSERT_EQ(st.open(), 0);
    st.close();
    std::vector<uint8_t> image = st.image();
    // OTHER is passed but not taken: the name set by the earlier regular open outlives the close.
    ASSERT_EQ(IEdalInstOpenWithImageEqlz(st.projectArg(), (char*)"OTHER", image.data()), 0);
    EXPECT_STREQ(stationContext().stationName, "FCS0101");
    EXPECT_EQ(stationContext().instNameCount, 2);
    EXPECT_EQ(IEdalInstClose(), 0);
}

TEST_F(StationContextTest, SecondOpenReusesTheDatabaseWithoutNewInit) {
    ASSERT_EQ(st.open(), 0);
    CZQEKTEdaInst* db = stationContext().instDb;
    // The reused database keeps its address, so this counter is what shows that the list was
    // replaced.
    const uint32_t generation = stationContext().listGeneration;

    // A changed status table is not read: the system object is not initialised again.
    st.status.table1 = {{st.station(), 2, "AUT", 7}};
    st.instances().clear();
    st.add(instance("LIC003", 0x1003));
    ASSERT_EQ(st.open(), 0);
    EXPECT_EQ(stationContext().instDb, db);
    EXPECT_GT(stationContext().listGeneration, generation);
    ASSERT_EQ(stationContext().instNameCount, 1);
    EXPECT_EQ(entryName(0), "LIC003");
    InstPointTbl* rec = nullptr;
    EXPECT_EQ(IEdalInstInf((char*)"FIC001", &rec), -1);
    unsigned int bit = 0;
    ASSERT_EQ(autBit(&bit), 0);
    EXPECT_EQ(bit, 3u);

    // After a full close the next open initialises the system object again, reads the changed
    // table and answers 7 instead of 3.
    st.close();
    ASSERT_EQ(st.open(), 0);
    ASSERT_EQ(autBit(&bit), 0);
    EXPECT_EQ(bit, 7u);
}

TEST_F(StationContextTest, FailedLoadKeepsTheOpenStateAndCloses) {
    ASSERT_EQ(st.open(), 0);
    std::vector<uint8_t> bad = st.image();
    bad[0] = 'X';
    zqtest::LogCapture log;
    EXPECT_EQ(IEdalInstOpenWithImage(st.projectArg(), st.stationArg(), bad.data()), -1);
    // The inner wrapper logs first with the reader's code, then the context function logs the
    // wrapper's result, -1, which appears as 0xFFFFFFFF.
    EXPECT_EQ(log.setErrorTexts(),
              (std::vector<std::string>{"ERR:CZQEKTEdaInst:ReadFileWithImage Error",
                                        "ERR:EdalInstReadShmAttachWithImage Error"}));
    EXPECT_EQ(log.of(zqc::LogKind::SetError)[0].code, zqekteda::kErrImageMagic);
    EXPECT_EQ(log.of(zqc::LogKind::SetError)[1].code, 0xFFFFFFFFu);
    EXPECT_TRUE(stationContext().dbOpen);
    EXPECT_EQ(stationContext().instNameCount, 2);  // the names of the earlier load
    EXPECT_EQ(IEdalInstClose(), 0);
    EXPECT_FALSE(stationContext().dbOpen);
}

TEST_F(StationContextTest, FailedInitLogsEdalOpenError) {
    std::vector<uint8_t> image = st.image();
    zqtest::LogCapture log;
    // A project name with a path in it is refused at Init, though the image itself is whole.
    EXPECT_EQ(IEdalInstOpenWithImage((char*)"../up", st.stationArg(), image.data()), -1);
    EXPECT_EQ(log.setErrorTexts(), std::vector<std::string>{"ERR:EdalOpen Error"});
    EXPECT_FALSE(stationContext().dbOpen);
    EXPECT_EQ(IEdalInstClose(), 0);

    // The next open makes a fresh object; the one the failed Init left is not leaked.
    ASSERT_EQ(st.open(), 0);
    EXPECT_EQ(stationContext().instNameCount, 2);
}

TEST_F(StationContextTest, MemoryShortagePassesThroughTheRegularOpenOnly) {
    std::vector<uint8_t> image = st.image();
    zqekteda::setImageMemoryLimit(100);
    zqtest::LogCapture log;
    EXPECT_EQ(IEdalInstOpenWithImage(st.projectArg(), st.stationArg(), image.data()), 0x20000101);
    EXPECT_EQ(log.setErrorCount(), 0u);

    // The Eqlz open turns the same shortage into -1 with two lines; the outer line names the
    // regular function in both kinds of open.
    EXPECT_EQ(IEdalInstOpenWithImageEqlz(st.projectArg(), st.stationArg(), image.data()), -1);
    EXPECT_EQ(log.setErrorTexts(),
              (std::vector<std::string>{"ERR:CZQEKTEdaInst:ReadFileWithImageEqlz Error",
                                        "ERR:EdalInstReadShmAttachWithImage Error"}));
    EXPECT_EQ(log.of(zqc::LogKind::SetError)[0].code, 0x20000101u);
    zqekteda::setImageMemoryLimit(0);
    EXPECT_EQ(IEdalInstClose(), 0);
}

TEST_F(StationContextTest, Open2IgnoresItsThirdArgument) {
    ASSERT_TRUE(st.writeProject());
    for (int reserved : {0, 1, -5}) {
        ASSERT_EQ(IEdalInstOpen2(st.projectArg(), st.stationArg(), reserved), 0);
        EXPECT_EQ(stationContext().instNameCount, 2);
        std::vector<uint8_t> image = st.image();
        ASSERT_EQ(IEdalInstOpen2WithImage(st.projectArg(), st.stationArg(), reserved, image.data()),
                  0);
        // One close ends both opens of the round, since opens are counted only after
        // IEdalGenV2SetFlg.
        EXPECT_EQ(IEdalInstClose(), 0);
    }
}

TEST_F(StationContextTest, CheckMethodFromTheProjectTables) {
    // Two rows share 45, so the lookup has to use the second number as well: 4 gives -1 and 8,
    // while 9 has no row and fails.
    st.checkMethods.byCode = {{45, 3, {12, 1}}, {45, 4, {-1, 8}}};
    ASSERT_EQ(st.open(), 0);
    FcDbWriteChkInfo info{};
    ASSERT_EQ(IEdalInstCheckMethod(45, 4, &info), 0);
    EXPECT_EQ(static_cast<uint16_t>(info.code), 0xFFFF);
    EXPECT_EQ(info.kind, 8);
    EXPECT_EQ(IEdalInstCheckMethod(45, 9, &info), -1);
}

// ---- V2 counting: the flag is never cleared, so each case runs in a child ----

#define IN_CHILD(body)                                        \
    EXPECT_EXIT(                                              \
        {                                                     \
            body;                                             \
            std::exit(::testing::Test::HasFailure() ? 1 : 0); \
        },                                                    \
        ::testing::ExitedWithCode(0), "")

// The count runs 1, 2, 1, 0 and stays at 0. The nested open returns 0 though it names another
// project and station, and it drops the list handle; the names that queries use stay until the
// outermost close.
TEST_F(StationContextTest, V2OnlyTheOutermostPairOpensAndCloses) {
    // The body is a single macro argument, so a comma outside parentheses would split it. A failed
    // check inside reaches the parent through the exit code.
    IN_CHILD({
        IEdalGenV2SetFlg();
        std::vector<uint8_t> image = st.image();
        ASSERT_EQ(st.open(), 0);
        const CateListMng* outer = stationContext().namesList;
        EXPECT_EQ(stationContext().openCount, 1);
        // The nested open only counts: nothing of it is taken in.
        ASSERT_EQ(IEdalInstOpenWithImage((char*)"PJT2", (char*)"FCS0202", image.data()), 0);
        EXPECT_EQ(stationContext().openCount, 2);
        EXPECT_STREQ(stationContext().projectName, "PJT");
        EXPECT_EQ(stationContext().instList, nullptr);  // handle dropped

        EXPECT_EQ(IEdalInstClose(), 0);
        EXPECT_TRUE(stationContext().dbOpen);
        EXPECT_EQ(stationContext().namesList, outer);  // still reachable for queries
        EXPECT_EQ(entryName(1), "TIC002");

        EXPECT_EQ(IEdalInstClose(), 0);
        EXPECT_FALSE(stationContext().dbOpen);
        EXPECT_EQ(stationContext().openCount, 0);
        EXPECT_EQ(stationContext().instNames, nullptr);
        // A close without an open leaves the count at 0.
        EXPECT_EQ(IEdalInstClose(), 0);
        EXPECT_EQ(stationContext().openCount, 0);
    });
}

// A failed first open takes a place in the count. The good open after it is then a nested one,
// returns 0 and loads nothing, and two closes are needed to undo the pair.
TEST_F(StationContextTest, V2FailedLoadStillCounts) {
    IN_CHILD({
        IEdalGenV2SetFlg();
        std::vector<uint8_t> bad = st.image();
        bad[4] = 9;  // unknown version
        EXPECT_EQ(IEdalInstOpenWithImage(st.projectArg(), st.stationArg(), bad.data()), -1);
        EXPECT_EQ(stationContext().openCount, 1);
        std::vector<uint8_t> good = st.image();
        EXPECT_EQ(IEdalInstOpenWithImage(st.projectArg(), st.stationArg(), good.data()), 0);
        EXPECT_EQ(stationContext().instNameCount, 0);  // counted, nothing loaded
        EXPECT_EQ(IEdalInstClose(), 0);
        EXPECT_EQ(IEdalInstClose(), 0);
        EXPECT_FALSE(stationContext().dbOpen);
    });
}

// ---- the open from the user-instance file ----

class OpenForTPTest : public StationContextTest {
protected:
    // Kind 3 selects the Eqlz variant; 0 is the regular open.
    int openTP(unsigned int kind = 0) {
        return IEdalInstOpenForTP(st.projectArg(), st.stationArg(), kind);
    }
    // Built with the path service and not by hand; the result is used to remove the file and is
    // compared with the path in the log line.
    std::string userInstPath() {
        CZQEFilePath fp;
        fp.InitProject(st.project().c_str());
        CString out;
        fp.GetFCSUserInstPath(st.station().c_str(), 1, &out);
        return out.str();
    }
};

TEST_F(OpenForTPTest, LoadsOnceUntilTheFullClose) {
    ASSERT_TRUE(st.writeUserInst());
    ASSERT_EQ(openTP(), 0);
    EXPECT_TRUE(stationContext().tpLoaded);
    EXPECT_NE(stationContext().tpImage, nullptr);
    EXPECT_EQ(stationContext().instNameCount, 2);

    // With the file gone, an open that succeeds can only rest on what the first one loaded. The
    // close releases that image, and the same call then fails.
    std::filesystem::remove(userInstPath());
    EXPECT_EQ(openTP(), 0);  // not read again

    EXPECT_EQ(IEdalInstClose(), 0);
    EXPECT_FALSE(stationContext().tpLoaded);
    EXPECT_EQ(stationContext().tpImage, nullptr);
    EXPECT_EQ(openTP(), -1);
    EXPECT_EQ(IEdalInstClose(), 0);
}

TEST_F(OpenForTPTest, KindThreeIsTheEqlzOpen) {
    ASSERT_EQ(st.open(), 0);
    st.close();
    ASSERT_TRUE(st.writeUserInst());
    // A marker put straight into the context: a regular open would overwrite it with the station's
    // own name.
    std::strcpy(stationContext().stationName, "KEPT");
    ASSERT_EQ(openTP(3), 0);
    EXPECT_STREQ(stationContext().stationName, "KEPT");
    EXPECT_EQ(IEdalInstClose(), 0);
}

TEST_F(OpenForTPTest, Failures) {
    zqtest::LogCapture log;
    // Missing file.
    EXPECT_EQ(openTP(), -1);
    ASSERT_EQ(log.setErrorCount(), 1u);
    EXPECT_EQ(log.setErrorTexts()[0], "ERR:CFile::Open Error " + userInstPath());
    EXPECT_EQ(log.of(zqc::LogKind::SetError)[0].code, 0x20000107u);
    EXPECT_EQ(stationContext().tpImage, nullptr);

    // No memory for the image.
    log.clear();
    ASSERT_TRUE(st.writeUserInst());
    // Makes the next allocation fail, which is that of the image; -1 switches the fault off again
    // before the checks.
    ZQEEngFailAllocationAfter(0);
    EXPECT_EQ(openTP(), -1);
    ZQEEngFailAllocationAfter(-1);
    EXPECT_EQ(log.setErrorTexts(), std::vector<std::string>{"ERR:ZQEEngMalloc Error"});
    EXPECT_EQ(log.of(zqc::LogKind::SetError)[0].code, 0x20000101u);
    EXPECT_EQ(stationContext().tpImage, nullptr);

    // Empty file, and a file shorter than its header says: refused by the
    // reader, no image kept.
    std::vector<uint8_t> cut = st.image();
    cut.resize(cut.size() - 10);
    // Both files can be opened, so the refusal comes from the load.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, cut}) {
        log.clear();
        ASSERT_TRUE(st.writeUserInstFile(bytes));
        EXPECT_EQ(openTP(), -1);
        const auto texts = log.setErrorTexts();
        ASSERT_FALSE(texts.empty());
        // Inner functions log first, so the line of this open is the last one; the ASSERT above
        // keeps back() off an empty vector.
        EXPECT_EQ(texts.back(), "ERR:IEdalInstOpenWithImage Error");
        EXPECT_EQ(log.of(zqc::LogKind::SetError).back().code, 0xFFFFFFFFu);
        // Nothing half loaded is kept, so a later open has to read the file again.
        EXPECT_EQ(stationContext().tpImage, nullptr);
        EXPECT_FALSE(stationContext().tpLoaded);
    }

    // A project name the path service refuses.
    log.clear();
    EXPECT_EQ(IEdalInstOpenForTP((char*)"a/b", st.stationArg(), 0), -1);
    // The single line shows that the open stops at the path service and goes on to neither file
    // nor load.
    EXPECT_EQ(log.setErrorTexts(), std::vector<std::string>{"ERR:InitProject Error"});
    EXPECT_EQ(IEdalInstClose(), 0);
}

}  // namespace
