// A plant of several stations: built on several threads it holds the same
// bytes as built on one, a fault is reported as a reading in turn reports
// it, and two processes open two of its stations at once.
#include "generated_description.h"
#include "run_tool.h"

#include <zqeeda/settings.h>
#include <zqektgen/frame.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zqtest::ToolResult;
using zqtest::ToolTest;
namespace fs = std::filesystem;

class Plant : public ToolTest {
protected:
    void TearDown() override {
        unsetenv("ZQ_BUILD_JOBS");
        ToolTest::TearDown();
    }
    // zqektgen build on the given number of threads, into a root of its own.
    ToolResult build(const std::string& file, const char* jobs, const std::string& into) {
        setenv("ZQ_BUILD_JOBS", jobs, 1);
        const std::string saved = root;
        root = dir + "/" + into;
        ToolResult r = run({"build", file});
        root = saved;
        return r;
    }
    // Four stations of 600 instances: about 5 MB, above the size from which a
    // description is read on several threads (4 MiB), as is one of 2,500.
    std::string plantText() { return zqgen::generatedDescription("PLNT", 4, 600); }
};

// Stations read on threads of their own (found by the scan, or by the
// parser when the scan leaves them to it), and the instances of one large
// station read on several threads.
TEST_F(Plant, ThreadsWriteTheSameBytesAsOne) {
    std::string escapedKey = plantText();  // a key the scan for stations leaves to the parser
    escapedKey.replace(escapedKey.find(R"("stations")"), 10, R"("st\u0061tions")");
    // One large station beside small ones: its instances are read on
    // several threads while the small stations are read beside it.
    const std::string unequal =
        zqgen::generatedPlant("PLNT", std::vector<int>{2500, 100, 100, 100});
    const std::pair<std::string, size_t> plants[] = {
        {plantText(), 4},
        {zqgen::generatedDescription("PLNT", 1, 2500), 1},
        {escapedKey, 4},
        {unequal, 4}};
    for (const auto& [text, stations] : plants) {
        SCOPED_TRACE(std::to_string(stations) + " stations");
        const std::string file = writeDescription("plant.json", text);
        ToolResult one = build(file, "1", "one");
        ASSERT_EQ(one.code, 0) << one.err;
        ToolResult many = build(file, "4", "many");
        ASSERT_EQ(many.code, 0) << many.err;
        EXPECT_EQ(one.out.substr(one.out.find(':')), many.out.substr(many.out.find(':')));
        const auto a = zqtest::fileTree(dir + "/one/PLNT"),
                   b = zqtest::fileTree(dir + "/many/PLNT");
        ASSERT_GE(a.size(), stations * 5);  // each station's files and the project's
        ASSERT_EQ(a.size(), b.size());
        for (const auto& [path, bytes] : a) {
            auto other = b.find(path);
            ASSERT_NE(other, b.end()) << path;
            EXPECT_TRUE(other->second == bytes) << path << " differs";
        }
    }
}

// The generated plant written in full builds the bytes of the one that
// names its block type, so the benchmarks may read either form.
TEST_F(Plant, TheFullFormBuildsTheBytesOfTheTypedForm) {
    const std::string typed =
        writeDescription("typed.json", zqgen::generatedDescription("PLNT", 2, 300));
    const std::string full = writeDescription(
        "full.json", zqgen::generatedDescription("PLNT", 2, 300, zqgen::Form::full));
    ToolResult a = build(typed, "1", "typed");
    ASSERT_EQ(a.code, 0) << a.err;
    ToolResult b = build(full, "1", "full");
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(zqtest::fileTree(dir + "/typed/PLNT"), zqtest::fileTree(dir + "/full/PLNT"));
}

