#include "common/numtext.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace zqektgen {

namespace {

constexpr uint64_t kSaturated = uint64_t(1) << 40;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

locale_t cLocale() {
    static locale_t loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

IntegerText readInteger(const char* text, int base) {
    IntegerText n;
    if (!text) return n;
    const char* p = text;
    while (isBlank(*p)) ++p;
    if (*p == '+' || *p == '-') n.negative = (*p++ == '-');
    if (base == 0) {
        // Without a hex digit after it, "0x" is no prefix: "0xg" is read as octal and stops at the
        // x with 0.
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16) {
            base = 16;
            p += 2;
        } else if (p[0] == '0') {
            base = 8;
        } else {
            base = 10;
        }
    }
    for (int d; (d = digitValue(*p)) < base; ++p) {
        n.magnitude = n.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Clamping at each digit keeps the next multiplication within 64 bits, however long the
        // run.
        if (n.magnitude > kSaturated) n.magnitude = kSaturated;
    }
    return n;
}

int32_t toLong32(const IntegerText& n) {
    if (n.negative) {
        // 2147483648 has no positive int32_t to negate, so it is caught here.
        if (n.magnitude >= uint64_t(INT32_MAX) + 1) return INT32_MIN;
        return -static_cast<int32_t>(n.magnitude);
    }
    return n.magnitude > uint64_t(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(n.magnitude);
}

uint32_t toULong32(const IntegerText& n) {
    if (n.magnitude > UINT32_MAX) return UINT32_MAX;
    const uint32_t v = static_cast<uint32_t>(n.magnitude);
    return n.negative ? 0u - v : v;
}

float readFloat(const char* text) {
    if (!text) return 0.0f;
    locale_t loc = cLocale();
    // If the locale could not be created, the process locale decides the decimal point.
    return loc ? strtof_l(text, nullptr, loc) : std::strtof(text, nullptr);
}

double readDouble(const char* text) {
    if (!text) return 0.0;
    locale_t loc = cLocale();
    return loc ? strtod_l(text, nullptr, loc) : std::strtod(text, nullptr);
}

}  // namespace zqektgen
