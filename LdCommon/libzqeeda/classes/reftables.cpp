// Construction of the table and reference-database shells: no table open.
#include <zqeeda/zqeeda_classes.h>

// Starts each table, record and reference object with zero handles, counts and flags; the
// defaulted destructors make no explicit close call, so a handle set later is not released here.
CZQEEdaTbl::CZQEEdaTbl() : m_hTbl(0), m_nRecords(0), m_flags(0) {}
CZQEEdaTbl::~CZQEEdaTbl() = default;

CZQEEdaRefCom::CZQEEdaRefCom() : m_Number(0), m_Flags(0) {}
CZQEEdaRefCom::~CZQEEdaRefCom() = default;

CZQEEdaRefTag::CZQEEdaRefTag() : m_hDb(0), m_flags(0) {}
CZQEEdaRefTag::~CZQEEdaRefTag() = default;

CZQEEdaRefHIS::CZQEEdaRefHIS() : m_hDb(0), m_flags(0) {}
CZQEEdaRefHIS::~CZQEEdaRefHIS() = default;

CZQEEdaRefFB::CZQEEdaRefFB() : m_hDb(0), m_flags(0) {}
CZQEEdaRefFB::~CZQEEdaRefFB() = default;
