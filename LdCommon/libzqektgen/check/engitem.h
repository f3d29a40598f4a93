// Engineering name check: the name-type table and the routines that check
// one text against one row of it.
#pragma once
#include "check/charset.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zqektgen {

// A check of syntax the table alone cannot express: the whole text (name
// part and subscripts) in, 0 (valid) or -1 out.
using EdalEngSpecialCheck = int (*)(const char* text);

// One name type, as the table writes it.
struct EdalEngTypeRow {
    const char* key;
    int32_t maxLength;  // bounds, inclusive, of the name part
    int32_t minLength;
    const char* firstChars;     // character set of the first character
    const char* otherChars;     // ... and of every other one
    int32_t subscriptLimit[3];  // largest first, second, third subscript
    EdalEngSpecialCheck special;
};

// A row with its character sets compiled.
struct EdalEngType {
    const EdalEngTypeRow* row;
    CharSet first;
    CharSet other;
};

// The row of a name type; the default row, which accepts nothing, for a key
// not in the table.
const EdalEngType& EdalEngTypeLookup(std::string_view key);
// False for the default row, which stands for a key not in the table.
bool EdalEngTypeKnown(const EdalEngType& type);

// One text against one row: length, subscripts, characters (through the
// row's compiled sets), special check.
int EdalEngCheckOne(const char* text, const EdalEngType& type);
// The same with the text's name part measured once for several rows.
struct EdalEngMeasured {
    const char* text;
    const char* bracket;  // the first "[", or null
    size_t nameLength;    // the characters before it (or all)
};
EdalEngMeasured EdalEngMeasure(const char* text);
int EdalEngCheckMeasured(const EdalEngMeasured& text, const EdalEngType& type);
// The first count characters of chars (fewer when the text ends) against a
// character-set text: 0 when all pass, else -1.
int EdalEngCheckChars(const char* chars, const char* spec, size_t count);
// Folds ASCII lower-case letters to upper case, in place.
void EdalEngToUpper(char* text);
// The expression of name types against the text, without folding: 0 or -1.
int EdalEngEvalTypeExpr(const char* typeExpr, const char* text);

// Special checks of the table.
int EdalEngChkSysName(const char* text);
int EdalEngChkHlpNumb(const char* text);
int EdalEngChkPdsNumb(const char* text);
int EdalEngChkItmName(const char* text);
int EdalEngChkFncName(const char* text);
int EdalEngChkUdlName(const char* text);
int EdalEngChkAlbName(const char* text);
int EdalEngChkVntNumb(const char* text);
int EdalEngChkSzpsFrmt(const char* text);
int EdalEngChkTrgpParam(const char* text);
int EdalEngChkAcskName(const char* text);
int EdalEngChkLedsOnOf(const char* text);

// Sub-checks of the system name, on text already folded to upper case.
// SysElem and SysMsg look at the text after its first character; SysElemNo
// takes the digits after the element code and SysSuffix those after "S".
int EdalEngChkSysElem(const char* text);
int EdalEngChkSysElemNo(const char* text, int digitClass);
int EdalEngChkSysSuffix(const char* text);
int EdalEngChkSysMsg(const char* text);

}  // namespace zqektgen
