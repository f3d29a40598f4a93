// zqektgen build: a description goes in, the library reads the same values
// back; a faulty description is refused and leaves the projects root alone.
#include "run_tool.h"

#include <zqeeda/settings.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>
#include <zqeeda/zqeeda_ref.h>

#include <nlohmann/json.hpp>

#include <cstring>

namespace {

using zqtest::ToolTest;
namespace fs = std::filesystem;

// Builds projects from JSON descriptions and checks them from two sides: what the library's calls
// and the tool's listings read back, and what exit code, message and folder contents a refused or
// failed build leaves. Reading through the library needs its projects root set first and, for the
// instance calls, a station opened; the fixture undoes both after each test. The expected numbers
// of the first test come from this description, so a value changed here has to be changed there
// too.
const char* const kDescription = R"({
  "project": "RT1",
  "stations": [{
    "name": "FCS0201",
    "config": {"stationNo": 7, "domainNo": 3, "subNo": 2},
    "constants": {"size": 700, "wordLimit": 300},
    "instances": [
      {"name": "PIC1", "number": "0x1010", "drpNo": 2,
       "common": {"firstDictNo": 50, "scaleItems": ["SH", "SL"], "saveRecords": [4, 9], "modeWord": "0x80000001"},
       "dataItems": [
         {"name": "MODE", "statusGroup": 2, "addr1": 1, "addr2": 2},
         {"name": "BSTS", "stsChangeTable": 2, "statusGroup": 3},
         {"name": "PV", "dataType": 29, "elemSize": 8, "addr1": 2, "addr2": 16, "altAddr1": 5, "altAddr2": -1},
         {"name": "SH", "addr1": 3, "addr2": 0},
         {"name": "CPV", "dim1": 4, "dim2": 2, "elemSize": 4}],
       "sItems": [{"name": "SUM"}],
       "terminals": [{"name": "OUT", "dataItem": "PV", "cnct1": 9, "cnct2": 513, "cnct3": 1027,
                      "type": 4, "direction": 2, "method": "0xA005"}],
       "skeleton": {"name": "PID", "attribute": 3}},
      {"name": "%Z", "number": 640}],
    "elements": [
      {"tagName": "PIC1", "label": "%BL0001"},
      {"tagName": "Q'T;\"%Ü", "label": "%Z011101", "pioKind": 160, "acm": 25, "word80": [1, 2, 3]}],
    "tags": [{"name": "PIC1", "instance": "PIC1", "blockNo": 1, "text133": "pressure"},
             {"name": "IO1", "instance": "%Z", "instNo": 640, "elemNo": 11101}],
    "statusChange": [{"entries": [{"name": "NR", "number": 0}]},
                     {"table": 2, "entries": [{"name": "NR", "number": 1}, {"name": "CALI", "number": 6}]}]
  }],
  "system": {
    "statusTables": {"table1": [{"station": "FCS0201", "group": "MODE", "name": "AUT", "bit": 5}]}
  }
})";

class Build : public ToolTest {
protected:
    // Entries of the projects root besides the projects' lock files.
    long projectsRootEntries() const {
        // rfind with position 0 can match only at the start of a name. It returns 0 for a lock
        // file, which adds nothing, and something else for other names, which add 1.
        long n = 0;
        for (const auto& e : fs::directory_iterator(root))
            n += e.path().filename().string().rfind(".zqlock-", 0) != 0;
        return n;
    }
    // The open station and the projects root belong to the library and not to the fixture, so they
    // would carry over into the next test. They are released before the base class does its own
    // cleaning up.
    void TearDown() override {
        IEdalInstClose();
        zqeeda::setProjectsRoot(nullptr);
        ToolTest::TearDown();
    }
};

