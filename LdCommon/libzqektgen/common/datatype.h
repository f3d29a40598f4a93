// The data type codes of data items (data item offset 14) and the class of
// value each code holds. Every routine that converts or stores by type code
// switches on these names; a routine that treats some codes of a class apart
// (the width it stores, a pair it appends) says so at its own switch.
#pragma once
#include <cstdint>

namespace zqektgen::datatype {

constexpr uint8_t kText = 8;          // NUL-terminated text
constexpr uint8_t kInt16 = 12;        // 16-bit signed
constexpr uint8_t kInt16Word = 13;    // 16-bit signed held in a 32-bit word
constexpr uint8_t kUInt16 = 16;       // 16-bit unsigned
constexpr uint8_t kUInt16Word = 17;   // 16-bit unsigned held in a 32-bit word
constexpr uint8_t kInt32 = 20;        // 32-bit signed
constexpr uint8_t kInt32Long = 21;    // 32-bit signed in 8 bytes
constexpr uint8_t kUInt32 = 24;       // 32-bit unsigned
constexpr uint8_t kUInt32Long = 25;   // 32-bit unsigned in 8 bytes
constexpr uint8_t kReal32 = 28;       // 32-bit real
constexpr uint8_t kReal32Long = 29;   // 32-bit real in 8 bytes
constexpr uint8_t kReal32Range = 31;  // 32-bit real with room for a high/low pair
constexpr uint8_t kReal64 = 32;       // 64-bit real
constexpr uint8_t kReal64Long = 33;   // 64-bit real in 16 bytes
constexpr uint8_t kZeros = 56;        // no value: all zero bytes

// What a code's value is, whatever room it is held in.
enum class ValueClass { Text, Int16, Int32, UInt32, Float, Double, None };

constexpr ValueClass valueClassOf(int code) {
    switch (code) {
    case kText:
        return ValueClass::Text;
    case kInt16:
    case kInt16Word:
    case kUInt16:
    case kUInt16Word:
        return ValueClass::Int16;
    case kInt32:
    case kInt32Long:
        return ValueClass::Int32;
    case kUInt32:
    case kUInt32Long:
        return ValueClass::UInt32;
    case kReal32:
    case kReal32Long:
    case kReal32Range:
        return ValueClass::Float;
    case kReal64:
    case kReal64Long:
        return ValueClass::Double;
    default:
        return ValueClass::None;
    }
}

}  // namespace zqektgen::datatype
