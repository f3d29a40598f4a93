// Decimal runs of user texts. Labels and names come from users, so a run
// of digits may be of any length; every reader here refuses a value that
// does not fit a 32-bit int instead of wrapping it.
#pragma once
#include <climits>
#include <cstddef>

namespace zqektgen {

inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
inline bool isAsciiLetter(char c) { return isAsciiUpper(c) || isAsciiLower(c); }

// Value of the digits [begin, end), all of which are digits. False when the
// value exceeds INT_MAX.
inline bool digitsValue(const char* begin, const char* end, int* value) {
    long long v = 0;
    for (const char* p = begin; p != end; ++p) {
        v = v * 10 + (*p - '0');
        if (v > INT_MAX) return false;
    }
    *value = static_cast<int>(v);
    return true;
}

// A run of digits and its value. Checks compare values of at most six
// digits; a longer run is held at a ceiling so that it fails every range
// test without overflowing.
struct DigitRun {
    size_t count;
    long long value;
};

inline DigitRun leadingDigits(const char* p) {
    constexpr long long kValueCeiling = 1LL << 40;
    DigitRun run{0, 0};
    for (; isAsciiDigit(p[run.count]); ++run.count)
        if (run.value < kValueCeiling) run.value = run.value * 10 + (p[run.count] - '0');
    return run;
}

// True when [begin, end) holds digits only (an empty range does).
inline bool allDigits(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p)
        if (!isAsciiDigit(*p)) return false;
    return true;
}

// Reads a decimal number the way a C text-to-int conversion does: leading
// white space, an optional sign, then digits up to the first non-digit; no
// digits give 0. Reads at most the bytes before end. False when the value
// does not fit an int.
inline bool leadingDecimal(const char* p, const char* end, int* value) {
    while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = (*p++ == '-');
    long long v = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; p != end && isAsciiDigit(*p); ++p) {
        v = v * 10 + (*p - '0');
        if (v > limit) return false;
    }
    *value = static_cast<int>(negative ? -v : v);
    return true;
}

}  // namespace zqektgen
