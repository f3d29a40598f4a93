// The layout of a user-defined VOXAL function's object file: a 256-byte
// header at offset 64 with a format word, the argument count, the offset of
// the argument table (counted from the header) and a signature, then the
// table of 8-byte arguments. The checker reads it; project builders write it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zqektgen {

constexpr uint64_t kUFncHeaderOffset = 64;
constexpr size_t kUFncHeaderSize = 256;
constexpr size_t kUFncFormatWord = 14;    // uint16, must be 1
constexpr size_t kUFncArgCount = 62;      // int16
constexpr size_t kUFncTableOffset = 132;  // uint32, counted from kUFncHeaderOffset
constexpr size_t kUFncSignature = 238;    // uint16, "GM" in file order
constexpr uint16_t kUFncFormat = 1;
constexpr uint16_t kUFncSignatureValue = 0x4D47;
constexpr size_t kUFncArgumentSize = 8;

}  // namespace zqektgen
