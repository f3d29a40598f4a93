// EdiOpen and EdiGet over a whole design-information file. Input: the field
// number, two length-prefixed keys, then the file. The field lands in a
// buffer of exactly the documented 256 bytes, NUL-terminated.
#include "fuzz_files.h"

#include <zqektgen/text.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A key of up to 31 bytes from the input; false when the input ends first.
bool takeKey(const uint8_t*& p, const uint8_t* end, std::string* key) {
    if (p >= end) return false;
    const size_t n = *p++ % 32;
    if (static_cast<size_t>(end - p) < n) return false;
    key->assign(reinterpret_cast<const char*>(p), n);
    p += n;
    return true;
}

void get(std::string key1, std::string key2, int fieldNo) {
    std::vector<char> dest(256, '\x5A');
    if (EdiGet(key1.data(), key2.data(), fieldNo, dest.data()) == 0 &&
        !std::memchr(dest.data(), 0, dest.size()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    if (size < 1) return 0;
    const int fieldNo = static_cast<int8_t>(*p++);
    std::string key1, key2;
    if (!takeKey(p, end, &key1) || !takeKey(p, end, &key2)) return 0;
    const std::string path = zqfuzz::putProjectFile("design.edi", p, static_cast<size_t>(end - p));
    if (EdiOpen(path.c_str()) != 0) std::abort();  // any readable file loads
    get(key1, key2, fieldNo);
    get(key1, key2, 1 << 30);
    get("FB", "PID", 3);
    EdiClose();
    return 0;
}
