// What the tables give when their database is missing, broken, foreign or
// held by someone else, and how the objects behave when copied.
#include "store_fixture.h"

#include <zqeeda/settings.h>

#include <sqlite3.h>

#include <fstream>

using zqtest::element;
using zqtest::writeFile;

namespace {

// Every operation of both classes gives the same code on a bad database.
void expectAllFail(CZQEEdaRefFCS& ref, CZQEEdaRefEng& eng, unsigned int code) {
    _ZQEElemTbl e{};
    _ZQEConnectTbl c{};
    _ZQEEngDefTbl d{};
    _ZQEEngRefTbl r{};
    _TAGDEFINFO t;
    // EXPECT lets the run go on after a wrong code. The later calls are made although the Open
    // before them failed, so each must report the database's state by itself.
    EXPECT_EQ(ref.ElemTblOpen(0, 0), code);
    EXPECT_EQ(ref.ElemTblSearch("A", &e), code);
    EXPECT_EQ(ref.ElemTblEdit("A", &e), code);
    EXPECT_EQ(ref.ConnectTblOpen(0, 0), code);
    EXPECT_EQ(ref.ConnectTblSearch("", "", "", "", "", "", &c), code);
    EXPECT_EQ(ref.ConnectTblEdit("", "", "", "", "", "", &c), code);
    EXPECT_EQ(ref.ConnectTblAdd(&c), code);
    EXPECT_EQ(EidSearchDefInfo(&ref, "A", &t), code);
    EXPECT_EQ(eng.EngDefTblOpen(0, 0), code);
    EXPECT_EQ(eng.EngDefTblDel("A", "B"), code);
    EXPECT_EQ(eng.EngDefTblAdd(&d), code);
    EXPECT_EQ(eng.EngRefTblOpen(0, 0), code);
    EXPECT_EQ(eng.EngRefTblAdd(&r), code);
}

class StoreFailures : public zqtest::StoreTest {};

TEST_F(StoreFailures, BadDatabasesGiveTheirOwnCodes) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        unsigned int code;
    } cases[] = {
        {"missing", [](const std::string&) {}, ZQE_ERR_REF_NO_DATABASE},
        {"not a database", [](const std::string& p) { writeFile(p, std::string(4096, 'x')); },
         ZQE_ERR_REF_CORRUPT},
        {"damaged header",
         [](const std::string& p) {
             // A failed ASSERT leaves only this lambda, not the test; the loop would go on with
             // whatever is at the path.
             ASSERT_EQ(zqeeda::writeStationStore(p, {}, {}), 0u);
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Bytes 16 to 23 of the header are overwritten; the 16-byte signature before them
             // stays, so the file still begins like a SQLite database.
             f.seekp(16);
             f.write("\x00\x00\x00\x00\x00\x00\x00\x00", 8);  // page size and format bytes
         },
         ZQE_ERR_REF_CORRUPT},
        {"empty file", [](const std::string& p) { writeFile(p, ""); }, ZQE_ERR_REF_FOREIGN},
        {"another program's database",
         [](const std::string& p) {
             sqlite3* db;
             sqlite3_open(p.c_str(), &db);
             // Has a table called elem and a nonzero user_version, so neither of these alone may
             // pass the file as a store.
             sqlite3_exec(db, "CREATE TABLE elem(x); PRAGMA user_version = 1;", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         ZQE_ERR_REF_FOREIGN},
        {"our store of another schema version",
         [](const std::string& p) {
             ASSERT_EQ(zqeeda::writeStationStore(p, {}, {}), 0u);
             sqlite3* db;
             sqlite3_open(p.c_str(), &db);
             sqlite3_stmt* st;
             sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
             ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
             // One above whatever the writer stored, for example 4 after 3, so the case still
             // holds when the schema version changes. The value is read before sqlite3_finalize
             // frees the statement.
             const std::string next = std::to_string(sqlite3_column_int(st, 0) + 1);
             sqlite3_finalize(st);
             sqlite3_exec(db, ("PRAGMA user_version = " + next).c_str(), nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         ZQE_ERR_REF_FOREIGN},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         ZQE_ERR_REF_IO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance of c from the start of the array is its index, giving 0.db to 6.db; c must
        // stay a reference, as a copy would have another address.
        std::string path = dir + "/" + std::to_string(&c - cases) + ".db";
        c.make(path);
        CZQEEdaRefFCS r;
        CZQEEdaRefEng e;
        // Attaching succeeds even for the missing file: the table operations are what report the
        // database's state.
        ASSERT_EQ(r.AttachFile(path.c_str(), "S"), 0u);
        ASSERT_EQ(e.AttachFile(path.c_str()), 0u);
        expectAllFail(r, e, c.code);
    }
}

TEST_F(StoreFailures, StoresOfTheOtherKindAreForeign) {
    // Both files are well-formed stores, so the code below comes from their being swapped, not
    // from damage.
    ASSERT_EQ(zqeeda::writeStationStore(stationPath, {}, {}), 0u);
    ASSERT_EQ(zqeeda::writeEngineeringStore(engPath, {}, {}), 0u);
    ASSERT_EQ(ref.AttachFile(engPath.c_str(), "S"), 0u);
    ASSERT_EQ(eng.AttachFile(stationPath.c_str()), 0u);
    expectAllFail(ref, eng, ZQE_ERR_REF_FOREIGN);
}

TEST_F(StoreFailures, UnboundObjectsAndBadArguments) {
    expectAllFail(ref, eng, ZQE_ERR_REF_NOT_ATTACHED);
    EXPECT_EQ(ref.AttachFile(nullptr, "S"), 0x2000010Au);
    EXPECT_EQ(ref.AttachFile("", "S"), 0x2000010Au);
    EXPECT_EQ(eng.AttachFile(nullptr), 0x2000010Au);
}

TEST_F(StoreFailures, AWriterHoldingTheDatabaseLocksOthersOut) {
    writeStation({element("A", "%BL0001")});
    sqlite3* holder;
    ASSERT_EQ(sqlite3_open(stationPath.c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the open transaction keeps it until the
    // ROLLBACK, which also drops the inserted row.
    ASSERT_EQ(
        sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT INTO cnct VALUES('','','','','','','',0,0)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    _ZQEConnectTbl c = zqtest::connection("A", "", "", "B", "", "");
    EXPECT_EQ(ref.ConnectTblAdd(&c), ZQE_ERR_REF_LOCKED);
    _ZQEElemTbl e{};
    EXPECT_EQ(ref.ElemTblSearch("A", &e), 0u);  // reads go on beside the writer
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The same object and row succeed once the lock is gone, so the refused add left nothing
    // behind that stops a retry.
    EXPECT_EQ(ref.ConnectTblAdd(&c), 0u);
}

TEST_F(StoreFailures, ACopyOutlivesTheOriginal) {
    writeStation({element("A", "%BL0001")});
    _ZQEElemTbl e{};
    ASSERT_EQ(ref.ElemTblSearch("A", &e), 0u);  // the original holds a connection now
    auto* original = new CZQEEdaRefFCS;
    ASSERT_EQ(original->AttachFile(stationPath.c_str(), "FCS0101"), 0u);
    ASSERT_EQ(original->ElemTblOpen(0, 0), 0u);
    CZQEEdaRefFCS copy(*original);
    EXPECT_EQ(copy.m_StationName, "FCS0101");
    delete original;  // closes the connection the copy shares
    ASSERT_EQ(copy.ElemTblSearch("A", &e), 0u);
    CZQEEdaRefFCS assigned;
    assigned = copy;
    // Searches by %BL0001 where the calls above used the tag A; both lead to the same element.
    EXPECT_EQ(assigned.ElemTblSearch("%BL0001", &e), 0u);
}

TEST_F(StoreFailures, AttachFindsTheStoresOfAProject) {
    zqeeda::setProjectsRoot(dir.c_str());
    // With dir as the root, Attach finds the station store at PJT/FCS/FCS0101/reference.db and the
    // engineering store at PJT/SYSTEM/engref.db.
    std::filesystem::create_directories(dir + "/PJT/FCS/FCS0101");
    std::filesystem::create_directories(dir + "/PJT/SYSTEM");
    ASSERT_EQ(zqeeda::writeStationStore(dir + "/PJT/FCS/FCS0101/reference.db",
                                        {element("T", "%BL0001")}, {}),
              0u);
    ASSERT_EQ(zqeeda::writeEngineeringStore(dir + "/PJT/SYSTEM/engref.db", {}, {}), 0u);
    ASSERT_EQ(ref.Attach("PJT", "FCS0101"), 0u);
    ASSERT_EQ(eng.Attach("PJT"), 0u);
    _ZQEElemTbl e{};
    EXPECT_EQ(ref.ElemTblSearch("T", &e), 0u);
    EXPECT_EQ(eng.EngDefTblOpen(0, 0), 0u);
    CZQEEdaRefFCS other;
    EXPECT_EQ(other.Attach("PJT", "FCS0102"), 0u);  // bound, but there is no such store
    EXPECT_EQ(other.ElemTblOpen(0, 0), ZQE_ERR_REF_NO_DATABASE);
    // Joined to PJT/FCS, this name would lead out of the stations' folder, so Attach must refuse
    // it at once, unlike the absent but well-formed FCS0102.
    EXPECT_NE(other.Attach("PJT", "../FCS0101"), 0u);
    EXPECT_NE(other.Attach("PJT", ""), 0u);
    EXPECT_NE(other.Attach(nullptr, "FCS0101"), 0u);
    // Clears the root so that later tests in this process do not look in this test's folder.
    zqeeda::setProjectsRoot(nullptr);
}

TEST_F(StoreFailures, CommitAllCheckpointsTheOpenStores) {
    writeStation({element("A", "%BL0001")});
    _ZQEConnectTbl c = zqtest::connection("A", "", "", "B", "", "");
    ASSERT_EQ(ref.ConnectTblAdd(&c), 0u);
    // tf is given neither ref nor a path, so CommitAll has to reach the open stores by itself.
    CZQEEdaTFDATA tf;
    EXPECT_EQ(tf.CommitAll(), 0u);
    EXPECT_EQ(tf.CommitAllFiles(), 0u);
    // The change is in the main file now: a copy of it alone holds the row.
    std::filesystem::copy_file(stationPath, dir + "/copy.db");
    CZQEEdaRefFCS copy;
    // A write-ahead log beside the station store is not copied, so a row still waiting there would
    // be missing here.
    ASSERT_EQ(copy.AttachFile((dir + "/copy.db").c_str(), "S"), 0u);
    _ZQEConnectTbl out{};
    EXPECT_EQ(copy.ConnectTblSearch("A", "", "", "B", "", "", &out), 0u);
}

}  // namespace
