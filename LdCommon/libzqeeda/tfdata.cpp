// CZQEEdaTFDATA: every operation of the reference store commits at once;
// CommitAll also moves the committed changes into the main database files.
#include "sqlstore.h"
#include <zqeeda/zqeeda_ref.h>

CZQEEdaTFDATA::CZQEEdaTFDATA() = default;

CZQEEdaTFDATA::~CZQEEdaTFDATA() = default;

unsigned int CZQEEdaTFDATA::CommitAll() { return zqeeda::store::checkpointAll(); }
