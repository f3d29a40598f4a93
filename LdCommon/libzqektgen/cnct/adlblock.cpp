// The adjustable-block end check: decides from names alone whether a
// terminal of an adjustable block may take the requested end.
#include "zqektgen/cnct.h"
#include <cstring>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A numbered S terminal (S01, S12, ...): 'S' and two digits at the start.
bool isNumberedSTerm(const char* term) {
    return term[0] == 'S' && isDigit(term[1]) && isDigit(term[2]);
}

int32_t termDirection(const char* name) {
    for (const IEdalTermDirTbl* row = TermTable; row->name != nullptr; ++row) {
        if (std::strcmp(row->name, name) == 0) return row->dir;
    }
    return IEDAL_TERM_DIR_NONE;
}

// An input terminal takes an item of the other block, never its terminal.
int checkInputEnd(const char* target) {
    if (target == nullptr) return 0;
    const char* dot = std::strchr(target, '.');
    if (dot == nullptr) return 0;
    return termDirection(dot + 1) == IEDAL_TERM_DIR_NONE ? 1 : 0;
}

}  // namespace

extern "C" ZQ_API int IEdalInstCheckAdlBlock(char* term, char* target, char* dir) {
    if (term == nullptr) return 0;
    if (isNumberedSTerm(term)) {
        return dir != nullptr && std::strcmp(dir, "O") == 0 ? 1 : 0;
    }
    switch (termDirection(term)) {
    case IEDAL_TERM_DIR_OUT:
        return 1;
    case IEDAL_TERM_DIR_IN:
        return checkInputEnd(target);
    default:
        return 0;
    }
}
