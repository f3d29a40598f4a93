// setEidsRefer against a real station reference store: the source and
// destination ends, pairing with the opposite direction, the element mark,
// every failure with its log line, and registrations inside a caller's
// scope, also one that crashes.
#include "cnct/request.h"
#include "ref/eidsrefer.h"
#include "elements.h"
#include "log_capture.h"
#include "store_rows.h"
#include "temp_dir.h"
#include <zqccommon/zqcodes.h>
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_ref.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using zqtest::Rows;
using namespace zqektgen::cnct;

// The tests read these columns by position: 1 to 3 are the source end, 4 to 6 the destination end,
// 7 the unpaired mark. Ordering by rowid puts the newest registration last, which is why
// rows.back() is the one just made.
const char* const kConnections =
    "SELECT connect_key, src_tag, src_label, src_item, dst_tag, dst_label, dst_item, unpaired"
    " FROM cnct ORDER BY rowid";
// Unmarked elements are filtered out, so an empty result means that no element carries the mark.
const char* const kMarks = "SELECT tag_name, ref_flag FROM elem WHERE ref_flag <> 0 ORDER BY rowid";

// Works on its own SQLite connection, not the one m_ref holds, and sqlite3_exec runs several
// statements separated by semicolons in one call. The ASSERT leaves only this function; the
// calling test goes on.
void execute(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    // The message stays null on success, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

using zqtest::element;

// What a test sets of a request; the rest of the work record stays zero.
// By default: FIC100 (block 12) item OUT to TIC200 item SET, kind 3, class 5.
struct Fields {
    int type = kTypeCnct;
    const char* reqTag = "FIC100";
    int ownBlockNo = 12;
    // Outside the numbers that choose the source item in another way (0x1070, 0x1400 to 0x1402,
    // 0x1411), so the default source item is ownItem.
    int ownInstNo = 0x0100;
    const char* ownItem = "OUT";
    // Becomes the source item for the sequence instance numbers only; elsewhere ownItem is used
    // even when this is set.
    const char* ownText = nullptr;
    const char* tgtTag = "TIC200";
    // When neither null nor empty, it takes the place of tgtItemName as the destination item.
    const char* tgtRest = nullptr;
    const char* tgtItemName = "SET";
    // Names the destination tag for kTypeAcnc, where tgtTag is not looked up.
    const char* acncTag = nullptr;
    int cnctKind = 3;
    // Class 5 takes no part in pairing: the opposite connection keeps its mark and the new row is
    // stored with unpaired 0. Tests that want pairing set 6 to 9.
    int addrClass = 5;
};

// A work record and an analysis record filled by hand; the record's texts
// live as long as the request.
class Request {
public:
    // Null texts stay null in the record and empty ones stay empty, because the cases tell the two
    // apart. The body may call keep() although m_texts is declared last, since all members are
    // constructed before it runs.
    Request(CZQEEdaRefFCS* ref, const Fields& f) {
        req.refFcs = ref;
        req.cnctType = f.type;
        req.reqTag = keep(f.reqTag);
        req.ownBlockNo = f.ownBlockNo;
        req.ownInstNo = f.ownInstNo;
        req.ownItem = keep(f.ownItem);
        req.ownText = keep(f.ownText);
        req.tgtTag = keep(f.tgtTag);
        req.tgtRest = keep(f.tgtRest);
        req.tgtItemName = keep(f.tgtItemName);
        req.acncTag = keep(f.acncTag);
        ans.cnctKind = f.cnctKind;
        ans.addrClass = f.addrClass;
    }
    // Called on a temporary Request, this still has valid texts: the temporary lives until the end
    // of the full expression, so until after setEidsRefer has returned.
    int run() { return setEidsRefer(&req, &ans); }

    IEdalCnctReqS req{};
    IEdalCnctAnsS ans{};

private:
    // Gives the record a writable copy, since its members are char* and the test texts are
    // literals. The pointer belongs to this Request and must not be used after it.
    char* keep(const char* text) {
        if (text == nullptr) return nullptr;
        m_texts.emplace_back(text);
        return &m_texts.back()[0];
    }
    // A deque leaves its elements in place when it grows at the end. In a vector, growth would
    // move short strings together with their inline characters, and the pointers already handed to
    // the record would dangle.
    std::deque<std::string> m_texts;
};

// Each test starts on a store with four elements and no connections. Registrations go through
// m_ref, while results are read back by path, so the checks see what is committed in the file and
// not what m_ref has pending.
class EidsRefer : public ::testing::Test {
protected:
    void SetUp() override { freshStore(); }

    // The order matters: m_ref first lets go of the old database, then the file is written, then
    // m_ref is attached again. FailuresAreLoggedAndRegisterNothing calls this once per case, so it
    // has to work on a store that is already in use.
    void freshStore() {
        m_path = m_scratch.file("reference.db");
        m_ref.AttachFile(m_path.c_str(), "FCS0101");  // lets go of the store it held
        ASSERT_EQ(
            zqeeda::writeStationStore(m_path,
                                      {element("FIC100", "%BL0012"), element("TIC200", "%BL0020"),
                                       element("PI101", "%Z011101"), element("%%SW01", "%SW0001")},
                                      {}),
            0u);
        ASSERT_EQ(m_ref.AttachFile(m_path.c_str(), "FCS0101"), 0u);
    }

    int registerWith(const Fields& f) { return Request(&m_ref, f).run(); }
    // Starts from the default Fields and lets the caller alter just what its case is about. A
    // lambda does not convert to Fields, so the two overloads do not compete.
    int registerWith(std::function<void(Fields&)> change) {
        Fields f;
        change(f);
        return registerWith(f);
    }
    // Reads by path and not through m_ref, so rows of an open scope do not show up until Commit.
    Rows connections() { return zqtest::queryRows(m_path, kConnections); }
    Rows marks() { return zqtest::queryRows(m_path, kMarks); }

    // The connection of the default request in the opposite direction,
    // stored still unpaired.
    void storeOpposite() {
        // Both ends are those of the default request, swapped. The connect key is not set here,
        // yet the stored row carries FCS0101, the name m_ref was attached with.
        _ZQEConnectTbl c{};
        m_ref.ConnectTblInit(&c);
        c.srcTag = "TIC200";
        c.srcLabel = "%BL0020";
        c.srcItem = "SET";
        c.dstTag = "FIC100";
        c.dstLabel = "%BL0012";
        c.dstItem = "OUT";
        c.unpaired = 1;
        ASSERT_EQ(m_ref.ConnectTblAdd(&c), 0u);
    }

    // Declared before m_ref, so it is destroyed after it and the directory outlives the object
    // that uses the file in it.
    zqtest::TempDir m_scratch{"zqeidsrefer"};
    std::string m_path;
    CZQEEdaRefFCS m_ref;
    zqtest::LogCapture m_log;
};

// The row storeOpposite() leaves behind, in kConnections order. The last column is the unpaired
// mark: "1" as long as nothing has paired it, "0" afterwards.
const std::vector<std::string> kOpposite = {"FCS0101", "TIC200",  "%BL0020", "SET",
                                            "FIC100",  "%BL0012", "OUT",     "1"};

// Shared by the tests of both ends; which three columns "end" is compared with depends on the
// slice the test takes.
struct EndCase {
    const char* what;
    std::function<void(Fields&)> change;
    std::vector<std::string> end;  // tag, label, item
};

// All cases register into one store and the rows pile up, so each looks at the last row only. The
// label comes from the own block number and not from the element found: 12 gives %BL0012, and a
// procedure with block 7 gives %PR0007 even when its tag resolves to FIC100.
TEST_F(EidsRefer, SourceEnd) {
    const EndCase cases[] = {
        {"known tag", [](Fields&) {}, {"FIC100", "%BL0012", "OUT"}},
        {"tag found by its label",
         [](Fields& f) { f.reqTag = "%BL0012"; },
         {"FIC100", "%BL0012", "OUT"}},
        {"unknown tag as given",
         [](Fields& f) {
             f.reqTag = "NEW01";
             // Four digits are a minimum width, not a limit: 12 is padded to %BL0012, while 12345
             // is written in full as %BL12345.
             f.ownBlockNo = 12345;
         },
         {"NEW01", "%BL12345", "OUT"}},
        {"no tag, no own item",
         [](Fields& f) {
             // A null tag on a plain connection is stored as an empty text, unlike a procedure,
             // whose label then stands in for the tag.
             f.reqTag = nullptr;
             f.ownItem = nullptr;
         },
         {"", "%BL0012", ""}},
        {"procedure without tag",
         [](Fields& f) {
             // A procedure without a tag uses its label for both columns, and its item is PV
             // whatever ownItem says.
             f.type = kTypePrcd;
             f.reqTag = "";
             f.ownBlockNo = 7;
         },
         {"%PR0007", "%PR0007", "PV"}},
        {"procedure, null tag",
         [](Fields& f) {
             f.type = kTypePrcd;
             f.reqTag = nullptr;
             f.ownBlockNo = 7;
         },
         {"%PR0007", "%PR0007", "PV"}},
        {"procedure, known tag",
         [](Fields& f) {
             f.type = kTypePrcd;
             // The tag is looked up by label and becomes FIC100, but the label column still holds
             // the procedure's own number, 7.
             f.reqTag = "%BL0012";
             f.ownBlockNo = 7;
         },
         {"FIC100", "%PR0007", "PV"}},
        {"procedure, unknown tag",
         [](Fields& f) {
             f.type = kTypePrcd;
             f.reqTag = "P01";
             f.ownBlockNo = 7;
         },
         {"P01", "%PR0007", "PV"}},
        {"alarm block, ALRM target",
         [](Fields& f) {
             f.ownInstNo = 0x1070;
             f.ownItem = "ALM";
             // For instance number 0x1070 the own item is kept only when the rest of the target is
             // exactly ALRM; otherwise the item is a single blank.
             f.tgtRest = "ALRM";
         },
         {"FIC100", "%BL0012", "ALM"}},
        {"alarm block, other target",
         [](Fields& f) {
             f.ownInstNo = 0x1070;
             // Shows that the whole text is compared: a rest that merely begins with ALRM does not
             // count.
             f.tgtRest = "ALRMX";
         },
         {"FIC100", "%BL0012", " "}},
        {"alarm block, no rest",
         [](Fields& f) { f.ownInstNo = 0x1070; },
         {"FIC100", "%BL0012", " "}},
        {"sequence 0x1400",
         [](Fields& f) {
             f.ownInstNo = 0x1400;
             f.ownText = "C01.Y";
         },
         {"FIC100", "%BL0012", "C01.Y"}},
        {"sequence 0x1402",
         [](Fields& f) {
             f.ownInstNo = 0x1402;
             f.ownText = "C01.Y";
         },
         {"FIC100", "%BL0012", "C01.Y"}},
        {"sequence 0x1411",
         [](Fields& f) {
             f.ownInstNo = 0x1411;
             f.ownText = "A[2]";
         },
         {"FIC100", "%BL0012", "A[2]"}},
        {"sequence, null own text",
         [](Fields& f) { f.ownInstNo = 0x1401; },
         {"FIC100", "%BL0012", ""}},
        {"next to the sequence range",
         [](Fields& f) {
             // One above 0x1402, so ownText is ignored and the item is OUT again.
             f.ownInstNo = 0x1403;
             f.ownText = "C01.Y";
         },
         {"FIC100", "%BL0012", "OUT"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(registerWith(c.change), 0);
        const Rows rows = connections();
        ASSERT_FALSE(rows.empty());
        // Skips the connect key in column 0 and takes columns 1 to 3; the end iterator at 4 is
        // exclusive.
        EXPECT_EQ(std::vector<std::string>(rows.back().begin() + 1, rows.back().begin() + 4),
                  c.end);
    }
    EXPECT_EQ(m_log.setErrorCount(), 0u);
}

// A target that is neither tag nor known label may still be a valid label; it is then stored in
// canonical form as both tag and label. %Z11101 becomes %Z011101 and keeps that text as its tag,
// although PI101 has this label: the table is not searched again with the canonical form.
TEST_F(EidsRefer, DestinationEnd) {
    const EndCase cases[] = {
        {"known tag", [](Fields&) {}, {"TIC200", "%BL0020", "SET"}},
        {"rest of the target is the item",
         [](Fields& f) { f.tgtRest = "SV.H"; },
         {"TIC200", "%BL0020", "SV.H"}},
        {"empty rest", [](Fields& f) { f.tgtRest = ""; }, {"TIC200", "%BL0020", "SET"}},
        {"no item at all", [](Fields& f) { f.tgtItemName = nullptr; }, {"TIC200", "%BL0020", ""}},
        {"known label", [](Fields& f) { f.tgtTag = "%Z011101"; }, {"PI101", "%Z011101", "SET"}},
        {"unknown label, canonical",
         [](Fields& f) { f.tgtTag = "%Z11101"; },
         {"%Z011101", "%Z011101", "SET"}},
        {"unknown word-bit label",
         [](Fields& f) { f.tgtTag = "%WB116"; },
         {"%WB000116", "%WB000116", "SET"}},
        {"%% text is a tag", [](Fields& f) { f.tgtTag = "%%SW01"; }, {"%%SW01", "%SW0001", "SET"}},
        {"ACNC",
         [](Fields& f) {
             f.type = kTypeAcnc;
             f.acncTag = "ADL01";
             // An unknown tag makes a plain connection fail; here it goes unnoticed because
             // acncTag supplies the destination and the label is a blank.
             f.tgtTag = "NOPE";
         },
         {"ADL01", " ", "SET"}},
        {"ACNC without target tag",
         [](Fields& f) {
             f.type = kTypeAcnc;
             f.acncTag = "ADL01";
             // For a plain connection a null target tag means there is nothing to register. ACNC
             // still stores its row.
             f.tgtTag = nullptr;
         },
         {"ADL01", " ", "SET"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(registerWith(c.change), 0);
        const Rows rows = connections();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(std::vector<std::string>(rows.back().begin() + 4, rows.back().begin() + 7),
                  c.end);
    }
    EXPECT_EQ(m_log.setErrorCount(), 0u);
}

// Classes 6, 7 and 9 clear the opposite's mark, 5 and 10 leave it; class 8 has its own test below.
// ACNC with class 7 does not pair at all: a pairing class that finds no opposite would store the
// new row with "1", and here it is "0".
TEST_F(EidsRefer, PairingByAddressClass) {
    struct Case {
        int type;
        int addrClass;
        const char* storedUnpaired;  // the opposite connection afterwards
        const char* newUnpaired;
    } cases[] = {
        {kTypeCnct, 5, "1", "0"}, {kTypeCnct, 6, "0", "0"},  {kTypeCnct, 7, "0", "0"},
        {kTypeCnct, 9, "0", "0"}, {kTypeCnct, 10, "1", "0"}, {kTypeAcnc, 7, "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.addrClass) + " type " + std::to_string(c.type));
        // Leaves exactly two rows per case, the opposite at index 0 and the new registration at
        // index 1.
        execute(m_path, "DELETE FROM cnct");
        storeOpposite();
        ASSERT_EQ(registerWith([&](Fields& f) {
                      f.type = c.type;
                      // Set in every case, but only the ACNC one uses it; there the destination
                      // tag equals the opposite's source tag and still nothing is paired.
                      f.acncTag = "TIC200";
                      f.addrClass = c.addrClass;
                  }),
                  0);
        const Rows rows = connections();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][7], c.storedUnpaired);
        EXPECT_EQ(rows[1][7], c.newUnpaired);
    }
}

// A pairing class records in its own row whether the opposite was there. The first registration
// finds none and gets "1"; the second finds the first, clears that mark and is itself stored with
// "0".
TEST_F(EidsRefer, PairedClassWithoutOppositeStaysUnpaired) {
    ASSERT_EQ(registerWith([](Fields& f) { f.addrClass = 8; }), 0);
    EXPECT_EQ(connections(),
              (Rows{{"FCS0101", "FIC100", "%BL0012", "OUT", "TIC200", "%BL0020", "SET", "1"}}));
    // The other direction, registered next, pairs the two.
    ASSERT_EQ(registerWith([](Fields& f) {
                  f.reqTag = "TIC200";
                  // Block 20 yields the source label %BL0020, the destination label of the first
                  // row, so the second request mirrors the first in tag, label and item.
                  f.ownBlockNo = 20;
                  f.ownItem = "SET";
                  f.tgtTag = "FIC100";
                  f.tgtItemName = "OUT";
                  f.addrClass = 8;
              }),
              0);
    EXPECT_EQ(connections(),
              (Rows{{"FCS0101", "FIC100", "%BL0012", "OUT", "TIC200", "%BL0020", "SET", "0"},
                    {"FCS0101", "TIC200", "%BL0020", "SET", "FIC100", "%BL0012", "OUT", "0"}}));
}

// Only connection kind 8 marks the source element, and only if the element table knows it. The
// connection is stored in either case.
TEST_F(EidsRefer, KindEightMarksAKnownSource) {
    ASSERT_EQ(registerWith([](Fields& f) { f.cnctKind = 7; }), 0);
    ASSERT_EQ(registerWith([](Fields& f) {
                  f.cnctKind = 8;
                  f.reqTag = "NEW01";
              }),
              0);
    EXPECT_EQ(marks(), Rows{});
    // A source the element table does not know is not edited at all (no
    // edit on an empty key, and so no log line).
    EXPECT_EQ(m_log.setErrorCount(), 0u);
    ASSERT_EQ(registerWith([](Fields& f) {
                  f.cnctKind = 8;
                  // Given as a label, the source resolves to FIC100, and the mark goes to that
                  // element.
                  f.reqTag = "%BL0012";
              }),
              0);
    EXPECT_EQ(marks(), (Rows{{"FIC100", "1"}}));
    // A procedure's source is marked as well once its tag is known.
    ASSERT_EQ(registerWith([](Fields& f) {
                  f.type = kTypePrcd;
                  // The connection carries a %PR label here, yet the mark is set on TIC200, the
                  // element its tag was found under.
                  f.reqTag = "TIC200";
                  f.cnctKind = 8;
              }),
              0);
    EXPECT_EQ(marks(), (Rows{{"FIC100", "1"}, {"TIC200", "1"}}));
    // The first and third registrations have identical ends and both are stored: a repeated
    // connection is neither merged nor refused.
    EXPECT_EQ(connections().size(), 4u);
}

// Returning 0 without a log line on an unattached object shows that these requests are recognised
// before a table is opened. A null reference object is different: a request that does need the
// tables returns -1.
TEST_F(EidsRefer, NothingToRegisterTouchesNoTable) {
    CZQEEdaRefFCS unbound;  // any table operation on it would fail and log
    EXPECT_EQ(Request(&unbound,
                      [] {
                          Fields f;
                          f.type = kTypeArlnk;
                          return f;
                      }())
                  .run(),
              0);
    EXPECT_EQ(Request(&unbound,
                      [] {
                          Fields f;
                          f.tgtTag = nullptr;
                          return f;
                      }())
                  .run(),
              0);
    EXPECT_EQ(Request(&unbound,
                      [] {
                          Fields f;
                          f.type = kTypePrcd;
                          f.tgtTag = nullptr;
                          return f;
                      }())
                  .run(),
              0);
    EXPECT_EQ(m_log.setErrorCount(), 0u);
    EXPECT_EQ(Request(nullptr, Fields()).run(), -1);
}

// One broken store or bad request and the single log line expected from it.
struct FailureCase {
    const char* what;
    // Null leaves the store as it is, for cases where the request alone causes the failure.
    const char* sql;  // run on the store first (after the opposite is stored)
    std::function<void(Fields&)> change;
    // Compared in full. The tag named differs by step: the source tag for most, the target text
    // for a rejected label, the destination tag for the opposite search and the pairing edit.
    std::string message;
    // Zero for a rejected label, where no table operation failed. RAISE(ABORT) in a trigger is a
    // constraint failure to SQLite, which comes back as ZQE_ERR_REF_DUPLICATE.
    unsigned int code;
};

// Each failure logs its one line and registers nothing: the opposite
// connection stored first keeps its mark.
TEST_F(EidsRefer, FailuresAreLoggedAndRegisterNothing) {
    const FailureCase cases[] = {
        {"element table unreadable", "ALTER TABLE elem RENAME COLUMN words TO gone", [](Fields&) {},
         "ERR:setEidsRefer:ElemTblOpen Error TagName = FIC100", ZQE_ERR_REF_FOREIGN},
        {"label neither known nor valid", nullptr, [](Fields& f) { f.tgtTag = "%Z1X"; },
         "ERR:setEidsRefer:IEdalGetValidElemNoStr Error TagName = %Z1X", 0},
        {"lone percent sign", nullptr, [](Fields& f) { f.tgtTag = "%"; },
         "ERR:setEidsRefer:IEdalGetValidElemNoStr Error TagName = %", 0},
        {"unknown destination tag", nullptr, [](Fields& f) { f.tgtTag = "NOPE"; },
         "ERR:setEidsRefer:ElemTblSerach Error TagName = FIC100", ZQE_ERR_NO_ENTRY},
        // "%%" begins a tag, not a label: the element-table search fails, not
        // the label check.
        {"unknown %% destination", nullptr, [](Fields& f) { f.tgtTag = "%%NOPE"; },
         "ERR:setEidsRefer:ElemTblSerach Error TagName = FIC100", ZQE_ERR_NO_ENTRY},
        {"unknown destination, null source tag", nullptr,
         [](Fields& f) {
             f.tgtTag = "NOPE";
             // A null source tag appears in the message as an empty text after the equals sign.
             f.reqTag = nullptr;
         },
         "ERR:setEidsRefer:ElemTblSerach Error TagName = ", ZQE_ERR_NO_ENTRY},
        // The table behind a view whose row ids cannot be computed: the table
        // opens, and the search fails as it runs.
        {"opposite search fails",
         "ALTER TABLE cnct RENAME TO cnct_rows; CREATE VIEW cnct AS SELECT connect_key, src_tag,"
         " src_label, src_item, dst_tag, dst_label, dst_item, unpaired, reserved,"
         " abs(unpaired - 9223372036854775807 - 2) AS rowid FROM cnct_rows",
         [](Fields& f) { f.addrClass = 7; },
         "ERR:setEidsRefer:ConnectTblSearch Error TagName = TIC200", ZQE_ERR_REF_FOREIGN},
        {"pairing edit fails",
         "CREATE TRIGGER no_edit BEFORE UPDATE ON cnct BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](Fields& f) { f.addrClass = 7; },
         "ERR:setEidsRefer:ConnectTblEdit Error TagName = TIC200", ZQE_ERR_REF_DUPLICATE},
        {"add fails",
         "CREATE TRIGGER no_add BEFORE INSERT ON cnct BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](Fields&) {}, "ERR:ConnectTblAdd Error TagName = FIC100", ZQE_ERR_REF_DUPLICATE},
        {"add after a pairing edit fails",
         "CREATE TRIGGER no_add BEFORE INSERT ON cnct BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](Fields& f) { f.addrClass = 7; }, "ERR:ConnectTblAdd Error TagName = FIC100",
         ZQE_ERR_REF_DUPLICATE},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Triggers and renamed tables of one case would otherwise stay in the file for the next.
        freshStore();
        // Has to come before the case's SQL, since the insert triggers would refuse this row. The
        // view case also needs it: with unpaired 1 the row id is abs(1 - 9223372036854775807 - 2),
        // that is abs(-9223372036854775808), which does not fit in 64 bits and makes SQLite stop
        // with an overflow error.
        storeOpposite();
        if (c.sql != nullptr) {
            m_ref.AttachFile(m_path.c_str(),
                             "FCS0101");  // drops the connection's cached statements
            execute(m_path, c.sql);
        }
        const Rows before = connections();
        // Drops what earlier cases and the preparation logged, so the count below belongs to this
        // registration alone.
        m_log.clear();
        EXPECT_EQ(registerWith(c.change), -1);
        const std::vector<zqc::LogRecord> errors = m_log.of(zqc::LogKind::SetError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, c.message);
        EXPECT_EQ(errors[0].code, c.code);
        EXPECT_EQ(errors[0].messageId, 0);
        // In the last case the opposite's mark has already been cleared when the insert fails, so
        // equal rows show that the edit is undone along with the add.
        EXPECT_EQ(connections(), before);
        EXPECT_EQ(marks(), Rows{});
    }
}

// Attaching to a file that does not exist succeeds; the failure appears only when the registration
// opens its first table, the connections.
TEST_F(EidsRefer, MissingStoreFailsAtTheConnectTable) {
    ASSERT_EQ(m_ref.AttachFile(m_scratch.file("none.db").c_str(), "FCS0101"), 0u);
    EXPECT_EQ(registerWith(Fields()), -1);
    const std::vector<zqc::LogRecord> errors = m_log.of(zqc::LogKind::SetError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "ERR:setEidsRefer:ConnectTblOpen Error TagName = FIC100");
    EXPECT_EQ(errors[0].code, ZQE_ERR_REF_NO_DATABASE);
}

// BEGIN IMMEDIATE on a second connection holds SQLite's write lock, so a pairing registration
// cannot begin its transaction. It gives up at that step with one log line, before any edit, and
// the opposite keeps its mark.
TEST_F(EidsRefer, PairingWaitsForAnotherWriter) {
    storeOpposite();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(registerWith([](Fields& f) { f.addrClass = 7; }), -1);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(m_log.setErrorTexts(),
              std::vector<std::string>{"ERR:setEidsRefer:Begin Error TagName = FIC100"});
    EXPECT_EQ(connections(), Rows{kOpposite});
}

// A mark that cannot be set is logged but does not undo the registration: the call returns 0 and
// the row stays. This sets it apart from the failures above, which return -1 and leave no row.
TEST_F(EidsRefer, FailedMarkKeepsTheConnection) {
    m_ref.AttachFile(m_path.c_str(), "FCS0101");
    execute(m_path,
            "CREATE TRIGGER no_mark BEFORE UPDATE ON elem BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_EQ(registerWith([](Fields& f) { f.cnctKind = 8; }), 0);
    const std::vector<zqc::LogRecord> errors = m_log.of(zqc::LogKind::SetError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "ERR:setEidsRefer:ElemTblEdit Error TagName = FIC100");
    EXPECT_EQ(errors[0].code, ZQE_ERR_REF_DUPLICATE);
    EXPECT_EQ(connections().size(), 1u);
    EXPECT_EQ(marks(), Rows{});
}

// ---- registrations inside a caller's scope -------------------------------

TEST_F(EidsRefer, ScopeRollbackUndoesItsRegistrations) {
    // Gives the first registration something to edit, so the rollback has to take back a cleared
    // mark and an element mark as well as two added rows.
    storeOpposite();
    ASSERT_EQ(m_ref.Begin(), 0u);
    ASSERT_EQ(registerWith([](Fields& f) {
                  f.addrClass = 7;
                  f.cnctKind = 8;
              }),
              0);
    ASSERT_EQ(registerWith([](Fields& f) { f.tgtTag = "%Z11101"; }), 0);
    EXPECT_EQ(connections(), Rows{kOpposite});  // not visible before the commit
    ASSERT_EQ(m_ref.Rollback(), 0u);
    EXPECT_EQ(connections(), Rows{kOpposite});
    EXPECT_EQ(marks(), Rows{});
}

// A registration inside a caller's scope is undone on its own when it fails. The scope stays open,
// and its commit still keeps the registration made before the failure.
TEST_F(EidsRefer, FailedRegistrationInsideAScopeUndoesOnlyItself) {
    storeOpposite();
    m_ref.AttachFile(m_path.c_str(), "FCS0101");
    execute(m_path,
            "CREATE TRIGGER no_add BEFORE INSERT ON cnct WHEN NEW.dst_item = 'BAD'"
            " BEGIN SELECT RAISE(ABORT, 'x'); END");
    ASSERT_EQ(m_ref.Begin(), 0u);
    // Passes the trigger, which refuses only rows whose destination item is BAD.
    ASSERT_EQ(registerWith([](Fields& f) { f.tgtTag = "PI101"; }), 0);
    // The edit of the opposite's mark is undone with the failed add.
    ASSERT_EQ(registerWith([](Fields& f) {
                  f.addrClass = 7;
                  f.tgtItemName = "BAD";
              }),
              -1);
    ASSERT_EQ(m_ref.Commit(), 0u);
    EXPECT_EQ(connections(),
              (Rows{kOpposite,
                    {"FCS0101", "FIC100", "%BL0012", "OUT", "PI101", "%Z011101", "SET", "0"}}));
}

// The child process ends with a scope open, and the parent then checks the file. What the child
// registered before Begin must be there; the pairing and the row from inside the scope must not.
TEST_F(EidsRefer, CrashInsideAScopeKeepsOnlyCommittedRows) {
    storeOpposite();
    m_ref.AttachFile(m_path.c_str(), "FCS0101");  // the child opens its own connection
    // An SQLite connection must not be carried across a fork, so the attach above has to come
    // first.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child collects results in a flag and uses no ASSERT: an ASSERT would only return
        // from the test body, and the child would run on through the test program.
        int ok = registerWith([](Fields& f) { f.tgtTag = "PI101"; }) == 0;  // committed
        ok = ok && m_ref.Begin() == 0;
        ok = ok && registerWith([](Fields& f) { f.addrClass = 7; }) == 0;  // pairs inside the scope
        ok = ok && registerWith([](Fields& f) { f.tgtTag = "%Z11101"; }) == 0;
        // _exit runs no destructors, so nothing in the child closes the store or cleans up the
        // directory the parent still needs. Code 3 means that each step worked, 4 that one failed.
        _exit(ok ? 3 : 4);  // no commit, no close
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Without this check, rows missing below could simply mean that the child never got as far as
    // registering them.
    ASSERT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(connections(),
              (Rows{kOpposite,
                    {"FCS0101", "FIC100", "%BL0012", "OUT", "PI101", "%Z011101", "SET", "0"}}));
    // The store goes on from there.
    EXPECT_EQ(registerWith([](Fields& f) { f.addrClass = 7; }), 0);
    // The opposite, still "1" after the crash, can be paired as usual, so the abandoned scope left
    // no lock or half-made change behind.
    EXPECT_EQ(connections()[0][7], "0");
}

}  // namespace
