// The program's one JSON writer: every command's --json output and every
// failure under --json go through it.
#pragma once
#include "command.h"

#include <nlohmann/json.hpp>

#include <string>

namespace zqtool {

// The value as compact JSON text; bytes of a text that are no valid UTF-8
// become U+FFFD rather than failing the output.
std::string jsonText(const nlohmann::json& value);

// One JSON value and a line end on inv.out.
void writeJson(Invocation& inv, const nlohmann::json& value);

// A text as a JSON string, for a JSON text put together elsewhere.
std::string jsonString(const std::string& text);

}  // namespace zqtool
