// A project as the description that builds it again (docs/description.md):
// every field that is not its default, in the documented order.
#pragma once
#include "description/model.h"

#include <nlohmann/json.hpp>

#include <iosfwd>

namespace zqversions {

using Json = nlohmann::ordered_json;

// The document written as it is made, one instance, element or tag a line,
// so that no tree of the whole project is held and a line-by-line
// comparison of two exports shows one block per line. Throws
// nlohmann::json::type_error for a text that is not UTF-8. connections and
// tuningSets, when given, hold per station the array of its requests and sets;
// typed, when given, writes the instances its types give as type and
// overrides, and the types used as the document's blockTypes.
class TypedForm;
void writeDescription(const zqdesc::ProjectDesc& project, std::ostream& out,
                      const std::vector<Json>* connections = nullptr,
                      const std::vector<Json>* tuningSets = nullptr,
                      const TypedForm* typed = nullptr);

// The pieces of the document, also the terms the changes are given in.
Json describeInstance(const zqekteda::InstanceContents& instance);
Json describeElement(const _ZQEElemTbl& element);
Json describeTag(const zqeeda::TagDefinition& tag);
// The station's fields besides its instances, elements, tags and name.
Json describeStationRest(const zqdesc::StationDesc& station);
// The project's system and engineering sections (empty when default).
Json describeSystem(const zqdesc::ProjectDesc& project);
Json describeEngineering(const zqdesc::ProjectDesc& project);

// Bytes as the description's hex text, without the zero bytes at the end
// (a record's raw bytes are zero-padded when read).
std::string hexText(const uint8_t* bytes, size_t size);

}  // namespace zqversions
