// Free-format division: name=value pairs separated by commas.
#include <zqektgen/text.h>

#include <cstdlib>
#include <cstring>

namespace {

// The text as the division reads it: escapes removed, then every space. Null
// when no work memory can be had; the caller frees it.
char* packedCopy(const char* text) {
    char* work = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    if (!work) return nullptr;
    K_GetRidOfEsc(text, work);
    ENGspacePack(work, work);
    return work;
}

char* copyOf(const char* from, const char* to) {
    size_t n = static_cast<size_t>(to - from);
    char* c = static_cast<char*>(std::malloc(n + 1));
    if (!c) return nullptr;
    std::memcpy(c, from, n);
    c[n] = '\0';
    return c;
}

// Walks the packed text in name and value mode; onName and onValue receive
// the piece since the last cut.
template <typename OnName, typename OnValue>
void walkPairs(const char* text, OnName onName, OnValue onValue) {
    bool valueMode = false;
    const char* cut = text;
    const char* p = text;
    for (; *p; ++p) {
        if (!valueMode && *p == '=') {
            onName(cut, p);
            valueMode = true;
            cut = p + 1;
        } else if (valueMode && *p == ',') {
            onValue(cut, p, true);
            valueMode = false;
            cut = p + 1;
        }
    }
    onValue(cut, p, false);
}

}  // namespace

extern "C" {

ZQ_API int ENGFreeDiv(const char* text, ENG_FREEF* entries) {
    if (!text || !entries) return 1;
    char* work = packedCopy(text);
    if (!work) return 1;
    ENG_FREEF* current = entries;
    walkPairs(
        work, [&](const char* from, const char* to) { current->name = copyOf(from, to); },
        [&](const char* from, const char* to, bool closesPair) {
            current->value = copyOf(from, to);
            if (closesPair)
                ++current;
            else
                current[1].name = nullptr;
        });
    std::free(work);
    return 0;
}

ZQ_API int ENGFreeDivCount(const char* text, int* count) {
    if (!text || !count) return 1;
    char* work = packedCopy(text);
    if (!work) return 1;
    int pairs = 1;
    walkPairs(
        work, [](const char*, const char*) {},
        [&](const char*, const char*, bool closesPair) { pairs += closesPair ? 1 : 0; });
    std::free(work);
    *count = pairs;
    return 0;
}

}  // extern "C"
