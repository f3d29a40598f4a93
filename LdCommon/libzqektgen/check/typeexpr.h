// Type expressions of the name check ("ITM_NAME||TGN_NAME"), compiled once
// per expression text into their rows and operators, and kept in a cache
// that any thread may read while another fills it.
#pragma once
#include "check/engitem.h"

#include <vector>

namespace zqektgen {

struct EdalEngTypeExpr {
    enum class Op : unsigned char { Or, And };
    struct Term {
        Op op;  // how it joins the result so far (unused for the first)
        const EdalEngType* type;
    };
    bool valid = false;  // false: the expression accepts no text
    std::vector<Term> terms;
};

// The expression parsed: a type name, then operator and type name pairs,
// applied strictly left to right; "||" and "&&" are the only operators.
EdalEngTypeExpr EdalEngCompileTypeExpr(const char* typeExpr);

// The compiled form of typeExpr, from the cache; compiled on first use.
// Null only when the cache cannot take it (then compile it for the call).
const EdalEngTypeExpr* EdalEngCachedTypeExpr(const char* typeExpr);

// Whether the expression is well formed and every name in it is a name
// type of the table.
bool EdalEngTypeExprKnown(const EdalEngTypeExpr& expr);

// The compiled expression against a text, without folding: 0 or -1.
int EdalEngEvalCompiled(const EdalEngTypeExpr& expr, const char* text);

}  // namespace zqektgen
