// libzqeeda: small classes shared by the engineering tool's modules: table
// and reference-database shells, the file mapping, the tag-file manager, the
// question dialog and the project CSV files.
//
// Members marked "libzqektgen" are defined by that library (its exported
// copy operations, accessors and the CSV classes' construction); the others
// by libzqeeda.
#pragma once
#include <zqplatform/cobject.h>
#include <zqplatform/cstring.h>
#include <zqplatform/export.h>
#include <zqccommon/zqcodes.h>
#include <cstdint>
#include <cstdio>
#include <vector>

// Result of the CSV files besides the shared codes of zqcodes.h.
#define ZQE_CSV_ERR_NOT_OPEN 0x20000150u  // Write or Close without an open file

// File identifiers of the project CSV files (GetFileID).
#define ZQE_CSV_ID_SWLABEL 1
#define ZQE_CSV_ID_ENGUNIT 2

// A table of the reference database: its handle and counts.
class ZQ_API CZQEEdaTbl {
public:
    CZQEEdaTbl();
    ~CZQEEdaTbl();
    CZQEEdaTbl(const CZQEEdaTbl&) = default;
    CZQEEdaTbl& operator=(const CZQEEdaTbl& other);  // libzqektgen

    uint32_t m_hTbl;
    uint32_t m_nRecords;
    uint32_t m_flags;
};

// One row of a project CSV file: a key (an element label) or a number (a
// unit number), a name or unit text, and a comment.
class ZQ_API CZQEEdaRefCom {
public:
    CZQEEdaRefCom();
    ~CZQEEdaRefCom();
    CZQEEdaRefCom(const CZQEEdaRefCom&) = default;
    CZQEEdaRefCom& operator=(const CZQEEdaRefCom& other);  // libzqektgen

    CString m_Key;
    CString m_Name;
    CString m_Comment;
    uint32_t m_Number;
    uint32_t m_Flags;
};

// Reference databases of tags, of the history station and of fieldbus blocks.
class ZQ_API CZQEEdaRefTag {
public:
    CZQEEdaRefTag();
    ~CZQEEdaRefTag();
    CZQEEdaRefTag(const CZQEEdaRefTag&) = default;
    CZQEEdaRefTag& operator=(const CZQEEdaRefTag& other);  // libzqektgen

    uint32_t m_hDb;
    uint32_t m_flags;
};

class ZQ_API CZQEEdaRefHIS {
public:
    CZQEEdaRefHIS();
    ~CZQEEdaRefHIS();
    CZQEEdaRefHIS(const CZQEEdaRefHIS&) = default;
    CZQEEdaRefHIS& operator=(const CZQEEdaRefHIS& other);  // libzqektgen

    uint32_t m_hDb;
    uint32_t m_flags;
};

class ZQ_API CZQEEdaRefFB {
public:
    CZQEEdaRefFB();
    ~CZQEEdaRefFB();
    CZQEEdaRefFB(const CZQEEdaRefFB&) = default;
    CZQEEdaRefFB& operator=(const CZQEEdaRefFB& other);  // libzqektgen

    uint32_t m_hDb;
    uint32_t m_flags;
};

// A read-only view of a whole file. Offsets within the file turn into
// addresses within the view by adding the address offset.
class ZQ_API CZQEEdaFileMap {
public:
    CZQEEdaFileMap();
    ~CZQEEdaFileMap();
    CZQEEdaFileMap(const CZQEEdaFileMap&) = delete;
    CZQEEdaFileMap& operator=(const CZQEEdaFileMap&) = delete;

    // 0 when the file is mapped; ZQE_ERR_FILE_OPEN, ZQE_ERR_FILE_READ (also
    // for an empty file) otherwise. A view mapped before is released first.
    unsigned int MapFile(const char* path);
    void UnmapFile();

    // libzqektgen:
    void* ConvMapAddr(void* offset);    // null for null
    void* ConvMapAddr2(void* offset);   // also for null
    void* ConvFileAddr(void* address);  // null for null
    CString& GetFileName();
    unsigned int GetFileSize();
    void* GetMapAddress();
    void* GetMapCommitAddress();

protected:
    CString m_FileName;
    uint32_t m_FileSize;
    void* m_MapAddress;
    uintptr_t m_AddressOffset;
    void* m_MapCommitAddress;  // first address past the committed view
};

