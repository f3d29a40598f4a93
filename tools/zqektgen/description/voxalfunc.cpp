#include "voxalfunc.h"

namespace zqdesc {

namespace {

constexpr size_t kLead = 64;
constexpr size_t kHeaderSize = 256;
constexpr size_t kFormatWord = 14;
constexpr size_t kArgCount = 62;
constexpr size_t kTableOffset = 132;
constexpr size_t kSignature = 238;

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> voxalObjectFile(const VoxalFunction& function) {
    std::vector<uint8_t> b(kLead + kHeaderSize, 0);
    put16(b, kLead + kFormatWord, 1);
    put16(b, kLead + kArgCount, static_cast<uint16_t>(function.arguments.size()));
    put32(b, kLead + kTableOffset, static_cast<uint32_t>(kHeaderSize));
    b[kLead + kSignature] = 'G';
    b[kLead + kSignature + 1] = 'M';
    for (const std::vector<uint8_t>& arg : function.arguments) b.insert(b.end(), arg.begin(), arg.end());
    return b;
}

}  // namespace zqdesc
