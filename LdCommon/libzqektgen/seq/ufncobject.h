// The object file of a user-defined VOXAL function, as far as the checker
// reads it: a 256-byte header at offset 64 with a format word, the argument
// count, the offset of the argument table and a signature, and the table of
// 8-byte arguments. The file comes from outside: every read is bounded by
// the file's length.
#pragma once
#include <zqektgen/seq.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace zqektgen::seq {

constexpr uint64_t kUFncHeaderOffset = 64;
constexpr size_t kUFncHeaderSize = 256;
constexpr size_t kUFncFormatWord = 14;      // uint16, must be 1
constexpr size_t kUFncArgCount = 62;        // int16
constexpr size_t kUFncTableOffset = 132;    // uint32, counted from kUFncHeaderOffset
constexpr size_t kUFncSignature = 238;      // uint16, "GM" in file order
constexpr uint16_t kUFncFormat = 1;
constexpr uint16_t kUFncSignatureValue = 0x4D47;
constexpr size_t kUFncArgumentSize = sizeof(FcUtArguementsTable);

// Reads the argument count into *argCount and, for a count of 1 to 32, that
// many arguments into args (untouched unless all of them are read). 0, or 1
// for a short file, a bad format word or signature, a count outside 0 to 32
// or a table that does not lie wholly within the file.
int readUFncObject(std::FILE* file, FcUtArguementsTable* args, int* argCount);

}  // namespace zqektgen::seq
