// The table records as rows: which column holds which field, and the
// binding and reading of each record. One list per table keeps the schema,
// the statements and the records in step.
#pragma once
#include <zqeeda/zqeeda_ref.h>
#include <sqlite3.h>
#include <string>

namespace zqeeda::store {

// Column lists in record order, comma-separated (for the statements).
const std::string& elemColumns();
const std::string& cnctColumns();
const std::string& tagColumns();
const std::string& engDefColumns();
const std::string& engRefColumns();
int elemColumnCount();
int cnctColumnCount();

// Bind a record's fields to parameters first, first + 1, ...
void bindElem(sqlite3_stmt* s, int first, const _ZQEElemTbl& r);
void bindCnct(sqlite3_stmt* s, int first, const _ZQEConnectTbl& r);
void bindEngDef(sqlite3_stmt* s, int first, const _ZQEEngDefTbl& r);
void bindEngRef(sqlite3_stmt* s, int first, const _ZQEEngRefTbl& r);

// Read a record from the current row, columns 0, 1, ...
void readElem(sqlite3_stmt* s, _ZQEElemTbl* r);
void readCnct(sqlite3_stmt* s, _ZQEConnectTbl* r);
// Tag rows fill a zeroed _TAGDEFINFO; texts are cut to their fields.
void readTag(sqlite3_stmt* s, _TAGDEFINFO* info);

}  // namespace zqeeda::store
