// Runs the zqektgen program that was built beside this test program, in a
// projects root of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zqtest {

struct ToolResult {
    int code = -1;
    std::string out, err;
};

inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zqtool-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        root = dir + "/projects";
        tool = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zqektgen").string();
        ASSERT_TRUE(std::filesystem::exists(tool)) << "the zqektgen program is not built: " << tool;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // zqektgen --projects ROOT ARGS...
    ToolResult run(const std::vector<std::string>& args) {
        std::string cmd = shellQuoted(tool) + " --projects " + shellQuoted(root);
        for (const std::string& a : args) cmd += " " + shellQuoted(a);
        cmd += " >" + shellQuoted(dir + "/out") + " 2>" + shellQuoted(dir + "/err");
        ToolResult r;
        int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readText(dir + "/out");
        r.err = readText(dir + "/err");
        return r;
    }
    std::string writeDescription(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string dir, root, tool;
};

}  // namespace zqtest
