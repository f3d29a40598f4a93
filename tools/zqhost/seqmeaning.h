// What the results of the sequence-language checks mean, in a line.
#pragma once

namespace zqtool {

// A result of CpGfncCnctChk.
const char* gfncResultMeaning(int result);
// A result of CpVoxalGetType.
const char* voxalTypeResultMeaning(int result);

}  // namespace zqtool
