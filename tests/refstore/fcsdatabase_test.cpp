// The station constant table of CZQEEdaFcsDatabase.
#include "store_fixture.h"

#include <zqeeda/settings.h>

#include <cstring>

namespace {

// Writes station constant files below a temporary projects root and opens them by project and
// station name through CZQEEdaFcsDatabase. SetUp builds the directory that Open resolves those
// names to, and GetStnConstTable hands out the table after a successful Open. The projects root is
// set through a free function and not on the database object, so TearDown resets it.
class FcsDatabase : public zqtest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        zqeeda::setProjectsRoot(dir.c_str());
        std::filesystem::create_directories(dir + "/PJT/FCS/FCS0101");
        file = dir + "/PJT/FCS/FCS0101/stnconst.bin";
    }
    void TearDown() override {
        zqeeda::setProjectsRoot(nullptr);
        StoreTest::TearDown();
    }
    std::string file;
};

TEST_F(FcsDatabase, OpenReadsTheTableWithItsWordLimit) {
    std::vector<uint8_t> table(700, 0);
    table[480] = 0x00;
    table[481] = 0x02;  // 512
    table[699] = 9;
    ASSERT_EQ(zqeeda::writeStationConstants(file, table), 0u);
    CZQEEdaFcsDatabase db;
    ASSERT_EQ(db.Open("PJT", "FCS0101", 1), 0u);
    FcStnCnstTbl* t = nullptr;
    ASSERT_EQ(db.GetStnConstTable(&t), 0u);
    int16_t limit;
    // Byte 481 is the high one on a little-endian host: 0x02 * 256 + 0x00 = 512.
    std::memcpy(&limit, t->bytes + 480, 2);
    EXPECT_EQ(limit, 512);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(t)[699], 9);  // a longer table is kept whole
}

TEST_F(FcsDatabase, FailuresGiveCodes) {
    CZQEEdaFcsDatabase db;
    FcStnCnstTbl* t = nullptr;
    EXPECT_EQ(db.GetStnConstTable(&t), ZQE_ERR_FCSDB_NOT_OPEN);
    EXPECT_EQ(db.Open("PJT", "FCS0101", 1), 0x20000107u);  // no file
    EXPECT_EQ(db.Open("PJT", "../FCS0101", 1) != 0, true);
    EXPECT_EQ(db.Open(nullptr, "FCS0101", 1), 0x2000010Au);

    struct Case {
        const char* what;
        // The headers contain zero bytes, so their length 16 is given explicitly; without it the
        // string would end after five characters.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"wrong magic", std::string("ZQSX\1\0\0\0\x80\2\0\0\0\0\0\0", 16) + std::string(640, '\0')},
        {"size beyond the file",
         std::string("ZQSC\1\0\0\0\x80\2\0\0\0\0\0\0", 16) + std::string(600, '\0')},
        {"table too small",
         std::string("ZQSC\1\0\0\0\x10\0\0\0\0\0\0\0", 16) + std::string(16, '\0')},
        {"wrong version",
         std::string("ZQSC\2\0\0\0\x80\2\0\0\0\0\0\0", 16) + std::string(640, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zqtest::writeFile(file, c.bytes);
        EXPECT_EQ(db.Open("PJT", "FCS0101", 1), ZQE_ERR_STNCONST_FORMAT);
        // A refused file leaves the object not open, so no partly read table is handed out.
        EXPECT_EQ(db.GetStnConstTable(&t), ZQE_ERR_FCSDB_NOT_OPEN);
    }
    // One byte short of the 640 that the tables above use, and the writer refuses it too.
    EXPECT_EQ(zqeeda::writeStationConstants(file, std::vector<uint8_t>(639)),
              ZQE_ERR_STNCONST_FORMAT);
}

}  // namespace
