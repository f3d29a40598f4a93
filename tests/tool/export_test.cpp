// export writes the description that builds the project again: the same
// files byte for byte, the same store rows in the same order.
#include "generated_description.h"
#include "run_tool.h"
#include "sample_description.h"
#include "store_rows.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

using zqtest::ToolResult;
using zqtest::ToolTest;
namespace fs = std::filesystem;

std::string sampleFile(const char* name) { return (zqtest::samplesFolder() / name).string(); }

// Every row of every table of a store, in rowid order.
zqtest::Rows storeRows(const std::string& path) {
    zqtest::Rows all;
    for (const auto& t : zqtest::queryRows(
             path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        all.push_back({"table " + t[0]});
        const auto rows =
            zqtest::queryRows(path, ("SELECT * FROM " + t[0] + " ORDER BY rowid").c_str());
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

// Odd corners in one station: raw bytes under named fields, blank-filled
// names, user instances, an 8-character name, texts beyond ASCII.
const char* const kCorners = R"({"project": "CORNERS", "stations": [{"name": "FCS0201",
  "config": {"stationNo": 2, "raw": "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 ff"},
  "constants": {"size": 1024, "wordLimit": -2, "raw": "5a"},
  "instances": [
    {"name": "BLANK", "number": 1, "blankFill": true, "common": {"scaleItems": ["", "SL"], "raw": "ff ee"},
     "dataItems": [{"name": "PV", "perUse": ["", "01"], "initKind": "VALUE", "initSource": "12.5", "raw": "00 00 00 00 00 00 00 00 00 00 00 00 00 7f"}],
     "sItems": [{"name": "S", "raw": "00 00 00 00 00 00 00 00 33"}],
     "terminals": [{"name": "IN", "dataItem": "PV", "cnct2": "0xFFFF", "raw": "00 00 00 00 00 00 00 00 44"}],
     "skeleton": {"name": "SKEL8CHR", "raw": "00 00 00 00 00 00 00 00 01"}},
    {"name": "ABCDEFGH", "number": 65535, "dataItems": [{"name": "ÄÖ", "addr1": -1, "altAddr2": "0x8000"}]}],
  "userInstances": [{"name": "U1", "number": 7}],
  "elements": [{"tagName": "Ünit-1", "label": "%BL0001", "word80": [0, 0, 5], "refFlag": 1}],
  "tags": [{"name": "Ünit-1", "instance": "BLANK", "text133": "a;b:c\\d", "word280": 1}],
  "statusChange": [{"entries": []}, {"entries": [{"name": "NR", "number": 255}]}],
  "voxalFunctions": [{"name": "F2", "arguments": ["01", "ff ff ff ff ff ff ff ff"]}, {"name": "F1"}]}],
 "engineering": {"references": [{"fromType": "T", "fromName": "A", "fromItem": "", "toType": "T", "toName": "B", "toItem": "X"}]}})";

class Export : public ToolTest {
protected:
    // Builds the description into root a, exports it, builds the export into
    // root b and checks that both hold the same files and store rows.
    void roundTrip(const std::string& description, const std::string& project,
                   const std::string& catalog = "") {
        root = dir + "/a";
        ToolResult r = run({"build", description});
        ASSERT_EQ(r.code, 0) << r.err;
        std::vector<std::string> args{"export", project, "-o", dir + "/exported.json"};
        if (!catalog.empty()) args.insert(args.end(), {"--catalog", catalog});
        r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        root = dir + "/b";
        r = run({"build", dir + "/exported.json"});
        ASSERT_EQ(r.code, 0) << r.err;
        const auto a = zqtest::fileTree(dir + "/a"), b = zqtest::fileTree(dir + "/b");
        ASSERT_EQ(a.size(), b.size());
        for (const auto& [path, bytes] : a) {
            ASSERT_TRUE(b.count(path)) << path;
            EXPECT_TRUE(bytes == b.at(path)) << path << " differs";
            if (path.size() > 3 && path.compare(path.size() - 3, 3, ".db") == 0) {
                EXPECT_EQ(storeRows(dir + "/a/" + path), storeRows(dir + "/b/" + path)) << path;
            }
        }
    }
};

TEST_F(Export, SampleBuildsAgainToTheSameProject) {
    roundTrip(zqtest::unwiredSample(dir), "PLANT1");
}

// The sample as it is: block types from its catalog, its wiring registered
// and a tuning set kept. The export gives the wiring as requests and the
// kept values as tuning sets.
TEST_F(Export, WiredSampleWithKeptTuningBuildsAgain) {
    roundTrip(sampleFile("plant.json"), "PLANT1");
    const auto exported = nlohmann::json::parse(zqtest::readFile(dir + "/exported.json"));
    EXPECT_FALSE(exported["stations"][0]["connections"].empty());
    EXPECT_FALSE(exported["stations"][0]["tuningSets"].empty());
}

