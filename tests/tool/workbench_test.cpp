// The connect and graph commands on the sample project: a sheet of requests
// with its report, what it registers (and what a refused row or a dry run
// leaves), sheet faults, and the drawing read back as XML.
#include "run_tool.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::string_literals;

// Drives the command-line tool on a project built from the sample description and judges it by
// exit code, printed text, report files and the connections listed afterwards. SetUp builds that
// project for each test and notes how many connections it has, so a test states what a command
// added as a difference from that number. Exit code 0 means done, 1 that a row, a registration or
// a write failed, and 2 that the arguments or an input as a whole were turned down. The samples
// are found three levels up from this source's own path, so the source tree must be in place when
// the tests run.
const fs::path kSamples = fs::path(__FILE__).parent_path().parent_path().parent_path() / "samples";

class Workbench : public zqtest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with a project that was not built.
        ASSERT_EQ(run({"build", (kSamples / "plant.json").string()}).code, 0);
        built = connectionCount();  // the wiring of the description
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The parse
    // therefore runs even after a failed command, and output that is not JSON then ends the test
    // with an exception.
    json connectionsOf(const std::string& station) {
        zqtest::ToolResult r = run({"--json", "connections", station});
        EXPECT_EQ(r.code, 0) << r.err;
        return json::parse(r.out);
    }
    size_t connectionCount() { return connectionsOf("FCS0101")["connections"].size(); }
    // Counts station FCS0101 alone, as connectionCount() does, so the two can be compared
    // directly.
    size_t built = 0;
};

TEST_F(Workbench, ConnectReportsEveryRowAndRegistersTheAccepted) {
    const std::string report = dir + "/r.json";
    zqtest::ToolResult r =
        run({"connect", "FCS0101", (kSamples / "wiring.csv").string(), "--report", report});
    EXPECT_EQ(r.code, 1) << r.err;  // the sample sheet holds refused and malformed rows
    json j = json::parse(zqtest::readFile(report));
    const json& s = j["summary"];
    EXPECT_EQ(s["rows"], j["rows"].size());
    // The three outcomes exclude each other and cover the sheet: a row that was counted twice or
    // dropped would break this sum.
    EXPECT_EQ(s["accepted"].get<int>() + s["refused"].get<int>() + s["malformed"].get<int>(),
              s["rows"].get<int>());
    EXPECT_EQ(s["malformed"], 1);
    int registered = 0;
    for (const json& row : j["rows"]) {
        if (row.contains("malformed")) {
            EXPECT_EQ(row["line"], 12);
            // A malformed row was never turned into a request, so the fields read below are not
            // expected in it.
            continue;
        }
        EXPECT_FALSE(row["meaning"].get<std::string>().empty());
        // Holds in both directions: a row without an address has length 0, and a row with one has
        // a length other than 0.
        EXPECT_EQ(row["address"].get<std::string>().empty(), row["addrLen"] == 0);
        // Checked one way only. A refused row must not be registered, but an accepted row that was
        // not registered is no failure here; the count below relies on the registered flag
        // instead.
        if (!row["accepted"].get<bool>()) {
            EXPECT_FALSE(row["registered"].get<bool>());
        }
        registered += row["registered"].get<bool>();
    }
    // Without this, a run that registered nothing would still satisfy the count that follows.
    EXPECT_GT(registered, 0);
    EXPECT_EQ(connectionCount(), built + static_cast<size_t>(registered));
}

TEST_F(Workbench, DryRunAndRefusedRowsRegisterNothing) {
    // The first row is acceptable and the second names a target that does not exist, so both runs
    // end with 1. Only the real run adds a connection, and it adds one: a refused row does not
    // hold back the accepted row before it.
    const std::string sheet = writeDescription("s.csv",
                                               "Type,Own,Own_Item,Target\n"
                                               "CNCT,FIC100,OUT,RUN-CMD\n"
                                               "CNCT,FIC100,IN,NOSUCH\n");
    EXPECT_EQ(run({"connect", "FCS0101", sheet, "--dry-run"}).code, 1);
    EXPECT_EQ(connectionCount(), built);
    EXPECT_EQ(run({"connect", "FCS0101", sheet}).code, 1);
    EXPECT_EQ(connectionCount(), built + 1);
}

