#include "check/typeexpr.h"

#include "common/decimal.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

namespace zqektgen {

namespace {

bool isTypeNameStart(char c) { return isAsciiUpper(c) || c == '_'; }
bool isOperatorChar(char c) { return c == '|' || c == '&'; }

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

const EdalEngType* typeOf(const char* begin, const char* end) {
    return &EdalEngTypeLookup(std::string_view(begin, static_cast<size_t>(end - begin)));
}

// The cache: open addressing over expression texts of at most kMaxKey
// characters. Readers take no lock: a slot, once published, never changes.
// Entries live as long as the process.
constexpr size_t kSlots = 1024;  // a power of two
constexpr size_t kMaxEntries = kSlots / 2;
constexpr size_t kMaxKey = 256;

struct Entry {
    uint64_t hash;
    std::string key;
    EdalEngTypeExpr expr;
};

struct Cache {
    std::atomic<const Entry*> slots[kSlots] = {};
    std::mutex fill;  // one writer at a time
    std::vector<std::unique_ptr<Entry>> owned;
};

Cache& cache() {
    static Cache c;
    return c;
}

// A hash of the text from its length and its first and last 8 bytes (two
// independent loads: the cache is asked on every check, and the full
// comparison of a hit settles the rest); the length in *length. False when
// longer than kMaxKey.
bool hashKey(const char* text, uint64_t* hash, size_t* length) {
    const size_t n = strnlen(text, kMaxKey + 1);
    if (n > kMaxKey) return false;
    uint64_t head = 0, tail = 0;
    if (n >= 8) {
        std::memcpy(&head, text, 8);
        std::memcpy(&tail, text + n - 8, 8);
    } else {
        for (size_t k = 0; k < n; ++k)
            head |= uint64_t{static_cast<unsigned char>(text[k])} << (8 * k);
    }
    uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
    *hash = h ^ (h >> 32);
    *length = n;
    return true;
}

// n bytes alike, compared a word at a time (the last word overlapping the
// one before it): keys are short, and this runs on every check.
bool sameBytes(const char* a, const char* b, size_t n) {
    if (n < 8) {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    uint64_t x, y;
    for (size_t i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
}

bool sameKey(const Entry* e, uint64_t hash, const char* text, size_t length) {
    return e->hash == hash && e->key.size() == length && sameBytes(e->key.data(), text, length);
}

}  // namespace

bool EdalEngTypeExprKnown(const EdalEngTypeExpr& expr) {
    if (!expr.valid) return false;
    for (const EdalEngTypeExpr::Term& t : expr.terms)
        if (!EdalEngTypeKnown(*t.type)) return false;
    return true;
}

EdalEngTypeExpr EdalEngCompileTypeExpr(const char* typeExpr) {
    EdalEngTypeExpr expr;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!nextTypeName(typeExpr, &begin, &end)) return expr;
    expr.terms.push_back({EdalEngTypeExpr::Op::Or, typeOf(begin, end)});
    for (const char* p = end; *p != '\0';) {
        const char* op = p;
        while (isOperatorChar(*p)) ++p;
        const std::string_view oper(op, static_cast<size_t>(p - op));
        if (oper != "||" && oper != "&&") return EdalEngTypeExpr{};
        if (!nextTypeName(p, &begin, &end)) return EdalEngTypeExpr{};
        expr.terms.push_back({oper == "||" ? EdalEngTypeExpr::Op::Or : EdalEngTypeExpr::Op::And,
                              typeOf(begin, end)});
        p = end;
    }
    expr.valid = true;
    return expr;
}

const EdalEngTypeExpr* EdalEngCachedTypeExpr(const char* typeExpr) {
    uint64_t hash;
    size_t length;
    if (!hashKey(typeExpr, &hash, &length)) return nullptr;
    Cache& c = cache();
    size_t first = static_cast<size_t>(hash ^ (hash >> 29)) & (kSlots - 1);
    for (size_t s = first;; s = (s + 1) & (kSlots - 1)) {
        const Entry* e = c.slots[s].load(std::memory_order_acquire);
        if (!e) break;
        if (sameKey(e, hash, typeExpr, length)) return &e->expr;
    }
    std::lock_guard<std::mutex> lock(c.fill);
    // Another thread may have put it in meanwhile: probe again under the lock.
    size_t s = first;
    for (;; s = (s + 1) & (kSlots - 1)) {
        const Entry* e = c.slots[s].load(std::memory_order_relaxed);
        if (!e) break;
        if (sameKey(e, hash, typeExpr, length)) return &e->expr;
    }
    if (c.owned.size() >= kMaxEntries) return nullptr;
    auto entry = std::make_unique<Entry>(
        Entry{hash, std::string(typeExpr, length), EdalEngCompileTypeExpr(typeExpr)});
    const Entry* published = entry.get();
    c.owned.push_back(std::move(entry));
    c.slots[s].store(published, std::memory_order_release);
    return &published->expr;
}

int EdalEngEvalCompiled(const EdalEngTypeExpr& expr, const char* text) {
    if (!expr.valid) return -1;
    const EdalEngMeasured measured = EdalEngMeasure(text);
    int result = EdalEngCheckMeasured(measured, *expr.terms[0].type);
    // The checks have no effects, so a term that cannot change the result
    // is not checked.
    for (size_t i = 1; i < expr.terms.size(); ++i) {
        const EdalEngTypeExpr::Term& t = expr.terms[i];
        if (t.op == EdalEngTypeExpr::Op::Or ? result == 0 : result == -1) continue;
        result = EdalEngCheckMeasured(measured, *t.type);
    }
    return result;
}

}  // namespace zqektgen
