// Copy operations of the system object and the other-station reader.
#include "sibling/zqekteda.h"

CZQEKTEdaSysObj::CZQEKTEdaSysObj(const CZQEKTEdaSysObj& other) { *this = other; }

CZQEKTEdaSysObj& CZQEKTEdaSysObj::operator=(const CZQEKTEdaSysObj& other) {
    for (int i = 0; i < 8; ++i) m_word[i] = other.m_word[i];
    m_ProjectName = other.m_ProjectName;
    m_StationName = other.m_StationName;
    m_ProjectDir = other.m_ProjectDir;
    return *this;
}

CZQEKTEdaOtherInst& CZQEKTEdaOtherInst::operator=(const CZQEKTEdaOtherInst& other) {
    m_hLoaded = other.m_hLoaded;
    return *this;
}

bool CZQEKTEdaOtherInst::IsInstFileLoaed() { return m_hLoaded != 0; }