TEST_F(Workbench, SheetQuotingAndFaults) {
    // Code 2 stands for a fault of the sheet as a whole, such as a missing or unknown column or no
    // header at all. Code 1 stands for a fault inside one row, here a request_kind of abc under a
    // good header. Every case is a dry run, so none changes the project for the next.
    struct Case {
        const char* text;
        int code;
    } cases[] = {
        {"type,own,own_item,target,direction\n\"CNCT\",\"FIC100\",\"IN\",\"FT100\",\"\"\n", 0},
        {"type,own,own_item,target\r\nCNCT,FIC100,IN,FT100\r\n", 0},
        {"type,own,target\nCNCT,FIC100,FT100\n", 2},  // own_item missing
        {"type,own,own_item,target,colour\nCNCT,FIC100,IN,FT100,red\n", 2},
        {"", 2},
        {"type,own,own_item,target,request_kind\nCNCT,FIC100,IN,FT100,abc\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run({"connect", "FCS0101", writeDescription("q.csv", c.text), "--dry-run"}).code,
                  c.code);
    }
    EXPECT_EQ(run({"connect", "FCS0101", dir + "/none.csv"}).code, 2);
    EXPECT_EQ(run({"connect", "FCS0101", writeDescription("o.csv", "type\n"), "--colour"}).code, 2);
}

// Strict reading: every line of a sheet is a row, a blank line or the
// header, and a fault stays in its row with its line.
TEST_F(Workbench, EveryLineOfTheSheetIsAccountedFor) {
    const std::string ok = "CNCT,FIC100,IN,FT100";
    // The text is a std::string so that a NUL byte can be part of it. In the NUL and 0xFF cases
    // the literal is split after the escape, because the digits that follow would otherwise be
    // read as part of it.
    struct Case {
        std::string text;
        std::vector<int> malformed;  // lines
        int rows, blank;
    } cases[] = {
        {"type,own,own_item,target\n" + ok + "\nCNCT,FIC100,IN,\"FT100\n" + ok + "\n" + ok + "\n",
         {3},
         4,
         0},
        {"type,own,own_item,target\n" + ok + "\nCNCT,FIC100,IN,\"FT\"100\n" + ok, {3}, 3, 0},
        {"type,own,own_item,target\nCNCT,FIC\"100,IN,FT100\n\n" + ok + "\n", {2}, 2, 1},
        {"type,own,own_item,target\r" + ok + "\rCNCT,FIC100\r\r" + ok + "\r",
         {3},
         3,
         1},  // CR line ends
        {"type,own,own_item,target\r\n" + ok + "\r\n\r\n" + ok + "\r\n", {}, 2, 1},
        {"\xEF\xBB\xBFtype,own,own_item,target\n" + ok + "\n", {}, 1, 0},  // byte-order mark
        {"type,own,own_item,target\nCNCT,FIC100,IN,FT1\0"
         "00\n"s +
             ok + "\n",
         {2},
         2,
         0},
        {"type,own,own_item,target\nCNCT,FIC100,IN,FT\xFF"
         "100\n" +
             ok + "\n",
         {2},
         2,
         0},
        {"type,own,own_item,target\n" + ok + "," + std::string(5000, 'x') + "\n" + ok + "\n",
         {2},
         2,
         0},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters because one case carries a field of 5000.
        SCOPED_TRACE(zqtest::shellQuoted(c.text.substr(0, 80)));
        const std::string report = dir + "/r.json";
        zqtest::ToolResult r = run({"connect", "FCS0101", writeDescription("q.csv", c.text),
                                    "--dry-run", "--report", report});
        EXPECT_EQ(r.code, c.malformed.empty() ? 0 : 1) << r.err;
        json j = json::parse(zqtest::readFile(report));
        std::vector<int> malformed;
        for (const json& row : j["rows"])
            if (row.contains("malformed")) malformed.push_back(row["line"]);
        EXPECT_EQ(malformed, c.malformed);
        EXPECT_EQ(j["summary"]["rows"], c.rows);
        EXPECT_EQ(j["summary"]["blankLines"], c.blank);
        // Header, rows and blank lines must add up to the whole sheet. The case with CR line ends
        // has 1 + 3 + 1 = 5 lines: the header, a good row, a short row, a blank line and a good
        // row.
        EXPECT_EQ(j["summary"]["lines"], 1 + c.rows + c.blank);
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    }
}

