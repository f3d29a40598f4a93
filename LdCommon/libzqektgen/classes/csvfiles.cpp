// Construction of the project CSV file classes. Their rows are written by
// libzqeeda; the classes add no data and persist nothing of their own.
#include "sibling/zqeeda_classes.h"

CZQEEdaSWLabelCSVFile::CZQEEdaSWLabelCSVFile() = default;
CZQEEdaSWLabelCSVFile::~CZQEEdaSWLabelCSVFile() = default;
void CZQEEdaSWLabelCSVFile::Serialize(CArchive&) {}
void CZQEEdaSWLabelCSVFile::AssertValid() const {}
void CZQEEdaSWLabelCSVFile::Dump(CDumpContext&) const {}

CZQEEdaEngUnitCSVFile::CZQEEdaEngUnitCSVFile() = default;
CZQEEdaEngUnitCSVFile::~CZQEEdaEngUnitCSVFile() = default;
void CZQEEdaEngUnitCSVFile::Serialize(CArchive&) {}
void CZQEEdaEngUnitCSVFile::AssertValid() const {}
void CZQEEdaEngUnitCSVFile::Dump(CDumpContext&) const {}