std::map<std::string, nlohmann::json> instancesByName(const nlohmann::json& doc) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& s : doc["stations"])
        for (const auto& i : s["instances"]) out[i["name"].get<std::string>()] = i;
    return out;
}

// With its catalog, the sample's instances built from types are exported as
// those types again, the types used inline, and the export still builds the
// same project byte for byte.
TEST_F(Export, SampleWithItsCatalogExportsTypes) {
    roundTrip(sampleFile("plant.json"), "PLANT1", sampleFile("blocktypes.json"));
    const auto exported = nlohmann::json::parse(zqtest::readFile(dir + "/exported.json"));
    // Each instance the sample gives by a type comes out as that type alone.
    const auto sample = nlohmann::json::parse(zqtest::readFile(sampleFile("plant.json")));
    std::map<std::string, std::string> given, written;
    for (const auto* doc : {&sample, &exported})
        for (const auto& s : (*doc)["stations"])
            for (const auto& i : s["instances"])
                if (i.contains("type"))
                    (doc == &sample ? given : written)[s["name"].get<std::string>() + "/" +
                                                       i["name"].get<std::string>()] = i["type"];
    EXPECT_FALSE(given.empty());
    EXPECT_EQ(written, given);
    auto byName = instancesByName(exported);
    EXPECT_EQ(byName["TIC101"],
              nlohmann::json::parse(R"({"name": "TIC101", "number": 4098, "type": "PID"})"));
    EXPECT_FALSE(byName["FT200"].contains("type"));
    std::set<std::string> types, used;
    for (const auto& t : exported["blockTypes"]) types.insert(t["name"].get<std::string>());
    for (const auto& [at, type] : given) used.insert(type);
    EXPECT_EQ(types, used);
    EXPECT_FALSE(exported.contains("catalogs"));
}

