// The status-change lookup over arbitrary file contents. Input: one byte of
// table number, 8 bytes of status name, then the file.
#include "inst/stschange_file.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    const int table = static_cast<int8_t>(data[0]);
    char name[9] = {};
    std::memcpy(name, data + 1, 8);
    // An exact-size copy, so that any read past the file is caught.
    std::vector<uint8_t> file(data + 9, data + size);
    unsigned int number = 0;
    zqektgen::stschange::lookup(file.empty() ? nullptr : file.data(), file.size(), table, name,
                                &number);
    return 0;
}