TEST_F(Build, WhatTheDescriptionSaysTheLibraryReadsBack) {
    zqtest::ToolResult r = run({"build", writeDescription("rt.json", kDescription)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("1 station, 2 instances, 2 elements, 2 tags"), std::string::npos) << r.out;

    // Has to come before IEdalInstOpen, which is given only the names of project and station and
    // finds them under this root.
    zqeeda::setProjectsRoot(root.c_str());
    char project[] = "RT1", station[] = "FCS0201", pic[] = "PIC1";
    ASSERT_EQ(IEdalInstOpen(project, station), 0);
    unsigned short number = 0, part1 = 0, part2 = 0;
    ASSERT_EQ(IEdalInstGetInstNo(pic, &number), 0);
    EXPECT_EQ(number, 0x1010);
    char pv[] = "PV", cpv[] = "CPV", out[] = "OUT";
    ASSERT_EQ(IEdalInstGetDItemAddress(pic, pv, &part1, &part2), 0);
    EXPECT_EQ(part1, 5);  // the alternative address, as it is set
    // altAddr2 is -1 in the description; read back as an unsigned 16-bit number that is 0xFFFF.
    EXPECT_EQ(part2, 0xFFFF);
    int dim1 = 0, dim2 = 0;
    ASSERT_EQ(IEdalInstGetDItemArrayInf(pic, cpv, &dim1, &dim2), 0);
    // Both dimensions in one number: 4 * 10 + 2 = 42, while swapped ones would give 24.
    EXPECT_EQ(dim1 * 10 + dim2, 42);
    IEdalTermCnctS term{};
    ASSERT_EQ(IEdalInstGetTermCnctInf(pic, out, &term), 0);
    EXPECT_EQ(term.cnct1, 9);
    EXPECT_EQ(term.cnct2, 513);
    EXPECT_EQ(term.cnct3, 1027);
    unsigned short method = 0;
    ASSERT_EQ(IEdalInstGetTermMethod(pic, out, &method), 0);
    EXPECT_EQ(method, 0xA005);
    unsigned char attribute = 0;
    char skeleton[9] = {};
    ASSERT_EQ(IEdalInstGetSkelInfo(pic, &attribute, skeleton), 0);
    EXPECT_STREQ(skeleton, "PID");
    EXPECT_EQ(attribute, 3);
    int count = 0, records[8] = {};
    ASSERT_EQ(IEdalInstGetSaveRecNo(0x1010, &count, records), 0);
    EXPECT_EQ(count, 2);
    // saveRecords is [4, 9], so the second entry shows that the order is kept as well as the
    // count.
    EXPECT_EQ(records[1], 9);
    unsigned int bit = 0;
    // The bit comes from the system part of the description, where table1 lists AUT of group MODE
    // with bit 5; the instance itself gives no bit.
    ASSERT_EQ(IEdalInstGetAutBitNo(0x1010, &bit), 0);
    EXPECT_EQ(bit, 5u);
    char ubsc[] = "UBSC", cali[] = "CALI";
    // Only the second status-change table knows CALI, with the number 6. The first holds nothing
    // but NR, so a lookup there could not give this answer.
    ASSERT_EQ(IEdalInstGetStatusBitNo(pic, ubsc, cali, &bit),
              0);  // table 2 of the status-change file
    EXPECT_EQ(bit, 6u);

    CZQEEdaRefFCS ref;
    ASSERT_EQ(ref.Attach("RT1", "FCS0201"), 0u);
    _ZQEElemTbl e{};
    // The quotes and the semicolon in the tag have a meaning in SQL and must reach the element
    // table as plain characters. The last letter is spelled as its two UTF-8 bytes, so the search
    // does not depend on the encoding the compiler assumes.
    ASSERT_EQ(ref.ElemTblSearch("Q'T;\"%\xC3\x9C", &e), 0u);
    EXPECT_EQ(e.label, "%Z011101");
    EXPECT_EQ(e.pioKind, 160);
    EXPECT_EQ(e.acm, 25);
    EXPECT_EQ(e.word80[2], 3u);
    _TAGDEFINFO tag;
    ASSERT_EQ(EidSearchDefInfo(&ref, "PIC1", &tag), 0u);
    EXPECT_EQ(tag.instNo, 0x1010);  // taken from the instance the tag names
    EXPECT_STREQ(tag.instName, "PIC1");
    EXPECT_STREQ(tag.text133, "pressure");
    ASSERT_EQ(EidSearchDefInfo(&ref, "IO1", &tag), 0u);
    // This tag gives its element number directly, unlike PIC1, whose instance number is looked up
    // by name.
    EXPECT_EQ(tag.elemNo, 11101);

    CZQEEdaFcsDatabase db;
    ASSERT_EQ(db.Open("RT1", "FCS0201", 1), 0u);
    FcStnCnstTbl* table = nullptr;
    ASSERT_EQ(db.GetStnConstTable(&table), 0u);
    int16_t limit;
    // The word limit is two bytes at offset 480 of a plain byte array. Copying them avoids reading
    // the array through a pointer of another type.
    std::memcpy(&limit, table->bytes + 480, 2);
    EXPECT_EQ(limit, 300);

    CZQEEdaRefEng eng;
    ASSERT_EQ(eng.Attach("RT1"), 0u);
    // The description gives no engineering definitions, yet attaching works; deleting one that is
    // not there gives this status and not 0.
    EXPECT_EQ(eng.EngDefTblDel("ITG_NAME", "PIC1"), 0x20000116u);  // an empty engineering store
}

TEST_F(Build, TheSampleProjectBuildsAndIsListed) {
    fs::path sample =
        fs::path(__FILE__).parent_path().parent_path().parent_path() / "samples/plant.json";
    ASSERT_EQ(run({"build", sample.string()}).code, 0);
    // The option stands before the command here and after it in the next run; both places have to
    // work.
    zqtest::ToolResult r = run({"--json", "stations"});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json s = nlohmann::json::parse(r.out);
    EXPECT_EQ(s["project"], "PLANT1");
    ASSERT_EQ(s["stations"].size(), 2u);
    EXPECT_EQ(s["stations"][0]["name"], "FCS0101");
    EXPECT_EQ(s["stations"][1]["stationNo"], 2);
    r = run({"instances", "FCS0101", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json i = nlohmann::json::parse(r.out);
    // The same key is a number in the stations listing and an array in the instances listing, so
    // the count of one is held against the length of the other.
    ASSERT_EQ(i["instances"].size(), s["stations"][0]["instances"].get<size_t>());
    bool found = false;
    // Stays false when FIC100 is missing as well as when its number or its terminals are wrong.
    // Instance names are unique in a station, so it is assigned at most once.
    for (const auto& inst : i["instances"])
        if (inst["name"] == "FIC100") found = inst["number"] == 0x1001 && inst["terminals"] > 0;
    EXPECT_TRUE(found) << r.out;
}

TEST_F(Build, TheDocumentedExampleBuilds) {
    fs::path doc =
        fs::path(__FILE__).parent_path().parent_path().parent_path() / "docs/description.md";
    std::string text = zqtest::readFile(doc.string());
    // If the heading is not found, the outer search starts at npos and finds nothing either, so
    // the check below covers a lost heading as well as a lost example.
    size_t start = text.find("```json\n", text.find("## A complete example"));
    ASSERT_NE(start, std::string::npos);
    // The opening fence is eight characters long, the line break included, so the example begins
    // at start + 8 and ends before the next fence.
    size_t end = text.find("```", start + 8);
    zqtest::ToolResult r =
        run({"build", writeDescription("example.json", text.substr(start + 8, end - start - 8))});
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(Build, ASecondBuildReplacesTheProject) {
    std::string small =
        R"({"project": "P", "stations": [{"name": "S1", "instances": [{"name": "A", "number": 1}]}]})";
    // The station has another name than in the first build, so that a build which merged the two
    // projects would still list S1.
    std::string larger = R"({"project": "P", "stations": [{"name": "S2", "instances": [
        {"name": "A", "number": 1}, {"name": "B", "number": 2}]}]})";
    ASSERT_EQ(run({"build", writeDescription("a.json", small)}).code, 0);
    ASSERT_EQ(run({"build", writeDescription("b.json", larger)}).code, 0);
    zqtest::ToolResult r = run({"stations"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("S1"), std::string::npos);  // nothing of the old project is left
    EXPECT_NE(r.out.find("S2"), std::string::npos);
    EXPECT_NE(r.out.find("2 instances"), std::string::npos) << r.out;
    // Lock files aside, only the folder P may remain: no staging folder and no copy of the
    // replaced project.
    EXPECT_EQ(projectsRootEntries(), 1);
}

