// The report command's exit codes and the page it writes; what the page
// shows is checked in a browser (tests/browser).
#include "run_tool.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(__FILE__).parent_path().parent_path().parent_path() / "samples";

class Report : public zqtest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ASSERT_EQ(run({"build", (kSamples / "plant.json").string()}).code, 0);
        results = dir + "/r.json";
        ASSERT_EQ(run({"connect", "FCS0101", (kSamples / "wiring.csv").string(), "--report", results}).code, 1);
    }
    std::string results;
};

TEST_F(Report, WritesOnePageWithTheDrawingInline) {
    const std::string page = dir + "/p.html";
    zqtest::ToolResult r = run({"report", "FCS0101", "--html", page, "--results", results});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string html = zqtest::readFile(page);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_EQ(html.find("<?xml"), std::string::npos);
    for (const char* fetching : {"<script ", "<link", "src=", "url("}) EXPECT_EQ(html.find(fetching), std::string::npos) << fetching;
    // The one inline script runs by the hash the policy names.
    EXPECT_NE(html.find("script-src 'sha256-"), std::string::npos);
}

TEST_F(Report, ExitCodes) {
    const std::string page = dir + "/p.html";
    zqtest::writeFile(dir + "/other.json", "{\"station\": \"FCS0102\", \"rows\": []}");
    zqtest::writeFile(dir + "/bad.json", "[1, 2");
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"report", "FCS0101", "--html", page}, 0},
        {{"report", "NOSUCH", "--html", page}, 2},
        {{"report", "FCS0101"}, 2},                                        // no --html
        {{"report", "FCS0101", "FCS0102", "--html", page}, 2},
        {{"report", "FCS0101", "--html", page, "--results", dir + "/none.json"}, 2},
        {{"report", "FCS0101", "--html", page, "--results", dir + "/bad.json"}, 2},
        {{"report", "FCS0101", "--html", page, "--results", dir + "/other.json"}, 2},   // another station's run
        {{"report", "FCS0101", "--html", dir + "/no/such/dir/p.html"}, 2},
        {{"report", "FCS0101", "--html", page, "--colour"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        fs::remove(page);
        zqtest::ToolResult r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(fs::exists(page), c.code == 0);   // nothing written on failure
    }
}

}  // namespace