// A malformed row is said with its line and the row repeated, quoted and
// escaped; nothing of it reaches the library, so a row that names a real
// target before a NUL byte registers nothing.
TEST_F(Workbench, MalformedRowsAreRepeatedAndNeverRegistered) {
    // The s suffix makes the literal a std::string of its full length; as a plain C string it
    // would end at the NUL byte in the first row. That row, cut at the NUL, would be an acceptable
    // request for FT100.
    const std::string sheet = writeDescription("s.csv",
                                               "type,own,own_item,target\n"
                                               "CNCT,FIC100,IN,FT100\0zz\n"
                                               "CNCT,FIC100,OUT,\"TIC101.SET\x1b[2J\n"s);
    zqtest::ToolResult r = run({"connect", "FCS0101", sheet});
    EXPECT_EQ(r.code, 1);
    // The double backslash looks for the four printed characters \x00, not for the byte itself. In
    // the same way the next check expects the escape byte as \x1B and the row's own quote with a
    // backslash before it.
    EXPECT_NE(r.out.find("line 2: malformed: a NUL byte: \"CNCT,FIC100,IN,FT100\\x00zz\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("line 3: malformed: a quoted field that is not closed on its line: "
                         "\"CNCT,FIC100,OUT,\\\"TIC101.SET\\x1B[2J\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2 rows: 0 accepted, 0 refused, 2 malformed"), std::string::npos);
    EXPECT_EQ(connectionCount(), built);
}

// The CSV report keeps what a spreadsheet would run as a formula as text,
// and its summary is one field.
TEST_F(Workbench, CsvReportCellsStayText) {
    // Doubled quotes inside a quoted field stand for one quote, so the first own name reads
    // =HYPERLINK("x"). Together the rows cover the leading characters =, + and @.
    const std::string sheet = writeDescription("s.csv",
                                               "type,own,own_item,target\n"
                                               "CNCT,\"=HYPERLINK(\"\"x\"\")\",IN,+FT100\n"
                                               "CNCT,FIC100,IN,@SUM(1)\n");
    const std::string report = dir + "/r.csv";
    EXPECT_EQ(run({"connect", "FCS0101", sheet, "--dry-run", "--report", report}).code, 1);
    const std::string text = zqtest::readFile(report);
    // An apostrophe goes before the leading character and becomes part of the cell. The first cell
    // is quoted again because it holds quotes, with the apostrophe inside them, while '+FT100
    // needs no quoting.
    EXPECT_NE(text.find(",\"'=HYPERLINK(\"\"x\"\")\",IN,'+FT100,"), std::string::npos) << text;
    EXPECT_NE(text.find(",'@SUM(1),"), std::string::npos) << text;
    // The summary has commas of its own, so without the surrounding quotes it would fall apart
    // into four cells.
    EXPECT_NE(text.find("\n\"# rows 2, accepted 0, refused 2, malformed 0\"\n"), std::string::npos)
        << text;
}

// A report that cannot be written is said so; the run's summary is printed
// all the same.
TEST_F(Workbench, UnwritableReportStillGivesTheSummary) {
    const std::string sheet =
        writeDescription("s.csv", "type,own,own_item,target\nCNCT,FIC100,IN,FT100\n");
    // The two paths fail at different moments. The first lies in a directory that does not exist,
    // so the file cannot be opened; /dev/full opens normally and then fails each write as a full
    // disk would, which is noticed only if the writes or the flush are checked.
    for (const std::string& report : {dir + "/none/r.json", std::string("/dev/full")}) {
        zqtest::ToolResult r = run({"connect", "FCS0101", sheet, "--report", report});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("exception"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("1 rows: 1 accepted"), std::string::npos) << r.out;
    }
}

// What a sheet may be: a regular file or a pipe, read to a bound.
TEST_F(Workbench, SheetsAreReadBounded) {
    // The device never reaches an end, so it has to be turned away by its kind before it is read.
    zqtest::ToolResult r = run({"connect", "FCS0101", "/dev/zero"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    // The pipe carries 300,000,000 bytes against a bound of 256 MiB, which is 268,435,456. The
    // size of a pipe is not known beforehand, so the bound has to be applied while reading. The
    // shell returns the status of the last command in a pipeline, so it is the tool's code that is
    // checked.
    const std::string cmd = "head -c 300000000 /dev/zero | " + zqtest::shellQuoted(tool) +
                            " --projects " + zqtest::shellQuoted(root) +
                            " connect FCS0101 /dev/stdin 2>" + zqtest::shellQuoted(dir + "/err");
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 2);
    EXPECT_NE(zqtest::readFile(dir + "/err").find("larger than 256 MiB"), std::string::npos);
    // The bytes FF FE at the start are the little-endian UTF-16 byte-order mark.
    r = run({"connect", "FCS0101", writeDescription("u.csv", "\xFF\xFEt\0y\0p\0e\0")});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("UTF-16"), std::string::npos) << r.err;
}