// Every fault names the file, the JSON path and what is wrong, exits 2 and
// leaves the earlier build as it was.
TEST_F(Build, AFaultyDescriptionChangesNothing) {
    const std::string good =
        R"({"project": "P", "stations": [{"name": "S1", "instances": [{"name": "A", "number": 1}]}]})";
    ASSERT_EQ(run({"build", writeDescription("good.json", good)}).code, 0);
    // Kept as the reference for all the cases below. Most of them name the same project and
    // station, so a faulty build that was written after all would show in this file.
    const std::string image = zqtest::readFile(root + "/P/FCS/S1/instance.zqsi");
    ASSERT_FALSE(image.empty());

    // The second argument lands inside the station object, right after the instance list, so it
    // has to begin with a comma.
    auto station = [](const std::string& instances, const std::string& more = "") {
        return R"({"project": "P", "stations": [{"name": "S1", "instances": [)" + instances + "]" +
               more + "}]}";
    };
    struct Case {
        const char* what;
        std::string text;
        // Expected straight after the file name, and empty for a text that cannot be parsed and so
        // has no place to point at. A missing field is reported at the object that lacks it, an
        // unknown one at the field itself.
        const char* path;       // expected in the message
        const char* complaint;  // expected in the message
    } cases[] = {
        {"not JSON", "{\"project\": ", "", "not valid JSON"},
        {"wrong type", station(R"({"name": "A", "number": true})"),
         "/stations/0/instances/0/number", "expected an integer"},
        {"text for a number", station(R"({"name": "A", "number": "twelve"})"),
         "/stations/0/instances/0/number", "not an integer"},
        {"out of range", station(R"({"name": "A", "number": 70000})"),
         "/stations/0/instances/0/number", "out of range"},
        {"duplicate name", station(R"({"name": "A", "number": 1}, {"name": "A", "number": 2})"),
         "/stations/0/instances/1/name", "duplicate instance name"},
        {"duplicate number", station(R"({"name": "A", "number": 1}, {"name": "B", "number": 1})"),
         "/stations/0/instances/1/number", "duplicate instance number"},
        {"name too long", station(R"({"name": "ABCDEFGHI", "number": 1})"),
         "/stations/0/instances/0/name", "longer than 8"},
        {"unknown field", station(R"({"name": "A", "number": 1, "nmber": 2})"),
         "/stations/0/instances/0/nmber", "unknown field"},
        {"missing field", station(R"({"name": "A"})"), "/stations/0/instances/0",
         "missing field \"number\""},
        {"station leaving the project", R"({"project": "P", "stations": [{"name": "../x"}]})",
         "/stations/0/name", "may not begin with '.'"},
        {"project name too long", R"({"project": "PROJECT10", "stations": [{"name": "S"}]})",
         "/project", "longer than 8"},
        {"tag without an instance",
         station(R"({"name": "A", "number": 1})", R"(, "tags": [{"name": "T", "instance": "Z"}])"),
         "/stations/0/tags/0", "no instNo"},
        {"element without tag or label", station("", R"(, "elements": [{"pioKind": 1}])"),
         "/stations/0/elements/0", "needs a tagName or a label"},
        {"bad hex",
         station(R"({"name": "A", "number": 1, "dataItems": [{"name": "PV", "raw": "0g"}]})"),
         "/stations/0/instances/0/dataItems/0/raw", "hex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = writeDescription("bad.json", c.text);
        zqtest::ToolResult r = run({"build", file});
        // 2 stands for a fault in the description; a build that fails while writing exits with 3,
        // as the next test shows.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(file + ": " + c.path), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
        EXPECT_EQ(zqtest::readFile(root + "/P/FCS/S1/instance.zqsi"), image);
        EXPECT_EQ(projectsRootEntries(), 1);  // no staging left
    }
}

TEST_F(Build, AFailedWriteIsAFaultAndLeavesNothing) {
    std::string text =
        R"({"project": "P", "stations": [{"name": "S1", "instances": [{"name": "A", "number": 1}]}]})";
    // The stream is a temporary, so the file is written and closed before the build runs. This has
    // to come before any build in the test, because a stream cannot open a path that is already a
    // folder.
    std::ofstream(root) << "a file where the projects folder should be";
    zqtest::ToolResult r = run({"build", writeDescription("d.json", text)});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("failed"), std::string::npos) << r.err;
    // The file in the way must survive: the build may neither delete it nor put a folder in its
    // place.
    EXPECT_TRUE(fs::is_regular_file(root));
}

}  // namespace
