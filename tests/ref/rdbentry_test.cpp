// EdalRDBEntry against real reference stores: definitions, references, the
// connection of an instrument-group reference, and every failure path.
#include "elements.h"
#include "log_capture.h"
#include "store_rows.h"
#include "temp_dir.h"
#include "zqektgen/ref.h"
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_ref.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using zqtest::element;
using zqtest::Rows;

// Opens a connection of its own beside the one the tested objects use. One call may carry several
// statements, as the test that creates two triggers at once does. A failed ASSERT ends only this
// helper, not the test.
void execute(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// An entity whose texts live as long as it does; null members stay null.
struct Entity {
    // A std::string cannot be built from null, so null is replaced by an empty text for the copy
    // only; the pointers set in the body test the original argument and stay null. That keeps null
    // and "" apart for the code under test.
    Entity(const char* type, const char* name, const char* item, const char* text = nullptr)
        : m_type(type ? type : ""),
          m_name(name ? name : ""),
          m_item(item ? item : ""),
          m_text(text ? text : "") {
        entity.entityType = type ? &m_type[0] : nullptr;
        entity.entityName = name ? &m_name[0] : nullptr;
        entity.entityReserved = nullptr;
        entity.entityItem = item ? &m_item[0] : nullptr;
        entity.entityText = text ? &m_text[0] : nullptr;
    }
    // The pointers in entity refer to this object's own strings. A copy would still point into the
    // original and dangle once that is gone.
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    EntryEntity entity;

private:
    std::string m_type, m_name, m_item, m_text;
};

// Gives the comparisons with an empty table a typed operand.
const Rows kNoRows;
// The item of a definition is not among these columns, so the tests make no statement about it.
const char* const kEngDefs = "SELECT def_type, def_name, def_text FROM engdef ORDER BY rowid";
const char* const kEngRefs =
    "SELECT from_type, from_name, from_item, to_type, to_name, to_item FROM engref ORDER BY rowid";
const char* const kConnections =
    "SELECT connect_key, src_tag, src_label, src_item, dst_tag, dst_label, dst_item, unpaired"
    " FROM cnct ORDER BY rowid";

// Two stores side by side: the station store for elements and connections, the engineering store
// for definitions and references. Tests pass null or an unattached object in place of m_fcs or
// m_eng to reach one half of EdalRDBEntry at a time.
class RDBEntry : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = m_scratch.path();
        m_stationDb = m_dir + "/reference.db";
        m_engDb = m_dir + "/engref.db";
        // The labels of these two elements are what the connection test expects to find next to
        // their tags.
        ASSERT_EQ(
            zqeeda::writeStationStore(
                m_stationDb, {element("SRC01", "%WB000116"), element("GRP01", "%GS01203")}, {}),
            0u);
        ASSERT_EQ(zqeeda::writeEngineeringStore(m_engDb, {}, {}), 0u);
        ASSERT_EQ(m_fcs.AttachFile(m_stationDb.c_str(), "FCS0101"), 0u);
        ASSERT_EQ(m_eng.AttachFile(m_engDb.c_str()), 0u);
    }

    // A definition fills only the first entity of the entry; the second stays null. The kind is a
    // local array because the entry takes a writable char*.
    int define(CZQEEdaRefEng* eng, Entity& def) {
        char kind[] = "DF";
        _EntryData data{kind, &def.entity, nullptr};
        return EdalRDBEntry(&m_fcs, eng, &data);
    }

    // The entry holds the referred-to entity first and the referring one second, the reverse of
    // this helper's parameters.
    int refer(CZQEEdaRefFCS* fcs, CZQEEdaRefEng* eng, Entity& from, Entity& to) {
        char kind[] = "RL";
        _EntryData data{kind, &to.entity, &from.entity};
        return EdalRDBEntry(fcs, eng, &data);
    }

    Rows engDefs() { return zqtest::queryRows(m_engDb, kEngDefs); }
    Rows engRefs() { return zqtest::queryRows(m_engDb, kEngRefs); }
    Rows connections() { return zqtest::queryRows(m_stationDb, kConnections); }

    zqtest::TempDir m_scratch{"zqrdb"};
    std::string m_dir, m_stationDb, m_engDb;
    CZQEEdaRefFCS m_fcs;
    CZQEEdaRefEng m_eng;
    zqtest::LogCapture m_log;
};

// Type and name identify a definition: the second call leaves one row, not two, and a null text
// overwrites the old one with an empty text.
TEST_F(RDBEntry, DefinitionIsAddedThenReplaced) {
    // Quotes and semicolons are stored as they are.
    const char* name = "TAG'1;DROP TABLE engdef;--";
    Entity first("SEQ_NAME", name, "ITEM", "say \"hi\"; it's");
    EXPECT_EQ(define(&m_eng, first), 0);
    EXPECT_EQ(engDefs(), (Rows{{"SEQ_NAME", name, "say \"hi\"; it's"}}));

    Entity second("SEQ_NAME", name, nullptr, nullptr);
    EXPECT_EQ(define(&m_eng, second), 0);
    EXPECT_EQ(engDefs(), (Rows{{"SEQ_NAME", name, ""}}));
    EXPECT_EQ(m_log.setErrorCount(), 0u);
}

