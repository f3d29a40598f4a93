// The library's version, from the same definition as its headers' macros.
#include <zqektgen/version.h>

extern "C" const char* ZqektgenVersion(void) { return ZQEKTGEN_VERSION; }
