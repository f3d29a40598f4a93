// The rows of the two project CSV files.
#include <zqeeda/zqeeda_classes.h>
#include <zqccommon/zqcodes.h>

unsigned int CZQEEdaSWLabelCSVFile::WriteBody(CZQEEdaRefCom* record, CString& line) {
    if (record == nullptr) return ZQE_ERR_NO_ARGUMENT;
    line = QuoteField(record->m_Key);
    line += ",";
    line += QuoteField(record->m_Name);
    line += ",";
    line += QuoteField(record->m_Comment);
    return 0;
}

CString CZQEEdaSWLabelCSVFile::GetHeadLine() { return CString("Label,Name,Comment"); }

unsigned short CZQEEdaSWLabelCSVFile::GetFileID() { return ZQE_CSV_ID_SWLABEL; }

unsigned int CZQEEdaEngUnitCSVFile::WriteBody(CZQEEdaRefCom* record, CString& line) {
    if (record == nullptr) return ZQE_ERR_NO_ARGUMENT;
    line.Format("%u", record->m_Number);
    line += ",";
    line += QuoteField(record->m_Name);
    line += ",";
    line += QuoteField(record->m_Comment);
    return 0;
}

CString CZQEEdaEngUnitCSVFile::GetHeadLine() { return CString("No,Unit,Comment"); }

unsigned short CZQEEdaEngUnitCSVFile::GetFileID() { return ZQE_CSV_ID_ENGUNIT; }
