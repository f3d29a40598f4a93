// Repeated tag lookups: tags are answered from the connection's index of
// the station's tags only while no other connection has committed, so every
// commit of another connection or another process, a checkpoint that
// restarts the log between them, shows in the very next lookup, outside a
// store scope and inside one; the connection's own commits keep the index.
#include "store_fixture.h"

#include <sqlite3.h>

#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned int kNoEntry = 0x20000116u;

class TagLookup : public zqtest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        zqeeda::TagDefinition t;
        t.tagName = "FIC100";
        t.instName = "FIC100";
        t.instNo = 0x1001;
        t.blockNo = 1;
        writeStation({}, {t});
    }

    // A plain writer of the store, as another tool would open it.
    static sqlite3* openWriter(const std::string& path) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, 2000);
        return db;
    }
    static bool run(sqlite3* db, const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The block number the store answers for tag, -1 for no entry.
    int blockOf(const char* tag) {
        _TAGDEFINFO info;
        const unsigned int rc = EidSearchDefInfo(&ref, tag, &info);
        if (rc == kNoEntry) return -1;
        EXPECT_EQ(rc, 0u) << tag;
        return info.blockNo;
    }
};

TEST_F(TagLookup, CommitsOfAnotherConnectionShowAtOnce) {
    sqlite3* other = openWriter(stationPath);
    ASSERT_NE(other, nullptr);
    for (int i = 2; i < 60; ++i) {
        ASSERT_EQ(blockOf("FIC100"), i - 1);
        ASSERT_EQ(blockOf("FIC100"), i - 1);  // answered again
        ASSERT_EQ(blockOf("NEW"), -1);
        ASSERT_TRUE(run(other, "UPDATE tagdef SET block_no = " + std::to_string(i)));
        // Every few rounds the log is emptied, so that later commits are
        // written over the same frames again.
        if (i % 5 == 0) {
            ASSERT_TRUE(run(other, "PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        if (i % 7 == 0) {
            ASSERT_TRUE(run(other, "PRAGMA wal_checkpoint(RESTART)"));
        }
    }
    ASSERT_TRUE(run(other, "INSERT INTO tagdef VALUES ('NEW', '', 'NEW', '', 0, 4097, 77, 0)"));
    EXPECT_EQ(blockOf("NEW"), 77);
    ASSERT_TRUE(run(other, "DELETE FROM tagdef WHERE tag_name = 'FIC100'"));
    EXPECT_EQ(blockOf("FIC100"), -1);
    sqlite3_close(other);

    // A second object of the library bound to the same file, and a copy.
    CZQEEdaRefFCS second;
    ASSERT_EQ(second.AttachFile(stationPath.c_str(), "FCS0101"), 0u);
    CZQEEdaRefFCS copy = ref;
    _TAGDEFINFO info;
    EXPECT_EQ(EidSearchDefInfo(&second, "NEW", &info), 0u);
    EXPECT_EQ(EidSearchDefInfo(&copy, "NEW", &info), 0u);
    EXPECT_EQ(info.blockNo, 77);
}

TEST_F(TagLookup, ScopesAndOwnCommitsKeepAnswersRight) {
    sqlite3* other = openWriter(stationPath);
    ASSERT_NE(other, nullptr);
    _ZQEConnectTbl row;
    ref.ConnectTblInit(&row);
    row.srcTag = "FIC100";
    row.dstTag = "TIC200";
    ASSERT_EQ(blockOf("FIC100"), 1);
    ASSERT_TRUE(run(other, "UPDATE tagdef SET block_no = 5"));
    ASSERT_EQ(ref.Begin(), 0u);
    EXPECT_EQ(blockOf("FIC100"), 5);  // committed before the scope began
    ASSERT_EQ(ref.ConnectTblAdd(&row), 0u);
    EXPECT_EQ(blockOf("FIC100"), 5);
    ASSERT_EQ(ref.Commit(), 0u);
    EXPECT_EQ(blockOf("FIC100"), 5);
    ASSERT_EQ(ref.ConnectTblAdd(&row), 0u);  // a commit of its own, outside a scope
    EXPECT_EQ(blockOf("FIC100"), 5);
    ASSERT_TRUE(run(other, "UPDATE tagdef SET block_no = 6"));
    EXPECT_EQ(blockOf("FIC100"), 6);
    ASSERT_EQ(ref.Begin(), 0u);
    ASSERT_EQ(ref.ConnectTblAdd(&row), 0u);
    ASSERT_EQ(ref.Rollback(), 0u);
    EXPECT_EQ(blockOf("FIC100"), 6);
    ASSERT_TRUE(run(other, "DELETE FROM tagdef"));
    EXPECT_EQ(blockOf("FIC100"), -1);
    sqlite3_close(other);
}

// More tags than a station of some thousand blocks: each answered with its
// own definition, one that is not there with no entry.
TEST_F(TagLookup, EveryTagOfALargeStationIsAnsweredWithItsOwn) {
    std::vector<zqeeda::TagDefinition> tags;
    for (int i = 0; i < 20000; ++i) {
        zqeeda::TagDefinition t;
        t.tagName = "T" + std::to_string(i);
        t.instName = t.tagName;
        t.instNo = 0x1001;
        t.blockNo = i;
        tags.push_back(t);
    }
    writeStation({}, tags);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 20000; i += 7) ASSERT_EQ(blockOf(("T" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(blockOf("T20000"), -1);
    EXPECT_EQ(blockOf("T1 "), -1);  // names match exactly
}

TEST_F(TagLookup, CommitsOfAnotherProcessShowAtOnce) {
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(blockOf("FIC100"), round + 1);
        ASSERT_EQ(blockOf("FIC100"), round + 1);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {  // the parent's connection is not used here
            sqlite3* db = openWriter(stationPath);
            const bool ok =
                db && run(db, "UPDATE tagdef SET block_no = " + std::to_string(round + 2));
            sqlite3_close(db);
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(blockOf("FIC100"), 4);
}

}  // namespace
