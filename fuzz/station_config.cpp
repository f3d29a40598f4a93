// The station configuration record (stnconf.bin) over arbitrary bytes: only
// a file of the record's size is taken, and its fields read within it.
#include "fuzz_files.h"
#include <zqekteda/zqekteda.h>

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::putProjectFile("FCS/S1/stnconf.bin", data, size);
    // One object for every run: each object's tables stay registered for
    // its copies, so a new object per run would only grow the registry.
    static CZQEKTEdaSysObj sys;
    if (sys.Init("P") != 0) std::abort();  // no tables: empty tables
    _OdtStnInf info;
    std::memset(&info, 0xA5, sizeof info);
    const unsigned int rc = sys.StnConfByName("S1", &info);
    if ((rc == 0) != (size == sizeof info)) std::abort();
    if (rc == 0 && std::memcmp(&info, data, sizeof info) != 0) std::abort();
    return 0;
}
