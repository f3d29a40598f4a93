// "Did you mean": the known word nearest to a misspelt one.
#pragma once
#include <string>
#include <vector>

namespace zqtool {

// The candidate closest to word when it is close enough to be the one
// meant (differing in case only, or in about a third of its characters at
// most); empty otherwise.
std::string closestWord(const std::string& word, const std::vector<std::string>& candidates);

// "; did you mean "X"?" for that candidate, or empty.
std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace zqtool
