// EngSearchContents over a caller's directory.
#include "common/contents.h"

#include "zqektgen/inst.h"

extern "C" ZQ_API _OdtContents* EngSearchContents(_OdtContents* directory, const char* tag,
                                                  int count) {
    const uint8_t* entry =
        zqektgen::searchContents(reinterpret_cast<const uint8_t*>(directory), tag, count);
    return reinterpret_cast<_OdtContents*>(const_cast<uint8_t*>(entry));
}
