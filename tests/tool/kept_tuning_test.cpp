// Tuning that is kept: the build keeps each station's initial values with
// the description's sets applied, tuning apply changes them durably, and a
// value that does not convert, or a cut data file, changes nothing.
#include "run_tool.h"
#include "sample_description.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using zqtest::ToolTest;
using zqtest::writeFile;
namespace fs = std::filesystem;
using Json = nlohmann::json;

class KeptTuning : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ASSERT_EQ(run({"build", (zqtest::samplesFolder() / "plant.json").string()}).code, 0);
        list = dir + "/sets.txt";
        writeFile(list,
                  "x::::RUN::FIC100:SV=50.0,MV=12.5;\n"
                  "x::::BAD::FIC100:SV=fast,MV=1.0,NOSUCH=2;\n"
                  "x::::LAST::FIC100:SV=1.0;");  // no line end: the list does not take it
    }
    Json kept(const std::string& station, const std::string& instance) {
        zqtest::ToolResult r = run({"show", station, instance, "--json"});
        EXPECT_EQ(r.code, 0) << r.err;
        return Json::parse(r.out)["kept"];
    }
    std::string dataFile() const { return root + "/PLANT1/FCS/FCS0101/tuning.dat"; }
    std::string list;
};

TEST_F(KeptTuning, TheBuildKeepsInitialValuesAndTheDescriptionsSets) {
    const Json fic = kept("FCS0101", "FIC100");
    EXPECT_EQ(fic["SH"], 100.0);  // initial values
    EXPECT_EQ(fic["I"], 20.0);
    EXPECT_EQ(fic["SV"], 0.0);
    const Json tic = kept("FCS0101", "TIC101");  // the sample's set TIC-START
    EXPECT_EQ(tic["SV"], 80.0);
    EXPECT_EQ(tic["P"], 150.0);
    EXPECT_EQ(kept("FCS0102", "PIC200")["SH"], 100.0);
}

TEST_F(KeptTuning, AnAppliedSetIsKeptAndShownByInit) {
    zqtest::ToolResult r = run({"tuning", "apply", "FCS0101", "RUN", "--list", list});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(kept("FCS0101", "FIC100")["SV"], 50.0);
    EXPECT_EQ(kept("FCS0101", "FIC100")["MV"], 12.5);
    zqtest::ToolResult init = run({"init", "FCS0101", "FIC100", "--json"});
    ASSERT_EQ(init.code, 0);
    bool shown = false;
    const Json entries = Json::parse(init.out)["entries"];
    for (const Json& e : entries)
        if (e["item"] == "SV") shown = e["kept"] == 50.0 && e["value"] == 0.0;
    EXPECT_TRUE(shown) << init.out;
}

TEST_F(KeptTuning, AValueThatDoesNotConvertWritesNothing) {
    const std::string before = zqtest::readFile(dataFile());
    zqtest::ToolResult r = run({"tuning", "apply", "FCS0101", "BAD", "--list", list});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("item \"SV\": value not valid for the item's type"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("item \"NOSUCH\": no such item"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
    EXPECT_EQ(zqtest::readFile(dataFile()), before);  // MV=1.0 converts, but is not kept either

    const struct {
        const char* set;
        const char* complaint;
    } missing[] = {{"NONE", "no tuning set \"NONE\""}, {"LAST", "no tuning set \"LAST\""}};
    for (const auto& m : missing) {
        zqtest::ToolResult none = run({"tuning", "apply", "FCS0101", m.set, "--list", list});
        EXPECT_EQ(none.code, 1);
        EXPECT_NE(none.err.find(m.complaint), std::string::npos) << none.err;
    }
    EXPECT_EQ(zqtest::readFile(dataFile()), before);
}

TEST_F(KeptTuning, ACutDataFileIsRefused) {
    const std::string whole = zqtest::readFile(dataFile());
    for (size_t cut : {size_t{0}, size_t{20}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        writeFile(dataFile(), whole.substr(0, cut));
        zqtest::ToolResult r = run({"tuning", "apply", "FCS0101", "RUN", "--list", list});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.find("cut short") != std::string::npos ||
                    r.err.find("not a tuning data file") != std::string::npos)
            << r.err;
        EXPECT_EQ(zqtest::readFile(dataFile()), whole.substr(0, cut));
    }
}

TEST_F(KeptTuning, ABadValueInTheDescriptionFailsTheBuild) {
    Json doc = zqtest::sampleWithCatalogs(dir);
    doc["stations"][0]["tuningSets"].push_back(
        {{"name", "OOPS"}, {"instance", "FIC100"}, {"values", "SV=x"}});
    doc["stations"][1]["tuningSets"] = {
        {{"name", "OOPS"}, {"instance", "PIC200"}, {"values", "SV=1.0"}}};
    zqtest::ToolResult r = run({"build", writeDescription("plant.json", doc.dump())});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("/stations/1/tuningSets/0/name: tuning set \"OOPS\" is named at "
                         "/stations/0/tuningSets/1 too"),
              std::string::npos)
        << r.err;

    doc["stations"][1].erase("tuningSets");
    r = run({"build", writeDescription("plant.json", doc.dump())});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("/stations/0/tuningSets/1/values: item SV: value not valid"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(kept("FCS0101", "TIC101")["SV"], 80.0);  // the old project stays
}

}  // namespace
