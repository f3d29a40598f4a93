// Character stepping of the active code page. Each code page is a 256-entry
// table of sequence lengths by lead byte (1 for a single-byte character); the
// steppers read the current table only, so no locale call runs per character.
#include <zqplatform/mbcs.h>

#include <array>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace {

struct CodePage {
    unsigned int id;
    bool utf8;  // trail bytes must be 0x80-0xBF; otherwise any non-NUL byte
    std::array<unsigned char, 256> length;
};

constexpr CodePage makeCodePage(unsigned int id, bool utf8, const unsigned char (*ranges)[3],
                                int n) {
    CodePage cp{id, utf8, {}};
    for (int b = 0; b < 256; ++b) cp.length[static_cast<size_t>(b)] = 1;
    for (int r = 0; r < n; ++r)
        for (int b = ranges[r][0]; b <= ranges[r][1]; ++b)
            cp.length[static_cast<size_t>(b)] = ranges[r][2];
    return cp;
}

constexpr unsigned char kRanges932[][3] = {{0x81, 0x9F, 2}, {0xE0, 0xFC, 2}};
constexpr unsigned char kRangesWide[][3] = {{0x81, 0xFE, 2}};
constexpr unsigned char kRangesUtf8[][3] = {{0xC2, 0xDF, 2}, {0xE0, 0xEF, 3}, {0xF0, 0xF4, 4}};

constexpr CodePage kCp932 = makeCodePage(932, false, kRanges932, 2);
constexpr CodePage kCp936 = makeCodePage(936, false, kRangesWide, 1);
constexpr CodePage kCp949 = makeCodePage(949, false, kRangesWide, 1);
constexpr CodePage kCp950 = makeCodePage(950, false, kRangesWide, 1);
constexpr CodePage kCpUtf8 = makeCodePage(65001, true, kRangesUtf8, 3);
constexpr CodePage kCp1252 = makeCodePage(1252, false, nullptr, 0);

const CodePage* codePageById(unsigned int id) {
    switch (id) {
    case 932:
        return &kCp932;
    case 936:
        return &kCp936;
    case 949:
        return &kCp949;
    case 950:
        return &kCp950;
    case 65001:
        return &kCpUtf8;
    case 1252:
        return &kCp1252;
    default:
        return nullptr;
    }
}

// Code page of a code set name, compared without case, '-' or '_'.
const CodePage* codePageOfCodeSet(const char* set) {
    std::string name;
    for (const char* p = set ? set : ""; *p; ++p)
        if (*p != '-' && *p != '_')
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    if (name == "UTF8") return &kCpUtf8;
    if (name == "SHIFTJIS" || name == "SJIS" || name == "CP932") return &kCp932;
    if (name == "GB2312" || name == "GBK" || name == "CP936") return &kCp936;
    if (name == "EUCKR" || name == "CP949") return &kCp949;
    if (name == "BIG5" || name == "CP950") return &kCp950;
    return &kCp1252;
}

// The current locale's code page; the name is parsed again only when it
// changed since the last look.
const CodePage* codePageOfLocale() {
    thread_local char lastSet[64] = {1, 0};
    thread_local const CodePage* lastPage = nullptr;
    const char* set = nl_langinfo(CODESET);
    if (!set) set = "";
    if (lastPage && std::strcmp(set, lastSet) == 0) return lastPage;
    lastPage = codePageOfCodeSet(set);
    std::strncpy(lastSet, set, sizeof lastSet - 1);
    lastSet[sizeof lastSet - 1] = 0;
    return lastPage;
}

std::atomic<unsigned int> g_chosen{0};  // 0: follow the locale
std::atomic<const CodePage*> g_active{nullptr};

// Reads the locale again when it is followed; called once per string
// operation, never per character.
const CodePage* refreshActive() {
    unsigned int chosen = g_chosen.load(std::memory_order_relaxed);
    const CodePage* cp = chosen ? codePageById(chosen) : codePageOfLocale();
    g_active.store(cp, std::memory_order_relaxed);
    return cp;
}

inline const CodePage* active() {
    const CodePage* cp = g_active.load(std::memory_order_relaxed);
    return cp ? cp : refreshActive();
}

// Bytes of the character at p under cp; never past the NUL that ends the text.
inline size_t charLength(const CodePage* cp, const unsigned char* p) {
    size_t n = cp->length[*p];
    if (n == 1) return 1;
    for (size_t i = 1; i < n; ++i) {
        unsigned char t = p[i];
        if (t == 0 || (cp->utf8 && (t < 0x80 || t > 0xBF))) return 1;
    }
    return n;
}

// The character's code: its bytes, most significant first.
inline unsigned int charCode(const unsigned char* p, size_t n) {
    unsigned int code = 0;
    for (size_t i = 0; i < n; ++i) code = (code << 8) | p[i];
    return code;
}

bool inRange(unsigned int c, unsigned int lo, unsigned int hi) { return c >= lo && c <= hi; }

}  // namespace

