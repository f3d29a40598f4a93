// The report command's exit codes and the page it writes; what the page
// shows is checked in a browser (tests/browser).
#include "run_tool.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Builds the sample plant, runs the report command on it and searches the HTML as text. The
// fixture leaves a built project and the JSON result of a connect run, which the tests pass to the
// report or leave out. itemRow() cuts one table row out of the page so that a check cannot match
// another block's values. The samples are found from this source file's path, three levels up.
const fs::path kSamples = fs::path(__FILE__).parent_path().parent_path().parent_path() / "samples";

class Report : public zqtest::ToolTest {
protected:
    void SetUp() override {
        // Must come first, since it sets dir, root and tool, which run() and the paths below use.
        ToolTest::SetUp();
        ASSERT_EQ(run({"build", (kSamples / "plant.json").string()}).code, 0);
        results = dir + "/r.json";
        // The sample wiring makes connect exit with 1, and its report is used all the same. A
        // change to wiring.csv that let every row pass would stop each test of this fixture here.
        ASSERT_EQ(
            run({"connect", "FCS0101", (kSamples / "wiring.csv").string(), "--report", results})
                .code,
            1);
    }
    std::string results;
};

TEST_F(Report, WritesOnePageWithTheDrawingInline) {
    const std::string page = dir + "/p.html";
    zqtest::ToolResult r = run({"report", "FCS0101", "--html", page, "--results", results});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string html = zqtest::readFile(page);
    // Matches at position 0 only, so nothing may stand before the doctype.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    // An XML declaration belongs at the head of a standalone SVG file and has no place inside
    // HTML.
    EXPECT_EQ(html.find("<?xml"), std::string::npos);
    // Each of these would make the page load something from elsewhere. The space in "<script "
    // lets the plain inline "<script>" pass while catching a tag with attributes.
    for (const char* fetching : {"<script ", "<link", "src=", "url("})
        EXPECT_EQ(html.find(fetching), std::string::npos) << fetching;
    // The one inline script runs by the hash the policy names.
    EXPECT_NE(html.find("script-src 'sha256-"), std::string::npos);
}

// The row of an item in a block's table of data items; "" when not there.
std::string itemRow(const std::string& html, const std::string& block, const std::string& item) {
    // Each search starts where the one before it ended. A search from npos finds nothing and gives
    // npos again, so the results can be tested together afterwards.
    const size_t section = html.find("id=\"b-" + block + "\"");
    const size_t items = html.find("<table class=\"items\">", section);
    const size_t end = html.find("</table>", items);
    if (section == std::string::npos || items == std::string::npos) return "";
    const size_t cell = html.find("<td>" + item + "</td>", items);
    // A cell beyond the end of this table belongs to something later in the page and does not
    // count.
    if (cell == std::string::npos || cell > end) return "";
    // Goes back from the cell to the nearest row start, so the result begins with the tr tag and
    // its class can be tested.
    const size_t from = html.rfind("<tr", cell);
    return html.substr(from, html.find("</tr>", cell) - from);
}

TEST_F(Report, ItemsShowTheirKeptValuesBesideTheInitialOnes) {
    // Sets two items of FIC100, so its SH and MODE stay as unchanged rows to compare with.
    zqtest::writeFile(dir + "/sets.txt", "x::::RUN::FIC100:SV=50.0,MV=12.5;\n");
    ASSERT_EQ(run({"tuning", "apply", "FCS0101", "RUN", "--list", dir + "/sets.txt"}).code, 0);
    const std::string page = dir + "/p.html";
    ASSERT_EQ(run({"report", "FCS0101", "--html", page}).code, 0);
    const std::string html = zqtest::readFile(page);
    const struct {
        const char *block, *item, *cells;  // initial value, kept value, changed
        bool changed;
    } cases[] = {
        {"FIC100", "SV", "<td>0</td><td>50</td><td>yes</td>", true},  // the applied set
        {"FIC100", "MV", "<td>-</td><td>12.5</td><td>yes</td>",
         true},  // no initial value: started from 0
        {"FIC100", "SH", "<td>100</td><td>100</td><td>no</td>", false},
        {"FIC100", "MODE", "<td>-</td><td>0</td><td>no</td>", false},
        {"TIC101", "SV", "<td>0</td><td>80</td><td>yes</td>", true},  // the description's set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.block) + "." + c.item);
        const std::string row = itemRow(html, c.block, c.item);
        EXPECT_NE(row.find(c.cells), std::string::npos) << row;
        // The class must agree with the yes or no in the cells, in both directions: an unchanged
        // row that carries it fails too.
        EXPECT_EQ(row.rfind("<tr class=\"changed\"", 0) == 0, c.changed) << row;
    }

    // Without readable kept data the page is still written, and says why.
    const std::string data = root + "/PLANT1/FCS/FCS0101/tuning.dat";
    // Cutting the file to its first 20 bytes damages it but leaves it in place.
    zqtest::writeFile(data, zqtest::readFile(data).substr(0, 20));
    ASSERT_EQ(run({"report", "FCS0101", "--html", page}).code, 0);
    const std::string damaged = zqtest::readFile(page);
    EXPECT_NE(damaged.find("No kept values shown: "), std::string::npos);
    // The initial value comes from elsewhere and stays at 100; the kept value and the changed mark
    // both turn to "-".
    EXPECT_NE(itemRow(damaged, "FIC100", "SH").find("<td>100</td><td>-</td><td>-</td>"),
              std::string::npos);
}

TEST_F(Report, ExitCodes) {
    const std::string page = dir + "/p.html";
    // This file is valid JSON and differs from a usable result only by its station; the next one
    // breaks off inside an array.
    zqtest::writeFile(dir + "/other.json", "{\"station\": \"FCS0102\", \"rows\": []}");
    zqtest::writeFile(dir + "/bad.json", "[1, 2");
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"report", "FCS0101", "--html", page}, 0},
        {{"report", "NOSUCH", "--html", page}, 2},
        {{"report", "FCS0101"}, 2},  // no --html
        {{"report", "FCS0101", "FCS0102", "--html", page}, 2},
        {{"report", "FCS0101", "--html", page, "--results", dir + "/none.json"}, 2},
        {{"report", "FCS0101", "--html", page, "--results", dir + "/bad.json"}, 2},
        {{"report", "FCS0101", "--html", page, "--results", dir + "/other.json"},
         2},  // another station's run
        {{"report", "FCS0101", "--html", dir + "/no/such/dir/p.html"}, 2},
        {{"report", "FCS0101", "--html", page, "--colour"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // The first case writes the page, so without this removal the later cases would find it
        // and seem to have written it.
        fs::remove(page);
        zqtest::ToolResult r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(fs::exists(page), c.code == 0);  // nothing written on failure
    }
}

}  // namespace
