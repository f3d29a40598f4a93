// IEdalInstSetTpfxList: an entry's converted value into the caller's data.
#include "common/records.h"
#include "tuning/tpfx.h"
#include "zqektgen/tuning.h"

#include <algorithm>
#include <cstring>

using namespace zqektgen;
using namespace zqektgen::tuning;

namespace {

// Mode words keep the bits the station owns and drop the reserved ones.
constexpr uint32_t kModeKeep = 0x8C0C0000u;
// Clears 0x0C0C0000, so of the bits in kModeKeep only 0x80000000 passes from the old word into the
// result.
constexpr uint32_t kModeMask = 0xF3F3FFFFu;

bool isModeItem(const IEdalTpfxTbl* entry) {
    const std::string name = entryName(entry);
    return name == "MODE" || name == "OMOD" || name == "CMOD";
}

}  // namespace

extern "C" ZQ_API int IEdalInstSetTpfxList(char* buffer, IEdalTpfxTbl* entry) {
    if (!buffer || !entry) return 0;
    char* at = buffer + entry->offset;
    switch (valueKindOf(entry->type)) {
    case ValueKind::Text: {
        if (entry->size <= 0) break;
        const size_t size = static_cast<size_t>(entry->size);
        std::memset(at, 0, size);
        std::memcpy(at, entry->value, strnlen(entry->value, std::min(size, sizeof entry->value)));
        break;
    }
    case ValueKind::Int16:
        std::memcpy(at, entry->value, 2);
        break;
    case ValueKind::UInt32:
        if (entry->type == 24 && isModeItem(entry)) {
            const uint32_t merged =
                (rec::u32(entry->value, 0) | (rec::u32(at, 0) & kModeKeep)) & kModeMask;
            rec::put32(at, 0, merged);
            break;
        }
        std::memcpy(at, entry->value, 4);
        break;
    case ValueKind::Int32:
    case ValueKind::Float:
        std::memcpy(at, entry->value, 4);
        break;
    case ValueKind::Double:
        std::memcpy(at, entry->value, 8);
        break;
    case ValueKind::None:
        break;
    }
    return 0;
}
