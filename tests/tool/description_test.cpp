// The description reader's faults that the text itself holds: numbers no
// type can hold, repeated keys, broken JSON and names that cannot be shown.
// Each is refused with exit 2, the file and the JSON pointer.
#include "run_tool.h"

#include <zqeeda/settings.h>
#include <zqeeda/zqeeda_ref.h>

#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using zqtest::ToolTest;

std::string station(const std::string& instances, const std::string& more = "") {
    return R"({"project": "P", "stations": [{"name": "S1", "instances": [)" + instances + "]" +
           more + "}]}";
}

struct Fault {
    const char* what;
    std::string text;
    const char* path;       // the pointer the message names
    const char* complaint;  // and what it says
};

class DescriptionFaults : public ToolTest {
protected:
    // The pointer is matched together with the colon and blank after it, so a message that stops
    // at an enclosing object, such as /stations/0, does not pass for a deeper path. The folder
    // check needs root/P to be absent beforehand.
    void expectRefused(const Fault& c) {
        SCOPED_TRACE(c.what);
        std::string file = writeDescription("bad.json", c.text);
        zqtest::ToolResult r = run({"build", file});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(file + ": " + c.path + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(root + "/P"));
    }
};

TEST_F(DescriptionFaults, NumbersBeyondEveryTypeAndBrokenTextNameTheirPointer) {
    const Fault cases[] = {
        {"exponent overflow", station(R"({"name": "A", "number": 1e400})"),
         "/stations/0/instances/0/number", "value 1e400 is out of range"},
        {"far exponent overflow", station(R"({"name": "A", "number": 1, "drpNo": 8e880})"),
         "/stations/0/instances/0/drpNo", "out of range"},
        {"overflow in a word array",
         station("", R"(, "elements": [{"label": "%Z1", "word80": [1, 1e999]}])"),
         "/stations/0/elements/0/word80/1", "out of range"},
        {"integer beyond 64 bits",
         station(R"({"name": "A", "number": 123456789012345678901234567890})"),
         "/stations/0/instances/0/number", "out of range"},
        {"missing comma", station(R"({"name": "A", "number": 1}, {"name": "B" "number": 2})"),
         "/stations/0/instances/1", "not valid JSON"},
        {"broken literal", station(R"({"name": "A", "number": 1, "blankFill": tru})"),
         "/stations/0/instances/0/blankFill", "not valid JSON"},
        {"text after the document", station(R"({"name": "A", "number": 1})") + " {}", "/",
         "not valid JSON"},
    };
    for (const Fault& c : cases) expectRefused(c);
}

TEST_F(DescriptionFaults, RepeatedKeysAreRefusedAtTheirPointer) {
    const Fault cases[] = {
        {"instance name twice", station(R"({"name": "A", "number": 1, "name": "B"})"),
         "/stations/0/instances/0/name", "duplicate field \"name\""},
        {"top level", R"({"project": "P", "project": "Q", "stations": [{"name": "S1"}]})",
         "/project", "duplicate field"},
        {"station list twice",
         R"({"project": "P", "stations": [{"name": "S1"}], "stations": [{"name": "S2"}]})",
         "/stations", "duplicate field"},
        {"element word", station("", R"(, "elements": [{"label": "%Z1", "acm": 1, "acm": 2}])"),
         "/stations/0/elements/0/acm", "duplicate field"},
    };
    for (const Fault& c : cases) expectRefused(c);
}

TEST_F(DescriptionFaults, NamesThatCannotBeShownAreRefused) {
    const Fault cases[] = {
        {"blank project", R"({"project": "  ", "stations": [{"name": "S1"}]})", "/project",
         "blank"},
        {"blank instance", station(R"({"name": " ", "number": 1})"), "/stations/0/instances/0/name",
         "blank"},
        {"right-to-left override", R"({"project": "P", "stations": [{"name": "S\u202e1"}]})",
         "/stations/0/name", "not printable"},
        {"C1 control in an instance", station(R"({"name": "A\u0085", "number": 1})"),
         "/stations/0/instances/0/name", "not printable"},
        {"zero-width joiner in a tag",
         station(R"({"name": "A", "number": 1})",
                 R"(, "tags": [{"name": "T\u200dX", "instNo": 1}])"),
         "/stations/0/tags/0/name", "not printable"},
        {"isolate in a data item",
         station(R"({"name": "A", "number": 1, "dataItems": [{"name": "P\u2067V"}]})"),
         "/stations/0/instances/0/dataItems/0/name", "not printable"},
        {"control character", R"({"project": "P\u0007", "stations": [{"name": "S1"}]})", "/project",
         "control character"},
    };
    for (const Fault& c : cases) expectRefused(c);
}

