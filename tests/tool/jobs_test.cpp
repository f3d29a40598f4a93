// The tuning, init and pio commands on the sample project: what each entry
// reports, in text and JSON, and their exit codes.
#include "run_tool.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class Jobs : public zqtest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        fs::path sample =
            fs::path(__FILE__).parent_path().parent_path().parent_path() / "samples/plant.json";
        ASSERT_EQ(run({"build", sample.string()}).code, 0);
    }
    nlohmann::json json(const std::vector<std::string>& args, int expectedCode) {
        std::vector<std::string> all{"--json"};
        all.insert(all.end(), args.begin(), args.end());
        zqtest::ToolResult r = run(all);
        EXPECT_EQ(r.code, expectedCode) << r.err;
        return nlohmann::json::parse(r.out);
    }
};

TEST_F(Jobs, TuningReportsEachEntry) {
    nlohmann::json j = json({"tuning", "FCS0101", "FIC100", "SV=50.0,NOSUCH=1,MV=x"}, 1);
    ASSERT_EQ(j["entries"].size(), 3u);
    EXPECT_EQ(j["entries"][0]["status"], 0);
    EXPECT_EQ(j["entries"][0]["value"], 50.0);
    EXPECT_EQ(j["entries"][1]["status"], 50);
    EXPECT_EQ(j["entries"][2]["status"], 52);
    EXPECT_EQ(run({"tuning", "FCS0101", "FIC100", "SV=50.0"}).code, 0);
    EXPECT_EQ(run({"tuning", "FCS0101", "NOSUCH", "SV=1"}).code, 2);
    EXPECT_EQ(run({"tuning", "FCS0101", "FIC100"}).code, 2);
}

TEST_F(Jobs, InitListsElementEntries) {
    nlohmann::json plain = json({"init", "FCS0101", "FIC100"}, 0)["entries"];
    ASSERT_FALSE(plain.empty());
    for (const nlohmann::json& e : plain) {
        EXPECT_FALSE(e["scale"].get<bool>());
        EXPECT_EQ(e["hex"].get<std::string>().size(), 2 * e["size"].get<size_t>());
    }
    nlohmann::json withScales = json({"init", "FCS0101", "FIC100", "--scales"}, 0)["entries"];
    EXPECT_GE(withScales.size(), plain.size());
    EXPECT_EQ(run({"init", "FCS0101", "NOSUCH"}).code, 2);
}

TEST_F(Jobs, PioFindsElementsOfTheTable) {
    nlohmann::json found = json({"pio", "%Z011101", "FCS0101"}, 0);
    EXPECT_TRUE(found["found"].get<bool>());
    EXPECT_EQ(found["tag"], "FT100");
    EXPECT_FALSE(json({"pio", "%Z019999", "FCS0101"}, 1)["found"].get<bool>());
    EXPECT_EQ(run({"pio", "%Z011101", "NOSUCH"}).code, 2);
    // A block label is no process I/O element, whatever the table holds.
    EXPECT_EQ(run({"pio", "%BL0001", "FCS0101"}).code, 2);
}

}  // namespace
