// CZQEEdaRDBFile: the bound database file and its connection.
#include "sqlstore.h"
#include <zqeeda/zqeeda_ref.h>

CZQEEdaRDBFile::CZQEEdaRDBFile() : m_hDb(0), m_flags(0) {}

CZQEEdaRDBFile::~CZQEEdaRDBFile() { zqeeda::store::release(m_hDb); }
