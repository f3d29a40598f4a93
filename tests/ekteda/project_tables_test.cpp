// The system object, the check-method tables and the other-station reader
// over the project files they read.
#include <zqccommon/zqcodes.h>
#include <zqekteda/zqekteda.h>
#include "station_fixture.h"

#include <zqekteda/project_files.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

using namespace zqekteda;

namespace {

class ProjectTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        st.status.table1 = {{"FCS0101", 2, "AUT", 3},
                            {"FCS0101", 2, "CAS", 5},
                            {"FCS0101", 2, "AUT", 9},
                            {"FCS0102", 2, "AUT", 4}};
        st.status.table2 = {{"FCS0101", 6, "AOFS", 12}};
        st.checkMethods.byCode = {{45, 3, {12, 1}}};
        st.checkMethods.byType = {{"PID", 3, {-1, 8}}, {"PID", 4, {7, 2}}};
        StationConfig conf;
        conf.stationName = "FCS0101";
        conf.stationNo = 1;
        conf.subNo = -3;
        st.stationConfigs["FCS0101"] = conf;
        OtherInstance pid{0x6001, "FIC100", "FCS0202", "PID", {}};
        pid.items.push_back({"PV", 0, 0, 0x11, {3, 4, 0, 0}});
        pid.items.push_back({"ARR", 4, 2, 0x05, {}});
        st.others = {pid, {0x6002, "ABCDEFGH", "FCS0203", "", {}}};
        ASSERT_TRUE(st.writeProject());
    }
    zqtest::StationFixture st;
};

TEST_F(ProjectTablesTest, StatusNumbersPerStationGroupAndTable) {
    CZQEKTEdaSysObj sys;
    unsigned int bit = 0;
    EXPECT_NE(sys.FcsStatusNoByName("FCS0101", 2, "AUT", &bit), 0u);  // before Init
    ASSERT_EQ(sys.Init("PJT"), 0u);
    const struct {
        int table;
        const char* station;
        int group;
        const char* name;
        unsigned int bit;  // 0: not found
    } cases[] = {
        {1, "FCS0101", 2, "AUT", 3},  {1, "FCS0101", 2, "CAS", 5},   {1, "FCS0102", 2, "AUT", 4},
        {1, "FCS0101", 3, "AUT", 0},  {1, "FCS0103", 2, "AUT", 0},   {1, "FCS0101", 2, "aut", 0},
        {1, "FCS0101", 6, "AOFS", 0}, {2, "FCS0101", 6, "AOFS", 12}, {2, "FCS0101", 2, "AUT", 0},
    };
    for (const auto& c : cases) {
        bit = 0;
        const unsigned int rc = c.table == 1
                                    ? sys.FcsStatusNoByName(c.station, c.group, c.name, &bit)
                                    : sys.FcsStatusNoByName2(c.station, c.group, c.name, &bit);
        EXPECT_EQ(rc == 0, c.bit != 0) << c.station << " " << c.group << " " << c.name;
        EXPECT_EQ(bit, c.bit) << c.name;
    }
    // A copy shares the loaded tables.
    CZQEKTEdaSysObj copy;
    std::memcpy(copy.m_word, sys.m_word, sizeof sys.m_word);
    EXPECT_EQ(copy.FcsStatusNoByName("FCS0101", 2, "CAS", &bit), 0u);
}

TEST_F(ProjectTablesTest, StationConfiguration) {
    CZQEKTEdaSysObj sys;
    // InitEqlz alone is enough to read station configurations.
    ASSERT_EQ(sys.InitEqlz("PJT"), 0u);
    _OdtStnInf info{};
    ASSERT_EQ(sys.StnConfByName("FCS0101", &info), 0u);
    EXPECT_STREQ(info.stationName, "FCS0101");
    EXPECT_EQ(info.stationNo, 1);
    EXPECT_EQ(info.subNo, -3);
    EXPECT_NE(sys.StnConfByName("FCS0199", &info), 0u);
    // A name that would lead out of a directory when used in a path gets an error, as an unknown
    // station does.
    EXPECT_NE(sys.StnConfByName("../x", &info), 0u);
}

TEST_F(ProjectTablesTest, InitRefusesMalformedTablesAndBadProjects) {
    CZQEKTEdaSysObj sys;
    EXPECT_NE(sys.Init("no/such"), 0u);
    EXPECT_NE(sys.Init(""), 0u);
    // Header, field count and END count are right; only the group "x" is not a number, so it is
    // this field that makes Init fail.
    std::ofstream(st.path("SYSOBJSTS", "")) << "ZQSTS\t2\n1\tFCS0101\tx\tAUT\t3\nEND\t1\n";
    EXPECT_NE(sys.Init("PJT"), 0u);
    // A project without tables is a project with empty tables.
    zqtest::StationFixture bare("BARE");
    // The same object loads a good project after three failed Init calls, so a failure does not
    // leave it unusable.
    EXPECT_EQ(sys.Init("BARE"), 0u);
    unsigned int bit;
    EXPECT_NE(sys.FcsStatusNoByName("FCS0101", 2, "AUT", &bit), 0u);
}

