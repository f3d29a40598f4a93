// Name check on any type expression and text: the input is the expression,
// a NUL, then the text. The text changes only when valid and folded, and
// folding never changes the verdict.
#include <zqektgen/check.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char* copyOf(const uint8_t* data, size_t size) {
    char* text = static_cast<char*>(std::malloc(size + 1));
    std::memcpy(text, data, size);
    text[size] = '\0';
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* sep = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t typeLen = sep ? static_cast<size_t>(sep - data) : size;
    const uint8_t* textData = sep ? sep + 1 : data + size;
    const size_t textLen = strnlen(reinterpret_cast<const char*>(textData),
                                   size - static_cast<size_t>(textData - data));
    char* type = copyOf(data, typeLen);
    char* plain = copyOf(textData, textLen);
    char* folded = copyOf(textData, textLen);

    const int rcPlain = EdalEngItemCheck(type, plain, 0);
    const int rcFolded = EdalEngItemCheck(type, folded, 1);
    if (rcPlain != rcFolded || (rcPlain != 0 && rcPlain != -1)) std::abort();
    if (std::memcmp(plain, textData, textLen) != 0) std::abort();
    if (rcFolded != 0 && std::memcmp(folded, textData, textLen) != 0) std::abort();
    for (size_t i = 0; rcFolded == 0 && i < textLen; ++i)
        if (folded[i] >= 'a' && folded[i] <= 'z') std::abort();

    std::free(folded);
    std::free(plain);
    std::free(type);
    return 0;
}