// --results is outside input: checked field by field, its faults said with
// their place and without the parser's own words.
TEST_F(Workbench, ResultsAreCheckedLikeADescription) {
    // Ends right after the last key, so each case supplies the value of kind and may add more to
    // the same object: 4,"kind":5 gives a row with that key twice. The lambda below closes the
    // row, the array and the document.
    const std::string row =
        R"({"line":2,"type":"CNCT","own":"FIC100","ownItem":"IN","target":"FT100",)"
        R"("direction":null,"requestKind":1001,"result":0,"addrLen":8,"kind":)";
    const auto results = [&](const std::string& kind) {
        return R"({"station":"FCS0101","rows":[)" + row + kind + "}]}";
    };
    // The faults name the place by path, with rows counted from 0. The value 9223372036854775808
    // is 2 to the power 63, one more than a signed 64-bit integer holds, and must be reported
    // rather than wrapped or rounded.
    struct Case {
        std::string text, fault;
    } cases[] = {
        {results("4"), ""},
        {results("-5"), "$.rows[0].kind: not a whole number"},
        {results("9223372036854775808"), "$.rows[0].kind: not a whole number"},
        {results("7.5"), "$.rows[0].kind: not a whole number"},
        {results("4,\"kind\":5"), "the key \"kind\" is repeated"},
        {R"({"station":"FCS0101","station":"FCS0101","rows":[]})", "repeated"},
        {R"({"station":"FCS0101","rows":{}})", "$.rows: not an array"},
        {R"({"station":"FCS0101","rows":[{"line":0,"malformed":"x"}]})", "$.rows[0].line"},
        {R"({"station":"FCS0101","rows":[)", "are not JSON (a fault at byte"},
        {"\"\xff\"", "are not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        zqtest::ToolResult r = run({"graph", "FCS0101", "--format", "dot", "--results",
                                    writeDescription("r.json", c.text)});
        EXPECT_EQ(r.code, c.fault.empty() ? 0 : 2) << r.err;
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        // Messages of nlohmann's exceptions begin with [json.exception, so this shows that none
        // was passed on as it was.
        EXPECT_EQ(r.err.find("[json."), std::string::npos) << r.err;
    }
    EXPECT_EQ(run({"graph", "FCS0101", "--results", "/dev/zero"}).code, 2);
}

// Past a file-size limit, build and connect fail as on a full disk, with a
// message, and are not ended by the signal.
TEST_F(Workbench, AFileSizeLimitIsAFailedWrite) {
    const auto limited = [&](const std::string& args) {
        // The limit holds for the shell and the tool it starts, not for the test process. Going
        // past it raises SIGXFSZ, which ends a process that neither handles nor ignores it; when
        // it is ignored, the write fails with an error the tool can report.
        const std::string cmd = "ulimit -f 16; " + zqtest::shellQuoted(tool) + " " + args +
                                " >/dev/null 2>" + zqtest::shellQuoted(dir + "/err");
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status)) << args;
        EXPECT_NE(WEXITSTATUS(status), 0) << args;    // a failed write, said as on a full disk
        EXPECT_LT(WEXITSTATUS(status), 128) << args;  // not the shell's word for a signal
        EXPECT_NE(zqtest::readFile(dir + "/err").find("zqektgen: "), std::string::npos) << args;
    };
    // Builds under another projects root, so a build that stops halfway cannot disturb the project
    // that the next call and the final count use.
    limited("--projects " + zqtest::shellQuoted(dir + "/other") + " build " +
            zqtest::shellQuoted((kSamples / "plant.json").string()));
    limited("--projects " + zqtest::shellQuoted(root) + " connect FCS0101 " +
            zqtest::shellQuoted((kSamples / "wiring.csv").string()));
    EXPECT_EQ(connectionCount(), built);
}

