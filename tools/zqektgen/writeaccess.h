// Whether a station's registrations can be kept: a read-only project (a
// reviewer's copy, a mounted archive) is read as any other, and only a
// command that registers needs to write its reference store.
#pragma once
#include <zqeeda/zqeeda_ref.h>

#include <iosfwd>
#include <optional>
#include <string>

namespace zqtool {

// True when the reference store of the station and its folder can be
// written; else false with *why in plain words (what to do instead included).
bool canRegister(const std::string& project, const std::string& station, std::string* why);

// Takes the store's write lock for a whole job, before its first request
// runs, waiting (with a note on err) while another writer holds it, so that
// a job is refused whole or not at all; the job's own scope nests inside.
// done names what a refused job did not do ("registered", "removed").
// kExitOk, or the exit code with the reason said on err.
int holdWriteLock(CZQEEdaRefFCS& ref, std::optional<CZQEEdaRefScope>* lock,
                  const std::string& station, const char* done, std::ostream& err);

}  // namespace zqtool
