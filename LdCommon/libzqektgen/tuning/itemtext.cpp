// IEdalTpfxGetArray: "name[i1,i2]" into its trimmed parts.
#include "zqektgen/text.h"
#include "zqektgen/tuning.h"

extern "C" ZQ_API int IEdalTpfxGetArray(const char* text, char* name, char* index1, char* index2) {
    if (name) name[0] = '\0';
    if (index1) index1[0] = '\0';
    if (index2) index2[0] = '\0';
    if (!text || !name || !index1 || !index2) return 1;

    char* at = K_StrToken(text, const_cast<char*>("["), name);
    if (*at != '[') return 0;
    at = K_StrToken(at + 1, const_cast<char*>(",]"), index1);
    if (*at == ',') at = K_StrToken(at + 1, const_cast<char*>("]"), index2);
    // Whatever follows the closing bracket is not looked at.
    return *at == ']' ? 0 : 1;
}
