#include "voxalfunc.h"

#include "common/ufnclayout.h"

namespace zqdesc {

namespace {

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Low byte first: 0x100 is stored as 00 01 00 00.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> voxalObjectFile(const VoxalFunction& function) {
    using namespace zqektgen;
    const size_t lead = kUFncHeaderOffset;
    std::vector<uint8_t> b(lead + kUFncHeaderSize, 0);
    put16(b, lead + kUFncFormatWord, kUFncFormat);
    put16(b, lead + kUFncArgCount, static_cast<uint16_t>(function.arguments.size()));
    put32(b, lead + kUFncTableOffset, static_cast<uint32_t>(kUFncHeaderSize));
    put16(b, lead + kUFncSignature, kUFncSignatureValue);  // "GM" in file order
    for (const std::vector<uint8_t>& arg : function.arguments)
        b.insert(b.end(), arg.begin(), arg.end());
    return b;
}

bool readVoxalObjectFile(const std::vector<uint8_t>& b, VoxalFunction* function) {
    using namespace zqektgen;
    const size_t lead = kUFncHeaderOffset;
    if (b.size() < lead + kUFncHeaderSize) return false;
    const size_t count = b[lead + kUFncArgCount] | size_t{b[lead + kUFncArgCount + 1]} << 8;
    if (b.size() != lead + kUFncHeaderSize + count * kUFncArgumentSize) return false;
    VoxalFunction f;
    f.name = function->name;
    for (size_t i = 0; i < count; ++i) {
        const auto at =
            b.begin() + static_cast<std::ptrdiff_t>(lead + kUFncHeaderSize + i * kUFncArgumentSize);
        f.arguments.emplace_back(at, at + kUFncArgumentSize);
    }
    if (voxalObjectFile(f) != b) return false;
    *function = std::move(f);
    return true;
}

}  // namespace zqdesc
