// Canonical form of any byte string: never outside the documented room, and
// a canonical form is its own canonical form.
#include <zqektgen/check.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The room the caller gives: the prefix plus the widest number.
size_t roomFor(size_t labelLength) { return labelLength + 24; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t len = strnlen(reinterpret_cast<const char*>(data), size);
    char* label = static_cast<char*>(std::malloc(len + 1));
    std::memcpy(label, data, len);
    label[len] = '\0';
    char* canonical = static_cast<char*>(std::malloc(roomFor(len)));
    const int rc = IEdalGetValidElemNoStr(label, canonical);
    if (rc == 0) {
        const size_t clen = std::strlen(canonical);
        char* again = static_cast<char*>(std::malloc(roomFor(clen)));
        if (IEdalGetValidElemNoStr(canonical, again) != 0 || std::strcmp(again, canonical) != 0)
            std::abort();
        std::free(again);
    } else if (rc != -1) {
        std::abort();
    }
    std::free(canonical);
    std::free(label);
    return 0;
}
