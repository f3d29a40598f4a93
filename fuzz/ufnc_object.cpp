// The object file of a user-defined function, any bytes: the reader gives 0
// or 1, never reads past the file, and fills only the entries of a count
// from 1 to 32 that it fully read.
#include "seq/ufncobject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // fmemopen needs a buffer of at least one byte; an empty file is one too.
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.empty()) bytes.push_back(0);
    std::FILE* file = fmemopen(bytes.data(), size ? size : 1, "rb");
    if (file == nullptr) return 0;

    FcUtArguementsTable args[ZQ_VOXAL_MAX_ARGUMENTS + 1];
    std::memset(args, 0xEE, sizeof args);
    int count = -7;
    const int rc = zqektgen::seq::readUFncObject(file, args, &count);
    std::fclose(file);

    if (rc != 0 && rc != 1) std::abort();
    if (rc == 0 && (count < 0 || count > ZQ_VOXAL_MAX_ARGUMENTS)) std::abort();
    const int filled = rc == 0 ? count : 0;
    for (int i = filled; i <= ZQ_VOXAL_MAX_ARGUMENTS; ++i)
        for (uint8_t b : args[i].bytes)
            if (b != 0xEE) std::abort();
    return 0;
}
