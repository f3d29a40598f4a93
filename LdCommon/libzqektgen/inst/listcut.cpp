// Cutting the next piece off a separated list.
#include "zqektgen/inst.h"

#include <cstring>

extern "C" ZQ_API char* IEdalInstGetListCut(const char* list, char separator, char* piece) {
    if (!list || list[0] == '\0' || !piece) return nullptr;
    const size_t length = std::strlen(list);
    // The terminating NUL is not part of the list, so a NUL separator is
    // never found.
    const char* sep = static_cast<const char*>(std::memchr(list, separator, length));
    const size_t n = sep ? static_cast<size_t>(sep - list) : length;
    std::memmove(piece, list, n);
    piece[n] = '\0';
    return const_cast<char*>(sep ? sep + 1 : list + length);  // a position in the caller's list
}
