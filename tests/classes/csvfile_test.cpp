// The project CSV files: rows written through the base class, fields quoted
// where CSV needs it, and the classes' exported virtual tables.
#include "temp_dir.h"
#include "zqektgen/classes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using zqtest::readFile;
using zqtest::TempDir;

// Writes records to temporary CSV files through the common base class and compares the text on
// disk with what is expected. The helper here builds a record, and writeRows takes a file through
// open, write and close, in that order. A file opened and closed without records still holds its
// header line, which the later tests use as proof that the file was closed properly.
CZQEEdaRefCom row(const char* key, unsigned int number, const char* name, const char* comment) {
    CZQEEdaRefCom r;
    r.m_Key = key;
    r.m_Number = number;
    r.m_Name = name;
    r.m_Comment = comment;
    return r;
}

// Writes the rows through the base class, as the tool's modules do.
void writeRows(CZQEEdaPjtCSVFileBase& file, const std::string& path,
               std::initializer_list<CZQEEdaRefCom> rows) {
    // A failing ASSERT leaves only this helper; the calling test carries on to its content check.
    ASSERT_EQ(file.Open(path.c_str()), 0u);
    for (CZQEEdaRefCom r : rows) ASSERT_EQ(file.Write(&r), 0u);
    ASSERT_EQ(file.Close(), 0u);
}

TEST(CsvFile, SoftwareSwitchLabels) {
    TempDir dir;
    const std::string path = dir.file("swlabel.csv");
    CZQEEdaSWLabelCSVFile file;
    EXPECT_EQ(file.GetFileID(), ZQE_CSV_ID_SWLABEL);
    writeRows(file, path,
              {row("%SW0001", 0, "PUMP1", "start; stop"), row("%SW0002", 0, "A,B", "say \"go\""),
               row("%SW0003", 0, "", "two\nlines")});
    // A comma, a quote or a line break puts a field in quotes, and inner quotes are doubled; a
    // semicolon does neither. An empty name leaves nothing between its two commas.
    EXPECT_EQ(readFile(path),
              "Label,Name,Comment\n"
              "%SW0001,PUMP1,start; stop\n"
              "%SW0002,\"A,B\",\"say \"\"go\"\"\"\n"
              "%SW0003,,\"two\nlines\"\n");
}

TEST(CsvFile, EngineeringUnits) {
    TempDir dir;
    const std::string path = dir.file("engunit.csv");
    CZQEEdaEngUnitCSVFile file;
    EXPECT_EQ(file.GetFileID(), ZQE_CSV_ID_ENGUNIT);
    writeRows(file, path, {row("", 1, "m3/h", "flow"), row("", 42, "degC", "it's warm")});
    EXPECT_EQ(readFile(path), "No,Unit,Comment\n1,m3/h,flow\n42,degC,it's warm\n");
}

TEST(CsvFile, WritesNeedAnOpenFileAndARecord) {
    TempDir dir;
    CZQEEdaSWLabelCSVFile file;
    CZQEEdaRefCom r = row("%SW0001", 0, "N", "C");
    EXPECT_EQ(file.Write(&r), ZQE_CSV_ERR_NOT_OPEN);
    EXPECT_EQ(file.Close(), ZQE_CSV_ERR_NOT_OPEN);
    // The parent folder does not exist. The object stays usable after the failure, as the next
    // Open shows.
    EXPECT_EQ(file.Open(dir.file("no/such/folder.csv").c_str()), ZQE_ERR_FILE_OPEN);
    ASSERT_EQ(file.Open(dir.file("ok.csv").c_str()), 0u);
    EXPECT_EQ(file.Write(nullptr), ZQE_ERR_NO_ARGUMENT);
    // Reopening closes the first file; the destructor closes the second.
    ASSERT_EQ(file.Open(dir.file("ok2.csv").c_str()), 0u);
    EXPECT_EQ(readFile(dir.file("ok.csv")), "Label,Name,Comment\n");
}

TEST(CsvFile, DeletedThroughTheObjectBase) {
    TempDir dir;
    // Only the first object gets a file; the second is destroyed without ever having been opened.
    CObject* objects[] = {new CZQEEdaSWLabelCSVFile, new CZQEEdaEngUnitCSVFile};
    ASSERT_EQ(static_cast<CZQEEdaPjtCSVFileBase*>(objects[0])->Open(dir.file("a.csv").c_str()), 0u);
    for (CObject* object : objects) {
        object->AssertValid();
        delete object;
    }
    EXPECT_EQ(readFile(dir.file("a.csv")), "Label,Name,Comment\n");
}

TEST(CsvFile, VirtualTablesAreExportedData) {
    // In the Itanium C++ ABI _ZTV marks a virtual table, and 21 is the length of the class name
    // after it. The lookup succeeds only if the symbol is in the dynamic symbol table.
    EXPECT_NE(dlsym(RTLD_DEFAULT, "_ZTV21CZQEEdaSWLabelCSVFile"), nullptr);
    EXPECT_NE(dlsym(RTLD_DEFAULT, "_ZTV21CZQEEdaEngUnitCSVFile"), nullptr);
}

}  // namespace