// The station's tag file, loaded whole.
class ZQ_API CZQEEdaOdtTagFileMng {
public:
    CZQEEdaOdtTagFileMng();
    ~CZQEEdaOdtTagFileMng();

    // 0 when the file was read; ZQE_ERR_FILE_OPEN, ZQE_ERR_FILE_READ otherwise
    // (the size is then 0).
    unsigned int Load(const char* path);
    const unsigned char* GetData() const;
    unsigned int GetSize();  // libzqektgen: bytes loaded

protected:
    std::vector<unsigned char> m_data;
    uint32_t m_size;
};

// A yes/no question to the user. The library shows nothing: the dialog
// answers with its default answer.
class ZQ_API CZQEEdaAskDlg {
public:
    CZQEEdaAskDlg();  // libzqektgen: no parent window
    explicit CZQEEdaAskDlg(void* parent);
    ~CZQEEdaAskDlg();

    int DoModal();  // m_nDefaultAnswer

    void* m_pParent;
    CString m_Question;
    int m_nDefaultAnswer;  // ZQE_ASK_YES or ZQE_ASK_NO
};

#define ZQE_ASK_YES 6
#define ZQE_ASK_NO 7

// A CSV file of the project: Open writes the head line, each Write one row
// from a record. Fields holding a comma, a quote or a line break are quoted,
// quotes doubled; lines end with "\n".
class ZQ_API CZQEEdaPjtCSVFileBase : public CObject {
public:
    CZQEEdaPjtCSVFileBase();
    ~CZQEEdaPjtCSVFileBase() override;
    CZQEEdaPjtCSVFileBase(const CZQEEdaPjtCSVFileBase&) = delete;
    CZQEEdaPjtCSVFileBase& operator=(const CZQEEdaPjtCSVFileBase&) = delete;

    // 0 when the file is created and its head line written, else
    // ZQE_ERR_FILE_OPEN or ZQE_ERR_FILE_WRITE. An open file is closed first.
    virtual unsigned int Open(const char* path);
    // 0, ZQE_CSV_ERR_NOT_OPEN, or ZQE_ERR_FILE_WRITE when the flush failed.
    virtual unsigned int Close();
    // 0 when the row is written; ZQE_ERR_NO_ARGUMENT for a null record,
    // ZQE_CSV_ERR_NOT_OPEN, ZQE_ERR_FILE_WRITE, or WriteBody's failure.
    virtual unsigned int Write(CZQEEdaRefCom* record);
    // The row of record, without its line end.
    virtual unsigned int WriteBody(CZQEEdaRefCom* record, CString& line) = 0;
    virtual CString GetHeadLine() = 0;
    virtual unsigned short GetFileID() = 0;

    bool IsOpen() const;

protected:
    // One field as the CSV row holds it.
    static CString QuoteField(const char* text);
    unsigned int WriteLine(const CString& line);

    std::FILE* m_pFile;
    CString m_FilePath;
};

// The element-label CSV file of %SW software switches: Label,Name,Comment.
class ZQ_API CZQEEdaSWLabelCSVFile : public CZQEEdaPjtCSVFileBase {
public:
    CZQEEdaSWLabelCSVFile();                          // libzqektgen
    ~CZQEEdaSWLabelCSVFile() override;                // libzqektgen
    void Serialize(CArchive& archive) override;       // libzqektgen, empty
    void AssertValid() const override;                // libzqektgen, empty
    void Dump(CDumpContext& context) const override;  // libzqektgen, empty

    unsigned int WriteBody(CZQEEdaRefCom* record, CString& line) override;
    CString GetHeadLine() override;
    unsigned short GetFileID() override;  // ZQE_CSV_ID_SWLABEL
};

// The engineering-unit CSV file: No,Unit,Comment.
class ZQ_API CZQEEdaEngUnitCSVFile : public CZQEEdaPjtCSVFileBase {
public:
    CZQEEdaEngUnitCSVFile();                          // libzqektgen
    ~CZQEEdaEngUnitCSVFile() override;                // libzqektgen
    void Serialize(CArchive& archive) override;       // libzqektgen, empty
    void AssertValid() const override;                // libzqektgen, empty
    void Dump(CDumpContext& context) const override;  // libzqektgen, empty

    unsigned int WriteBody(CZQEEdaRefCom* record, CString& line) override;
    CString GetHeadLine() override;
    unsigned short GetFileID() override;  // ZQE_CSV_ID_ENGUNIT
};
