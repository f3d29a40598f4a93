// Fast search for the first of a few stop bytes (or the NUL) in a text, for
// the byte-stepping readers that run over whole list files.
#pragma once
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace zqtext {

#if defined(__SANITIZE_ADDRESS__)
#define ZQ_TEXT_SCAN_ATTR __attribute__((no_sanitize("address")))
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQ_TEXT_SCAN_ATTR __attribute__((no_sanitize("address")))
#endif
#endif
#ifndef ZQ_TEXT_SCAN_ATTR
#define ZQ_TEXT_SCAN_ATTR
#endif

#if defined(__SSE2__)
// Reads whole aligned 16-byte blocks, as the C library's string functions
// do: an aligned block never crosses into another page, so the bytes around
// the text that it takes in are always readable, and they are masked off.
// The address sanitizer would see those bytes as out of bounds, so it is not
// applied here.
struct StopBytes {
    __m128i a, b, c, d;
};

// One bit per byte of the aligned block that is NUL or a stop byte.
ZQ_TEXT_SCAN_ATTR inline unsigned stopMask(const char* block, const StopBytes& s) {
    __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(block));
    __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()), _mm_cmpeq_epi8(v, s.a)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, s.b),
                                  _mm_or_si128(_mm_cmpeq_epi8(v, s.c), _mm_cmpeq_epi8(v, s.d))));
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__AVX2__)
#define ZQ_TEXT_SCAN_AVX2 1
// The same search over aligned 32-byte blocks (which never cross a page
// either), two at a time, for processors that have them: a line of a list
// file is then mostly one step.
__attribute__((target("avx2"))) ZQ_TEXT_SCAN_ATTR inline uint32_t wideStops(const char* block,
                                                                            __m256i sa, __m256i sb,
                                                                            __m256i sc,
                                                                            __m256i sd) {
    const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i hit = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()), _mm256_cmpeq_epi8(v, sa)),
        _mm256_or_si256(_mm256_cmpeq_epi8(v, sb),
                        _mm256_or_si256(_mm256_cmpeq_epi8(v, sc), _mm256_cmpeq_epi8(v, sd))));
    return static_cast<uint32_t>(_mm256_movemask_epi8(hit));
}

__attribute__((target("avx2"))) ZQ_TEXT_SCAN_ATTR inline const char* findStopWide(const char* p,
                                                                                  char a, char b,
                                                                                  char c, char d) {
    const __m256i sa = _mm256_set1_epi8(a), sb = _mm256_set1_epi8(b), sc = _mm256_set1_epi8(c),
                  sd = _mm256_set1_epi8(d);
    const unsigned offset = static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 63u);
    const char* block = p - offset;
    for (uint64_t keep = ~0ull << offset;; keep = ~0ull, block += 64) {
        const uint64_t mask = (uint64_t{wideStops(block, sa, sb, sc, sd)} |
                               uint64_t{wideStops(block + 32, sa, sb, sc, sd)} << 32) &
                              keep;
        if (mask) return block + __builtin_ctzll(mask);
    }
}

inline bool haveWideBlocks() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

ZQ_TEXT_SCAN_ATTR inline const char* findStop(const char* p, char a, char b, char c, char d) {
#ifdef ZQ_TEXT_SCAN_AVX2
    if (haveWideBlocks()) return findStopWide(p, a, b, c, d);
#endif
    const StopBytes stops{_mm_set1_epi8(a), _mm_set1_epi8(b), _mm_set1_epi8(c), _mm_set1_epi8(d)};
    unsigned offset = static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 15u);
    const char* block = p - offset;
    unsigned mask = stopMask(block, stops) & (0xFFFFu << offset);
    while (mask == 0) {
        block += 16;
        mask = stopMask(block, stops);
    }
    return block + __builtin_ctz(mask);
}
#else
inline const char* findStop(const char* p, char a, char b, char c, char d) {
    while (*p && *p != a && *p != b && *p != c && *p != d) ++p;
    return p;
}
#endif

inline char* findStop(char* p, char a, char b, char c, char d) {
    return const_cast<char*>(findStop(static_cast<const char*>(p), a, b, c, d));
}

// The first CR or LF, or the NUL.
inline char* findLineEnd(char* p) { return findStop(p, '\r', '\n', '\r', '\n'); }

}  // namespace zqtext