// Overrides: only the fields that differ; of two types of the same shape the
// one needing fewer; a field the type gives and the instance leaves at its
// default cannot be an override, so that instance stays in the full form;
// another shape of lists is no match.
const char* const kTyped = R"({"project": "TYPED", "blockTypes": [
   {"name": "A", "drpNo": 3, "common": {"firstDictNo": 10},
    "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8, "initKind": "VALUE", "initSource": "1.0"},
                  {"name": "SV", "dataType": 29, "elemSize": 8}],
    "terminals": [{"name": "IN", "dataItem": "PV", "type": 1, "method": "0x0011"}]},
   {"name": "B", "drpNo": 3, "common": {"firstDictNo": 20},
    "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8, "initKind": "VALUE", "initSource": "1.0"},
                  {"name": "SV", "dataType": 29, "elemSize": 8}],
    "terminals": [{"name": "IN", "dataItem": "PV", "type": 1, "method": "0x0011"}]}],
  "stations": [{"name": "FCS0101", "instances": [
    {"name": "T1", "number": 1, "type": "A", "dataItems": [{"name": "SV", "initKind": "VALUE", "initSource": "5.0"}]},
    {"name": "T2", "number": 2, "type": "A", "common": {"firstDictNo": 20}},
    {"name": "T3", "number": 3, "drpNo": 3, "common": {"firstDictNo": 10},
     "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8}, {"name": "SV", "dataType": 29, "elemSize": 8}],
     "terminals": [{"name": "IN", "dataItem": "PV", "type": 1, "method": "0x0011"}]},
    {"name": "T4", "number": 4, "drpNo": 3, "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8}]}]}]})";

TEST_F(Export, OverridesAreTheFieldsThatDiffer) {
    const std::string file = writeDescription("typed.json", kTyped);
    roundTrip(file, "TYPED", file);
    auto byName = instancesByName(nlohmann::json::parse(zqtest::readFile(dir + "/exported.json")));
    EXPECT_EQ(byName["T1"], nlohmann::json::parse(R"({"name": "T1", "number": 1, "type": "A",
        "dataItems": [{"name": "SV", "initKind": "VALUE", "initSource": "5.0"}]})"));
    EXPECT_EQ(byName["T2"], nlohmann::json::parse(R"({"name": "T2", "number": 2, "type": "B"})"));
    EXPECT_FALSE(byName["T3"].contains("type")) << byName["T3"];
    EXPECT_FALSE(byName["T4"].contains("type")) << byName["T4"];
}

TEST_F(Export, CatalogThatCannotServeIsBadUsage) {
    ASSERT_EQ(run({"build", zqtest::unwiredSample(dir)}).code, 0);
    const struct {
        std::string catalog, complaint;
    } cases[] = {
        {dir + "/none.json", "cannot be read"},
        {writeDescription("empty.json", R"({"blockTypes": []})"), "holds no blockTypes"},
        {writeDescription("bad.json", R"({"blockTypes": [{"drpNo": 1}]})"), "/blockTypes/0"},
    };
    for (const auto& c : cases) {
        ToolResult r = run({"export", "PLANT1", "--catalog", c.catalog, "-o", dir + "/out.json"});
        EXPECT_EQ(r.code, 2) << c.catalog;
        EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir + "/out.json"));
    }
}

TEST_F(Export, GeneratedPlantBuildsAgainToTheSameProject) {
    roundTrip(writeDescription("plant.json", zqgen::generatedDescription("GEN", 3, 300)), "GEN");
}

// A description holding blockTypes serves as the catalog: every generated
// instance comes back as the type and its own data-dictionary number.
TEST_F(Export, GeneratedPlantWithItsTypesBuildsAgain) {
    const std::string file =
        writeDescription("plant.json", zqgen::generatedDescription("GEN", 2, 300));
    roundTrip(file, "GEN", file);
    const auto byName =
        instancesByName(nlohmann::json::parse(zqtest::readFile(dir + "/exported.json")));
    ASSERT_EQ(byName.size(), 300u);
    for (const auto& [name, i] : byName) {
        ASSERT_EQ(i["type"], "PID") << i;
        EXPECT_LE(i.size(), 4u) << i;
    }
    EXPECT_EQ(byName.at("B0000007")["common"], nlohmann::json::parse(R"({"firstDictNo": 7})"));
}

TEST_F(Export, RawBytesAndOddNamesSurviveTheRoundTrip) {
    roundTrip(writeDescription("corners.json", kCorners), "CORNERS");
}

TEST_F(Export, OneStationAndStandardOutput) {
    ASSERT_EQ(run({"build", zqtest::unwiredSample(dir)}).code, 0);
    ToolResult r = run({"export", "PLANT1", "--station", "FCS0102"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto exported = nlohmann::json::parse(r.out);
    ASSERT_EQ(exported["stations"].size(), 1u);
    EXPECT_EQ(exported["stations"][0]["name"], "FCS0102");
    // It builds by itself: what named the stations left out went with them.
    root = dir + "/one";
    ASSERT_EQ(run({"build", writeDescription("one.json", r.out)}).code, 0);
    root = dir + "/projects";
    r = run({"export", "PLANT1", "--station", "NONE"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no station"), std::string::npos) << r.err;
}

// A damaged file names its path and nothing is written; registered
// connections, which a description gives only as requests, are not dropped
// unsaid.
TEST_F(Export, RefusesWhatItCannotGiveWhole) {
    ASSERT_EQ(run({"build", zqtest::unwiredSample(dir)}).code, 0);
    const std::string image = root + "/PLANT1/FCS/FCS0101/instance.zqsi";
    std::string bytes = zqtest::readFile(image);
    {
        std::ofstream(image, std::ios::binary | std::ios::trunc)
            << bytes.substr(0, bytes.size() - 7);
    }
    ToolResult r = run({"export", "PLANT1", "-o", dir + "/out.json"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("instance.zqsi"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir + "/out.json"));
    // A byte that no field of the description gives (between the instance
    // number and the DRP number of the first record) is not left out unsaid.
    {
        std::string odd = bytes;
        uint32_t record = 0;
        std::memcpy(&record, odd.data() + 64 + 12, 4);
        odd[record + 10] = 1;
        std::ofstream(image, std::ios::binary | std::ios::trunc) << odd;
    }
    r = run({"export", "PLANT1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("written again it differs"), std::string::npos) << r.err;
    // A station whose instance file is gone is a fault, not a station left out.
    fs::rename(image, image + ".away");
    r = run({"export", "PLANT1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("FCS0101/instance.zqsi"), std::string::npos) << r.err;
    fs::rename(image + ".away", image);
    { std::ofstream(image, std::ios::binary | std::ios::trunc) << bytes; }

    // Registered connections are written as the requests that register them
    // again, and the export is built once and compared before it is given:
    // it is written only when it gives the project, else refused whole.
    ASSERT_NE(run({"connect", "FCS0101", sampleFile("wiring.csv")}).code, 2);
    r = run({"export", "PLANT1", "-o", dir + "/wired.json"});
    if (r.code == 0) {
        const std::string store = "/PLANT1/FCS/FCS0101/reference.db";
        const std::string original = root;
        root = dir + "/again";
        ASSERT_EQ(run({"build", dir + "/wired.json"}).code, 0);
        EXPECT_EQ(storeRows(original + store), storeRows(root + store));
        root = original;
    } else {
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir + "/wired.json"));
    }
}

}  // namespace
