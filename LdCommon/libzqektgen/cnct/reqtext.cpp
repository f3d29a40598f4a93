// Copies owned by the work record.
#include "cnct/reqtext.h"

#include <cstdlib>
#include <cstring>

namespace zqektgen::cnct {

bool setText(char** field, const char* text) {
    // The old copy is freed before text is read, so text must not point into *field.
    clearText(field);
    if (!text) return true;
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (!copy) return false;
    std::memcpy(copy, text, n);
    *field = copy;
    return true;
}

void clearText(char** field) {
    // free accepts null, so an absent field or a second call does no harm.
    std::free(*field);
    *field = nullptr;
}

}  // namespace zqektgen::cnct
