// Block types and catalogs: an instance built from a type is the instance
// written in full, byte for byte; every fault of a type, an override or a
// catalog is refused at its pointer.
#include "run_tool.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using zqtest::ToolTest;
using zqtest::writeFile;
namespace fs = std::filesystem;

// Builds descriptions that use block types and compares the outcome with the same instances
// written without a type, first over all files of a project, then through the JSON that show and
// init print. The last test feeds in faulty descriptions and expects each to be refused with exit
// code 2. Two fixture helpers wrap the runs: one builds into a chosen projects folder, so that two
// builds of one project can stand side by side, the other checks a refusal. Dropping the file
// name, tool and tests from this source's path leaves the folder that holds the samples.
const fs::path kSource = fs::path(__FILE__).parent_path().parent_path().parent_path();

class BlockTypes : public ToolTest {
protected:
    // The run works on the fixture's root, so that member is swapped for the one call and put back
    // before returning; later runs then use the usual folder again.
    zqtest::ToolResult buildInto(const std::string& projects, const std::string& file) {
        const std::string saved = root;
        root = projects;
        zqtest::ToolResult r = run({"build", file});
        root = saved;
        return r;
    }
    // The pointer is matched together with the separators on both sides. Thus /catalogs/0 is not
    // satisfied by a longer pointer that merely begins or ends with it.
    void expectRefused(const std::string& file, const std::string& pointer,
                       const std::string& complaint) {
        zqtest::ToolResult r = run({"build", file});
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.err.find(": " + pointer + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(complaint), std::string::npos) << r.err;
    }
};

TEST_F(BlockTypes, TheSampleFromItsCatalogWritesTheBytesOfItsFullForm) {
    // The full form: every typed instance of the sample replaced by the same
    // instance written out, and no catalog.
    nlohmann::json doc =
        nlohmann::json::parse(zqtest::readFile((kSource / "samples/plant.json").string()));
    const nlohmann::json full = nlohmann::json::parse(
        zqtest::readFile((kSource / "tests/tool/data/plant-typed-in-full.json").string()));
    // If the sample stopped using catalogs, the comparison would no longer exercise them, so that
    // ends the test here.
    ASSERT_TRUE(doc.contains("catalogs"));
    doc.erase("catalogs");
    size_t replaced = 0;
    for (auto& st : doc["stations"])
        for (auto& inst : st["instances"])
            if (inst.contains("type"))
                for (const auto& written : full[st["name"].get<std::string>()])
                    if (written["name"] == inst["name"]) {
                        // The whole instance is overwritten, which also removes its type field and
                        // its overrides. The search goes on through the list, so a name written
                        // twice there would be counted twice and upset the total below.
                        inst = written;
                        ++replaced;
                    }
    // An instance without a counterpart in the full form would stay typed in both builds and be
    // compared with itself. The fixed total catches that.
    ASSERT_EQ(replaced, 12u);
    const std::string fullFile = writeDescription("plant-full.json", doc.dump(1));

    ASSERT_EQ(buildInto(dir + "/typed", (kSource / "samples/plant.json").string()).code, 0);
    ASSERT_EQ(buildInto(dir + "/full", fullFile).code, 0);
    const auto typed = zqtest::fileTree(dir + "/typed/PLANT1"),
               written = zqtest::fileTree(dir + "/full/PLANT1");
    ASSERT_FALSE(typed.empty());
    // The loop below only looks up the typed build's paths, so a file that only the full build
    // writes would go unnoticed without this comparison of the counts.
    EXPECT_EQ(typed.size(), written.size());
    for (const auto& [path, bytes] : typed) {
        auto it = written.find(path);
        ASSERT_NE(it, written.end()) << path;
        // Compared inside EXPECT_TRUE so that a mismatch prints the path and not the contents of
        // two binary files.
        EXPECT_TRUE(bytes == it->second) << path << " differs";
    }
}

// A type with two items and a terminal, and an instance of it that
// overrides one field of each: the other fields are the type's.
const char* const kTyped = R"({"project": "BT", "blockTypes": [
  {"name": "PVI", "drpNo": 4, "common": {"firstDictNo": 10, "modeWord": 7},
   "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8, "addr1": 2, "initKind": "VALUE", "initSource": "1.0"},
                 {"name": "SH", "dataType": 29, "elemSize": 8, "addr1": 3}],
   "terminals": [{"name": "IN", "dataItem": "PV", "type": 1, "method": 17}]}],
 "stations": [{"name": "S1", "instances": [
  {"type": "PVI", "name": "A", "number": 4097, "dataItems": [{"initSource": "2.5", "name": "PV"}],
   "common": {"firstDictNo": 20}, "terminals": [{"name": "IN", "method": 18}]},
  {"name": "B", "number": 4098, "drpNo": 4, "common": {"firstDictNo": 20, "modeWord": 7},
   "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8, "addr1": 2, "initKind": "VALUE", "initSource": "2.5"},
                 {"name": "SH", "dataType": 29, "elemSize": 8, "addr1": 3}],
   "terminals": [{"name": "IN", "dataItem": "PV", "type": 1, "method": 18}]}]}]})";

