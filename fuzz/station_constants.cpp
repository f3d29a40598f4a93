// The station constant table (stnconst.bin) over arbitrary bytes: a table
// that opens lies wholly in what was read, its word limit included.
#include "fuzz_files.h"
#include <zqeeda/zqeeda_ref.h>

#include <cstdlib>
#include <cstring>

namespace {
volatile uint8_t g_sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::putProjectFile("FCS/S1/stnconst.bin", data, size);
    CZQEEdaFcsDatabase db;
    if (db.Open("P", "S1", 1) != 0) {
        FcStnCnstTbl* none = nullptr;
        if (db.GetStnConstTable(&none) == 0) std::abort();
        return 0;
    }
    FcStnCnstTbl* table = nullptr;
    if (db.GetStnConstTable(&table) != 0 || !table || size < 16) std::abort();
    uint32_t n;
    std::memcpy(&n, data + 8, 4);
    if (n < 640 || uint64_t{n} + 16 != size) std::abort();  // opened only as documented
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(table);
    g_sink = bytes[480];
    g_sink = bytes[481];
    g_sink = bytes[n - 1];
    if (std::memcmp(bytes, data + 16, n) != 0) std::abort();
    return 0;
}
