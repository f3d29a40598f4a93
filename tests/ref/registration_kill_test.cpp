// Registrations killed at random moments: a child process registers
// connections one by one and in scopes, reporting each one the store
// acknowledged (alone: setEidsRefer returned 0; in a scope: Commit did),
// until it is killed with SIGKILL. After every kill the store passes SQLite's
// integrity check and holds every acknowledged row, and the next child goes
// on in the same file.
#include "cnct/request.h"
#include "ref/eidsrefer.h"
#include "elements.h"
#include "store_rows.h"
#include "temp_dir.h"
#include "zqeeda/refstore.h"
#include <zqeeda/zqeeda_ref.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace {

using zqtest::element;

using namespace zqektgen::cnct;

// FIC100 item <item> to TIC200 item SET.
int registerItem(CZQEEdaRefFCS* ref, std::string item) {
    std::string reqTag = "FIC100", tgtTag = "TIC200", tgtItem = "SET";
    IEdalCnctReqS req{};
    IEdalCnctAnsS ans{};
    req.refFcs = ref;
    req.cnctType = kTypeCnct;
    req.reqTag = &reqTag[0];
    req.ownBlockNo = 12;
    req.ownInstNo = 0x0100;
    req.ownItem = &item[0];
    req.tgtTag = &tgtTag[0];
    req.tgtItemName = &tgtItem[0];
    ans.cnctKind = 3;
    ans.addrClass = 5;
    return setEidsRefer(&req, &ans);
}

void report(int fd, const std::string& item) {
    const std::string line = item + "\n";
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
}

// Registers items I<first>, I<first+1>, ... until killed; every fifth round
// three of them in one scope.
[[noreturn]] void registerUntilKilled(const std::string& path, int first, int fd) {
    CZQEEdaRefFCS ref;
    if (ref.AttachFile(path.c_str(), "FCS0101") != 0) _exit(4);
    for (int n = first, round = 0;; ++round) {
        if (round % 5 == 4) {
            if (ref.Begin() != 0) _exit(4);
            std::vector<std::string> items;
            for (int k = 0; k < 3; ++k) {
                items.push_back("I" + std::to_string(n++));
                if (registerItem(&ref, items.back()) != 0) _exit(4);
            }
            if (ref.Commit() != 0) _exit(4);
            for (const std::string& i : items) report(fd, i);
        } else {
            const std::string item = "I" + std::to_string(n++);
            if (registerItem(&ref, item) != 0) _exit(4);
            report(fd, item);
        }
    }
}

std::string readAll(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    return text;
}

TEST(RegistrationKills, EveryAcknowledgedRowSurvivesAKill) {
    zqtest::TempDir scratch{"zqkill"};
    const std::string path = scratch.file("reference.db");
    ASSERT_EQ(zqeeda::writeStationStore(
                  path, {element("FIC100", "%BL0012"), element("TIC200", "%BL0020")}, {}),
              0u);
    std::mt19937 random(20261222);
    std::set<std::string> acked;
    constexpr int kKills = 25;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeFds[0]);
            registerUntilKilled(path, kill * 100000, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 60));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child stopped by itself with " << WEXITSTATUS(status);
        const std::string reported = readAll(pipeFds[0]);
        close(pipeFds[0]);
        for (size_t at = 0, end; (end = reported.find('\n', at)) != std::string::npos; at = end + 1)
            acked.insert(reported.substr(at, end - at));

        const zqtest::Rows check = zqtest::queryRows(path, "PRAGMA integrity_check");
        ASSERT_FALSE(check.empty());
        EXPECT_EQ(check[0][0], "ok");
        std::set<std::string> stored;
        for (const auto& row : zqtest::queryRows(path, "SELECT src_item FROM cnct"))
            stored.insert(row[0]);
        for (const std::string& item : acked)
            ASSERT_EQ(stored.count(item), 1u) << item << " was acknowledged";
    }
    EXPECT_GT(acked.size(), static_cast<size_t>(kKills));  // the children got some work done
}

}  // namespace
