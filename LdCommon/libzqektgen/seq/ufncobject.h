// The object file of a user-defined VOXAL function (layout in
// common/ufnclayout.h), as far as the checker reads it. The file comes from
// outside: every read is bounded by the file's length.
#pragma once
#include <zqektgen/seq.h>

#include "common/ufnclayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace zqektgen::seq {

using zqektgen::kUFncArgCount;
using zqektgen::kUFncArgumentSize;
using zqektgen::kUFncFormat;
using zqektgen::kUFncFormatWord;
using zqektgen::kUFncHeaderOffset;
using zqektgen::kUFncHeaderSize;
using zqektgen::kUFncSignature;
using zqektgen::kUFncSignatureValue;
using zqektgen::kUFncTableOffset;
static_assert(kUFncArgumentSize == sizeof(FcUtArguementsTable), "argument table entry size");

// Reads the argument count into *argCount and, for a count of 1 to 32, that
// many arguments into args (untouched unless all of them are read). 0, or 1
// for a short file, a bad format word or signature, a count outside 0 to 32
// or a table that does not lie wholly within the file.
int readUFncObject(std::FILE* file, FcUtArguementsTable* args, int* argCount);

}  // namespace zqektgen::seq
