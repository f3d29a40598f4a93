// One-line members of the shared classes.
#include "sibling/zqeeda_classes.h"
#include "sibling/zqeeda_ref.h"

unsigned int CZQEEdaOdtTagFileMng::GetSize() { return m_size; }

unsigned int CZQEEdaTFDATA::CommitAllFiles() { return CommitAll(); }

CZQEEdaAskDlg::CZQEEdaAskDlg() : CZQEEdaAskDlg(nullptr) {}
