// The wiring as the project's source: the build registers the description's
// connections or refuses the whole project; a sheet may run again without
// adding anything; disconnect leaves the tables as they were before the
// connection was made.
#include "run_tool.h"
#include "sample_description.h"
#include "store_rows.h"

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace {

using zqtest::ToolTest;
using zqtest::writeFile;
namespace fs = std::filesystem;
using Json = nlohmann::json;

// Checks wiring from the description to the station's database: each test edits a JSON copy of the
// sample plant, builds it, and compares tables before and after connect or disconnect. This helper
// makes one entry for a station's list of connections. SetUp prepares the sample but does not
// build it, so each test must run its own build first. connectTable() and elementMarks() read the
// database directly, so the checks do not depend on what the program reports about itself.
Json connection(const char* type, const char* own, const char* item, const char* target) {
    return {{"type", type}, {"own", own}, {"ownItem", item}, {"target", target}};
}

// Adds blocks K1 and K2 to the first station without connecting them, so a test can make that
// connection itself and watch the mark appear and go.
class Wiring : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        sample = zqtest::sampleWithCatalogs(dir);
        // Two blocks whose terminal connection is of the kind that marks its
        // source element.
        Json& s = sample["stations"][0];
        // K1.IN and K2.OUT are the two ends of the later connection. Each block needs an instance,
        // an element and a tag under the same name, so a change to one of the three has to be made
        // in the others.
        s["instances"].push_back(Json::parse(R"({"name": "K1", "number": "0x1100",
            "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8, "addr1": 2}],
            "terminals": [{"name": "IN", "dataItem": "PV", "method": "0x30", "direction": 4, "type": 2}]})"));
        s["instances"].push_back(Json::parse(R"({"name": "K2", "number": "0x1101",
            "dataItems": [{"name": "PV", "dataType": 29, "elemSize": 8, "addr1": 2}],
            "terminals": [{"name": "OUT", "dataItem": "PV", "method": "0x20", "type": 1}]})"));
        s["elements"].push_back({{"tagName", "K1"}, {"label", "%BL0010"}});
        s["elements"].push_back({{"tagName", "K2"}, {"label", "%BL0011"}});
        s["tags"].push_back({{"name", "K1"}, {"instance", "K1"}, {"blockNo", 10}});
        s["tags"].push_back({{"name", "K2"}, {"instance", "K2"}, {"blockNo", 11}});
    }
    std::string describe(const Json& doc) { return writeDescription("plant.json", doc.dump(1)); }
    std::string store() const { return root + "/PLANT1/FCS/FCS0101/reference.db"; }
    // Rows come in the order of their rowid, so tests can address them by index, and comparing two
    // tables also compares their order.
    zqtest::Rows connectTable() const {
        return zqtest::queryRows(
            store(),
            "SELECT src_tag, src_label, src_item, dst_tag, dst_label, dst_item, "
            "unpaired FROM cnct ORDER BY rowid");
    }
    zqtest::Rows elementMarks() const {
        return zqtest::queryRows(store(),
                                 "SELECT tag_name, label, ref_flag FROM elem ORDER BY rowid");
    }
    std::string sheet(const std::string& name, const std::string& rows) {
        const std::string path = dir + "/" + name;
        writeFile(path, "type,own,own_item,target,direction,request_kind\n" + rows);
        return path;
    }

    Json sample;
};

