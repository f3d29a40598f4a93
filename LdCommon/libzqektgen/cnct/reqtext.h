// The string fields of the work record: heap copies that the record owns
// and IEdalCnctFree releases.
#pragma once
#include <string>

namespace zqektgen::cnct {

// Replaces *field by a copy of text (null text: null). False when the copy
// cannot be allocated; *field is then null.
bool setText(char** field, const char* text);
inline bool setText(char** field, const std::string& text) { return setText(field, text.c_str()); }
// Releases *field and sets it to null.
void clearText(char** field);

}  // namespace zqektgen::cnct