// Without an engineering object a definition is skipped and counts as success. A missing entity is
// checked before that, so it gives -1 even when the object is null too.
TEST_F(RDBEntry, DefinitionWithoutEngineeringObjectOrEntity) {
    Entity def("SEQ_NAME", "S1", nullptr, "text");
    EXPECT_EQ(define(nullptr, def), 0);
    EXPECT_EQ(engDefs(), kNoRows);

    char kind[] = "DF";
    _EntryData noEntity{kind, nullptr, nullptr};
    EXPECT_EQ(EdalRDBEntry(&m_fcs, &m_eng, &noEntity), -1);
    EXPECT_EQ(EdalRDBEntry(&m_fcs, nullptr, &noEntity), -1);
    EXPECT_EQ(m_log.setErrorCount(), 0u);
}

// Here the store's own code is returned, where a failed delete or add gives -1.
TEST_F(RDBEntry, DefinitionOpenFailureReturnsTheStoreCode) {
    CZQEEdaRefEng unbound;
    // Another unattached object supplies the expected code, so the test depends on no fixed
    // number.
    const unsigned int code = CZQEEdaRefEng().EngDefTblOpen(0, 0);
    ASSERT_NE(code, 0u);
    Entity def("SEQ_NAME", "S1", nullptr, "text");
    EXPECT_EQ(define(&unbound, def), static_cast<int>(code));

    const auto errors = m_log.of(zqc::LogKind::SetError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "ERR:EdalRDBEntry:EngDefTblOpen Error");
    EXPECT_EQ(errors[0].code, code);
    EXPECT_EQ(errors[0].messageId, 0);
}

// Replacing means delete, then add. SQLite fires a delete trigger only for rows that exist, so S1
// fails at the delete and never reaches the add, whereas S2 has nothing to delete and fails at the
// add. The old S1 row survives.
TEST_F(RDBEntry, DefinitionDeleteAndAddFailuresAreLogged) {
    Entity def("SEQ_NAME", "S1", nullptr, "old");
    ASSERT_EQ(define(&m_eng, def), 0);
    execute(m_engDb,
            "CREATE TRIGGER no_del BEFORE DELETE ON engdef BEGIN SELECT RAISE(ABORT, 'x'); END;"
            "CREATE TRIGGER no_add BEFORE INSERT ON engdef BEGIN SELECT RAISE(ABORT, 'x'); END;");

    Entity replacement("SEQ_NAME", "S1", nullptr, "new");
    EXPECT_EQ(define(&m_eng, replacement), -1);
    Entity fresh("SEQ_NAME", "S2", nullptr, "new");
    EXPECT_EQ(define(&m_eng, fresh), -1);

    EXPECT_EQ(m_log.setErrorTexts(),
              (std::vector<std::string>{"ERR:EdalRDBEntry:EngRefTblDel Error procname = S1",
                                        "ERR:EdalRDBEntry:EngDefTblAdd Error procname = S2"}));
    EXPECT_EQ(engDefs(), (Rows{{"SEQ_NAME", "S1", "old"}}));
}

// The type of the referred-to entity decides: only ITG_NAME leads to a connection as well, and any
// other type stops at the reference table.
TEST_F(RDBEntry, ReferenceToAnotherTypeMakesNoConnection) {
    Entity from("FB_NAME", "FIC100", "PV");
    Entity to("TAG_NAME", "TIC200", "SV");
    EXPECT_EQ(refer(&m_fcs, &m_eng, from, to), 0);
    EXPECT_EQ(engRefs(), (Rows{{"FB_NAME", "FIC100", "PV", "TAG_NAME", "TIC200", "SV"}}));
    EXPECT_EQ(connections(), kNoRows);
}

TEST_F(RDBEntry, InstrumentGroupReferenceIsAlsoAConnection) {
    // An empty referring item stays empty in the reference table and becomes
    // a blank in the connection.
    Entity from("FB_NAME", "SRC01", "");
    Entity to("ITG_NAME", "GRP01", "MEMBER");
    EXPECT_EQ(refer(&m_fcs, &m_eng, from, to), 0);
    EXPECT_EQ(engRefs(), (Rows{{"FB_NAME", "SRC01", "", "ITG_NAME", "GRP01", "MEMBER"}}));
    EXPECT_EQ(connections(),
              (Rows{{"FCS0101", "SRC01", "%WB000116", " ", "GRP01", "%GS01203", "MEMBER", "0"}}));
    EXPECT_EQ(m_log.setErrorCount(), 0u);
}