// Faults in a plant read in parallel: the message is the one a reading in
// turn gives, the first fault in document order at its place.
TEST_F(Plant, FaultsAreReportedAsAReadingInTurnReportsThem) {
    const std::string good = plantText();
    auto replaced = [&](std::string text, const std::string& what, const std::string& with,
                        int nth) {
        size_t at = 0;
        for (int k = 0; k <= nth; ++k) at = text.find(what, k ? at + 1 : 0);
        EXPECT_NE(at, std::string::npos) << what;
        return text.replace(at, what.size(), with);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* pointer;
    };
    // Instance B0000007 (number 4103) of each station: the second is in station 1.
    const Case cases[] = {
        {"a value in station 2", replaced(good, R"("number": 4103,)", R"("number": 1e400,)", 2),
         "/stations/2/instances/7/number"},
        {"faults in stations 1 and 3",
         replaced(replaced(good, R"("drpNo": 2,)", R"("drpNo": true,)", 3 * 600 + 4),
                  R"("drpNo": 2,)", R"("drpNo": -1,)", 600 + 9),
         "/stations/1/instances/9/drpNo"},
        {"a repeated station", replaced(good, R"("name": "FCS0104")", R"("name": "FCS0102")", 0),
         "/stations/3/name"},
        {"a broken station",
         replaced(good, R"({"name": "B0000003", "number": 4099,)",
                  R"({"name": "B0000003" "number": 4099,)", 1),
         "/stations/1/instances/3"},
        {"after the stations",
         good.substr(0, good.size() - 1) +
             R"(, "system": {"statusTables": {"table1": [{"station": "S9", "group": 2, "name": "X", "bit": 1}]}}})",
         "/system/statusTables/table1/0/station"},
        {"an unknown field after the stations",
         good.substr(0, good.size() - 1) + R"(, "extra": 1})", "/extra"},
        {"a repeated instance name in one large station",
         replaced(zqgen::generatedDescription("PLNT", 1, 2500), R"("name": "B0002000")",
                  R"("name": "B0000300")", 0),
         "/stations/0/instances/2000/name"},
        {"a repeated instance number in one large station",
         replaced(zqgen::generatedDescription("PLNT", 1, 2500), R"("number": 6096,)",
                  R"("number": 4196,)", 0),
         "/stations/0/instances/2000/number"},
        {"a bad value late in one large station",
         replaced(zqgen::generatedDescription("PLNT", 1, 2500), R"("number": 6496,)",
                  R"("number": -3,)", 0),
         "/stations/0/instances/2400/number"},
        {"a station fault before a later field fault",
         replaced(good, R"("number": 4103,)", R"("number": "x",)", 1)
                 .substr(0, good.size() - 1 - 1) +
             R"(, "extra": 1})",
         "/stations/1/instances/7/number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = writeDescription("bad.json", c.text);
        ToolResult one = build(file, "1", "one");
        ToolResult many = build(file, "4", "many");
        EXPECT_EQ(one.code, 2);
        EXPECT_EQ(many.code, 2);
        EXPECT_EQ(many.err, one.err);
        EXPECT_NE(one.err.find(file + ": " + c.pointer + ": "), std::string::npos) << one.err;
        EXPECT_FALSE(fs::exists(dir + "/many/PLNT"));
    }
}

// Into a projects root that is there already, stations are written as they
// are read; into a new one, once the whole description is read. Both write
// the same bytes, on one thread and on several.
TEST_F(Plant, StationsWrittenAsTheyAreReadHoldTheSameBytes) {
    const std::string texts[] = {
        plantText(), zqgen::generatedPlant("PLNT", std::vector<int>{2500, 100, 100, 100})};
    for (const std::string& text : texts) {
        const std::string file = writeDescription("plant.json", text);
        for (const char* jobs : {"1", "4"}) {
            SCOPED_TRACE(jobs);
            fs::remove_all(dir + "/whole");
            fs::remove_all(dir + "/piped");
            fs::create_directories(dir + "/piped");
            ToolResult whole = build(file, jobs, "whole");
            ToolResult piped = build(file, jobs, "piped");
            ASSERT_EQ(whole.code, 0) << whole.err;
            ASSERT_EQ(piped.code, 0) << piped.err;
            EXPECT_EQ(whole.out.substr(whole.out.find(':')), piped.out.substr(piped.out.find(':')));
            const auto a = zqtest::fileTree(dir + "/whole/PLNT"),
                       b = zqtest::fileTree(dir + "/piped/PLNT");
            ASSERT_EQ(a.size(), b.size());
            for (const auto& [path, bytes] : a) {
                auto other = b.find(path);
                ASSERT_NE(other, b.end()) << path;
                EXPECT_TRUE(other->second == bytes) << path << " differs";
            }
        }
    }
}

// Stations are written as they are read: a station that cannot be built,
// found after others were written, still leaves the project as it was, and
// a fault of the description later in the document is reported before it.
TEST_F(Plant, AStationThatCannotBeBuiltLeavesTheProjectAsItWas) {
    const std::string good = plantText();
    const std::string plain = R"({"name": "B0000007", "number": 4103, "drpNo": 2, "type": "PID",)";
    // Instance B0000007 of station s with an item beyond its addresses.
    auto unaddressable = [&](std::string text, int s) {
        size_t at = 0;
        for (int k = 0; k <= s; ++k) at = text.find(plain, k ? at + 1 : 0);
        return text.insert(
            at + plain.size() - std::string(R"( "type": "PID",)").size(),
            R"( "dataItems": [{"name": "PV", "dim1": 256, "dim2": 257, "elemSize": 1}],)");
    };
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"the last station", unaddressable(good, 3),
         ": station FCS0104, instance B0000007: data item PV"},
        {"stations 1 and 3", unaddressable(unaddressable(good, 3), 1),
         ": station FCS0102, instance B0000007"},
        {"a later fault of the description",
         unaddressable(good.substr(0, good.size() - 1) + R"(, "extra": 1})", 0), ": /extra: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string built = writeDescription("good.json", good);
        ASSERT_EQ(build(built, "4", "many").code, 0);
        const auto before = zqtest::fileTree(dir + "/many/PLNT");
        const std::string file = writeDescription("bad.json", c.text);
        for (const char* jobs : {"1", "4"}) {
            ToolResult r = build(file, jobs, "many");
            EXPECT_EQ(r.code, 2) << jobs;
            EXPECT_NE(r.err.find(file + c.message), std::string::npos) << jobs << ": " << r.err;
            EXPECT_TRUE(zqtest::fileTree(dir + "/many/PLNT") == before) << jobs;
            for (const auto& e : fs::directory_iterator(dir + "/many"))
                EXPECT_EQ(e.path().filename().string().rfind(".zqbuild", 0), std::string::npos)
                    << "staging left";
        }
    }
}

TEST_F(Plant, TwoProcessesOpenTwoStationsAtOnce) {
    ToolResult r = build(writeDescription("plant.json", zqgen::generatedDescription("DUO", 2, 300)),
                         "2", "duo");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string projects = dir + "/duo";
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = fork();
        ASSERT_GE(children[k], 0);
        if (children[k] == 0) {
            char byte;
            close(go[1]);
            if (read(go[0], &byte, 1) != 0) _exit(10);  // both start when the pipe closes
            zqeeda::setProjectsRoot(projects.c_str());
            char project[] = "DUO", station[16];
            std::snprintf(station, sizeof station, "FCS01%02d", k + 1);
            int fails = 0;
            for (int round = 0; round < 20; ++round) {
                if (IEdalInstOpen(project, station) != 0) _exit(11);
                for (int i = 0; i < 300; i += 7) {
                    char name[16];
                    std::snprintf(name, sizeof name, "B%07d", i);
                    InstPointTbl* rec = nullptr;
                    if (IEdalInstInf(name, &rec) != 0 || !rec) ++fails;
                }
                IEdalInstClose();
            }
            _exit(fails == 0 ? 0 : 12);
        }
    }
    close(go[0]);
    close(go[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}

}  // namespace
