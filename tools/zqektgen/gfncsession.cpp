#include "gfncsession.h"
#include "quote.h"
#include "stationcheck.h"

#include <zqektgen/frame.h>
#include <zqektgen/seq.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ostream>

namespace zqtool {

GfncSession::~GfncSession() {
    if (!m_open) return;
    CpGfncClose();
    IEdalInstClose();
    // The context must not keep an object that goes with this session.
    CpGfncOpenWithoutIEdal(nullptr, nullptr, nullptr, nullptr);
}

bool GfncSession::open(Invocation& inv, const std::string& station, int* exitCode) {
    m_project = resolveProject(inv);
    if (m_project.empty()) {
        *exitCode = kExitUsage;
        return false;
    }
    m_station = station;
    unsigned int rc = m_ref.Attach(m_project.c_str(), m_station.c_str());
    if (rc == 0) rc = storeReadable(m_ref);
    if (rc != 0) {
        *exitCode = referenceStoreFailed(inv, m_project, m_station, rc);
        return false;
    }
    std::string project = m_project, stationArg = m_station;
    m_open = true;
    if (int rc = CpGfncOpen(&project[0], &stationArg[0], nullptr, &m_ref)) {
        *exitCode = stationOpenFailed(inv, m_project, m_station, rc);
        return false;
    }
    return true;
}

bool parseNumber(const std::string& text, int* value) {
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // The base is fixed, so "010" is 10 and not octal; "0x10" is 16, and a lone "0x" fails because
    // decimal parsing stops at the x.
    const long long v = std::strtoll(text.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
    // errno catches what overflows long long, the range test what overflows int: "0xFFFFFFFF" is
    // refused.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    *value = static_cast<int>(v);
    return true;
}

}  // namespace zqtool
