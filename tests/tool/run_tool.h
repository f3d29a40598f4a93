// Runs the zqektgen program that was built beside this test program, in a
// projects root of the test's own.
#pragma once
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace zqtest {

struct ToolResult {
    // Stays -1 when the command did not exit normally, a value no real exit code can have.
    int code = -1;
    std::string out, err;
};

// Within single quotes the shell treats only the quote itself specially, so it is written by
// closing, escaping and reopening: it's becomes 'it'\''s'. An empty string becomes '' and still
// counts as an argument.
inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        root = dir + "/projects";
        tool =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zqektgen").string();
        ASSERT_TRUE(std::filesystem::exists(tool)) << "the zqektgen program is not built: " << tool;
    }
    // zqektgen --projects ROOT ARGS..., standard input from the file input
    // when one is named.
    ToolResult run(const std::vector<std::string>& args, const std::string& input = "") {
        std::string cmd = shellQuoted(tool) + " --projects " + shellQuoted(root);
        for (const std::string& a : args) cmd += " " + shellQuoted(a);
        if (!input.empty()) cmd += " <" + shellQuoted(input);
        cmd += " >" + shellQuoted(dir + "/out") + " 2>" + shellQuoted(dir + "/err");
        ToolResult r;
        int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir + "/out");
        r.err = readFile(dir + "/err");
        return r;
    }
    std::string writeDescription(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        writeFile(path, text);
        return path;
    }

    TempDir scratch{"zqtool"};
    std::string dir, root, tool;
};

}  // namespace zqtest