// A read-only copy of a project (a mounted archive) answers every reading
// command as the writable one does; a registration says it needs write
// access and changes nothing.
TEST_F(Workbench, AReadOnlyProjectAnswersAsAWritableOne) {
    // Code 1 is expected because the sample sheet has refused rows. The accepted ones are
    // registered first, so that the reading commands have more to show than the built wiring.
    ASSERT_EQ(run({"connect", "FCS0101", (kSamples / "wiring.csv").string()}).code, 1);
    const std::string ro = dir + "/ro";
    fs::create_directories(ro);
    // The same commands on the projects root as it is and as a read-only view
    // of it in a mount namespace of their own (or, without privileges, with
    // its write permissions taken away).
    const std::vector<std::vector<std::string>> commands = {
        {"connections", "FCS0101"},
        {"--json", "connections", "FCS0101"},
        {"graph", "FCS0101", "--format", "dot"},
        {"report", "FCS0101", "--html", dir + "/page.html"},
        {"cnct", "FCS0101", "CNCT", "FIC100", "IN", "FT100", "--dry-run"},
        {"gfnc", "FCS0101", "FIC100.PV"},
        {"connect", "FCS0101", (kSamples / "wiring.csv").string(), "--dry-run"},
        {"cnct", "FCS0101", "CNCT", "FIC100", "IN", "FT100"},
        {"connect", "FCS0101", (kSamples / "wiring.csv").string()},
    };
    // All commands go into one shell script because the read-only view lasts only as long as that
    // shell command. Each leaves its output, messages and exit code in files numbered by its
    // index, to be compared once the project is writable again.
    std::string script;
    for (size_t i = 0; i < commands.size(); ++i) {
        std::string line = zqtest::shellQuoted(tool) + " --projects " + zqtest::shellQuoted(ro);
        for (const std::string& a : commands[i]) line += " " + zqtest::shellQuoted(a);
        const std::string out = zqtest::shellQuoted(dir + "/ro" + std::to_string(i));
        script += line + " >" + out + ".out 2>" + out + ".err; echo $? >" + out + ".code; ";
    }
    std::string cmd;
    // Permission bits do not stop root from writing, so root needs a read-only bind mount. It is
    // made in a mount namespace of its own and disappears with it.
    if (geteuid() == 0) {
        cmd = "unshare -m sh -c " +
              zqtest::shellQuoted("mount --bind " + zqtest::shellQuoted(root) + " " +
                                  zqtest::shellQuoted(ro) + " && mount -o remount,bind,ro " +
                                  zqtest::shellQuoted(ro) + " && " + script) +
              " 2>/dev/null";
    } else {
        // The empty directory gives way to a link of the same name, so the commands use the path
        // ro in both branches. Write permission is given back at the end of the script whatever
        // the commands returned; the writable runs below depend on it.
        fs::remove(ro);
        fs::create_directory_symlink(root, ro);
        cmd = "chmod -R a-w " + zqtest::shellQuoted(root) + " && " + script + "chmod -R u+w " +
              zqtest::shellQuoted(root);
    }
    if (std::system(cmd.c_str()) != 0 || !fs::exists(dir + "/ro0.code"))
        GTEST_SKIP() << "no read-only view here";
    // The last two commands of the list are the ones that register, here indices 7 and 8 of 9. A
    // new reading command has to be put before them.
    const size_t registering = commands.size() - 2;
    for (size_t i = 0; i < commands.size(); ++i) {
        // The comparison serves as an index of 0 or 1, so the trace names connections rather than
        // --json for the second command.
        SCOPED_TRACE(commands[i][commands[i].size() > 1 && commands[i][0] == "--json"]);
        const std::string at = dir + "/ro" + std::to_string(i);
        const std::string out = zqtest::readFile(at + ".out"), err = zqtest::readFile(at + ".err");
        const int code = std::stoi(zqtest::readFile(at + ".code"));
        if (i >= registering) {
            EXPECT_EQ(code, 1);
            EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
            EXPECT_NE(err.find("registering needs write access"), std::string::npos) << err;
            continue;
        }
        // The same command on the writable root is the reference. Output and messages must match
        // exactly although the two runs are given different root paths, so none of them may depend
        // on that path.
        zqtest::ToolResult writable = run(commands[i]);
        EXPECT_EQ(code, writable.code) << err;
        EXPECT_EQ(out, writable.out);
        EXPECT_EQ(err, writable.err);
    }
}

