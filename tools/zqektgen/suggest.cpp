#include "suggest.h"
#include "quote.h"

#include <algorithm>
#include <cctype>

namespace zqtool {

namespace {

std::string folded(const std::string& s) {
    std::string f = s;
    for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return f;
}

// Edits (insert, delete, replace, swap of neighbours) from a to b.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// Words are short; a long input is no misspelling worth the work.
constexpr size_t kLongestCompared = 64;

}  // namespace

std::string closestWord(const std::string& word, const std::vector<std::string>& candidates) {
    if (word.empty() || word.size() > kLongestCompared) return {};
    const std::string w = folded(word);
    std::string best;
    size_t bestDistance = std::max<size_t>(1, w.size() / 3) + 1;
    for (const std::string& c : candidates) {
        if (c == word || c.size() > kLongestCompared) continue;
        const size_t d = editDistance(w, folded(c));
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string c = closestWord(word, candidates);
    return c.empty() ? std::string() : "; did you mean " + quoteInput(c) + "?";
}

}  // namespace zqtool
