// EdalEngItemCheck: a text against an expression of name types.
#include "check/engitem.h"

#include "check/typeexpr.h"
#include "common/decimal.h"
#include "common/guard.h"

#include <zqektgen/check.h>

#include <cstring>

namespace zqektgen {

namespace {

// Must equal the number of entries in EdalEngTypeRow::subscriptLimit, which is indexed by count -
// 1 below; raising it alone would read past that array.
constexpr int kMaxSubscripts = 3;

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
        // The limit is inclusive, so a row limit of 0 still admits the subscript 0. With {9999,
        // 9999, 0}, "1,2,0]" passes and "1,2,3]" fails on its third number.
        if (run.value > row.subscriptLimit[count - 1]) return false;
    }
    return true;
}

}  // namespace

EdalEngMeasured EdalEngMeasure(const char* text) {
    const char* stop = strchrnul(text, '[');  // one pass finds the "[" or the end
    return {text, *stop == '[' ? stop : nullptr, static_cast<size_t>(stop - text)};
}

int EdalEngCheckMeasured(const EdalEngMeasured& m, const EdalEngType& type) {
    const EdalEngTypeRow& row = *type.row;
    const char* text = m.text;
    const size_t n = m.nameLength;
    // Compared as signed values: the default row's maxLength of -1 would turn into a huge bound if
    // converted to size_t, and the row would stop refusing everything.
    if (static_cast<long long>(n) > row.maxLength || static_cast<long long>(n) < row.minLength)
        return -1;
    if (m.bracket && m.bracket[1] != '\0' && !subscriptsValid(m.bracket + 1, row)) return -1;
    if (n > 0 && !type.first.allows(static_cast<unsigned char>(text[0]))) return -1;
    if (n > 1 && !type.other.accepts(text + 1, n - 1)) return -1;
    // Runs last, so through this path a special check sees only text whose length and characters
    // already fit its row.
    if (row.special && row.special(text) != 0) return -1;
    return 0;
}

int EdalEngCheckOne(const char* text, const EdalEngType& type) {
    return EdalEngCheckMeasured(EdalEngMeasure(text), type);
}

int EdalEngCheckChars(const char* chars, const char* spec, size_t count) {
    return CharSet::fromText(spec).accepts(chars, count) ? 0 : -1;
}

void EdalEngToUpper(char* text) {
    for (char* p = text; *p != '\0'; ++p)
        if (isAsciiLower(*p)) *p = static_cast<char>(*p - 'a' + 'A');
}

int EdalEngEvalTypeExpr(const char* typeExpr, const char* text) {
    if (const EdalEngTypeExpr* cached = EdalEngCachedTypeExpr(typeExpr))
        return EdalEngEvalCompiled(*cached, text);
    return EdalEngEvalCompiled(EdalEngCompileTypeExpr(typeExpr), text);
}

}  // namespace zqektgen

using namespace zqektgen;

extern "C" ZQ_API int ZqEngTypeExprKnown(const char* typeExpr) {
    if (!typeExpr) return 0;
    return guarded(0, [&] {
        const EdalEngTypeExpr* cached = EdalEngCachedTypeExpr(typeExpr);
        return EdalEngTypeExprKnown(cached ? *cached : EdalEngCompileTypeExpr(typeExpr)) ? 1 : 0;
    });
}

extern "C" ZQ_API int EdalEngItemCheck(const char* typeExpr, char* text, int toUpper) {
    if (!typeExpr || !text) return -1;
    if (guarded(-1, [&] { return EdalEngEvalTypeExpr(typeExpr, text); }) != 0) return -1;
    if (toUpper) EdalEngToUpper(text);
    return 0;
}
