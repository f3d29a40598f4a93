// The project CSV file: creation with its head line, one row per Write.
#include <zqeeda/zqeeda_classes.h>
#include <zqccommon/zqcodes.h>
#include <cstring>

// Writes a CSV file through one stdio handle: Open creates it and puts the head line, Write adds a
// row per record, and Close reports whether everything was flushed. Derived classes supply the
// head line and row text, and m_pFile being null is the one sign that no file is open.
CZQEEdaPjtCSVFileBase::CZQEEdaPjtCSVFileBase() : m_pFile(nullptr) {}

CZQEEdaPjtCSVFileBase::~CZQEEdaPjtCSVFileBase() {
    if (m_pFile != nullptr) std::fclose(m_pFile);
}

bool CZQEEdaPjtCSVFileBase::IsOpen() const { return m_pFile != nullptr; }

unsigned int CZQEEdaPjtCSVFileBase::Open(const char* path) {
    if (m_pFile != nullptr) Close();
    if (path == nullptr || *path == '\0') return ZQE_ERR_FILE_OPEN;
    m_pFile = std::fopen(path, "wb");
    if (m_pFile == nullptr) return ZQE_ERR_FILE_OPEN;
    m_FilePath = path;
    return WriteLine(GetHeadLine());
}

unsigned int CZQEEdaPjtCSVFileBase::Close() {
    if (m_pFile == nullptr) return ZQE_CSV_ERR_NOT_OPEN;
    const int failed = std::fclose(m_pFile);
    m_pFile = nullptr;
    return failed != 0 ? ZQE_ERR_FILE_WRITE : 0;
}

unsigned int CZQEEdaPjtCSVFileBase::Write(CZQEEdaRefCom* record) {
    if (record == nullptr) return ZQE_ERR_NO_ARGUMENT;
    if (m_pFile == nullptr) return ZQE_CSV_ERR_NOT_OPEN;
    CString line;
    const unsigned int result = WriteBody(record, line);
    if (result != 0) return result;
    return WriteLine(line);
}

unsigned int CZQEEdaPjtCSVFileBase::WriteLine(const CString& line) {
    if (m_pFile == nullptr) return ZQE_CSV_ERR_NOT_OPEN;
    const size_t length = static_cast<size_t>(line.GetLength());
    if (std::fwrite(line.GetString(), 1, length, m_pFile) != length ||
        std::fputc('\n', m_pFile) == EOF) {
        return ZQE_ERR_FILE_WRITE;
    }
    return 0;
}

CString CZQEEdaPjtCSVFileBase::QuoteField(const char* text) {
    if (text == nullptr) return CString();
    if (std::strpbrk(text, ",\"\r\n") == nullptr) return CString(text);
    CString quoted("\"");
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '"') quoted += '"';
        quoted += *p;
    }
    quoted += '"';
    return quoted;
}