// Names without an element are no error. The connection keeps the name as given and takes a blank
// as label, and a null item becomes a blank too.
TEST_F(RDBEntry, UnknownNamesGiveBlankLabels) {
    const char* quoted = "G\"1';x";
    Entity from("FB_NAME", "NOPE;1", nullptr);
    Entity to("ITG_NAME", quoted, nullptr);
    EXPECT_EQ(refer(&m_fcs, &m_eng, from, to), 0);
    EXPECT_EQ(connections(), (Rows{{"FCS0101", "NOPE;1", " ", " ", quoted, " ", " ", "0"}}));
}

// Each object governs its own table, and a null one skips that half with success.
TEST_F(RDBEntry, EitherObjectMayBeMissing) {
    Entity from("FB_NAME", "SRC01", "OUT");
    Entity to("ITG_NAME", "GRP01", "IN");
    EXPECT_EQ(refer(&m_fcs, nullptr, from, to), 0);
    EXPECT_EQ(engRefs(), kNoRows);
    EXPECT_EQ(connections().size(), 1u);

    EXPECT_EQ(refer(nullptr, &m_eng, from, to), 0);
    EXPECT_EQ(engRefs().size(), 1u);
    // Still the one row of the first call; the second had no station object and added none.
    EXPECT_EQ(connections().size(), 1u);

    EXPECT_EQ(refer(nullptr, nullptr, from, to), 0);
}

// The kind is matched exactly, so "df" and "rl" are refused, and RL needs both entities. These are
// errors of the caller: they return -1, write nothing and are not logged.
TEST_F(RDBEntry, BadEntriesFailWithoutLogging) {
    Entity a("ITG_NAME", "GRP01", "IN");
    char rl[] = "RL", df[] = "df", lowerRl[] = "rl", other[] = "XX", empty[] = "";
    const _EntryData cases[] = {{rl, &a.entity, nullptr},       {rl, nullptr, &a.entity},
                                {df, &a.entity, nullptr},       {lowerRl, &a.entity, &a.entity},
                                {other, &a.entity, &a.entity},  {empty, &a.entity, nullptr},
                                {nullptr, &a.entity, &a.entity}};
    for (const _EntryData& c : cases) {
        // The call takes a pointer to a non-const entry, hence the copy of each case.
        _EntryData data = c;
        EXPECT_EQ(EdalRDBEntry(&m_fcs, &m_eng, &data), -1) << (c.entryKind ? c.entryKind : "null");
    }
    EXPECT_EQ(EdalRDBEntry(&m_fcs, &m_eng, nullptr), -1);
    EXPECT_EQ(engDefs(), kNoRows);
    EXPECT_EQ(engRefs(), kNoRows);
    EXPECT_EQ(connections(), kNoRows);
    EXPECT_EQ(m_log.setErrorCount(), 0u);
}

// The reference table is handled before the connection. When it cannot be opened the connection is
// not attempted; when the connection cannot be opened, the reference already added is not taken
// back.
TEST_F(RDBEntry, ReferenceOpenFailures) {
    Entity from("FB_NAME", "SRC01", "OUT");
    Entity to("ITG_NAME", "GRP01", "IN");
    CZQEEdaRefEng unboundEng;
    CZQEEdaRefFCS unboundFcs;

    EXPECT_EQ(refer(&m_fcs, &unboundEng, from, to), -1);
    EXPECT_EQ(connections(), kNoRows);
    // The reference-table entry stays when the connection fails.
    EXPECT_EQ(refer(&unboundFcs, &m_eng, from, to), -1);
    EXPECT_EQ(engRefs().size(), 1u);

    EXPECT_EQ(m_log.setErrorTexts(), (std::vector<std::string>{"ERR:DelTag:EngRefTblOpen Error",
                                                               "ERR:DelTag:ConnectTblOpen Error"}));
}

// Inserts are refused in both stores, yet each call logs one line. The first stops at the
// reference table and never tries the connection; the second passes no engineering object and so
// reaches the connection add.
TEST_F(RDBEntry, ReferenceAddFailures) {
    execute(m_engDb,
            "CREATE TRIGGER no_add BEFORE INSERT ON engref BEGIN SELECT RAISE(ABORT, 'x'); END;");
    execute(m_stationDb,
            "CREATE TRIGGER no_add BEFORE INSERT ON cnct BEGIN SELECT RAISE(ABORT, 'x'); END;");
    Entity from("FB_NAME", "SRC01", "OUT");
    Entity to("ITG_NAME", "GRP01", "IN");

    EXPECT_EQ(refer(&m_fcs, &m_eng, from, to), -1);
    EXPECT_EQ(refer(&m_fcs, nullptr, from, to), -1);
    EXPECT_EQ(m_log.setErrorTexts(),
              (std::vector<std::string>{"ERR:EngRefTblAdd Error FromName = SRC01",
                                        "ERR:ConnectTblAdd Error FromName = SRC01"}));
    EXPECT_EQ(engRefs(), kNoRows);
    EXPECT_EQ(connections(), kNoRows);
}

}  // namespace
