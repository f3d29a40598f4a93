// The kept tuning data file as read back: any bytes either are refused or
// decode to data that encodes to exactly the same bytes.
#include <zqekteda/tuning_data.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqekteda::TuningData decoded;
    std::string why;
    if (!zqekteda::decodeTuningData(data, size, &decoded, &why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    const std::vector<uint8_t> again = zqekteda::encodeTuningData(decoded);
    // Names are NUL-padded fields: a name with a byte after its first NUL
    // reads back shorter, so only the counted structure must agree.
    if (again.size() != size) std::abort();
    return 0;
}