// A second writer waits for the first, with a note, and runs when it is
// done; past the bound it says another writer holds the store and leaves
// it as it was.
TEST_F(Workbench, ASecondWriterWaitsForTheFirst) {
    const std::string sheet =
        writeDescription("s.csv", "type,own,own_item,target\nCOND,ST01,C01,TIC101.MODE.AUT\n");
    // Plays the other writer: a connection opened straight on the station's store, past the tool.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((root + "/PLANT1/FCS/FCS0101/reference.db").c_str(), &holder),
              SQLITE_OK);
    const auto hold = [&] {
        // BEGIN IMMEDIATE takes SQLite's write lock at once, whereas a plain BEGIN would wait for
        // the first write and hold nobody up. The ASSERT leaves only this lambda, not the test.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
    hold();
    // The tool inherits the environment, and the value returns in its note as "at most 1 s". It is
    // unset after each run so that the last part of the test waits with the tool's own bound.
    setenv("ZQ_WRITER_WAIT", "1", 1);
    zqtest::ToolResult r = run({"connect", "FCS0101", sheet});
    unsetenv("ZQ_WRITER_WAIT");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("waiting for it to finish (at most 1 s)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("another writer holds the reference store of station \"FCS0101\"; nothing "
                         "was registered"),
              std::string::npos)
        << r.err;
    // The lock has to be met before any work is done, not found out when the registration is
    // committed.
    EXPECT_EQ(r.err.find("could not be committed"), std::string::npos) << r.err;
    setenv("ZQ_WRITER_WAIT", "1", 1);
    r = run({"disconnect", "FCS0101", sheet});
    unsetenv("ZQ_WRITER_WAIT");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find(
            "another writer holds the reference store of station \"FCS0101\"; nothing was removed"),
        std::string::npos)
        << r.err;
    setenv("ZQ_WRITER_WAIT", "1", 1);
    r = run({"cnct", "FCS0101", "COND", "ST01", "C01", "TIC101.MODE.AUT"});
    unsetenv("ZQ_WRITER_WAIT");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("another writer holds the reference store of station \"FCS0101\"; nothing "
                         "was registered"),
              std::string::npos)
        << r.err;
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);

    hold();
    // The lock is let go after 800 ms, while the tool is waiting. The main thread does not touch
    // the holder between starting this thread and joining it, and closes it only after the join.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    r = run({"connect", "FCS0101", sheet});
    release.join();
    sqlite3_close(holder);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("waiting"), std::string::npos) << r.err;
    EXPECT_EQ(connectionCount(), built + 1);
}

// Input that a command repeats reaches the terminal quoted and cut: no
// control character gets through, and no echo is longer than the bound.
TEST_F(Workbench, EchoedInputIsQuotedAndBounded) {
    // The first text holds a clear-screen sequence, a window-title sequence and a bell; the second
    // is 100,000 letters long. Their sum tests escaping and cutting together.
    const std::string esc = "X\x1b[2J\x1b]0;T\x07Y", big(100000, 'N');
    for (const std::string& hostile : {esc, big, esc + big}) {
        const std::vector<std::vector<std::string>> commands = {
            {"cnct", "FCS0101", "CNCT", "FIC100", "IN", hostile, "--dry-run"},
            {"cnct", "FCS0101", "CNCT", hostile, "IN", "FT100", "--dry-run"},
            {"gfnc", "FCS0101", hostile},
            {"label", hostile},
            {"label", "%Z" + hostile, "FCS0101"},
            {"pio", hostile, "FCS0101"},
            {"pio", "%Z011101", hostile},
            {"voxal-type", "FCS0101", "0x1001", hostile},
            {"tuning", "FCS0101", hostile, "PV=1"},
            {"tuning", "FCS0101", "FIC100", hostile + "=1"},
            {"instances", hostile},
        };
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0] + " " + args[1].substr(0, 20) + " ... " +
                         std::to_string(hostile.size()) + " bytes");
            zqtest::ToolResult r = run(args);
            // Exit codes are left unchecked because only the echo matters here, on whichever of
            // the two streams it appears.
            const std::string both = r.out + r.err;
            EXPECT_EQ(both.find_first_of("\x1b\x07"), std::string::npos) << both.substr(0, 400);
            EXPECT_LT(both.size(), 2000u);
            // Allows at most 80 repeated letters in a row, so a text cut at the bound passes and
            // one letter more fails.
            EXPECT_EQ(both.find(std::string(81, 'N')), std::string::npos);
        }
    }
}

