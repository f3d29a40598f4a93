// How the program shows a value held in the bytes of an item: by the item's
// data type code, the way the library stores it (little-endian).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zqtool {

// The value as text: a number, or for a text type its characters; "-" for a
// type the library does not convert.
std::string valueText(int type, const uint8_t* bytes, std::size_t size);
// The value for JSON output: a number for the numeric types, a text for the
// text types, null for a type the library does not convert.
nlohmann::json valueJson(int type, const uint8_t* bytes, std::size_t size);
// The same bytes as hex, two digits each.
std::string packedHex(const uint8_t* bytes, std::size_t size);

}  // namespace zqtool
