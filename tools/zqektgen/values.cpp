#include "values.h"

#include "common/datatype.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

namespace zqtool {

namespace {
template <typename T>
T load(const uint8_t* bytes, std::size_t size) {
    // Starts at zero because fewer bytes than T holds may be given: FF FF read as a 32-bit integer
    // on a little-endian host gives 65535, not -1.
    T v{};
    std::memcpy(&v, bytes, std::min(size, sizeof v));
    return v;
}

std::string number(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}
// The double with the fewest digits that reads back as the same float, so
// that 0.1 stored as a float is shown as 0.1.
double shortestOfFloat(float v) {
    for (int digits = 6; digits < 9; ++digits) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        const double d = std::strtod(buf, nullptr);
        if (static_cast<float>(d) == v) return d;
    }
    return static_cast<double>(v);
}
}  // namespace

std::string valueText(int type, const uint8_t* bytes, std::size_t size) {
    using ValueKind = zqektgen::datatype::ValueClass;
    switch (zqektgen::datatype::valueClassOf(type)) {
    case ValueKind::Text:
        return std::string(reinterpret_cast<const char*>(bytes),
                           strnlen(reinterpret_cast<const char*>(bytes), size));
    case ValueKind::Int16:
        return std::to_string(load<int16_t>(bytes, size));
    case ValueKind::Int32:
        return std::to_string(load<int32_t>(bytes, size));
    case ValueKind::UInt32: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%08X",
                      static_cast<unsigned>(load<uint32_t>(bytes, size)));
        return buf;
    }
    case ValueKind::Float:
        return number("%g", load<float>(bytes, size));
    case ValueKind::Double:
        return number("%.17g", load<double>(bytes, size));
    case ValueKind::None:
        break;
    }
    return "-";
}

nlohmann::json valueJson(int type, const uint8_t* bytes, std::size_t size) {
    using ValueKind = zqektgen::datatype::ValueClass;
    switch (zqektgen::datatype::valueClassOf(type)) {
    case ValueKind::Text:
        return valueText(type, bytes, size);
    case ValueKind::Int16:
        return load<int16_t>(bytes, size);
    case ValueKind::Int32:
        return load<int32_t>(bytes, size);
    case ValueKind::UInt32:
        return load<uint32_t>(bytes, size);
    case ValueKind::Float:
        return shortestOfFloat(load<float>(bytes, size));
    case ValueKind::Double:
        return load<double>(bytes, size);
    case ValueKind::None:
        break;
    }
    return nullptr;
}

std::string packedHex(const uint8_t* bytes, std::size_t size) {
    std::string out;
    char buf[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        out += buf;
    }
    return out;
}

}  // namespace zqtool
