// Special checks of the name types: syntax that lengths and character sets
// alone cannot express.
#include "common/decimal.h"
#include "check/engitem.h"

#include <cstring>
#include <string>

namespace zqektgen {

namespace {

// All of text is digits (at least one), with a value in [low, high].
bool numberInRange(const char* text, long long low, long long high) {
    // Leading zeros are allowed because only the value is compared: "07" counts as 7. An empty
    // text fails on run.count.
    DigitRun run = leadingDigits(text);
    return run.count > 0 && text[run.count] == '\0' && run.value >= low && run.value <= high;
}

bool inRange(long long v, long long low, long long high) { return v >= low && v <= high; }

// Works on a copy, so the special checks can ignore case without changing the caller's text.
std::string folded(const char* text) {
    std::string upper(text);
    EdalEngToUpper(upper.data());
    return upper;
}

// The whole folded text must equal a word: "Next" matches "NEXT", while "NEX" and "NEXT1" do not.
template <size_t N>
int oneOfWords(const char* text, const char* const (&words)[N]) {
    const std::string upper = folded(text);
    for (const char* w : words)
        if (upper == w) return 0;
    return -1;
}

bool isItemNameChar(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_'; }

// ---- system names ----

const char* const kNumberedDotCodes[] = {"OV", "CG", "GR", "TG", "TP", "HW", "GW", "CW"};
const char* const kPlainDotCodes[] = {"ER", "AL", "OG", "PR", "SM", "IM",
                                      "AW", "CM", "SY", "GM", "DW"};
// Each code must be exactly two letters, since EdalEngChkSysMsg compares two characters and
// expects the number right after them.
const char* const kMessageCodes[] = {"PR", "OG", "VM", "RQ", "CP", "M3", "EV", "UP", "SM"};

// Digit classes of the element codes.
enum : int { kFourDigits = 0, kFourNonZero = 1, kPioPosition = 2, kGsNumber = 3, kWordBit = 4 };

struct ElementCode {
    const char* code;
    int digitClass;
};

// Order matters. EdalEngChkSysElem takes the first entry that begins with the letters it was
// given, so a lone "D" gets the digit class of "DV", not that of "DI".
const ElementCode kElementCodes[] = {
    {"BL", kFourNonZero}, {"LP", kFourNonZero}, {"SU", kFourNonZero}, {"SD", kFourNonZero},
    {"UT", kFourNonZero}, {"DV", kFourNonZero}, {"DA", kFourNonZero}, {"TM", kFourNonZero},
    {"CT", kFourNonZero}, {"CI", kFourNonZero}, {"CO", kFourNonZero}, {"ST", kFourNonZero},
    {"WW", kFourNonZero}, {"Z", kPioPosition},  {"Y", kPioPosition},  {"DI", kFourDigits},
    {"DO", kFourDigits},  {"SW", kFourDigits},  {"AN", kFourDigits},  {"GS", kGsNumber},
    {"WB", kWordBit},
};

// Exactly four digits, not all zero, and nothing after them.
bool fourDigitsNonZero(const char* p) {
    // p[4] is read only once four digits are known to be there, so a shorter text is never read
    // past its end.
    DigitRun run = leadingDigits(p);
    return run.count == 4 && p[4] == '\0' && run.value != 0;
}

// Every position group of a system name counts from 1.
bool pioPositionValid(long long v) {
    // Splits six digits as 2-1-1-2: 128364 gives 12, 8, 3 and 64, each within its range, while
    // 120364 fails because its second group is 0.
    return inRange(v / 10000, 1, 32) && inRange((v % 10000) / 1000, 1, 8) &&
           inRange((v % 1000) / 100, 1, 4) && inRange(v % 100, 1, 64);
}

bool elemDigitsValid(const DigitRun& run, int digitClass) {
    const long long v = run.value;
    switch (digitClass) {
    case kFourDigits:
        return run.count == 4;
    case kFourNonZero:
        return run.count == 4 && v != 0;
    case kPioPosition:
        return run.count == 6 && pioPositionValid(v);
    case kGsNumber:
        return (run.count == 5 && v / 100 != 0 && inRange(v % 100, 1, 64)) ||
               (run.count == 3 && v != 0);
    case kWordBit:
        return run.count == 6 && v / 100 != 0 && inRange(v % 100, 1, 16);
    default:
        return false;
    }
}

// Expects folded text starting with ".". The numbered codes come first, and a match there is
// final: the rest must be four digits, not all zero. A plain code must be the entire remainder, so
// ".PR" passes here, while ".PR0001" falls through to the message check, which accepts it.
int dotSystemName(const char* text) {
    const char* letters = text + 1;
    const char* rest = letters;
    while (isAsciiLetter(*rest)) ++rest;
    const size_t k = static_cast<size_t>(rest - letters);
    for (const char* code : kNumberedDotCodes)
        if (k <= std::strlen(code) && std::strncmp(code, letters, k) == 0)
            return fourDigitsNonZero(rest) ? 0 : -1;
    for (const char* code : kPlainDotCodes)
        if (std::strcmp(letters, code) == 0) return 0;
    // Both checks skip the first character without looking at it, so the names they accept after
    // "%" are accepted after "." too.
    return (EdalEngChkSysElem(text) == 0 || EdalEngChkSysMsg(text) == 0) ? 0 : -1;
}

}  // namespace

int EdalEngChkHlpNumb(const char* text) { return numberInRange(text, 9001, 9999) ? 0 : -1; }

int EdalEngChkPdsNumb(const char* text) { return numberInRange(text, 1, 32) ? 0 : -1; }

// Collects the pieces between dots and needs exactly two: "12.64" passes, "12" ends with one piece
// and fails, and a third piece is refused as soon as it is met.
int EdalEngChkVntNumb(const char* text) {
    int pieces = 0;
    for (const char* p = text; *p != '\0';) {
        if (*p == '.') {
            ++p;
            continue;
        }
        const char* start = p;
        while (*p != '\0' && *p != '.') ++p;
        const std::string piece(start, static_cast<size_t>(p - start));
        if (++pieces > 2 || !numberInRange(piece.c_str(), 1, 64)) return -1;
    }
    return pieces == 2 ? 0 : -1;
}

int EdalEngChkItmName(const char* text) {
    // The text arrives with its subscripts, which EdalEngCheckMeasured checks against the row
    // limits; only the part before the bracket is examined here.
    const char* end = std::strchr(text, '[');
    if (!end) end = text + std::strlen(text);
    const char* p = text;
    if (p == end) return -1;
    if (*p == '@' || *p == '#' || *p == '%' || *p == '&') ++p;
    // One leading marker is optional but cannot stand alone or precede a digit: "#A1" passes, "#"
    // and "#1" fail.
    if (p == end || !isAsciiLetter(*p)) return -1;
    for (++p; p != end; ++p)
        if (!isItemNameChar(*p)) return -1;
    return 0;
}

int EdalEngChkFncName(const char* text) {
    static const char* const kWords[] = {"NEXT", "PREV", "PAGE", "ENTRY"};
    return oneOfWords(text, kWords);
}

int EdalEngChkTrgpParam(const char* text) {
    static const char* const kWords[] = {"START", "STOP", "CONT"};
    return oneOfWords(text, kWords);
}

int EdalEngChkAcskName(const char* text) {
    static const char* const kWords[] = {"@EXEC", "@CANCEL"};
    return oneOfWords(text, kWords);
}

int EdalEngChkLedsOnOf(const char* text) {
    static const char* const kWords[] = {"F", "ON", "OFF"};
    return oneOfWords(text, kWords);
}

int EdalEngChkUdlName(const char* text) {
    // text[2] is read only after both "%" characters have matched, so it is at worst the
    // terminator.
    if (std::strncmp(text, "%%", 2) != 0 || !isAsciiLetter(text[2])) return -1;
    size_t count = 0;
    // At most 13 characters may follow the first letter; with "%%" and that letter this makes 16,
    // the row's maxLength.
    for (const char* p = text + 3; *p != '\0'; ++p, ++count)
        if (!(isItemNameChar(*p) || *p == '-') || count >= 13) return -1;
    return 0;
}

int EdalEngChkAlbName(const char* text) {
    if (std::strncmp(text, "%%", 2) != 0) return -1;
    DigitRun run = leadingDigits(text + 2);
    // Fourteen digits after "%%" again make the row's 16 characters.
    return run.count >= 1 && run.count <= 14 && text[2 + run.count] == '\0' ? 0 : -1;
}

int EdalEngChkSzpsFrmt(const char* text) {
    const char* p = text;
    if (*p++ != '=') return -1;
    if (isAsciiDigit(*p)) {  // a size: digits, "x", digits
        p += leadingDigits(p).count;
        if (*p != 'x' && *p != 'X') return -1;
        ++p;
        size_t height = leadingDigits(p).count;
        if (height == 0) return -1;
        p += height;
    }
    for (int i = 0; i < 2; ++i) {  // "+x+y"
        if (*p++ != '+') return -1;
        size_t digits = leadingDigits(p).count;
        if (digits == 0) return -1;
        p += digits;
    }
    return *p == '\0' ? 0 : -1;
}

int EdalEngChkSysName(const char* text) {
    // Folded once here because the sub-checks compare with upper-case codes only.
    const std::string upper = folded(text);
    const char* s = upper.c_str();
    if (s[0] == '%') return (EdalEngChkSysElem(s) == 0 || EdalEngChkSysMsg(s) == 0) ? 0 : -1;
    if (s[0] == '.') return dotSystemName(s);
    return -1;
}

int EdalEngChkSysElem(const char* text) {
    const char* s = text + 1;
    // Tested before the letters are counted, since the name after "SN" may itself start with
    // letters: in "SNAREA1" the count would run to 6 and match no code. The two name types used
    // here have no special check, so the nested evaluation goes no deeper.
    if (std::strncmp(s, "SN", 2) == 0)
        return EdalEngEvalTypeExpr("STN_NAME||ARA_NAME", s + 2) == 0 ? 0 : -1;
    size_t k = 0;
    while (isAsciiUpper(s[k])) ++k;
    for (const ElementCode& e : kElementCodes)
        if (std::strncmp(e.code, s, k) == 0) return EdalEngChkSysElemNo(s + k, e.digitClass);
    return -1;
}

int EdalEngChkSysElemNo(const char* text, int digitClass) {
    const DigitRun run = leadingDigits(text);
    if (!elemDigitsValid(run, digitClass)) return -1;
    const char* rest = text + run.count;
    if (*rest == '\0') return 0;
    // After the digits only the end of the text or an "S" with a valid suffix is accepted.
    return *rest == 'S' && EdalEngChkSysSuffix(rest + 1) == 0 ? 0 : -1;
}

int EdalEngChkSysSuffix(const char* text) {
    const DigitRun run = leadingDigits(text);
    if ((run.count != 4 && run.count != 6) || text[run.count] != '\0') return -1;
    // A four-digit suffix gets 01 as its last group, so both forms share one range check: "0203"
    // becomes 20301, read as 2, 3 and 1.
    const long long v = run.count == 4 ? run.value * 100 + 1 : run.value;
    return inRange(v / 10000, 1, 64) && inRange((v % 10000) / 100, 1, 64) && inRange(v % 100, 1, 12)
               ? 0
               : -1;
}

int EdalEngChkSysMsg(const char* text) {
    const char* s = text + 1;
    // Once a code matches, its number decides the result; "RE" is the one code that takes no
    // number, so "%RE" passes and "%RE0001" fails.
    for (const char* code : kMessageCodes)
        if (std::strncmp(s, code, 2) == 0) return fourDigitsNonZero(s + 2) ? 0 : -1;
    return std::strcmp(s, "RE") == 0 ? 0 : -1;
}

}  // namespace zqektgen
