// Drives every record reader, normaliser and the free-format division over
// arbitrary text, checking that every returned position lies inside the text
// and moves forward, and that no reader writes past its buffer.
#include <zqektgen/text.h>
#include <zqplatform/mbcs.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each input is split up: the first byte picks an entry of kCodePages, the second the buffer
// length, the next two form the pattern and the rest is the text. One Text object then passes
// through the readers, with a copy for atoA, which writes in place. Results are either walked from
// one to the next, where each step must move forward, or come from single calls at the start,
// where the range alone is checked. A broken rule ends in abort, which the fuzzer records with its
// input.
const unsigned int kCodePages[] = {1252, 932, 65001, 936, 949, 950};

[[noreturn]] void fail() { std::abort(); }

struct Text {
    std::vector<char> bytes;  // NUL-terminated
    size_t length;            // up to the first NUL
    char* begin() { return bytes.data(); }
    char* end() { return bytes.data() + length; }
};

Text makeText(const uint8_t* data, size_t size) {
    Text t;
    t.bytes.assign(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    t.bytes.push_back('\0');
    t.length = std::strlen(t.bytes.data());
    return t;
}

void checkPosition(Text& t, const char* from, const char* next) {
    if (next < t.begin() || next > t.end()) fail();
    if (next <= from) fail();  // a caller looping on the result would never end
}

// Calls a fixed-buffer reader from the start until it returns null.
template <typename Reader>
void driveFixed(Text& t, int destLen, Reader read) {
    // checkPosition makes p grow by at least one and keeps it at or below end(), so a text of
    // length n allows at most n steps before null has to come.
    char* p = t.begin();
    while (p) {
        std::vector<char> dest(static_cast<size_t>(destLen > 0 ? destLen : 1));
        char* next = read(p, dest.data(), destLen);
        if (!next) break;
        checkPosition(t, p, next);
        if (std::strlen(dest.data()) >= dest.size()) fail();
        p = next;
    }
}

template <typename Reader>
void driveAlloc(Text& t, Reader read) {
    char* p = t.begin();
    while (p) {
        char* out = nullptr;
        char* next = read(p, &out);
        std::free(out);
        if (!next) break;
        checkPosition(t, p, next);
        p = next;
    }
}

void driveDivision(Text& t) {
    int count = 0;
    if (ENGFreeDivCount(t.begin(), &count) != 0) return;
    // An empty text may count as one entry, hence the + 1; the checked value sizes the vector
    // below.
    if (count < 1 || static_cast<size_t>(count) > t.length + 1) fail();
    std::vector<ENG_FREEF> entries(static_cast<size_t>(count) + 1, ENG_FREEF{nullptr, nullptr});
    if (ENGFreeDiv(t.begin(), entries.data()) != 0) return;
    // The extra null entry closes the list; a name in it means that ENGFreeDiv filled more entries
    // than ENGFreeDivCount announced.
    if (entries[static_cast<size_t>(count)].name) fail();
    for (ENG_FREEF& e : entries) {
        std::free(e.name);
        std::free(e.value);
    }
}

void driveNormalisers(Text& t, char* pattern) {
    std::vector<char> dest(t.length + 1);
    K_GetRidOfEsc(t.begin(), dest.data());
    K_GetRidOfDoubleQuateMark(t.begin(), dest.data());
    ENGspacePack(t.begin(), dest.data());
    std::vector<char> upper(t.bytes);
    atoA(upper.data());
    char* token = K_StrToken(t.begin(), pattern, dest.data());
    if (token && (token < t.begin() || token > t.end())) fail();

    static char t1[] = "T1", a[] = "A", w1[] = "AUTO", w2[] = "MAN", w3[] = "CAS";
    static char* words[] = {w1, w2, w3, nullptr};
    K_SRCSPEC spec[] = {{t1, 3, 2, words},  {t1, 4, 1, words},  {a, 3, 0, words},
                        {a, 4, 9, nullptr}, {a, 5, 2, nullptr}, {nullptr, 0, 0, nullptr}};
    // Kind 2 may lengthen each field to the longest word.
    std::vector<char> special(t.length + 1 + (t.length + 1) * 4);
    K_srcSpecial(t.begin(), special.data(), spec);

    K_FloatCheck(t.begin());
    K_IntCheck(t.begin());
    K_HexCheck(t.begin());
    K_HexCheck2(t.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    ZQSetActiveCodePage(kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])]);
    int destLen = data[1] < 200 ? data[1] % 24 : 256;
    std::string patternBytes(reinterpret_cast<const char*>(data + 2), 2);
    Text t = makeText(data + 4, size - 4);
    char* pattern = patternBytes.data();  // may be empty at its first NUL

    driveFixed(t, destLen, K_GetRecord);
    driveFixed(t, destLen, K_GetField);
    driveFixed(t, destLen, K_GetItem);
    for (int no = 0; no <= 4; ++no) {
        std::vector<char> dest(static_cast<size_t>(destLen > 0 ? destLen : 1));
        char* next = K_GetFieldByNo(t.begin(), dest.data(), destLen, no);
        if (next && (next < t.begin() || next > t.end())) fail();
        char* out = nullptr;
        next = K_GetFieldByNoToAlloc(t.begin(), &out, no);
        std::free(out);
        if (next && (next < t.begin() || next > t.end())) fail();
    }
    {
        std::vector<char> dest(static_cast<size_t>(destLen > 0 ? destLen : 1));
        char* next = K_GetRecordByPattern(t.begin(), pattern, dest.data(), destLen);
        if (next && (next < t.begin() || next > t.end())) fail();
        char* out = nullptr;
        next = K_GetRecordByPatternToAlloc(t.begin(), pattern, &out);
        std::free(out);
        if (next && (next < t.begin() || next > t.end())) fail();
    }
    driveAlloc(t, K_GetRecordToAlloc);
    driveAlloc(t, K_GetFieldToAlloc);
    driveDivision(t);
    driveNormalisers(t, pattern);
    return 0;
}
