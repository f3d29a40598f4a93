// Transaction scopes of the station store: what a commit, a rollback, a
// nested scope, a closed connection and a crash leave in the file, read
// back through a connection of the test's own.
#include "store_fixture.h"
#include "store_rows.h"

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

using zqtest::connection;
using zqtest::element;
using zqtest::Rows;

namespace {

class StoreScope : public zqtest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        writeStation({element("A", "%BL0001")});
    }
    void add(CZQEEdaRefFCS& r, const char* tag) {
        _ZQEConnectTbl c = connection(tag, "%BL0001", "OUT", "B", "%BL0002", "IN");
        ASSERT_EQ(r.ConnectTblAdd(&c), 0u);
    }
    void add(const char* tag) { add(ref, tag); }
    Rows stored() {
        return zqtest::queryRows(stationPath, "SELECT src_tag FROM cnct ORDER BY rowid");
    }
};

TEST_F(StoreScope, CommitPublishesTheScopeAtOnce) {
    add("T0");  // outside a scope: committed by itself
    EXPECT_EQ(stored(), (Rows{{"T0"}}));
    ASSERT_EQ(ref.Begin(), 0u);
    add("T1");
    add("T2");
    _ZQEConnectTbl found{};
    EXPECT_EQ(ref.ConnectTblSearch("T1", "%BL0001", "OUT", "B", "%BL0002", "IN", &found),
              0u);                        // own view
    EXPECT_EQ(stored(), (Rows{{"T0"}}));  // others' view
    ASSERT_EQ(ref.Commit(), 0u);
    EXPECT_EQ(stored(), (Rows{{"T0"}, {"T1"}, {"T2"}}));
    add("T3");
    EXPECT_EQ(stored().size(), 4u);
}

TEST_F(StoreScope, RollbackUndoesEveryKindOfChange) {
    add("T0");
    ASSERT_EQ(ref.Begin(), 0u);
    add("T1");
    _ZQEConnectTbl c = connection("T0", "%BL0001", "OUT", "B", "%BL0002", "IN", 1);
    ASSERT_EQ(ref.ConnectTblEdit("T0", "%BL0001", "OUT", "B", "%BL0002", "IN", &c), 0u);
    _ZQEElemTbl e{};
    ASSERT_EQ(ref.ElemTblSearch("A", &e), 0u);
    e.refFlag = 1;
    ASSERT_EQ(ref.ElemTblEdit("A", &e), 0u);
    ASSERT_EQ(ref.Rollback(), 0u);
    EXPECT_EQ(zqtest::queryRows(stationPath, "SELECT src_tag, unpaired FROM cnct"),
              (Rows{{"T0", "0"}}));
    EXPECT_EQ(zqtest::queryRows(stationPath, "SELECT ref_flag FROM elem"), (Rows{{"0"}}));
}

TEST_F(StoreScope, NestedScopesJoinTheOuterOne) {
    ASSERT_EQ(ref.Begin(), 0u);
    add("T1");
    ASSERT_EQ(ref.Begin(), 0u);
    add("T2");
    ASSERT_EQ(ref.Rollback(), 0u);  // undoes T2 alone
    ASSERT_EQ(ref.Begin(), 0u);
    add("T3");
    ASSERT_EQ(ref.Begin(), 0u);
    add("T4");
    ASSERT_EQ(ref.Commit(), 0u);
    ASSERT_EQ(ref.Commit(), 0u);  // T3 and T4 join the outer scope...
    EXPECT_EQ(stored(), Rows{});  // ...and wait for it
    ASSERT_EQ(ref.Commit(), 0u);
    EXPECT_EQ(stored(), (Rows{{"T1"}, {"T3"}, {"T4"}}));

    ASSERT_EQ(ref.Begin(), 0u);
    ASSERT_EQ(ref.Begin(), 0u);
    add("T5");
    ASSERT_EQ(ref.Commit(), 0u);
    ASSERT_EQ(ref.Rollback(), 0u);  // the outer rollback takes the committed inner one too
    EXPECT_EQ(stored().size(), 3u);
}

TEST_F(StoreScope, ScopeCallsOutOfOrder) {
    CZQEEdaRefFCS unbound;
    EXPECT_EQ(unbound.Begin(), ZQE_ERR_REF_NOT_ATTACHED);
    EXPECT_EQ(unbound.Commit(), ZQE_ERR_REF_NO_SCOPE);
    EXPECT_EQ(ref.Commit(), ZQE_ERR_REF_NO_SCOPE);
    EXPECT_EQ(ref.Rollback(), ZQE_ERR_REF_NO_SCOPE);
    ASSERT_EQ(ref.Begin(), 0u);
    ASSERT_EQ(ref.Commit(), 0u);
    EXPECT_EQ(ref.Commit(), ZQE_ERR_REF_NO_SCOPE);
    CZQEEdaRefFCS missing;
    ASSERT_EQ(missing.AttachFile((dir + "/none.db").c_str(), "S"), 0u);
    EXPECT_EQ(missing.Begin(), ZQE_ERR_REF_NO_DATABASE);
}

