// The connect and graph commands on the sample project: a sheet of requests
// with its report, what it registers (and what a refused row or a dry run
// leaves), sheet faults, and the drawing read back as XML.
#include "run_tool.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSamples = fs::path(__FILE__).parent_path().parent_path().parent_path() / "samples";

class Workbench : public zqtest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ASSERT_EQ(run({"build", (kSamples / "plant.json").string()}).code, 0);
        built = connectionCount();   // the wiring of the description
    }
    json connectionsOf(const std::string& station) {
        zqtest::ToolResult r = run({"--json", "connections", station});
        EXPECT_EQ(r.code, 0) << r.err;
        return json::parse(r.out);
    }
    size_t connectionCount() { return connectionsOf("FCS0101")["connections"].size(); }
    size_t built = 0;
};

TEST_F(Workbench, ConnectReportsEveryRowAndRegistersTheAccepted) {
    const std::string report = dir + "/r.json";
    zqtest::ToolResult r = run({"connect", "FCS0101", (kSamples / "wiring.csv").string(), "--report", report});
    EXPECT_EQ(r.code, 1) << r.err;   // the sample sheet holds refused and malformed rows
    json j = json::parse(zqtest::readFile(report));
    const json& s = j["summary"];
    EXPECT_EQ(s["rows"], j["rows"].size());
    EXPECT_EQ(s["accepted"].get<int>() + s["refused"].get<int>() + s["malformed"].get<int>(), s["rows"].get<int>());
    EXPECT_EQ(s["malformed"], 1);
    int registered = 0;
    for (const json& row : j["rows"]) {
        if (row.contains("malformed")) {
            EXPECT_EQ(row["line"], 12);
            continue;
        }
        EXPECT_FALSE(row["meaning"].get<std::string>().empty());
        EXPECT_EQ(row["address"].get<std::string>().empty(), row["addrLen"] == 0);
        if (!row["accepted"].get<bool>()) {
            EXPECT_FALSE(row["registered"].get<bool>());
        }
        registered += row["registered"].get<bool>();
    }
    EXPECT_GT(registered, 0);
    EXPECT_EQ(connectionCount(), built + static_cast<size_t>(registered));
}

TEST_F(Workbench, DryRunAndRefusedRowsRegisterNothing) {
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
    struct Case {
        const char* text;
        int code;
    } cases[] = {
        {"type,own,own_item,target,direction\n\"CNCT\",\"FIC100\",\"IN\",\"FT100\",\"\"\n", 0},
        {"type,own,own_item,target\r\nCNCT,FIC100,IN,FT100\r\n", 0},
        {"type,own,target\nCNCT,FIC100,FT100\n", 2},           // own_item missing
        {"type,own,own_item,target,colour\nCNCT,FIC100,IN,FT100,red\n", 2},
        {"", 2},
        {"type,own,own_item,target,request_kind\nCNCT,FIC100,IN,FT100,abc\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run({"connect", "FCS0101", writeDescription("q.csv", c.text), "--dry-run"}).code, c.code);
    }
    EXPECT_EQ(run({"connect", "FCS0101", dir + "/none.csv"}).code, 2);
    EXPECT_EQ(run({"connect", "FCS0101", writeDescription("o.csv", "type\n"), "--colour"}).code, 2);
}

// Counts the nodes of an XPath expression in an SVG text.
int count(const std::string& svg, const char* xpath) {
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "graph.svg", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc) return -1;
    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(xmlXPathNewContext(doc.get()),
                                                                         xmlXPathFreeContext);
    xmlXPathRegisterNs(ctx.get(), BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> found(
        xmlXPathEvalExpression(BAD_CAST xpath, ctx.get()), xmlXPathFreeObject);
    return found && found->nodesetval ? found->nodesetval->nodeNr : 0;
}

TEST_F(Workbench, GraphDrawsANodePerBlockAndAnEdgePerConnection) {
    ASSERT_EQ(run({"connect", "FCS0101", (kSamples / "wiring.csv").string()}).code, 1);
    const size_t connections = connectionCount();
    json instances = json::parse(run({"--json", "instances", "FCS0101"}).out);
    zqtest::ToolResult r = run({"graph", "FCS0101"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(count(r.out, "//s:g[contains(@class,'edge')]"), static_cast<int>(connections));
    EXPECT_GT(count(r.out, "//s:g[contains(@class,'block')]"), 0);
    EXPECT_EQ(count(r.out, "//s:g[@id='node:FIC100']"), 1);
    EXPECT_EQ(count(r.out, "//s:g[@id='node:%Z011101']"), 1);   // a process I/O element of its own

    zqtest::ToolResult part = run({"graph", "FCS0101", "--around", "FT200", "--depth", "1", "--format", "dot"});
    ASSERT_EQ(part.code, 0) << part.err;
    EXPECT_NE(part.out.find("FT200"), std::string::npos);
    EXPECT_EQ(part.out.find("ST01"), std::string::npos);
    EXPECT_EQ(run({"graph", "FCS0101", "--around", "NOSUCH"}).code, 2);
    EXPECT_EQ(run({"graph", "FCS0101", "--format", "png"}).code, 2);
}

}  // namespace
