// zqektgen cnct and connections on a small project: what a request prints
// and registers, a repeated request that adds nothing, dry runs and kind-only requests that keep nothing, refused
// requests and a failed registration that leaves no half-written pair; and
// options refused for every command.
#include "run_tool.h"
#include "store_rows.h"

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <fstream>

namespace {

using zqtest::Rows;
using zqtest::ToolResult;

// Blocks A and B (tags of the same names, blocks 1 and 2): IN reads, OUT
// writes and joins SET, SET joins OUT; the process input PT1; the tag C of
// block B that the element table does not know; a sequence table ST; the
// mode AUT at bit 5.
const char* const kProject = R"({"project": "CP", "stations": [{
  "name": "S1", "config": {"stationNo": 1, "subNo": 1}, "constants": {"wordLimit": 16},
  "instances": [
    {"name": "A", "number": "0x1001", "drpNo": 2, "common": {"firstDictNo": 100},
     "dataItems": [{"name": "MODE", "dataType": 12, "elemSize": 4, "addr1": 1, "statusGroup": 2,
                    "perUse": ["01 00", "01 00", "01 00", "01 00"]},
                   {"name": "PV", "dataType": 29, "elemSize": 8, "addr1": 2},
                   {"name": "SV", "dataType": 29, "elemSize": 8, "addr1": 2, "addr2": 8},
                   {"name": "MV", "dataType": 29, "elemSize": 8, "addr1": 2, "addr2": 16},
                   {"name": "XMOD", "dataType": 12, "elemSize": 4, "addr1": 6}],
     "terminals": [{"name": "IN", "dataItem": "PV", "cnct1": 1, "cnct2": 2, "type": 1, "direction": 7, "method": "0x0011"},
                   {"name": "SET", "dataItem": "SV", "cnct1": 1, "cnct2": 3, "type": 1, "direction": 7, "method": "0x0031"},
                   {"name": "OUT", "dataItem": "MV", "cnct1": 1, "cnct2": 4, "type": 2, "direction": 7, "method": "0x0032"}]},
    {"name": "B", "number": "0x1002", "drpNo": 2, "common": {"firstDictNo": 200},
     "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8, "addr1": 2},
                   {"name": "SV", "dataType": 29, "elemSize": 8, "addr1": 2, "addr2": 8},
                   {"name": "MV", "dataType": 29, "elemSize": 8, "addr1": 2, "addr2": 16}],
     "terminals": [{"name": "IN", "dataItem": "PV", "cnct1": 1, "cnct2": 2, "type": 1, "direction": 7, "method": "0x0011"},
                   {"name": "SET", "dataItem": "SV", "cnct1": 1, "cnct2": 3, "type": 1, "direction": 7, "method": "0x0031"},
                   {"name": "OUT", "dataItem": "MV", "cnct1": 1, "cnct2": 4, "type": 2, "direction": 7, "method": "0x0032"}]},
    {"name": "ST", "number": "0x1400", "drpNo": 80},
    {"name": "%Z", "number": 640, "dataItems": [{"name": "PV"}]},
    {"name": "%WW", "number": "0x5050", "dataItems": [{"name": "PV"}]}],
  "elements": [{"tagName": "A", "label": "%BL0001"}, {"tagName": "B", "label": "%BL0002"},
               {"tagName": "PT1", "label": "%Z011101", "pioKind": 32}],
  "tags": [{"name": "A", "instance": "A", "blockNo": 1}, {"name": "B", "instance": "B", "blockNo": 2},
           {"name": "C", "instance": "B", "blockNo": 2}, {"name": "PT1", "instance": "%Z", "elemNo": 11101}]}],
  "system": {"statusTables": {"table1": [{"station": "S1", "group": "MODE", "name": "AUT", "bit": 5}]}}
})";

const char* const kConnections =
    "SELECT src_tag, src_label, src_item, dst_tag, dst_label, dst_item, unpaired FROM cnct ORDER "
    "BY rowid";