TEST_F(Wiring, TheBuildRegistersTheDescriptionsConnections) {
    zqtest::ToolResult r = run({"build", describe(sample), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The count covers both stations: five connections of the first and two of the second. The
    // table read below belongs to the first station alone, hence five rows.
    EXPECT_EQ(Json::parse(r.out)["connections"], 7);
    const zqtest::Rows table = connectTable();
    ASSERT_EQ(table.size(), 5u);
    // The target was given as FT100 only; the registered row also holds its label and the item PV.
    EXPECT_EQ(table[0], (std::vector<std::string>{"FIC100", "%BL0001", "IN", "FT100", "%Z011101",
                                                  "PV", "0"}));
    // The pair registered in both directions ends paired; the one-way one not.
    EXPECT_EQ(table[1][6], "0");
    EXPECT_EQ(table[2][6], "0");
    EXPECT_EQ(table[3][6], "1");
}

TEST_F(Wiring, ARefusedConnectionFailsTheBuildListingEveryOneAndKeepsTheOldProject) {
    ASSERT_EQ(run({"build", describe(sample)}).code, 0);
    const zqtest::Rows before = connectTable();
    // Equal rows alone could also come from a store that was written anew with the same content;
    // the time shows that the file was not touched.
    const auto writeTime = fs::last_write_time(store());

    Json bad = sample;
    // The first station already has connections 0 to 4, so these two become 5 and 6; the second
    // has 0 and 1, so the next becomes 2. Number 6 is valid and stands between two refused ones,
    // which shows that the check goes on after a refusal and names only the bad ones.
    bad["stations"][0]["connections"].push_back(connection("CNCT", "FIC100", "OUT", "%GS00102"));
    bad["stations"][0]["connections"].push_back(connection("CNCT", "K1", "IN", "K2.OUT"));
    bad["stations"][1]["connections"].push_back(connection("CNCT", "PIC200", "IN", "NOSUCH"));
    zqtest::ToolResult r = run({"build", describe(bad)});
    // A refused connection gives 1, whereas a fault in the description itself, such as a repeated
    // connection, gives 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("2 requests of the description refused"), std::string::npos) << r.err;
    EXPECT_NE(
        r.err.find("/stations/0/connections/5: refused: result 4 (the two ends are incompatible"),
        std::string::npos)
        << r.err;
    EXPECT_NE(
        r.err.find("/stations/1/connections/2: refused: result 2 (the target cannot be resolved"),
        std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("connections/6"), std::string::npos)
        << "an accepted one is not listed: " << r.err;
    EXPECT_EQ(connectTable(), before);
    EXPECT_EQ(fs::last_write_time(store()), writeTime);
}

TEST_F(Wiring, AConnectionGivenTwiceIsAFaultOfTheDescription) {
    // Repeats the first connection of the sample, which is why the message names number 5 as the
    // repeat of number 0.
    sample["stations"][0]["connections"].push_back(connection("CNCT", "FIC100", "IN", "FT100"));
    zqtest::ToolResult r = run({"build", describe(sample)});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(
        r.err.find("/stations/0/connections/5: the connection repeats /stations/0/connections/0"),
        std::string::npos)
        << r.err;
}

TEST_F(Wiring, ASheetRunAgainAddsNothing) {
    ASSERT_EQ(run({"build", describe(sample)}).code, 0);
    // One row the build registered, two new ones, and one repeated within the run.
    const std::string rows = sheet("s.csv",
                                   "CNCT,FIC100,IN,FT100,,1001\n"
                                   "CNCT,FIC100,OUT,RUN-CMD,,1001\n"
                                   "CNCT,K1,IN,K2.OUT,,1001\n"
                                   "CNCT,FIC100,OUT,RUN-CMD,,1001\n");
    zqtest::ToolResult first = run({"connect", "FCS0101", rows});
    EXPECT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("line 2: already registered"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("line 5: already registered"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("4 rows: 4 accepted (2 already registered)"), std::string::npos)
        << first.out;
    const zqtest::Rows once = connectTable();
    // The five rows of the build plus the two new ones.
    EXPECT_EQ(once.size(), 7u);

    zqtest::ToolResult again = run({"connect", "FCS0101", rows, "--json"});
    EXPECT_EQ(again.code, 0);
    // On the second run all four rows are repeats, and the table must not change in content or
    // order.
    EXPECT_EQ(Json::parse(again.out)["summary"]["alreadyRegistered"], 4) << again.out;
    EXPECT_EQ(connectTable(), once);
}

TEST_F(Wiring, DisconnectLeavesTheTablesAsTheyWereBeforeTheConnection) {
    // Before: the build without TIC101.SET -> FIC100.OUT (whose registration
    // pairs FIC100.OUT -> TIC101.SET) and without the marking K1 -> K2.
    Json without = sample;
    // Index 2 is TIC101.SET -> FIC100.OUT. Without it the opposite connection stays unpaired,
    // which is the state that disconnect has to bring back.
    without["stations"][0]["connections"].erase(2);
    ASSERT_EQ(run({"build", describe(without)}).code, 0);
    const zqtest::Rows tableBefore = connectTable(), marksBefore = elementMarks();

    // Replaces the whole project, so the store now has the pair; K1 -> K2 is then added by a
    // sheet, as the description does not contain it.
    ASSERT_EQ(run({"build", describe(sample)}).code, 0);
    ASSERT_EQ(run({"connect", "FCS0101", sheet("k.csv", "CNCT,K1,IN,K2.OUT,,1001\n")}).code, 0);
    // Makes sure that there is a mark to clear; otherwise the comparison at the end would prove
    // nothing.
    ASSERT_NE(elementMarks(), marksBefore);  // K1 is marked

    const std::string rows =
        sheet("d.csv", "CNCT,TIC101,SET,FIC100.OUT,,1001\nCNCT,K1,IN,K2.OUT,,1001\n");
    // Exits with 0 like a real run, but the rows must still be there afterwards.
    zqtest::ToolResult dry = run({"disconnect", "FCS0101", rows, "--dry-run"});
    EXPECT_EQ(dry.code, 0) << dry.out << dry.err;
    EXPECT_NE(connectTable(), tableBefore);

    zqtest::ToolResult r = run({"disconnect", "FCS0101", rows});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("line 2: removed; its opposite connection is unpaired again"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("line 3: removed; the mark of \"K1\" is cleared"), std::string::npos)
        << r.out;
    // The comparison includes the unpaired column, so it is not enough that the row is gone:
    // FIC100.OUT -> TIC101.SET must also be back at "1".
    EXPECT_EQ(connectTable(), tableBefore);
    EXPECT_EQ(elementMarks(), marksBefore);

    // Removing them again: nothing is there, and it says so.
    zqtest::ToolResult again =
        run({"disconnect", "FCS0101", "CNCT", "K1", "IN", "K2.OUT", "--json"});
    // Disconnect differs from connect here: a repeated connect is a success, but removing what is
    // not registered exits with 1.
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(Json::parse(again.out)["rows"][0]["outcome"], "not registered") << again.out;
    EXPECT_EQ(connectTable(), tableBefore);
}

TEST_F(Wiring, DisconnectOfADuplicateKeepsThePairingOfTheCopyLeft) {
    ASSERT_EQ(run({"build", describe(sample)}).code, 0);
    const zqtest::Rows built = connectTable();
    // A second copy of TIC101.SET -> FIC100.OUT, as an older program that did
    // not see repeats could leave it (the program itself adds none now).
    sqlite3* db = nullptr;
    // Written past the program, straight into its database, because connect would report the copy
    // as already registered and add nothing.
    ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(
            db,
            "INSERT INTO cnct SELECT * FROM cnct WHERE src_tag = 'TIC101' AND src_item = 'SET' "
            "AND dst_tag = 'FIC100' AND dst_item = 'OUT'",
            nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(db);
    // Closed before the program runs, so that this connection cannot get in the way of its access
    // to the file.
    sqlite3_close(db);
    // The INSERT also succeeds when its SELECT matches no row, so the extra row is confirmed by
    // count.
    ASSERT_EQ(connectTable().size(), built.size() + 1);
    ASSERT_EQ(run({"disconnect", "FCS0101", "CNCT", "TIC101", "SET", "FIC100.OUT"}).code, 0);
    // The copy was added at the end and rows are read by rowid, so this holds only if the later
    // copy went and the first kept its place. The opposite connection must still be paired, since
    // one copy remains.
    EXPECT_EQ(connectTable(), built);
}

}  // namespace
