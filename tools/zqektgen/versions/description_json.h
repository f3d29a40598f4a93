// A project as the description that builds it again (docs/description.md):
// every field that is not its default, in the documented order.
#pragma once
#include "description/model.h"

#include <nlohmann/json.hpp>

namespace zqversions {

using Json = nlohmann::ordered_json;

Json describeProject(const zqdesc::ProjectDesc& project);
Json describeStation(const zqdesc::StationDesc& station);
Json describeInstance(const zqekteda::InstanceContents& instance);

// Bytes as the description's hex text, without the zero bytes at the end
// (a record's raw bytes are zero-padded when read).
std::string hexText(const uint8_t* bytes, size_t size);

}  // namespace zqversions