class CnctTool : public zqtest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ToolResult r = run({"build", writeDescription("cp.json", kProject)});
        ASSERT_EQ(r.code, 0) << r.err;
        store = root + "/CP/FCS/S1/reference.db";
    }
    // zqektgen --json cnct S1 ARGS..., parsed; the exit code in *code.
    nlohmann::json cnct(std::vector<std::string> args, int* code = nullptr) {
        args.insert(args.begin(), {"--json", "cnct", "S1"});
        ToolResult r = run(args);
        if (code) *code = r.code;
        EXPECT_TRUE(r.err.empty()) << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    }
    Rows connections() { return zqtest::queryRows(store, kConnections); }
    void execute(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Path of the reference database of station S1, valid once SetUp has built the project.
    std::string store;
};

TEST_F(CnctTool, RegistersPairsAndLists) {
    int code = -1;
    nlohmann::json j = cnct({"CNCT", "A", "OUT", "B.SET"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(j["result"], 0);
    EXPECT_EQ(j["case"], 2);
    EXPECT_EQ(j["kind"], 8);
    EXPECT_EQ(j["address"]["length"], 8);
    EXPECT_EQ(j["address"]["hex"], "2B 01 02 00 03 00 00 00");
    ASSERT_EQ(j["address"]["entries"].size(), 1u);
    EXPECT_EQ(j["address"]["entries"][0]["type"], 43);
    EXPECT_EQ(j["address"]["entries"][0]["fields"],
              nlohmann::json({{"terminalByte", 1}, {"blockNo", 2}, {"terminalWord", 3}}));
    ASSERT_EQ(j["registered"].size(), 1u);
    EXPECT_EQ(j["registered"][0]["destination"]["label"], "%BL0002");
    EXPECT_EQ(j["registered"][0]["unpaired"], true);

    // The opposite direction (kind 10, entries 44 and 42) pairs the two.
    j = cnct({"CNCT", "B", "SET", "A.OUT"});
    EXPECT_EQ(j["kind"], 10);
    EXPECT_EQ(j["address"]["hex"], "2C 01 01 00 04 00 00 00 2A 02 02 00 00 00 C9 00");
    EXPECT_EQ(j["address"]["entries"][1]["fields"],
              nlohmann::json({{"drpNo", 2}, {"blockNo", 2}, {"offset", 0}, {"dictNo", 201}}));
    EXPECT_EQ(connections(), (Rows{{"A", "%BL0001", "OUT", "B", "%BL0002", "SET", "0"},
                                   {"B", "%BL0002", "SET", "A", "%BL0001", "OUT", "0"}}));
    // Kind 8 marked the source element.
    EXPECT_EQ(zqtest::queryRows(store, "SELECT tag_name FROM elem WHERE ref_flag = 1"),
              Rows{{"A"}});

    ToolResult r = run({"--json", "connections", "S1"});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json list = nlohmann::json::parse(r.out);
    ASSERT_EQ(list["connections"].size(), 2u);
    EXPECT_EQ(list["connections"][1]["source"],
              nlohmann::json({{"tag", "B"}, {"label", "%BL0002"}, {"item", "SET"}}));
    EXPECT_EQ(list["connections"][0]["unpaired"], false);
    r = run({"connections", "S1"});
    EXPECT_NE(r.out.find("A %BL0001 OUT -> B %BL0002 SET"), std::string::npos) << r.out;
}

// A request whose connection is registered already adds nothing, and leaves
// the pairing and the element mark the first ones made as they were; one
// that adds no row is never taken for a repeat.
TEST_F(CnctTool, RepeatedRequestIsAlreadyRegistered) {
    ASSERT_EQ(cnct({"CNCT", "A", "OUT", "B.SET"})["alreadyRegistered"], false);
    ASSERT_EQ(cnct({"CNCT", "B", "SET", "A.OUT"})["registered"].size(), 1u);
    const Rows paired = connections();
    ASSERT_EQ(paired.size(), 2u);

    int code = -1;
    nlohmann::json j = cnct({"CNCT", "A", "OUT", "B.SET"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(j["result"], 0);
    EXPECT_EQ(j["alreadyRegistered"], true);
    EXPECT_EQ(j["registered"], nlohmann::json::array());
    ToolResult r = run({"cnct", "S1", "CNCT", "B", "SET", "A.OUT"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\nalready registered B %BL0002 SET -> A %BL0001 OUT\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("\nregistered"), std::string::npos) << r.out;

    EXPECT_EQ(connections(), paired);
    EXPECT_EQ(zqtest::queryRows(store, "SELECT tag_name FROM elem WHERE ref_flag = 1"),
              Rows{{"A"}});

    // A table that ends in a repeat (as older programs left them) does not
    // make a request that adds no row look like one already registered.
    execute("INSERT INTO cnct SELECT * FROM cnct WHERE rowid = (SELECT max(rowid) FROM cnct)");
    j = cnct({"ACNC", "A", "-", "B"});
    EXPECT_EQ(j["result"], 0);
    EXPECT_EQ(j["alreadyRegistered"], false);
}

TEST_F(CnctTool, RecordsDecodedByPlace) {
    struct Case {
        std::vector<std::string> args;
        int kind;
        std::string hex;
        std::vector<std::string> entries;
    } cases[] = {
        {{"CNCT", "A", "IN", "PT1"}, 4, "01 01 01 01 01 01 1D 08", {"%Z process input"}},
        {{"CNCT", "A", "IN", "B.PV"}, 2, "29 02 02 00 00 00 1D 08", {"block data item, read"}},
        {{"CNCT", "A", "PV", "B.IN"}, 1, "", {}},
        {{"JMOD", "A", "-", "-"},
         3,
         "32 02 01 00 00 00 68 00 00 00 00 00 00 00 00 00",
         {"own X-item", "none (zero)"}},
        {{"ACTN", "ST", "A01", "A.MODE=AUT"},
         15,
         "2A 02 01 00 00 00 64 00 42 01 05 00",
         {"block data item, written", "condition/action descriptor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[3]);
        nlohmann::json j = cnct(c.args);
        ASSERT_EQ(j["result"], 0) << j.dump();
        EXPECT_EQ(j["kind"], c.kind);
        EXPECT_EQ(j["address"]["hex"], c.hex);
        std::vector<std::string> entries;
        for (const auto& e : j["address"]["entries"]) entries.push_back(e["entry"]);
        EXPECT_EQ(entries, c.entries);
    }
}

// The case line is the library's decision, not one read back from the kind:
// an ACNC request without own item makes kind 1 in the terminal case. A
// request refused before its case prints none.
TEST_F(CnctTool, CaseIsTheLibrarys) {
    struct Case {
        std::vector<std::string> args;
        int refCase;  // 0: no case line
        int kind;
    } cases[] = {
        {{"ACNC", "A", "-", "B"}, 2, 1},
        {{"ARLNK", "A", "OUT", "B.IN"}, 2, 19},
        {{"CNCT", "A", "PV", "B.IN"}, 1, 1},
        {{"CNCT", "A", "IN", "B.PV"}, 1, 2},
        {{"ACTN", "ST", "A01", "A.MODE=AUT"}, 3, 15},
        {{"cnct", "A", "IN", "B.PV"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[3]);
        nlohmann::json j = cnct(c.args);
        if (c.refCase == 0) {
            EXPECT_FALSE(j.contains("case")) << j.dump();
            continue;
        }
        EXPECT_EQ(j["case"], c.refCase) << j.dump();
        EXPECT_EQ(j["kind"], c.kind);
    }
    ToolResult r = run({"cnct", "S1", "ACNC", "A", "-", "B"});
    EXPECT_NE(r.out.find("case     2 terminal case\n"), std::string::npos) << r.out;
}

// What connect reports as registered is what the connect table holds: an
// accepted ARLNK request, a request without target and an adjustable-end
// request whose target names no tag add no row.
TEST_F(CnctTool, ConnectReportsWhatTheTableHolds) {
    const std::string sheet = writeDescription("sheet.csv",
                                               "type,own,own_item,target\n"
                                               "CNCT,A,OUT,B.SET\n"
                                               "ARLNK,A,OUT,B.IN\n"
                                               "JMOD,A,,\n"
                                               "ACNC,A,,B\n"
                                               "CNCT,A,IN,NOSUCH\n");
    const std::string report = root + "/report.json";
    ToolResult r = run({"connect", "S1", sheet, "--report", report});
    ASSERT_EQ(r.code, 1) << r.err;  // one refused row
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.contains("rows")) << r.out << r.err;
    std::vector<std::pair<int, bool>> rows;
    for (const auto& row : j["rows"]) rows.emplace_back(row["result"], row["registered"]);
    EXPECT_EQ(rows, (std::vector<std::pair<int, bool>>{
                        {0, true}, {0, false}, {0, false}, {0, false}, {2, false}}));
    EXPECT_EQ(connections(), (Rows{{"A", "%BL0001", "OUT", "B", "%BL0002", "SET", "1"}}));
}

TEST_F(CnctTool, DryRunAndKindOnlyKeepNothing) {
    nlohmann::json j = cnct({"CNCT", "A", "IN", "PT1", "--dry-run"});
    EXPECT_EQ(j["result"], 0);
    EXPECT_EQ(j["dryRun"], true);
    // A dry run still reports the connection it would register; only the queries at the end show
    // that it was not kept.
    ASSERT_EQ(j["registered"].size(), 1u);
    EXPECT_EQ(j["registered"][0]["destination"]["tag"], "PT1");
    // This pair is of kind 8, which marks the source element when it is really registered, so the
    // ref_flag query below would notice a request that went too far.
    j = cnct({"CNCT", "A", "OUT", "B.SET", "--kind-only"});
    EXPECT_EQ(j["kind"], 8);
    EXPECT_FALSE(j.contains("address"));
    EXPECT_FALSE(j.contains("registered"));
    EXPECT_EQ(connections(), Rows{});
    EXPECT_EQ(zqtest::queryRows(store, "SELECT tag_name FROM elem WHERE ref_flag = 1"), Rows{});
}

TEST_F(CnctTool, RefusedRequestsRegisterNothing) {
    struct Case {
        std::vector<std::string> args;
        int result;
        bool kindDecided;
    } cases[] = {
        {{"cnct", "A", "IN", "PT1"}, 8, false},
        {{"CNCT", "A", "NOPE", "PT1"}, 1, false},
        {{"CNCT", "A", "IN", "NOSUCH"}, 2, false},
        {{"CNCT", "A", "IN", "B.NOPE"}, 3, false},
        {{"CNCT", "A", "IN", "PT1", "--dir", "X"}, 5, false},
        {{"CNCT", "A", "IN", "A.B.C.D.E"}, 9, false},
        {{"CNCT", "A", "IN", "%Z011501"}, 2, true},  // the kind is decided, the address is not
        {{"CNCT", "A", "IN", "%WW0017"}, 2, true},   // beyond the station's word limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[3]);
        int code = -1;
        nlohmann::json j = cnct(c.args, &code);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(j["result"], c.result);
        EXPECT_EQ(j.contains("kind"), c.kindDecided);
        EXPECT_FALSE(j.contains("address"));
    }
    ToolResult r = run({"cnct", "S1", "CNCT", "A", "IN", "%Z011501"});
    EXPECT_NE(r.out.find("result   2 the target cannot be resolved"), std::string::npos) << r.out;
    EXPECT_EQ(connections(), Rows{});
}

// The opposite connection is stored; pairing edits it, then the add fails:
// the request fails with -1, logs why, and the stored one stays unpaired.
TEST_F(CnctTool, FailedRegistrationLeavesNoHalfPair) {
    ASSERT_EQ(cnct({"CNCT", "A", "OUT", "B.SET"})["result"], 0);
    execute("CREATE TRIGGER no_add BEFORE INSERT ON cnct BEGIN SELECT RAISE(ABORT, 'full'); END");
    int code = -1;
    nlohmann::json j = cnct({"CNCT", "B", "SET", "A.OUT"}, &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(j["result"], -1);
    EXPECT_EQ(j["kind"], 10);
    EXPECT_EQ(j["address"]["length"], 16);  // the analysis result stands
    EXPECT_EQ(j["registered"].size(), 0u);
    EXPECT_EQ(j["log"], nlohmann::json({"ERR:ConnectTblAdd Error TagName = B"}));
    EXPECT_EQ(connections(), (Rows{{"A", "%BL0001", "OUT", "B", "%BL0002", "SET", "1"}}));

    // A destination tag that the element table does not know.
    j = cnct({"CNCT", "A", "OUT", "C.SET"});
    EXPECT_EQ(j["result"], -1);
    EXPECT_EQ(j["log"], nlohmann::json({"ERR:setEidsRefer:ElemTblSerach Error TagName = A"}));
    // -v shows the library's own log lines as they are written.
    ToolResult verbose = run({"-v", "cnct", "S1", "CNCT", "A", "OUT", "C.SET"});
    EXPECT_NE(verbose.err.find("ElemTblSerach Error TagName = A"), std::string::npos)
        << verbose.err;
}

TEST_F(CnctTool, UsageAndOptions) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;  // part of the message
    } cases[] = {
        {{"cnct", "S1", "CNCT", "A", "IN"}, 2, "usage"},
        {{"cnct", "S1", "CNCT", "A", "IN", "PT1", "--bogus"}, 2, "unknown option \"--bogus\""},
        {{"cnct", "S1", "CNCT", "A", "IN", "PT1", "--dry-rn"}, 2, "did you mean \"--dry-run\"?"},
        {{"cnct", "S1", "CNCT", "A", "IN", "PT1", "extra"}, 2, "unexpected argument \"extra\""},
        {{"cnct", "S1", "CNCT", "A", "IN", "PT1", "--dir"}, 2, "--dir needs a value"},
        {{"cnct", "S1", "CNCT", "A", "IN", "PT1", "--dry-run=1"}, 2, "takes no value"},
        {{"cnct", "S1", "CNCT", "A", "IN", "PT1", "-x"}, 2, "unknown option \"-x\""},
        {{"cnct", "S9", "CNCT", "A", "IN", "PT1"},
         2,
         "no station \"S9\" in project \"CP\"; did you mean \"S1\"?"},
        {{"cnct", "S1", "CNCT", "Q", "IN", "PT1"}, 2, "no instance \"Q\" in station \"S1\""},
        {{"connections"}, 2, "missing STATION"},
        {{"connections", "S9"}, 2, "no station \"S9\""},
        {{"connections", "S1", "--dry-run"}, 2, "unknown option \"--dry-run\""},
        {{"stations", "--all"}, 2, "unknown option \"--all\""},
        {{"instances", "S1", "--verbosity"}, 2, "unknown option"},
        {{"show", "S1", "A", "-z"}, 2, "unknown option"},
        {{"label", "%Z011101", "--canon"}, 2, "unknown option"},
        {{"check-name", "TGN_NAME", "A", "--lower"}, 2, "unknown option"},
        {{"path", "GetFCSRefrencePath", "S1", "--x"}, 2, "unknown option"},
        {{"edi", "f", "k1", "k2", "f", "--x"}, 2, "unknown option"},
        {{"build", "x.json", "--force"}, 2, "unknown option"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        ToolResult r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // Declared options in both forms, "-" and "--" as plain arguments.
    EXPECT_EQ(run({"cnct", "S1", "CNCT", "A", "IN", "PT1", "--dir=I", "--dry-run"}).code, 0);
    EXPECT_EQ(run({"check-name", "TGN_NAME", "--upper", "--", "-a"}).code, 1);
    EXPECT_EQ(run({"check-name", "--upper", "TGN_NAME", "a1"}).out, "valid A1\n");
}

}  // namespace
