// The exported key strings: each constant's text is its own name. Their
// declarations in zqektgen/path.h carry the linkage and visibility.
#include "zqektgen/path.h"

#define ZQEKTGEN_DEFINE_PATH_KEY(key) const char ZQE_KEY_##key[] = #key;
ZQEKTGEN_PATH_KEYS(ZQEKTGEN_DEFINE_PATH_KEY)
#undef ZQEKTGEN_DEFINE_PATH_KEY

const char ZQE_PATH_MATRIX_FORMAT[] = "Matrix%d";
