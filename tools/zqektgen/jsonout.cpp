/*
 * Turns JSON values into compact text and writes them, one to a line, to the invocation's output
 * stream.
 */
#include "jsonout.h"

#include <ostream>

namespace zqtool {

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void writeJson(Invocation& inv, const nlohmann::json& value) { inv.out << jsonText(value) << "\n"; }

std::string jsonString(const std::string& text) { return jsonText(nlohmann::json(text)); }

}  // namespace zqtool
