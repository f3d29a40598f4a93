// The project's engineering definition and reference tables.
#include "store_fixture.h"
#include "store_rows.h"

namespace {

// Returned by EngDefTblDel when no stored definition has the given type and name.
constexpr unsigned int kNoEntry = 0x20000116u;

// EngDefTblInit comes first, since run after the assignments it could undo them.
_ZQEEngDefTbl definition(CZQEEdaRefEng& eng, const char* type, const char* name, const char* text) {
    _ZQEEngDefTbl d;
    eng.EngDefTblInit(&d);
    d.defType = type;
    d.defName = name;
    d.defText = text;
    return d;
}

// The stored definitions, read back with a plain connection.
std::vector<std::string> storedTexts(const std::string& path) {
    std::vector<std::string> out;
    // Rowid order is the order of adding, so a definition deleted and added again moves to the
    // end.
    for (const auto& row : zqtest::queryRows(
             path,
             "SELECT def_type || '/' || def_name || '=' || def_text FROM engdef ORDER BY rowid"))
        out.push_back(row[0]);
    return out;
}

class EngTables : public zqtest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        writeEngineering();
    }
};

TEST_F(EngTables, DefinitionIsReplacedByDeleteThenAdd) {
    ASSERT_EQ(eng.EngDefTblOpen(0, 0), 0u);
    EXPECT_EQ(eng.EngDefTblDel("ITG_NAME", "FIC100"), kNoEntry);  // none yet
    _ZQEEngDefTbl d = definition(eng, "ITG_NAME", "FIC100", "first");
    ASSERT_EQ(eng.EngDefTblAdd(&d), 0u);
    EXPECT_EQ(eng.EngDefTblAdd(&d), ZQE_ERR_REF_DUPLICATE);  // one per type and name
    _ZQEEngDefTbl other = definition(eng, "PROC", "FIC100", "same name, other type");
    ASSERT_EQ(eng.EngDefTblAdd(&other), 0u);

    // Takes only the ITG_NAME row; PROC/FIC100 has the same name and must stay.
    ASSERT_EQ(eng.EngDefTblDel("ITG_NAME", "FIC100"), 0u);
    d.defText = "second";
    ASSERT_EQ(eng.EngDefTblAdd(&d), 0u);
    // PROC comes first because the second ITG_NAME row was added after it.
    EXPECT_EQ(storedTexts(engPath), (std::vector<std::string>{"PROC/FIC100=same name, other type",
                                                              "ITG_NAME/FIC100=second"}));
    // ITG_NAME/FIC100 exists at this point, so finding no entry shows that the type is compared
    // with regard to case.
    EXPECT_EQ(eng.EngDefTblDel("itg_name", "FIC100"), kNoEntry);
}

TEST_F(EngTables, ReferencesAreStoredAsGiven) {
    _ZQEEngRefTbl r;
    eng.EngRefTblInit(&r);
    EXPECT_TRUE(r.fromType.IsEmpty() && r.toItem.IsEmpty() && r.word24 == 0);
    r.fromType = "ITG_NAME";
    // The quote would end the literal if the name were pasted into the SQL text; read back whole,
    // it shows that the name is handled as data.
    r.fromName = "TIC101'; DROP TABLE engref; --";
    r.toType = "ITG_NAME";
    r.toName = "FIC100";
    r.toItem = "SET";
    ASSERT_EQ(eng.EngRefTblOpen(0, 0), 0u);
    ASSERT_EQ(eng.EngRefTblAdd(&r), 0u);
    ASSERT_EQ(eng.EngRefTblAdd(&r), 0u);  // references may repeat
    sqlite3* db = nullptr;
    sqlite3_open_v2(engPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*), min(from_name), min(from_item) FROM engref", -1, &s,
                       nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                 "TIC101'; DROP TABLE engref; --");
    // fromItem was not set after EngRefTblInit; a NULL in its column would come back as a null
    // pointer and fail here.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), "");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

}  // namespace
