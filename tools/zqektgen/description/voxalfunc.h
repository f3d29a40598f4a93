// The object file of a user-defined VOXAL function, as far as the library's
// checks read it: 64 leading bytes, a 256-byte header (format word 1, the
// argument count, the offset of the argument table from offset 64, the
// signature "GM") and the table of 8-byte arguments right after the header.
#pragma once
#include "model.h"

#include <cstdint>
#include <vector>

namespace zqdesc {

std::vector<uint8_t> voxalObjectFile(const VoxalFunction& function);
// The arguments of such a file; false for a file this writer would not give.
bool readVoxalObjectFile(const std::vector<uint8_t>& file, VoxalFunction* function);

}  // namespace zqdesc
