// Connection analysis: the adjustable-block end check and the terminal table
// it rests on.
#pragma once
#include <zqplatform/export.h>
#include <cstdint>

// Terminal directions of TermTable, and the lookup's answer for a name that
// is no terminal.
#define IEDAL_TERM_DIR_OUT 1
#define IEDAL_TERM_DIR_IN 2
#define IEDAL_TERM_DIR_NONE 3

// One row of TermTable. The table ends with a row whose name is null.
struct IEdalTermDirTbl {
    const char* name;
    int32_t dir;            // IEDAL_TERM_DIR_OUT or IEDAL_TERM_DIR_IN; 0 in the end row
};

extern "C" {

// The terminal names of the function blocks with their directions:
// 158 rows, then the end row.
ZQ_API extern const IEdalTermDirTbl* const TermTable;

// 1 when an adjustable block's terminal term may be connected towards target
// in direction dir ("O" for a numbered S terminal), else 0.
ZQ_API int IEdalInstCheckAdlBlock(char* term, char* target, char* dir);

}
