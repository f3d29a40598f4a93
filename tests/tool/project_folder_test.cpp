// What `build` does to the projects root besides writing the project: only a
// folder it built is replaced, everything is synced before and after the
// rename, builds of one project take turns, and staging folders that killed
// builds left are cleared.
#include "run_tool.h"

#include <sys/file.h>
#include <sys/wait.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Runs real builds of a one-station project and judges them by exit code, by messages and by what
// is left in the projects root. run() serves the tests that need one build at a time, while
// command() gives the shell line for a build that needs extra environment variables or its own
// thread. project() and rootEntries() then look at the outcome on disk. The names P and S1 in this
// description are part of the checks, which look for P/FCS/S1/instance.zqsi, the lock file
// .zqlock-P and staging folders that begin with .zqbuild-P.
const char* const kProject =
    R"({"project": "P", "stations": [{"name": "S1", "instances": [{"name": "A", "number": 1}]}]})";

class ProjectFolder : public zqtest::ToolTest {
protected:
    std::string project() const { return root + "/P"; }
    // Names in the projects root, lock files left out.
    std::vector<std::string> rootEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root)) {
            std::string n = e.path().filename().string();
            // rfind with position 0 can match only at the start, so this is a prefix test:
            // ".zqlock-P" is left out and "P" is kept.
            if (n.rfind(".zqlock-", 0) != 0) names.push_back(n);
        }
        // A directory iterator gives names in no fixed order, so they are sorted before tests
        // compare them with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The program as a shell command line with its output to files of tag.
    std::string command(const std::string& desc, const std::string& tag) const {
        // run() sends the output of every call to the same two files. Here the tag names the
        // files, so builds that overlap in time keep their messages apart, for example c0.err and
        // c1.err.
        return zqtest::shellQuoted(tool) + " --projects " + zqtest::shellQuoted(root) + " build " +
               zqtest::shellQuoted(desc) + " >" + zqtest::shellQuoted(dir + "/" + tag + ".out") +
               " 2>" + zqtest::shellQuoted(dir + "/" + tag + ".err");
    }
};