// The texts of a request are bounded before they reach the store: a
// condition's own item the connect table should not hold is refused with
// its reason, from the command line and from a sheet.
TEST_F(Workbench, RequestTextsARecordCannotHoldAreRefused) {
    // 256 is one byte over the bound. The bytes C2 9B are the UTF-8 form of U+009B, a control
    // character above the ASCII range, so a test for bytes below 0x20 alone would miss it.
    struct Case {
        std::string ownItem, fault;
    } cases[] = {
        {std::string(256, 'C'), "longer than the 255 bytes a connection record holds"},
        {"C\x1b[31m1", "holds a control character"},
        {"C\xc2\x9b"
         "1",
         "holds a control character"},
    };
    std::string sheet = "type,own,own_item,target\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        zqtest::ToolResult r =
            run({"cnct", "FCS0101", "COND", "ST01", c.ownItem, "TIC101.MODE.AUT"});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("the own item \""), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        // Gathers the same texts into a sheet, where they count as malformed rows, not as refused
        // ones.
        sheet += "COND,ST01,\"" + c.ownItem + "\",TIC101.MODE.AUT\n";
    }
    // Exactly 255 bytes still fit. This is the one connection the test adds, and the count after
    // the sheet has to stay there.
    EXPECT_EQ(
        run({"cnct", "FCS0101", "COND", "ST01", std::string(255, 'C'), "TIC101.MODE.AUT"}).code, 0);
    EXPECT_EQ(connectionCount(), built + 1);
    zqtest::ToolResult r = run({"connect", "FCS0101", writeDescription("s.csv", sheet)});
    EXPECT_NE(r.out.find("3 rows: 0 accepted, 0 refused, 3 malformed"), std::string::npos) << r.out;
    EXPECT_EQ(connectionCount(), built + 1);
}

// Counts the nodes of an XPath expression in an SVG text.
int count(const std::string& svg, const char* xpath) {
    // The three owners are released in reverse order, so the result and the context go before the
    // document they refer to. XML_PARSE_NONET keeps the parser from fetching anything over the
    // network.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "graph.svg", nullptr,
                      XML_PARSE_NONET),
        xmlFreeDoc);
    // Text that is not well-formed gives -1, which a caller can tell from 0 for a drawing without
    // matches.
    if (!doc) return -1;
    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(
        xmlXPathNewContext(doc.get()), xmlXPathFreeContext);
    // XPath 1.0 has no default namespace: a plain //g would find nothing in an SVG document, so
    // expressions must use the prefix s.
    xmlXPathRegisterNs(ctx.get(), BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> found(
        xmlXPathEvalExpression(BAD_CAST xpath, ctx.get()), xmlXPathFreeObject);
    // libxml2 may leave the node set null when nothing matches, which counts as 0. An expression
    // that cannot be evaluated gives 0 as well, so a misspelt one looks like no match.
    return found && found->nodesetval ? found->nodesetval->nodeNr : 0;
}

TEST_F(Workbench, GraphDrawsANodePerBlockAndAnEdgePerConnection) {
    ASSERT_EQ(run({"connect", "FCS0101", (kSamples / "wiring.csv").string()}).code, 1);
    const size_t connections = connectionCount();
    json instances = json::parse(run({"--json", "instances", "FCS0101"}).out);
    zqtest::ToolResult r = run({"graph", "FCS0101"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Compares with the count taken after the sample sheet was registered, so the drawing must
    // include those connections as well as the built ones.
    EXPECT_EQ(count(r.out, "//s:g[contains(@class,'edge')]"), static_cast<int>(connections));
    EXPECT_GT(count(r.out, "//s:g[contains(@class,'block')]"), 0);
    EXPECT_EQ(count(r.out, "//s:g[@id='node:FIC100']"), 1);
    EXPECT_EQ(count(r.out, "//s:g[@id='node:%Z011101']"), 1);  // a process I/O element of its own

    // One step around FT200 must leave out blocks farther away, of which ST01 is the example.
    zqtest::ToolResult part =
        run({"graph", "FCS0101", "--around", "FT200", "--depth", "1", "--format", "dot"});
    ASSERT_EQ(part.code, 0) << part.err;
    EXPECT_NE(part.out.find("FT200"), std::string::npos);
    EXPECT_EQ(part.out.find("ST01"), std::string::npos);
    EXPECT_EQ(run({"graph", "FCS0101", "--around", "NOSUCH"}).code, 2);
    EXPECT_EQ(run({"graph", "FCS0101", "--format", "png"}).code, 2);
}

}  // namespace