// One pass over the text: what a member refers to may come after it.
TEST_F(DescriptionFaults, ReferencesToLaterMembersResolve) {
    std::string text =
        R"({"system": {"statusTables": {"table1": [{"station": "S1", "group": "MODE", "name": "AUT", "bit": 5}]}},
        "stations": [{"tags": [{"name": "T", "instance": "A"}], "instances": [{"number": 7, "name": "A"}],
                      "constants": {"raw": "01 02", "size": 700}, "name": "S1"}],
        "project": "P"})";
    zqtest::ToolResult r = run({"build", writeDescription("later.json", text)});
    ASSERT_EQ(r.code, 0) << r.err;
    zqeeda::setProjectsRoot(root.c_str());
    {
        CZQEEdaRefFCS ref;
        ASSERT_EQ(ref.Attach("P", "S1"), 0u);
        _TAGDEFINFO tag;
        ASSERT_EQ(EidSearchDefInfo(&ref, "T", &tag), 0u);
        EXPECT_EQ(tag.instNo, 7);  // from the instance described after the tag
    }
    zqeeda::setProjectsRoot(nullptr);
    std::filesystem::remove_all(root + "/P");

    expectRefused(
        {"status entry of no station",
         R"({"system": {"statusTables": {"table2": [{"station": "S9", "group": 2, "name": "X", "bit": 1}]}},
                       "project": "P", "stations": [{"name": "S1"}]})",
         "/system/statusTables/table2/0/station", "no station \"S9\""});
    expectRefused({"tag naming no instance at all",
                   station(R"({"name": "A", "number": 1})", R"(, "tags": [{"name": "T"}])"),
                   "/stations/0/tags/0", "tag \"T\" has no instNo"});
    expectRefused(
        {"raw longer than a later size",
         station("", R"(, "constants": {"raw": ")" + std::string(1400, 'a') + R"(", "size": 640})"),
         "/stations/0/constants/raw", "more than 640"});
}

// A description that is not a plain file (a pipe) is read whole all the same.
TEST_F(DescriptionFaults, ADescriptionFromAPipeIsRead) {
    const std::string fifo = dir + "/desc.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = station(R"({"name": "A", "number": 1})");
    // Opening a pipe for writing waits until someone opens it for reading, so the writer must be a
    // process beside the one that runs the tool.
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        FILE* f = std::fopen(fifo.c_str(), "w");
        if (!f) _exit(1);
        // All of it at once and closed: a reader that opened the pipe again
        // would find it empty and wait for ever.
        const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // _exit leaves the child without running the test program's exit handlers. fclose is part
        // of the check because it writes out what is still buffered.
        _exit(std::fclose(f) == 0 && ok ? 0 : 1);
    }
    zqtest::ToolResult r = run({"build", fifo});
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(root + "/P"));
}

// What is not a description file is refused before it is read: a device
// (that would be read for ever), a folder, a text that begins with a
// byte-order mark; a pipe is read to a bound.
TEST_F(DescriptionFaults, WhatIsNoDescriptionFileIsRefusedAtOnce) {
    struct Case {
        std::string file, complaint;
    } cases[] = {
        {"/dev/zero", "is not a regular file"},
        {dir, "is not a regular file"},
        {writeDescription("bom.json", "\xEF\xBB\xBF" + station(R"({"name": "A", "number": 1})")),
         "byte-order mark"},
    };
    for (const Case& c : cases) {
        zqtest::ToolResult r = run({"build", c.file});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
    }
    const std::string cmd = "head -c 1100000000 /dev/zero | " + zqtest::shellQuoted(tool) +
                            " --projects " + zqtest::shellQuoted(root) + " build /dev/stdin 2>" +
                            zqtest::shellQuoted(dir + "/err");
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 2);
    EXPECT_NE(zqtest::readFile(dir + "/err").find("is larger than 1024 MiB"), std::string::npos);
}

}  // namespace