TEST_F(ProjectFolder, WhatIsNoBuiltProjectIsNeverReplaced) {
    const std::string desc = writeDescription("p.json", kProject);
    struct Case {
        const char* what;
        // The lambdas capture nothing, as they must to convert to a plain function pointer, so the
        // place to fill and the scratch folder come in as arguments.
        void (*make)(const std::string& at, const std::string& scratch);
    } cases[] = {
        {"a plain file",
         [](const std::string& at, const std::string&) { zqtest::writeFile(at, "notes"); }},
        {"a folder of other files",
         [](const std::string& at, const std::string&) {
             fs::create_directories(at + "/FCS");
             zqtest::writeFile(at + "/FCS/keep.txt", "notes");
         }},
        {"a link to a folder",
         [](const std::string& at, const std::string& scratch) {
             fs::create_directories(scratch + "/elsewhere");
             zqtest::writeFile(scratch + "/elsewhere/keep.txt", "notes");
             fs::create_directory_symlink(scratch + "/elsewhere", at);
         }},
        {"a folder with a forged marker",
         [](const std::string& at, const std::string&) {
             fs::create_directories(at);
             zqtest::writeFile(at + "/.zqektgen-project", "something else\n");
             zqtest::writeFile(at + "/keep.txt", "notes");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        // The link case puts its target outside the root. Removing the root deletes only the link,
        // so the target needs a removal of its own.
        fs::remove_all(dir + "/elsewhere");
        fs::create_directories(root);
        c.make(project(), dir);
        zqtest::ToolResult r = run({"build", desc});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("is not a project that zqektgen built"), std::string::npos) << r.err;
        // exists() follows links, so for the link case this also shows that nothing was built into
        // the folder behind it.
        EXPECT_FALSE(fs::exists(project() + "/FCS/S1/instance.zqsi"));
        // The notes lie in a different place in each case: in the folder itself or behind the
        // link, one level down in FCS, or in P as a plain file.
        const bool kept = fs::exists(project() + "/keep.txt") ||
                          fs::exists(project() + "/FCS/keep.txt") ||
                          zqtest::readFile(project()) == "notes";
        EXPECT_TRUE(kept);
        EXPECT_EQ(rootEntries(), std::vector<std::string>{"P"});  // no staging left
    }
    // A project that build wrote is replaced.
    fs::remove_all(root);
    // The root is gone at this point, so the first build creates P from nothing and the second
    // finds a P that a build wrote.
    ASSERT_EQ(run({"build", desc}).code, 0);
    EXPECT_EQ(run({"build", desc}).code, 0);
}

// Every file and folder of the new project is synced before the rename puts
// it in place, and the projects root after it.
TEST_F(ProjectFolder, EverythingIsOnDiskBeforeAndAfterTheRename) {
    // The library is looked for beside the program's own folder: a program at X/bin/zqektgen gives
    // X/lib/libzqtest_syncspy.so.
    const std::string spy =
        (fs::path(tool).parent_path().parent_path() / "lib/libzqtest_syncspy.so").string();
    // The dynamic loader only warns about a preload it cannot find and runs the program anyway, so
    // without this check a missing library would show up as an empty log.
    ASSERT_TRUE(fs::exists(spy)) << spy;
    const std::string log = dir + "/syncs";
    fs::create_directories(root);
    // Assignments in front of a shell command reach that command alone, so the shell itself is not
    // preloaded. The ASAN option matters in a sanitizer build, whose runtime otherwise refuses to
    // start when another library is loaded ahead of it.
    std::string cmd = "ZQ_SYNC_LOG=" + zqtest::shellQuoted(log) +
                      " LD_PRELOAD=" + zqtest::shellQuoted(spy) +
                      " ASAN_OPTIONS=verify_asan_link_order=0 " +
                      command(writeDescription("p.json", kProject), "b");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << zqtest::readFile(dir + "/b.err");

    // The log holds paths read from /proc/self/fd, in which links are already resolved, so the
    // root must be resolved too before the two can be compared.
    const std::string canonicalRoot = fs::canonical(root).string();
    std::vector<std::string> synced;
    std::istringstream lines(zqtest::readFile(log));
    for (std::string line; std::getline(lines, line);) {
        // A staged path, .../.zqbuild-P.XXXXXX/P/..., stands for .../P/...
        const std::string staging = canonicalRoot + "/.zqbuild-P.";
        // With root R, R/.zqbuild-P.abc123/P/FCS becomes R/P/FCS, because the cut starts at the
        // first slash after the prefix. The staging folder itself has no such slash and becomes
        // "(staging)".
        if (line.rfind(staging, 0) == 0) {
            size_t slash = line.find('/', staging.size());
            line = slash == std::string::npos ? "(staging)" : canonicalRoot + line.substr(slash);
        }
        synced.push_back(line);
    }
    ASSERT_FALSE(synced.empty());
    EXPECT_EQ(synced.back(), canonicalRoot);  // the rename is made durable last
    auto seen = [&](const std::string& p) {
        return std::find(synced.begin(), synced.end(), p) != synced.end();
    };
    EXPECT_TRUE(seen("(staging)"));
    size_t files = 0;
    // The walk yields folders as well as files, so a folder that was not synced fails here too.
    for (const auto& e : fs::recursive_directory_iterator(project())) {
        ++files;
        EXPECT_TRUE(seen(fs::canonical(e.path()).string())) << e.path() << " was never synced";
    }
    // The walk leaves out the folder it starts from, so that one is checked separately.
    EXPECT_TRUE(seen(fs::canonical(project()).string()));
    // Keeps the loop above from passing on a nearly empty project; the count includes folders.
    EXPECT_GT(files, 5u);
}

// A build that finds another build of the project running waits for it.
TEST_F(ProjectFolder, ASecondBuildWaitsForTheFirst) {
    // The test takes the lock before any build has run, so it has to make the folder for the lock
    // file itself.
    fs::create_directories(root);
    // Not inherited by the shell that runs the build: its copy would hold the
    // lock after this one is closed.
    const int held = ::open((root + "/.zqlock-P").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    // The lock belongs to this open file and lasts until it is closed, which lets the test decide
    // when the build may go on.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const std::string cmd = command(writeDescription("p.json", kProject), "w");
    int status = -1;
    // Until the join below, checks must be EXPECT and not ASSERT: a fatal one would return and
    // destroy a running std::thread, which ends the whole test program.
    std::thread build([&] { status = std::system(cmd.c_str()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Half a second is given for the build to reach the lock. A missing project alone could also
    // mean a slow start, so the notice in w.err is checked as well.
    EXPECT_FALSE(fs::exists(project())) << "the build did not wait for the lock";
    EXPECT_NE(
        zqtest::readFile(dir + "/w.err").find("another build of project \"P\" is running; waiting"),
        std::string::npos);
    ::close(held);
    // The lock is closed before the join; the other way round, the test and the build would wait
    // for each other forever. status may be read only after the join.
    build.join();
    EXPECT_EQ(status, 0) << zqtest::readFile(dir + "/w.err");
    EXPECT_TRUE(fs::exists(project() + "/FCS/S1/instance.zqsi"));
}

TEST_F(ProjectFolder, ConcurrentBuildsOfOneProjectAllSucceed) {
    const std::string desc = writeDescription("p.json", kProject);
    constexpr int kBuilds = 16;
    // Sized before the threads start, so each thread writes an element of its own and no lock is
    // needed.
    std::vector<int> status(kBuilds, -1);
    std::vector<std::thread> builds;
    // Nothing here creates the projects root, so the sixteen builds also compete to make it.
    for (int i = 0; i < kBuilds; ++i)
        builds.emplace_back(
            [&, i] { status[i] = std::system(command(desc, "c" + std::to_string(i)).c_str()); });
    for (auto& t : builds) t.join();
    for (int i = 0; i < kBuilds; ++i)
        EXPECT_EQ(status[i], 0) << zqtest::readFile(dir + "/c" + std::to_string(i) + ".err");
    EXPECT_EQ(rootEntries(), std::vector<std::string>{"P"});
    EXPECT_TRUE(fs::exists(project() + "/FCS/S1/instance.zqsi"));
}

TEST_F(ProjectFolder, StagingLeftByAKilledBuildIsRemovedByTheNext) {
    fs::create_directories(root + "/.zqbuild-P.k1ll3d/P/FCS");
    // Content inside the leftover folder means that it can only go by a recursive removal.
    zqtest::writeFile(root + "/.zqbuild-P.k1ll3d/P/FCS/half", std::string(4096, 'x'));
    fs::create_directories(root +
                           "/.zqbuild-Q.r7nn1n");  // another project's: not this build's to judge
    // This name also begins with ".zqbuild-P.", so a cleanup that compared the prefix alone would
    // delete it.
    fs::create_directories(root + "/.zqbuild-P.Q.r7nn1n");  // project "P.Q"'s
    zqtest::ToolResult r = run({"build", writeDescription("p.json", kProject)});
    ASSERT_EQ(r.code, 0) << r.err;
    // In the sorted list the dot names come before "P", and P's own leftover is the only entry
    // gone.
    EXPECT_EQ(rootEntries(),
              (std::vector<std::string>{".zqbuild-P.Q.r7nn1n", ".zqbuild-Q.r7nn1n", "P"}));
}

// Input repeated in a message is cut and escaped: a huge name cannot flood
// standard error, nor a raw escape reach the terminal.
TEST_F(ProjectFolder, MessagesRepeatInputBoundedAndEscaped) {
    const std::string huge = "\x1b]0;owned\x07" + std::string(1 << 20, 'N');
    const std::string desc = std::string(R"({"project": ")") + "\\u001b]0;owned\\u0007" +
                             std::string(1 << 20, 'N') + R"(", "stations": []})";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* complaint;
    } cases[] = {
        {"unknown command", {std::string(100000, 'c') + "\x1b[2J"}, "unknown command"},
        {"description", {"build", writeDescription("huge.json", desc)}, "is longer than"},
        {"station", {"--project", "P", "instances", huge.substr(0, 100000)}, "no project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zqtest::ToolResult r = run(c.args);
        EXPECT_NE(r.code, 0);
        // The bound covers the whole of standard error, far below the 100000 bytes or more that
        // went in.
        EXPECT_LT(r.err.size(), 2000u);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x07'), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
    }
}

TEST_F(ProjectFolder, DataItemsBeyondTheirAddressAreRefused) {
    // Builds a description with one data item, so that only the three sizes differ between the
    // cases.
    auto item = [](int dim1, int dim2, int elemSize) {
        return std::string(
                   R"({"project": "P", "stations": [{"name": "S1", "instances": [{"name": "A", "number": 1,
            "dataItems": [{"name": "TBL", "dim1": )") +
               std::to_string(dim1) + R"(, "dim2": )" + std::to_string(dim2) + R"(, "elemSize": )" +
               std::to_string(elemSize) + "}]}]}]}";
    };
    struct Case {
        int dim1, dim2, elemSize, code;
    } cases[] = {
        {65535, 65535, 0, 2}, {256, 256, 1, 0}, {256, 257, 0, 2},
        {128, 64, 8, 0},      {128, 65, 8, 2},  {8193, 0, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dim1 << " x " << c.dim2 << " x " << c.elemSize);
        zqtest::ToolResult r =
            run({"build", writeDescription("d.json", item(c.dim1, c.dim2, c.elemSize))});
        EXPECT_EQ(r.code, c.code) << r.err;
        if (c.code) {
            EXPECT_NE(r.err.find("data item TBL"), std::string::npos) << r.err;
        }
    }
}

}  // namespace