TEST_F(ProjectTablesTest, CheckMethodsOfTheLastInitProject) {
    CZQEKTEdaInst inst;
    CZQEKTEdaSysObj sys;
    CZQEKTEdaOtherInst other;
    FcDbWriteChkInfo info{};
    // inst and other are never given sys or a project name. They follow the project of the last
    // successful Init, so Init has to come before their lookups.
    ASSERT_EQ(sys.Init("PJT"), 0u);
    EXPECT_EQ(activeProject(), "PJT");
    ASSERT_EQ(inst.CheckMethod(45, 3, &info), 0u);
    EXPECT_EQ(info.code, 12);
    EXPECT_EQ(info.kind, 1);
    EXPECT_NE(inst.CheckMethod(45, 4, &info), 0u);
    ASSERT_EQ(other.GetCheckMethodTable("PID", 3, &info), 0u);
    // The stored -1 is compared as 16 bits, which gives 0xFFFF whether the field is signed or not.
    EXPECT_EQ(static_cast<uint16_t>(info.code), 0xFFFF);
    EXPECT_EQ(info.kind, 8);
    // The type must match as a whole; a leading part of "PID" finds nothing.
    EXPECT_NE(other.GetCheckMethodTable("PI", 3, &info), 0u);

    zqtest::StationFixture bare("BARE");
    ASSERT_EQ(sys.Init("BARE"), 0u);
    // The lookup that succeeded above fails on the same inst object, so the tables belong to the
    // active project and not to the object.
    EXPECT_NE(inst.CheckMethod(45, 3, &info), 0u);
}

TEST_F(ProjectTablesTest, OtherStationInstances) {
    CZQEKTEdaSysObj sys;
    ASSERT_EQ(sys.Init("PJT"), 0u);
    CZQEKTEdaOtherInst other;
    _OdtInstData data;
    char blockType[32];
    std::memset(blockType, 'x', sizeof blockType);
    ASSERT_EQ(other.GetInstInf(0x6001, &data, blockType), 0u);
    EXPECT_EQ(std::memcmp(data.instName, "FIC100\0\0", 8), 0);
    EXPECT_EQ(data.instNo, 0x6001);
    EXPECT_STREQ(blockType, "PID");
    EXPECT_NE(other.GetInstInf(0x6003, &data, blockType), 0u);

    ASSERT_EQ(other.GetInstInf("ABCDEFGHIJ", "FCS0203", &data), 0u);  // name-match rule
    EXPECT_EQ(data.instNo, 0x6002);
    EXPECT_NE(other.GetInstInf("FIC100", "FCS0203", &data), 0u);  // other station
    EXPECT_NE(other.GetInstInf("FIC10", "FCS0202", &data), 0u);

    _ItemData item;
    ASSERT_EQ(other.GetInstItemInf(0x6001, "ARR", &item), 0u);
    EXPECT_EQ(item.dim1, 4);
    EXPECT_EQ(item.dim2, 2);
    EXPECT_EQ(item.dataType, 5);
    ASSERT_EQ(other.GetInstItemInf(0x6001, "PV", &item), 0u);
    EXPECT_EQ(item.checkMethods[0], 3);
    EXPECT_EQ(item.checkMethods[1], 4);
    EXPECT_NE(other.GetInstItemInf(0x6001, "SV", &item), 0u);

    // The next Init (another project) makes the reader read again.
    zqtest::StationFixture bare("BARE");
    ASSERT_EQ(sys.Init("BARE"), 0u);
    EXPECT_NE(other.GetInstInf(0x6001, &data, blockType), 0u);
}

// ---- the files themselves ----

