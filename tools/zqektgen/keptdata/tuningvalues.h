// Tuning pairs ("SV=50.0,MV=12.5") as the library divides and resolves them,
// and what each entry's status means.
#pragma once
#include <zqektgen/text.h>
#include <zqektgen/tuning.h>

#include <string>
#include <vector>

namespace zqtool {

// The meaning of an IEdalTpfxTbl status.
const char* tuningStatusText(int status);

// The pairs of a list text, owned: the library's division allocates each
// text. The last entry is the division's end.
struct TuningPairs {
    std::vector<ENG_FREEF> entries;
    TuningPairs() = default;
    TuningPairs(const TuningPairs&) = delete;
    TuningPairs& operator=(const TuningPairs&) = delete;
    ~TuningPairs();
};

// False when the text cannot be divided.
bool divideTuningPairs(std::string list, TuningPairs& pairs);

}  // namespace zqtool