TEST_F(StoreScope, AnotherWriterWaitsForTheScope) {
    ASSERT_EQ(ref.Begin(), 0u);  // takes the write lock at once
    add("T1");
    CZQEEdaRefFCS other;
    ASSERT_EQ(other.AttachFile(stationPath.c_str(), "FCS0101"), 0u);
    _ZQEConnectTbl c = connection("X", "", "", "B", "", "");
    EXPECT_EQ(other.ConnectTblAdd(&c), ZQE_ERR_REF_LOCKED);
    EXPECT_EQ(other.Begin(), ZQE_ERR_REF_LOCKED);
    _ZQEElemTbl e{};
    EXPECT_EQ(other.ElemTblSearch("A", &e), 0u);  // reads go on
    ASSERT_EQ(ref.Commit(), 0u);
    EXPECT_EQ(other.ConnectTblAdd(&c), 0u);
}

TEST_F(StoreScope, CopiesShareTheScope) {
    ASSERT_EQ(ref.ConnectTblOpen(0, 0), 0u);  // a copy shares the connection open at the time
    CZQEEdaRefFCS copy(ref);
    ASSERT_EQ(ref.Begin(), 0u);
    CZQEEdaRefFCS late(ref);  // copied inside the scope
    add(copy, "T1");
    add(late, "T2");
    ASSERT_EQ(copy.Rollback(), 0u);
    EXPECT_EQ(ref.Commit(), ZQE_ERR_REF_NO_SCOPE);
    EXPECT_EQ(stored(), Rows{});
}

TEST_F(StoreScope, ClosingTheConnectionRollsTheScopeBack) {
    {
        CZQEEdaRefFCS local;
        ASSERT_EQ(local.AttachFile(stationPath.c_str(), "FCS0101"), 0u);
        ASSERT_EQ(local.Begin(), 0u);
        add(local, "T1");
    }
    ASSERT_EQ(ref.Begin(), 0u);
    add("T2");
    ASSERT_EQ(ref.AttachFile(stationPath.c_str(), "FCS0101"), 0u);  // rebinding closes it too
    EXPECT_EQ(ref.Commit(), ZQE_ERR_REF_NO_SCOPE);
    EXPECT_EQ(stored(), Rows{});
    add("T3");
    EXPECT_EQ(stored(), (Rows{{"T3"}}));
}

TEST_F(StoreScope, GuardRollsBackUnlessCommitted) {
    {
        CZQEEdaRefScope scope(ref);
        ASSERT_EQ(scope.BeginResult(), 0u);
        add("T1");
    }
    {
        CZQEEdaRefScope scope(ref);
        add("T2");
        EXPECT_EQ(scope.Commit(), 0u);
        EXPECT_EQ(scope.Commit(), ZQE_ERR_REF_NO_SCOPE);
    }
    EXPECT_EQ(stored(), (Rows{{"T2"}}));
    CZQEEdaRefFCS unbound;
    CZQEEdaRefScope failed(unbound);
    EXPECT_EQ(failed.BeginResult(), ZQE_ERR_REF_NOT_ATTACHED);
    EXPECT_EQ(failed.Commit(), ZQE_ERR_REF_NOT_ATTACHED);
}

TEST_F(StoreScope, ACrashLosesTheScopeOnly) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {  // no open connection of the parent's is in use here
        CZQEEdaRefFCS r;
        _ZQEConnectTbl c = connection("T1", "", "", "B", "", "");
        bool ok = r.AttachFile(stationPath.c_str(), "S") == 0 && r.ConnectTblAdd(&c) == 0;
        ok = ok && r.Begin() == 0;
        c.dstItem = std::string(200, 'x').c_str();
        for (int i = 0; ok && i < 20000;
             ++i) {  // more than the page cache holds: pages spill into the log
            c.srcTag = ("S" + std::to_string(i)).c_str();
            ok = r.ConnectTblAdd(&c) == 0;
        }
        _exit(ok ? 3 : 4);  // no commit, no close
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3);
    ASSERT_GT(std::filesystem::file_size(stationPath + "-wal"), 2u << 20);
    EXPECT_EQ(stored(), (Rows{{"T1"}}));
    add("T2");
    EXPECT_EQ(stored(), (Rows{{"T1"}, {"T2"}}));
}

}  // namespace
