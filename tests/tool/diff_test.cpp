// diff of two versions: one case of each sort of change with its text and
// JSON, connections of the connect table, stations on one side only, and
// versions that cannot be read whole.
#include "run_tool.h"
#include "sample_description.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace {

using nlohmann::json;
using zqtest::ToolResult;
using zqtest::ToolTest;
namespace fs = std::filesystem;

// Two stations; the first with two blocks, process I/O, elements and tags.
json baseDescription() {
    // The cases below reach into this by position: instances 0, 1 and 2 are FIC100, TI102 and %Z,
    // item 1 of FIC100 is SV and its terminal 1 is OUT. Reordering the lists, or changing a
    // number, breaks the expected texts.
    return json::parse(R"({"project": "REV", "stations": [
      {"name": "FCS0101", "instances": [
        {"name": "FIC100", "number": 4097, "drpNo": 2,
         "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8, "addr1": 2},
                       {"name": "SV", "dataType": 29, "elemSize": 8, "addr1": 2, "addr2": 8, "attr307": 1,
                        "initKind": "VALUE", "initSource": "50.0"},
                       {"name": "MV", "dataType": 29, "elemSize": 8, "addr1": 2, "addr2": 16}],
         "terminals": [{"name": "IN", "dataItem": "PV", "type": 1, "direction": 1, "method": "0x0011"},
                       {"name": "OUT", "dataItem": "MV", "type": 1, "direction": 2, "method": "0x0021"}],
         "skeleton": {"name": "PID"}},
        {"name": "TI102", "number": 4099, "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8}]},
        {"name": "%Z", "number": 640, "dataItems": [{"name": "PV"}]}],
       "elements": [{"tagName": "FIC100", "label": "%BL0001", "elemKind": 1}],
       "tags": [{"name": "FIC100", "instance": "FIC100", "blockNo": 1}]},
      {"name": "FCS0102", "instances": [{"name": "B1", "number": 4097}]}]})");
}

// Returns a reference into d, so a case edits the description in place. An assignment such as json
// b = instance(d, 1) takes a copy instead.
json& station(json& d, int i = 0) { return d["stations"][i]; }
json& instance(json& d, int i) { return station(d)["instances"][i]; }

// One row of the table: an edit that turns the base description into version B, and what diff must
// then say about it. Version A is the unedited base.
struct Case {
    // Becomes the test's name, so it has to be unique and made of letters, digits or underscores.
    // "NoChange" is also compared by the test body to choose the expected exit code.
    const char* name;
    std::function<void(json&)> change;
    std::vector<std::string> lines;  // lines of the text output, in order
    // May be nullptr, in which case the JSON is still parsed and its "changed" flag checked, but
    // nothing further.
    std::function<void(const json&)> checkJson;
};

// Refers into out, so out must outlive the result. Reading a missing key of a const json is
// undefined, not an empty value.
const json& fcs0101(const json& out) { return out["stations"][0]; }

