// The index of a station's loop drawings: one row per loop with its blocks
// and elements and a link to its picture.
#pragma once
#include "wiring/wiring.h"

#include <string>
#include <vector>

namespace zqtool::htmlreport {

// files[i] is the picture of loops[i], relative to the index; empty for a
// loop that is not drawn.
std::string loopIndexPage(const std::string& station, const std::vector<wiring::Drawing>& loops,
                          const std::vector<std::string>& files);

// The names a loop is found by: its blocks, elements, tags and comments.
std::string loopWords(const wiring::Drawing& loop);

// The loop's blocks, comma-separated.
std::string loopBlocks(const wiring::Drawing& loop);

}  // namespace zqtool::htmlreport
