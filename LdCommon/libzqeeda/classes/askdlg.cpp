// The question dialog. Nothing is shown: DoModal gives the default answer,
// so that unattended runs take the safe choice.
#include <zqeeda/zqeeda_classes.h>

CZQEEdaAskDlg::CZQEEdaAskDlg(void* parent) : m_pParent(parent), m_nDefaultAnswer(ZQE_ASK_NO) {}

CZQEEdaAskDlg::~CZQEEdaAskDlg() = default;

int CZQEEdaAskDlg::DoModal() { return m_nDefaultAnswer; }
