// Copies of the reference-database objects keep working against the same
// database; the plain classes copy every member.
#include "temp_dir.h"
#include "zqektgen/classes.h"
#include <zqeeda/refstore.h>
#include <zqeeda/zqeeda_ref.h>
#include <zqekteda/zqekteda.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zqtest::TempDir;

// Exercises copy construction and assignment, first for objects bound to a database file and then
// for plain data holders. Before each of its tests the fixture writes a station store with one
// element and an empty engineering store into a temporary directory. The tests attach an object to
// one of these files, copy it and then work only through the copies. The plain classes need no
// files: a source is filled by hand, copied, and the copies are read back member by member.
class RefCopy : public ::testing::Test {
protected:
    void SetUp() override {
        _ZQEElemTbl elem{};
        elem.tagName = "FIC100";
        elem.label = "%Z011101";
        ASSERT_EQ(zqeeda::writeStationStore(m_station, {elem}, {}), 0u);
        ASSERT_EQ(zqeeda::writeEngineeringStore(m_eng, {}, {}), 0u);
    }

    // A miss comes back as "(none)", so a copy that lost its database shows up as a wrong label in
    // the failure message.
    static CString labelFound(CZQEEdaRefFCS& ref, const char* key) {
        _ZQEElemTbl out{};
        return ref.ElemTblSearch(key, &out) == 0 ? out.label : CString("(none)");
    }

    // Must stay ahead of the two paths: members are initialised in declaration order, and both
    // paths are built from this directory.
    TempDir m_dir;
    std::string m_station = m_dir.file("reference.db");
    std::string m_eng = m_dir.file("engref.db");
};

TEST_F(RefCopy, StationObjectCopiesShareTheDatabase) {
    // Held by pointer so that the test can destroy it halfway while the copies live on.
    auto original = std::make_unique<CZQEEdaRefFCS>();
    ASSERT_EQ(original->AttachFile(m_station.c_str(), "FCS0101"), 0u);
    original->m_word[3] = 0x5A5A;
    EXPECT_EQ(labelFound(*original, "FIC100"), "%Z011101");

    CZQEEdaRefFCS constructed(*original);
    CZQEEdaRefFCS assigned;
    assigned = *original;
    for (CZQEEdaRefFCS* copy : {&constructed, &assigned}) {
        EXPECT_EQ(copy->m_StationName, "FCS0101");
        EXPECT_EQ(copy->m_word[3], 0x5A5Au);
    }

    // The original closes its connection; the copies open the file again.
    original.reset();
    // One copy searches by tag name and the other by label; both have to lead to the same element.
    EXPECT_EQ(labelFound(constructed, "FIC100"), "%Z011101");
    EXPECT_EQ(labelFound(assigned, "%Z011101"), "%Z011101");
}

TEST_F(RefCopy, EngineeringObjectAssignmentBindsTheSameFile) {
    CZQEEdaRefEng original;
    ASSERT_EQ(original.AttachFile(m_eng.c_str()), 0u);
    CZQEEdaRefEng unbound;
    // Shows that opening fails without a file, so the 0 from the copy below can only come from the
    // assignment.
    EXPECT_NE(unbound.EngDefTblOpen(0, 0), 0u);

    CZQEEdaRefEng copy;
    copy = original;
    EXPECT_EQ(copy.EngDefTblOpen(0, 0), 0u);
    // The store was written without definitions, so "no entry" is the answer of a table that was
    // really opened and searched.
    EXPECT_EQ(copy.EngDefTblDel("T", "N"), ZQE_ERR_NO_ENTRY);
}

TEST(PlainCopy, SystemObjectCopiesWordsAndStrings) {
    CZQEKTEdaSysObj source;
    // Gives each word its own value, 0x1000 to 0x1007, so a skipped or shifted index is noticed.
    for (int i = 0; i < 8; ++i) source.m_word[i] = 0x1000u + static_cast<uint32_t>(i);
    source.m_ProjectName = "PJT1";
    source.m_StationName = "FCS0101";
    source.m_ProjectDir = "/projects/PJT1";

    CZQEKTEdaSysObj constructed(source);
    CZQEKTEdaSysObj assigned;
    assigned = source;
    for (const CZQEKTEdaSysObj* copy : {&constructed, &assigned}) {
        for (int i = 0; i < 8; ++i) EXPECT_EQ(copy->m_word[i], source.m_word[i]) << i;
        EXPECT_EQ(copy->m_ProjectName, "PJT1");
        EXPECT_EQ(copy->m_StationName, "FCS0101");
        EXPECT_EQ(copy->m_ProjectDir, "/projects/PJT1");
    }
    // The copies hold their own strings.
    source.m_ProjectName = "OTHER";
    EXPECT_EQ(assigned.m_ProjectName, "PJT1");
}

TEST(PlainCopy, ShellClassesCopyEveryMember) {
    CZQEEdaRefCom row;
    row.m_Key = "%SW0001";
    row.m_Name = "PUMP;1";
    row.m_Comment = "it's \"on\"";
    row.m_Number = 12;
    row.m_Flags = 3;
    CZQEEdaRefCom rowCopy;
    rowCopy = row;
    EXPECT_EQ(rowCopy.m_Key, "%SW0001");
    EXPECT_EQ(rowCopy.m_Name, "PUMP;1");
    EXPECT_EQ(rowCopy.m_Comment, "it's \"on\"");
    EXPECT_EQ(rowCopy.m_Number, 12u);
    EXPECT_EQ(rowCopy.m_Flags, 3u);

    CZQEEdaTbl tbl;
    tbl.m_hTbl = 4;
    tbl.m_nRecords = 5;
    tbl.m_flags = 6;
    CZQEEdaTbl tblCopy;
    tblCopy = tbl;
    EXPECT_EQ(tblCopy.m_hTbl, 4u);
    EXPECT_EQ(tblCopy.m_nRecords, 5u);
    EXPECT_EQ(tblCopy.m_flags, 6u);

    CZQEEdaRefTag tag;
    CZQEEdaRefHIS his;
    CZQEEdaRefFB fb;
    tag.m_hDb = his.m_hDb = fb.m_hDb = 9;
    tag.m_flags = his.m_flags = fb.m_flags = 10;
    CZQEEdaRefTag tagCopy;
    CZQEEdaRefHIS hisCopy;
    CZQEEdaRefFB fbCopy;
    tagCopy = tag;
    hisCopy = his;
    fbCopy = fb;
    // One sum covers three classes: 9 + 9 + 9 = 27. A handle left at 0 in one copy would give 18.
    EXPECT_EQ(tagCopy.m_hDb + hisCopy.m_hDb + fbCopy.m_hDb, 27u);
    EXPECT_EQ(tagCopy.m_flags + hisCopy.m_flags + fbCopy.m_flags, 30u);
}

TEST(OneLineMembers, AskDialogHasNoParent) {
    CZQEEdaAskDlg dlg;
    EXPECT_EQ(dlg.m_pParent, nullptr);
    EXPECT_EQ(dlg.DoModal(), ZQE_ASK_NO);
}

}  // namespace
