// Value checks of parameter texts: 0 when the text is valid, 1 when not.
// Bytes from 0x80 up are never digits.
#include <zqektgen/text.h>

namespace {

bool isDecimal(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHex(unsigned char c) {
    return isDecimal(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Digits and spaces, one '-' before the first digit, and with allowPoint at
// most one '.' that no '-' follows.
int checkNumber(const char* text, bool (*isDigit)(unsigned char), bool allowPoint) {
    if (!text) return 1;
    bool digitSeen = false;
    bool minusSeen = false;
    bool pointSeen = false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        unsigned char c = *p;
        if (c == ' ') continue;
        if (isDigit(c)) {
            digitSeen = true;
        } else if (c == '-') {
            if (digitSeen || minusSeen || pointSeen) return 1;
            minusSeen = true;
        } else if (c == '.' && allowPoint) {
            if (pointSeen) return 1;
            pointSeen = true;
        } else {
            return 1;
        }
    }
    return 0;
}

}  // namespace

extern "C" {

ZQ_API int K_IntCheck(const char* text) { return checkNumber(text, isDecimal, false); }
ZQ_API int K_HexCheck(const char* text) { return checkNumber(text, isHex, false); }
ZQ_API int K_FloatCheck(const char* text) { return checkNumber(text, isDecimal, true); }

ZQ_API int K_HexCheck2(const char* text) {
    if (!text || text[0] != '0' || text[1] != 'x') return 1;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text) + 2; *p; ++p)
        if (!isHex(*p)) return 1;
    return 0;
}

}  // extern "C"
