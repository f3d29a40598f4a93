// What the sequence-language commands share: the general-function context
// opened on one station of the project (its reference tables and its
// station context), closed again when the session goes.
#pragma once
#include "command.h"

#include <zqeeda/zqeeda_ref.h>

#include <string>

namespace zqtool {

class GfncSession {
public:
    GfncSession() = default;
    ~GfncSession();
    GfncSession(const GfncSession&) = delete;
    GfncSession& operator=(const GfncSession&) = delete;

    // Resolves the project, binds the station's reference tables and opens
    // the context with CpGfncOpen. False, with a message on inv.err, when
    // that fails; *exitCode then holds the exit code to return.
    bool open(Invocation& inv, const std::string& station, int* exitCode);

    const std::string& project() const { return m_project; }
    const std::string& station() const { return m_station; }

private:
    CZQEEdaRefFCS m_ref;
    std::string m_project, m_station;
    bool m_open = false;
};

// A number given as decimal or as 0x-prefixed hex; false when the text is
// not one or does not fit an int.
bool parseNumber(const std::string& text, int* value);

}  // namespace zqtool
