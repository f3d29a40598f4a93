// Copy operations of the reference-database classes. The plain ones copy
// member by member; the station's reference object copies its database part
// first, then its own members.
#include "sibling/zqeeda_classes.h"
#include "sibling/zqeeda_ref.h"

CZQEEdaTbl& CZQEEdaTbl::operator=(const CZQEEdaTbl& other) = default;
CZQEEdaRDBFile& CZQEEdaRDBFile::operator=(const CZQEEdaRDBFile& other) = default;
CZQEEdaRefCom& CZQEEdaRefCom::operator=(const CZQEEdaRefCom& other) = default;
CZQEEdaRefTag& CZQEEdaRefTag::operator=(const CZQEEdaRefTag& other) = default;
CZQEEdaRefHIS& CZQEEdaRefHIS::operator=(const CZQEEdaRefHIS& other) = default;
CZQEEdaRefEng& CZQEEdaRefEng::operator=(const CZQEEdaRefEng& other) = default;
CZQEEdaRefFB& CZQEEdaRefFB::operator=(const CZQEEdaRefFB& other) = default;

CZQEEdaRefFCS::CZQEEdaRefFCS(const CZQEEdaRefFCS& other) : CZQEEdaRDBFile() { *this = other; }

CZQEEdaRefFCS& CZQEEdaRefFCS::operator=(const CZQEEdaRefFCS& other) {
    CZQEEdaRDBFile::operator=(other);
    m_StationName = other.m_StationName;
    for (int i = 0; i < 4; ++i) m_word[i] = other.m_word[i];
    return *this;
}
