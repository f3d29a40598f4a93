// Whether a station's registrations can be kept: a read-only project (a
// reviewer's copy, a mounted archive) is read as any other, and only a
// command that registers needs to write its reference store.
#pragma once
#include <string>

namespace zqtool {

// True when the reference store of the station and its folder can be
// written; else false with *why in plain words (what to do instead included).
bool canRegister(const std::string& project, const std::string& station, std::string* why);

}  // namespace zqtool
