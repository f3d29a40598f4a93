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
#include <sstream>

namespace {

using zqtest::ToolResult;
using zqtest::ToolTest;
namespace fs = std::filesystem;

std::string sampleFile(const char* name) { return (zqtest::samplesFolder() / name).string(); }

// Every row of every table of a store, in rowid order.
zqtest::Rows storeRows(const std::string& path) {
    zqtest::Rows all;
    for (const auto& t : zqtest::queryRows(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        all.push_back({"table " + t[0]});
        const auto rows = zqtest::queryRows(path, ("SELECT * FROM " + t[0] + " ORDER BY rowid").c_str());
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
    void roundTrip(const std::string& description, const std::string& project) {
        root = dir + "/a";
        ToolResult r = run({"build", description});
        ASSERT_EQ(r.code, 0) << r.err;
        r = run({"export", project, "-o", dir + "/exported.json"});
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

TEST_F(Export, GeneratedPlantBuildsAgainToTheSameProject) {
    roundTrip(writeDescription("plant.json", zqgen::generatedDescription("GEN", 3, 300)), "GEN");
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
        std::ofstream(image, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 7);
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
