// The station store when SQLite's I/O fails under it: every call of a run
// of registrations is made to fail in turn (once, or as a disk that stays
// full), and each time the failing operation gives the documented code, every
// row an operation acknowledged is in the file afterwards, the file passes
// SQLite's integrity check and the store takes new rows once the fault is gone.
#include "fault_vfs.h"
#include "store_fixture.h"
#include "store_rows.h"

#include <set>

namespace {

using zqtest::FaultVfs;

class StoreFaults : public zqtest::StoreTest {
protected:
    // Adds rows R<first>... alone, then three in one scope; the names of the
    // rows that were acknowledged (the scope's at its Commit) go to acked,
    // every failure code to codes.
    void registerRows(CZQEEdaRefFCS& r, int first, std::set<std::string>* acked,
                      std::set<unsigned int>* codes) {
        auto add = [&](const std::string& tag) {
            _ZQEConnectTbl c =
                zqtest::connection(tag.c_str(), "%BL0001", "OUT", "TIC200", "", "SET");
            const unsigned int rc = r.ConnectTblAdd(&c);
            if (rc) codes->insert(rc);
            return rc == 0;
        };
        for (int i = first; i < first + 4; ++i)
            if (add("R" + std::to_string(i))) acked->insert("R" + std::to_string(i));
        std::vector<std::string> scoped;
        unsigned int rc = r.Begin();
        for (int i = first + 4; rc == 0 && i < first + 7; ++i) {
            scoped.push_back("R" + std::to_string(i));
            if (!add(scoped.back())) rc = 1;
        }
        if (rc == 0) rc = r.Commit();
        if (rc == 0)
            acked->insert(scoped.begin(), scoped.end());
        else if (rc != 1)
            codes->insert(rc);
        if (rc) r.Rollback();
    }
    std::set<std::string> storedTags() {
        std::set<std::string> tags;
        for (const auto& row : zqtest::queryRows(stationPath, "SELECT src_tag FROM cnct"))
            tags.insert(row[0]);
        return tags;
    }
    std::string integrity() {
        const zqtest::Rows rows = zqtest::queryRows(stationPath, "PRAGMA integrity_check");
        return rows.empty() ? "no answer" : rows[0][0];
    }

    FaultVfs vfs;
};

TEST_F(StoreFaults, EveryFailedCallGivesItsCodeAndKeepsWhatWasAcknowledged) {
    const struct {
        FaultVfs::Mode mode;
        const char* what;
        unsigned int code;
    } modes[] = {
        {FaultVfs::Mode::FailOnce, "an I/O error", ZQE_ERR_REF_IO},
        {FaultVfs::Mode::DiskFull, "a full disk", ZQE_ERR_REF_FULL},
    };
    for (const auto& m : modes) {
        long failures = 0;
        for (long nth = 1;; ++nth) {
            SCOPED_TRACE(testing::Message() << m.what << " at call " << nth);
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            writeStation({zqtest::element("TIC200", "%BL0020")});
            std::set<std::string> acked;
            std::set<unsigned int> codes;
            bool fired;
            {
                CZQEEdaRefFCS r;
                ASSERT_EQ(r.AttachFile(stationPath.c_str(), "FCS0101"), 0u);
                vfs.arm(m.mode, nth);
                registerRows(r, 0, &acked, &codes);
                if (m.mode == FaultVfs::Mode::FailOnce)
                    registerRows(r, 10, &acked, &codes);  // after the fault
                fired = vfs.fired();
                vfs.disarm();
            }
            if (!fired) {
                EXPECT_TRUE(codes.empty());
                EXPECT_EQ(acked.size(), m.mode == FaultVfs::Mode::FailOnce ? 14u : 7u);
                break;  // past the last call of the run
            }
            ++failures;
            for (unsigned int code : codes) EXPECT_EQ(code, m.code) << std::hex << code;
            EXPECT_EQ(integrity(), "ok");
            const std::set<std::string> stored = storedTags();
            for (const std::string& tag : acked)
                EXPECT_EQ(stored.count(tag), 1u) << tag << " was acknowledged";
            CZQEEdaRefFCS after;
            ASSERT_EQ(after.AttachFile(stationPath.c_str(), "FCS0101"), 0u);
            _ZQEConnectTbl c = zqtest::connection("AFTER", "", "", "TIC200", "", "");
            EXPECT_EQ(after.ConnectTblAdd(&c), 0u);
            if (HasFailure()) return;  // one run's report is enough
        }
        EXPECT_GT(failures, 10) << m.what;  // the run made calls enough to fail
    }
}

// A commit that was acknowledged is on disk when it is: its log is synced
// before Commit (or an add outside a scope) returns, not at some later
// checkpoint.
TEST_F(StoreFaults, AnAcknowledgedCommitIsOnDisk) {
    writeStation({zqtest::element("TIC200", "%BL0020")});
    CZQEEdaRefFCS r;
    ASSERT_EQ(r.AttachFile(stationPath.c_str(), "FCS0101"), 0u);
    _ZQEConnectTbl c = zqtest::connection("A", "%BL0001", "OUT", "TIC200", "", "SET");
    long before = vfs.logSyncs();
    ASSERT_EQ(r.ConnectTblAdd(&c), 0u);
    EXPECT_GT(vfs.logSyncs(), before) << "an add outside a scope";
    ASSERT_EQ(r.Begin(), 0u);
    c = zqtest::connection("B", "%BL0001", "OUT", "TIC200", "", "SET");
    ASSERT_EQ(r.ConnectTblAdd(&c), 0u);
    before = vfs.logSyncs();
    ASSERT_EQ(r.Commit(), 0u);
    EXPECT_GT(vfs.logSyncs(), before) << "the commit of a scope";
}

}  // namespace
