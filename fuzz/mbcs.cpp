// Character stepping on arbitrary bytes: stepping never passes the NUL,
// zqCharPrev walks back over exactly the characters zqCharNext walked, and
// zqMbsnbCpy writes only its count bytes, never splitting a character.
#include <zqplatform/mbcs.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const unsigned int pages[] = {932, 936, 949, 950, 65001, 1252};
    if (size < 2) return 0;
    ZQSetActiveCodePage(pages[data[0] % 6]);
    size_t count = data[1];
    std::vector<char> text(data + 2, data + size);
    text.push_back('\0');
    const char* s = text.data();
    size_t len = std::strlen(s);

    std::vector<const char*> starts;
    for (const char* p = s; *p; p = zqCharNext(p)) {
        starts.push_back(p);
        if (zqCharNext(p) > s + len) std::abort();
    }
    const char* p = s + len;
    for (size_t i = starts.size(); i-- > 0;) {
        p = zqCharPrev(s, p);
        if (p != starts[i]) std::abort();
    }

    std::vector<unsigned char> dst(count + 1, 0xEE);
    zqMbsnbCpy(dst.data(), reinterpret_cast<const unsigned char*>(s), count);
    if (dst[count] != 0xEE) std::abort();
    size_t copied = strnlen(reinterpret_cast<char*>(dst.data()), count);
    if (copied < len && copied < count) {
        bool boundary = false;
        for (const char* q : starts) boundary |= q == s + copied;
        if (!boundary) std::abort();
    }
    zqMbsChr(reinterpret_cast<const unsigned char*>(s), '\\');
    zqMbsnbCmp(reinterpret_cast<const unsigned char*>(s), dst.data(), count);
    return 0;
}