const Case kCases[] = {
    {"NoChange",
     [](json&) {},
     {"station FCS0101: no change", "station FCS0102: no change"},
     [](const json& out) { EXPECT_FALSE(out["changed"]); }},
    {"BlockAdded",
     [](json& d) {
         // A copy of TI102 under a name and number not yet used in the station, so that TI102
         // itself stays as it was and a single block counts as added.
         json b = instance(d, 1);
         b["name"] = "TI103";
         b["number"] = 4100;
         station(d)["instances"].push_back(b);
     },
     {"station FCS0101: 1 block added", "  block TI103 (4100) added"},
     [](const json& out) {
         EXPECT_EQ(fcs0101(out)["summary"]["blocks"]["added"], 1);
         EXPECT_EQ(fcs0101(out)["blocks"][0]["change"], "added");
     }},
    {"BlockRemoved",
     [](json& d) { station(d)["instances"].erase(1); },
     {"station FCS0101: 1 block removed", "  block TI102 (4099) removed"},
     [](const json& out) { EXPECT_EQ(fcs0101(out)["blocks"][0]["name"], "TI102"); }},
    {"Renamed",
     [](json& d) { instance(d, 1)["name"] = "TI202"; },
     {"station FCS0101: 1 block renamed", "  block TI202 (4099) renamed from TI102"},
     [](const json& out) {
         // The number 4099 and the rest of the block are the same on both sides, which is what
         // makes this a rename; the added count must therefore stay 0.
         EXPECT_EQ(fcs0101(out)["blocks"][0]["change"], "renamed");
         EXPECT_EQ(fcs0101(out)["blocks"][0]["oldName"], "TI102");
         EXPECT_EQ(fcs0101(out)["summary"]["blocks"]["added"], 0);
     }},
    {"RenamedAndChangedIsRemovedAndAdded",
     [](json& d) {
         // The number still matches, but with elemSize going from 8 to 4 as well the block is no
         // longer the same under another name, so one added and one removed are expected.
         instance(d, 1)["name"] = "TI202";
         instance(d, 1)["dataItems"][0]["elemSize"] = 4;
     },
     {"station FCS0101: 1 block added, 1 removed"},
     nullptr},
    {"InitialValue",
     [](json& d) { instance(d, 0)["dataItems"][1]["initSource"] = "55.0"; },
     {"station FCS0101: 1 block changed", "  block FIC100 (4097) changed",
      "    dataItems[SV].initSource: \"50.0\" -> \"55.0\""},
     [](const json& out) {
         // The path names the item by its name, not by its position: item 1 of the list appears as
         // dataItems[SV].
         const json& f = fcs0101(out)["blocks"][0]["fields"][0];
         EXPECT_EQ(f["path"], "dataItems[SV].initSource");
         EXPECT_EQ(f["old"], "50.0");
         EXPECT_EQ(f["new"], "55.0");
     }},
    {"ItemAddedAndTerminalChanged",
     [](json& d) {
         // A braced list of pairs that begin with strings becomes a JSON object, so this appends
         // one item. The method is written in hexadecimal but reported in decimal: 0x0021 is 33
         // and 0x0022 is 34.
         instance(d, 0)["dataItems"].push_back({{"name", "SH"}, {"dataType", 29}});
         instance(d, 0)["terminals"][1]["method"] = "0x0022";
     },
     {"    dataItems[SH]: (none) -> {\"name\":\"SH\",\"dataType\":29}",
      "    terminals[OUT].method: 33 -> 34"},
     nullptr},
    {"TagAndElement",
     [](json& d) {
         // Edited in the opposite order to the output, where elements come before tags. Both rows
         // are identified by the tag name FIC100, not by position or label.
         station(d)["tags"][0]["blockNo"] = 7;
         station(d)["elements"][0]["tagComment"] = "Feed";
     },
     {"station FCS0101: 2 other fields changed",
      "  elements[FIC100].tagComment: (none) -> \"Feed\"", "  tags[FIC100].blockNo: 1 -> 7"},
     [](const json& out) { EXPECT_EQ(fcs0101(out)["other"].size(), 2u); }},
    {"KeptTuningValue",
     [](json& d) {
         // The outer braces make an array of one set. Version A has no tuning set, so its side of
         // the change is the initial value of SV, "50.0" in the description and "50" in the
         // output.
         station(d)["tuningSets"] = {
             {{"name", "S1"}, {"instance", "FIC100"}, {"values", "SV=55.5"}}};
     },
     {"station FCS0101: 1 other field changed", "  kept.FIC100.SV: \"50\" -> \"55.5\""},
     [](const json& out) { EXPECT_EQ(fcs0101(out)["other"][0]["path"], "kept.FIC100.SV"); }},
    {"MissingStation",
     [](json& d) { d["stations"].erase(1); },
     {"station FCS0101: no change", "station FCS0102: only in A (1 block)"},
     [](const json& out) { EXPECT_EQ(out["stations"][1]["presence"], "onlyA"); }},
    {"StationOnlyInB",
     [](json& d) {
         // Copied before it is appended, since growing the array may move its elements and leave a
         // reference dangling. The copy brings the one block of FCS0102, hence "(1 block)".
         json s = station(d, 1);
         s["name"] = "FCS0103";
         d["stations"].push_back(s);
     },
     {"station FCS0103: only in B (1 block)"},
     [](const json& out) { EXPECT_EQ(out["stations"][2]["presence"], "onlyB"); }},
    {"ProjectTables",
     [](json& d) {
         // This table belongs to the project and not to a station, so it is reported under its own
         // heading. The expected line stops after the arrow, leaving the printed value unchecked.
         d["engineering"] = {
             {"definitions", {{{"defType", "ITG_NAME"}, {"defName", "FIC100"}, {"defText", "x"}}}}};
     },
     {"project tables: 1 field changed", "  engineering.definitions: (none) -> "},
     nullptr},
};

class Diff : public ToolTest, public ::testing::WithParamInterface<Case> {};

// Each text line must appear, in the order given.
void expectLines(const std::string& text, const std::vector<std::string>& lines) {
    // Each search starts where the previous match ended, so a line that appears too early is not
    // found. Other output may stand between the matches, and a match need not fill a whole line.
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = text.find(line, at);
        // A failed ASSERT leaves just this helper; the calling test goes on with its next
        // statement.
        ASSERT_NE(found, std::string::npos) << "no line \"" << line << "\" in order in\n" << text;
        at = found + line.size();
    }
}