TEST(ProjectFiles, RoundTripAndRefusals) {
    zqtest::StationFixture st;
    const std::string dir = st.projectDir();
    OtherInstance in{7, "A", "S1", "PID", {{"PV", 1, 2, 3, {4, 5, 6, 7}}}};
    ASSERT_TRUE(writeOtherInstances(dir + "/o.tbl", {in}));
    std::vector<OtherInstance> back;
    ASSERT_TRUE(readOtherInstances(dir + "/o.tbl", &back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].blockType, "PID");
    EXPECT_EQ(back[0].items.at(0).checkMethods[3], 7);

    // Values a line cannot carry.
    EXPECT_FALSE(writeOtherInstances(dir + "/x.tbl", {{1, "TOOLONGNAME", "S", "", {}}}));
    EXPECT_FALSE(writeStatusTables(dir + "/x.tbl", {{{"S\t1", 1, "A", 1}}, {}}));
    EXPECT_FALSE(writeCheckMethodTables(dir + "/x.tbl", {{}, {{"P\nQ", 1, {}}}}));

    const char* badFiles[] = {
        "",
        "ZQSTS\t3\nEND\t0\n",
        "ZQOTH\t2\nEND\t0\n",
        "ZQSTS\t2\n3\tS\t1\tA\t1\nEND\t1\n",
        "ZQSTS\t2\n1\tS\t1\tA\nEND\t1\n",
        "ZQSTS\t2\n1\tS\t1\tA\t-1\nEND\t1\n",
        "ZQSTS\t2\n1\tS\t99999999999999999999\tA\t1\nEND\t1\n",
        "ZQSTS\t1\n1\tS\t1\tA\t1\n",                         // version 1: no end line to check
        "ZQSTS\t2\n1\tS\t1\tA\t1\nEND\t2\n",                 // the count of another file
        "ZQSTS\t2\n1\tS\t1\tA\t1\nEND\t1\n1\tS\t1\tB\t2\n",  // records after the end
        "ZQSTS\t2\n1\tS\t1\tA\t1\nEND\t1\nEND\t1\n",
        "ZQSTS\t2\nEND\t-0\n",
        "ZQSTS\t2\nEND\t+0\n",
        "ZQSTS\t2\nEND\t00\n",
        "ZQSTS\t2\nEND\n",
    };
    for (const char* text : badFiles) {
        std::ofstream(dir + "/bad.tbl", std::ios::binary) << text;
        StatusTables t;
        EXPECT_FALSE(readStatusTables(dir + "/bad.tbl", &t)) << text;
    }
    std::ofstream(dir + "/bad.tbl", std::ios::binary)
        << "ZQOTH\t2\nD\tPV\t0\t0\t0\t0\t0\t0\t0\nEND\t1\n";
    EXPECT_FALSE(readOtherInstances(dir + "/bad.tbl", &back));  // an item before any instance
    std::array<uint8_t, 256> rec;
    std::ofstream(dir + "/conf.bin", std::ios::binary) << "short";
    EXPECT_FALSE(readStationConfig(dir + "/conf.bin", &rec));
}

// Each table file as its writer made it, cut at every byte: only the whole
// file (its last LF may go) loads; and with CR LF line ends throughout it
// loads as it stands.
TEST(ProjectFiles, CutFilesAreRefusedAndCrLfIsRead) {
    zqtest::StationFixture st;
    const std::string path = st.projectDir() + "/t.tbl";
    auto slurp = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto put = [&](const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    StatusTables status{{{"S1", 2, "AUT", 3}, {"S1", -7, "MAN", 4294967295u}}, {{"S2", 1, "X", 1}}};
    CheckMethodTables checks{{{45, 3, {12, 1}}, {46, 1, {2, 0}}}, {{"PID", 3, {-1, 8}}}};
    std::vector<OtherInstance> others{{7, "A", "S1", "PID", {{"PV", 1, 2, 3, {4, 5, 6, 7}}}},
                                      {8, "B", "S1", "", {}}};
    struct Kind {
        const char* what;
        std::function<bool()> write;
        std::function<bool(size_t*)> read;  // the number of records read
    } kinds[] = {
        {"status", [&] { return writeStatusTables(path, status); },
         [&](size_t* n) {
             StatusTables t;
             const bool ok = readStatusTables(path, &t);
             *n = t.table1.size() + t.table2.size();
             return ok;
         }},
        {"check methods", [&] { return writeCheckMethodTables(path, checks); },
         [&](size_t* n) {
             CheckMethodTables t;
             const bool ok = readCheckMethodTables(path, &t);
             *n = t.byCode.size() + t.byType.size();
             return ok;
         }},
        {"other instances", [&] { return writeOtherInstances(path, others); },
         [&](size_t* n) {
             std::vector<OtherInstance> t;
             const bool ok = readOtherInstances(path, &t);
             *n = t.size() + (t.empty() ? 0 : t[0].items.size());
             return ok;
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(k.write());
        const std::string whole = slurp();
        size_t records = 0;
        ASSERT_TRUE(k.read(&records));
        EXPECT_EQ(records, 3u);
        for (size_t cut = 0; cut + 1 < whole.size(); ++cut) {
            put(whole.substr(0, cut));
            size_t n;
            EXPECT_FALSE(k.read(&n)) << "cut after " << cut << " bytes: " << whole.substr(0, cut);
        }
        put(whole.substr(0, whole.size() - 1));
        EXPECT_TRUE(k.read(&records));
        std::string crlf;
        for (char c : whole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        put(crlf);
        size_t n = 0;
        EXPECT_TRUE(k.read(&n));
        EXPECT_EQ(n, records);
        put(crlf + "\r\n\n");  // empty lines after the end
        EXPECT_TRUE(k.read(&n));
    }
}

}  // namespace