TEST_F(BlockTypes, AnOverrideReplacesOnlyTheFieldsItGives) {
    // A and B differ only in their names and numbers; their records in the
    // image are compared through show's JSON with those two left out.
    ASSERT_EQ(run({"build", writeDescription("t.json", kTyped)}).code, 0);
    zqtest::ToolResult a = run({"show", "S1", "A", "--json"}),
                       b = run({"show", "S1", "B", "--json"});
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    nlohmann::json ja = nlohmann::json::parse(a.out), jb = nlohmann::json::parse(b.out);
    for (auto* j : {&ja, &jb}) {
        j->erase("name");
        j->erase("instance");
        j->erase("number");
    }
    EXPECT_EQ(ja, jb);
    // The type gives IN the method 17 and A overrides it with 18. Equality with B would also hold
    // if show left the field out of both, hence the check by value.
    EXPECT_EQ(ja["terminals"][0]["method"], 18);
    // PV is the first data item, so it takes firstDictNo itself: 20 from A's override, not 10 from
    // the type.
    EXPECT_EQ(ja["dataItems"][0]["dictNo"], 20);
    // The initial value given by the override, the type's kind kept.
    zqtest::ToolResult init = run({"init", "S1", "A", "--json"});
    ASSERT_EQ(init.code, 0) << init.err;
    // The override's text "2.5" replaces the type's "1.0", and init prints it as a number.
    EXPECT_EQ(nlohmann::json::parse(init.out)["entries"][0]["value"], 2.5) << init.out;
}

TEST_F(BlockTypes, FaultsOfTypesOverridesAndCatalogsNameTheirPointer) {
    // The descriptions lie in desc/, beside a file outside their tree.
    const std::string d = dir + "/desc";
    fs::create_directories(d + "/types/deeper");
    writeFile(d + "/types/loop-a.json", R"({"catalogs": ["loop-b.json"]})");
    writeFile(d + "/types/loop-b.json", R"({"catalogs": ["loop-a.json"]})");
    // Not to be confused with desc/bad.json, the description that the loop below writes; this one
    // is a catalog with a number where a name belongs.
    writeFile(d + "/types/bad.json",
              R"({"blockTypes": [{"name": "X", "dataItems": [{"name": 5}]}]})");
    writeFile(d + "/types/pvi.json", R"({"blockTypes": [{"name": "PVI"}]})");
    // Three steps up from desc/types/deeper lead to the test's own folder, so the path names the
    // existing outside.json and the refusal cannot be put down to a missing file.
    writeFile(d + "/types/deeper/up.json", R"({"catalogs": ["../../../outside.json"]})");
    writeFile(dir + "/outside.json", R"({"blockTypes": []})");
    // Opens the instance list and leaves four brackets open; a text that uses it has to end in
    // ]}]} after its last instance.
    const std::string inst = R"(, "stations": [{"name": "S1", "instances": [)";
    struct Case {
        const char* what;
        std::string text;
        // Points into the description being built. A fault in a catalog is reported at the
        // catalogs entry that led to it, and the pointer inside the catalog moves into the
        // complaint.
        const char* pointer;
        const char* complaint;
    } cases[] = {
        {"type not defined",
         std::string(R"({"project": "P")") + inst +
             R"({"name": "A", "number": 1, "type": "NONE"}]}]})",
         "/stations/0/instances/0/type", "no block type \"NONE\""},
        {"override of an item the type lacks",
         std::string(
             R"({"project": "P", "blockTypes": [{"name": "T", "dataItems": [{"name": "PV"}]}])") +
             inst +
             R"({"name": "A", "number": 1, "type": "T", "dataItems": [{"name": "PV"}, {"name": "QQ"}]}]}]})",
         "/stations/0/instances/0/dataItems/1/name", "has no data item \"QQ\""},
        {"override of a terminal the type lacks",
         std::string(R"({"project": "P", "blockTypes": [{"name": "T"}])") + inst +
             R"({"name": "A", "number": 1, "type": "T", "terminals": [{"name": "IN"}]}]}]})",
         "/stations/0/instances/0/terminals/0/name", "has no terminal \"IN\""},
        {"type defined twice",
         R"({"project": "P", "blockTypes": [{"name": "T"}, {"name": "T"}], "stations": []})",
         "/blockTypes/1/name", "defined twice"},
        {"type in a catalog and in the description",
         R"({"project": "P", "catalogs": ["types/pvi.json"], "blockTypes": [{"name": "PVI"}], "stations": []})",
         "/blockTypes/0/name", "defined twice (first at types/pvi.json#/blockTypes/0)"},
        {"a type may not name a type",
         R"({"project": "P", "blockTypes": [{"name": "T", "type": "U"}], "stations": []})",
         "/blockTypes/0/type", "unknown field"},
        {"cycle of catalogs",
         R"({"project": "P", "catalogs": ["types/loop-a.json"], "stations": []})", "/catalogs/0",
         "cycle: bad.json -> loop-a.json -> loop-b.json -> loop-a.json"},
        {"fault inside a catalog",
         R"({"project": "P", "catalogs": ["types/bad.json"], "stations": []})", "/catalogs/0",
         "in catalog types/bad.json: /blockTypes/0/dataItems/0/name: expected a text"},
        {"absolute catalog path",
         R"({"project": "P", "catalogs": ["/etc/passwd"], "stations": []})", "/catalogs/0",
         "is absolute"},
        {"catalog out of the folder",
         R"({"project": "P", "catalogs": ["../outside.json"], "stations": []})", "/catalogs/0",
         "leads out of the description's folder"},
        {"nested catalog out of the folder",
         R"({"project": "P", "catalogs": ["types/deeper/up.json"], "stations": []})", "/catalogs/0",
         "leads out of the description's folder"},
        {"missing catalog", R"({"project": "P", "catalogs": ["types/none.json"], "stations": []})",
         "/catalogs/0", "is not a readable file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file. It has to lie in desc, because catalog paths such as
        // types/pvi.json are taken from the description's folder.
        expectRefused(writeDescription("desc/bad.json", c.text), c.pointer, c.complaint);
    }
    // All the cases name project P, so one look after the loop covers them together.
    EXPECT_FALSE(fs::exists(root + "/P"));
}

}  // namespace
