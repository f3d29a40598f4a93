// EdalEngItemCheck: a text against an expression of name types.
#include "check/engitem.h"

#include "common/decimal.h"
#include "common/guard.h"

#include <zqektgen/check.h>

#include <cstring>

namespace zqektgen {

namespace {

constexpr int kMaxSubscripts = 3;

bool isTypeNameStart(char c) { return isAsciiUpper(c) || c == '_'; }
bool isOperatorChar(char c) { return c == '|' || c == '&'; }

// The subscripts after a "[": digit runs each ended by "]" or ",", up to
// the end of the text, within the row's limits.
bool subscriptsValid(const char* p, const EdalEngTypeRow& row) {
    int count = 0;
    while (*p != '\0') {
        const DigitRun run = leadingDigits(p);
        if (run.count == 0) return false;
        p += run.count;
        if (*p != ']' && *p != ',') return false;
        ++p;
        if (++count > kMaxSubscripts) return false;
        if (run.value > row.subscriptLimit[count - 1]) return false;
    }
    return true;
}

// The type name that starts at the first name character at or after p:
// its extent in [*begin, *end). False when there is none.
bool nextTypeName(const char* p, const char** begin, const char** end) {
    while (*p != '\0' && !isTypeNameStart(*p)) ++p;
    if (*p == '\0') return false;
    *begin = p;
    while (*p != '\0' && !isOperatorChar(*p)) ++p;
    *end = p;
    return true;
}

int checkAgainst(const char* text, const char* nameBegin, const char* nameEnd) {
    return EdalEngCheckOne(
        text, EdalEngTypeLookup(std::string_view(nameBegin, static_cast<size_t>(nameEnd - nameBegin))));
}

}  // namespace

int EdalEngCheckOne(const char* text, const EdalEngType& type) {
    const EdalEngTypeRow& row = *type.row;
    const char* bracket = std::strchr(text, '[');
    const size_t n = bracket ? static_cast<size_t>(bracket - text) : std::strlen(text);
    if (static_cast<long long>(n) > row.maxLength || static_cast<long long>(n) < row.minLength)
        return -1;
    if (bracket && bracket[1] != '\0' && !subscriptsValid(bracket + 1, row)) return -1;
    if (n > 0 && !type.first.allows(static_cast<unsigned char>(text[0]))) return -1;
    if (n > 1 && !type.other.accepts(text + 1, n - 1)) return -1;
    if (row.special && row.special(text) != 0) return -1;
    return 0;
}

int EdalEngCheckChars(const char* chars, const char* spec, size_t count) {
    return CharSet::fromText(spec).accepts(chars, count) ? 0 : -1;
}

void EdalEngToUpper(char* text) {
    for (char* p = text; *p != '\0'; ++p)
        if (isAsciiLower(*p)) *p = static_cast<char>(*p - 'a' + 'A');
}

int EdalEngEvalTypeExpr(const char* typeExpr, const char* text) {
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!nextTypeName(typeExpr, &begin, &end)) return -1;
    int result = checkAgainst(text, begin, end);
    // Operators apply strictly left to right, and every term is checked.
    for (const char* p = end; *p != '\0';) {
        const char* op = p;
        while (isOperatorChar(*p)) ++p;
        const std::string_view oper(op, static_cast<size_t>(p - op));
        if (!nextTypeName(p, &begin, &end)) return -1;
        const int r = checkAgainst(text, begin, end);
        if (oper == "||")
            result = (result == 0 || r == 0) ? 0 : -1;
        else if (oper == "&&")
            result = (result == -1 || r == -1) ? -1 : 0;
        else
            return -1;
        p = end;
    }
    return result;
}

}  // namespace zqektgen

using namespace zqektgen;

extern "C" ZQ_API int EdalEngItemCheck(char* typeExpr, char* text, int toUpper) {
    if (!typeExpr || !text) return -1;
    if (guarded(-1, [&] { return EdalEngEvalTypeExpr(typeExpr, text); }) != 0) return -1;
    if (toUpper) EdalEngToUpper(text);
    return 0;
}