TEST_P(Diff, TextAndJsonOfOneChange) {
    const Case& c = GetParam();
    json changed = baseDescription();
    c.change(changed);
    const std::string a = writeDescription("a.json", baseDescription().dump());
    const std::string b = writeDescription("b.json", changed.dump());
    ToolResult text = run({"diff", a, b});
    // Both the text run and the JSON run must give this code. Code 2 is kept for trouble, as the
    // damaged version below shows.
    const int expected = std::string(c.name) == "NoChange" ? 0 : 1;  // 1: changes found
    EXPECT_EQ(text.code, expected) << text.err;
    expectLines(text.out, c.lines);
    ToolResult js = run({"--json", "diff", a, b});
    EXPECT_EQ(js.code, expected) << js.err;
    const json out = json::parse(js.out);
    EXPECT_EQ(out["changed"], expected == 1);
    if (c.checkJson) c.checkJson(out);
}

// The name function replaces the default numbering of cases with their own names, so that a
// failing case can be picked by name.
INSTANTIATE_TEST_SUITE_P(Cases, Diff, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.name);
                         });

class DiffProjects : public ToolTest {
protected:
    // Builds the sample as project name and registers the sheet's rows on FCS0101.
    void buildConnected(const std::string& name, const std::string& rows) {
        // The description it writes stays in dir as name.json, and the tests below use it again as
        // the other side of a diff.
        ASSERT_EQ(run({"build", zqtest::unwiredSample(dir, name)}).code, 0);
        const std::string sheet = dir + "/" + name + ".csv";
        // The stream is a temporary, closed at the end of this statement, so the sheet is complete
        // on disk before connect reads it.
        std::ofstream(sheet) << "type,own,own_item,target\n" << rows;
        ASSERT_EQ(run({"--project", name, "connect", "FCS0101", sheet}).code, 0);
    }
};

TEST_F(DiffProjects, ConnectionsAddedRemovedAndMoved) {
    // FIC100.OUT is registered in REVA alone and FIC100.IN in REVB alone, giving one removed and
    // one added. TIC101.OUT is in both with another target, which counts as one changed, not as a
    // removal and an addition.
    buildConnected("REVA", "CNCT,FIC100,OUT,TIC101.SET\nCNCT,TIC101,OUT,%Z011101.PV\n");
    buildConnected("REVB", "CNCT,TIC101,OUT,%Z011102.PV\nCNCT,FIC100,IN,FT100\n");
    ToolResult r = run({"diff", "REVA", "REVB"});
    ASSERT_EQ(r.code, 1) << r.err;
    expectLines(
        r.out,
        {"station FCS0101: 1 connection added, 1 removed, 1 changed; 1 other field changed",
         "  connection removed: FIC100.OUT -> TIC101.SET (unpaired)",
         "  connection changed: TIC101.OUT -> FT100.PV  now  TIC101.OUT -> TT101.PV",
         "  connection added: FIC100.IN -> FT100.PV", "  elements[FIC100].refFlag: 1 -> (none)"});
    // A built project against its own description: the connections are
    // what the stores hold beyond it.
    r = run({"--json", "diff", "REVB", dir + "/REVB.json"});
    ASSERT_EQ(r.code, 1) << r.err;
    const json out = json::parse(r.out);
    // Both rows of REVB's sheet: the description is side B and holds no connections, so they count
    // as removed and their details stand under "old".
    EXPECT_EQ(out["stations"][0]["summary"]["connections"]["removed"], 2);
    EXPECT_EQ(out["stations"][0]["connections"][0]["old"]["destination"]["tag"], "TT101");
    // Connecting must not make the blocks themselves differ from the description they were built
    // from.
    EXPECT_TRUE(out["stations"][0]["blocks"].empty());
}

TEST_F(DiffProjects, DamagedVersionIsTroubleNotAPartialDiff) {
    buildConnected("REVA", "CNCT,FIC100,IN,FT100\n");
    // The damage is in FCS0102, while the connection was made on FCS0101: one unreadable store in
    // another station must be enough to stop the diff.
    const std::string store = root + "/REVA/FCS/FCS0102/reference.db";
    std::ofstream(store, std::ios::binary | std::ios::trunc) << "not a store";
    ToolResult r = run({"diff", "REVA", dir + "/REVA.json"});
    EXPECT_EQ(r.code, 2);
    // Nothing may reach standard output, not even the station that could still be read; the error
    // has to name the damaged file.
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("FCS0102/reference.db"), std::string::npos) << r.err;
    r = run({"diff", "REVA", dir + "/missing.json"});
    EXPECT_EQ(r.code, 2);
    r = run({"diff", "REVA"});
    EXPECT_EQ(r.code, 2);
}

}  // namespace