extern "C" {

int ZQSetActiveCodePage(unsigned int cp) {
    if (cp != 0 && !codePageById(cp)) return -1;
    g_chosen.store(cp, std::memory_order_relaxed);
    refreshActive();
    return 0;
}

unsigned int ZQGetActiveCodePage(void) { return refreshActive()->id; }

}  // extern "C"

bool zqIsLeadByte(unsigned char c) { return active()->length[c] > 1; }

char* zqCharNext(const char* p) {
    if (!p) return nullptr;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    if (*u == 0) return const_cast<char*>(p);
    return const_cast<char*>(p + charLength(active(), u));
}

char* zqCharPrev(const char* start, const char* p) {
    if (!start || !p || p <= start) return const_cast<char*>(start);
    const CodePage* cp = active();
    const unsigned char* s = reinterpret_cast<const unsigned char*>(start);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(p) - 1;
    if (cp->utf8) {
        // The character ending at p starts at the nearest lead within three
        // bytes back, when its sequence reaches exactly to p.
        if (*q >= 0x80 && *q <= 0xBF) {
            for (const unsigned char* l = q - 1; l >= s && q - l < 4; --l) {
                if (*l >= 0x80 && *l <= 0xBF) continue;
                if (l + charLength(cp, l) == q + 1)
                    return const_cast<char*>(reinterpret_cast<const char*>(l));
                break;
            }
        }
        return const_cast<char*>(reinterpret_cast<const char*>(q));
    }
    // Double-byte: the bytes before q that are lead bytes pair up from the
    // last byte that is not one; an odd run makes q a trail byte.
    const unsigned char* r = q;
    while (r > s && cp->length[r[-1]] > 1) --r;
    size_t leads = static_cast<size_t>(q - r);
    return const_cast<char*>(reinterpret_cast<const char*>(leads % 2 ? q - 1 : q));
}

size_t zqMbcLen(const unsigned char* p) {
    if (!p || *p == 0) return 1;
    return charLength(active(), p);
}

unsigned char* zqMbsChr(const unsigned char* s, unsigned int c) {
    if (!s) return nullptr;
    const CodePage* cp = refreshActive();
    for (;;) {
        if (*s == 0) return c == 0 ? const_cast<unsigned char*>(s) : nullptr;
        size_t n = charLength(cp, s);
        if (charCode(s, n) == c) return const_cast<unsigned char*>(s);
        s += n;
    }
}

unsigned char* zqMbsnbCpy(unsigned char* dst, const unsigned char* src, size_t count) {
    if (!dst) return dst;
    const CodePage* cp = refreshActive();
    size_t i = 0;
    if (src) {
        while (i < count && src[i] != 0) {
            size_t n = charLength(cp, src + i);
            if (n > count - i) break;  // would split the character: pad from here instead
            std::memcpy(dst + i, src + i, n);
            i += n;
        }
    }
    if (i < count) std::memset(dst + i, 0, count - i);
    return dst;
}

namespace {
// Compares character codes, at most limit bytes; a character cut by the
// limit is compared on the bytes inside it.
int compareChars(const unsigned char* a, const unsigned char* b, size_t limit) {
    const CodePage* cp = refreshActive();
    size_t i = 0;
    while (i < limit) {
        size_t na = a[i] ? charLength(cp, a + i) : 1;
        size_t nb = b[i] ? charLength(cp, b + i) : 1;
        na = na < limit - i ? na : limit - i;
        nb = nb < limit - i ? nb : limit - i;
        unsigned int ca = charCode(a + i, na);
        unsigned int cb = charCode(b + i, nb);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (a[i] == 0) return 0;
        i += na;
    }
    return 0;
}
}  // namespace

int zqMbsCmp(const unsigned char* a, const unsigned char* b) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    return compareChars(a, b, static_cast<size_t>(-1));
}

int zqMbsnbCmp(const unsigned char* a, const unsigned char* b, size_t count) {
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    return compareChars(a, b, count);
}

int zqIsMbcAlpha(unsigned int c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    switch (active()->id) {
    case 932:
        return inRange(c, 0x8260, 0x8279) || inRange(c, 0x8281, 0x829A);
    case 936:
    case 949:
        return inRange(c, 0xA3C1, 0xA3DA) || inRange(c, 0xA3E1, 0xA3FA);
    case 950:
        return inRange(c, 0xA2CF, 0xA2FE) || inRange(c, 0xA340, 0xA343);
    case 65001:
        return inRange(c, 0xEFBCA1, 0xEFBCBA) || inRange(c, 0xEFBD81, 0xEFBD9A);
    default:
        return 0;
    }
}

int zqIsMbcDigit(unsigned int c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    switch (active()->id) {
    case 932:
        return inRange(c, 0x824F, 0x8258);
    case 936:
    case 949:
        return inRange(c, 0xA3B0, 0xA3B9);
    case 950:
        return inRange(c, 0xA2AF, 0xA2B8);
    case 65001:
        return inRange(c, 0xEFBC90, 0xEFBC99);
    default:
        return 0;
    }
}
