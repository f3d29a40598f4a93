// Value texts -> the entry's value, by the entry's data type.
#include "common/guard.h"
#include "common/records.h"
#include "common/numtext.h"
#include "tuning/tpfx.h"
#include "zqektgen/text.h"
#include "zqektgen/tuning.h"

#include <vector>

using namespace zqektgen;
using namespace zqektgen::tuning;

namespace {

bool integerTextValid(const char* text) { return K_IntCheck(text) == 0 || K_HexCheck2(text) == 0; }

// Text values lose their blanks and enclosing quotes and must fit both the
// item's element and the entry's value field.
bool convertText(const char* text, bool quoteRequired, IEdalTpfxTbl* entry) {
    if (quoteRequired && text[0] != '"') return false;
    std::vector<char> plain(std::strlen(text) + 1);
    K_GetRidOfDoubleQuateMark(text, plain.data());
    const size_t n = std::strlen(plain.data());
    if (entry->size < 0 || n > static_cast<size_t>(entry->size) || n > kValueTextMax) return false;
    std::memset(entry->value, 0, sizeof entry->value);
    std::memcpy(entry->value, plain.data(), n);
    return true;
}

int convert(const char* text, IEdalTpfxTbl* entry, bool quoteRequired) {
    if (!entry) return -1;
    const ValueKind kind = valueKindOf(entry->type);
    if (kind == ValueKind::None) {
        entry->status = IEDAL_TPFX_BAD_VALUE;
        return 0;
    }
    bool ok = text != nullptr;
    if (ok) {
        switch (kind) {
        case ValueKind::Text:
            ok = convertText(text, quoteRequired, entry);
            break;
        case ValueKind::Int16:
            if ((ok = integerTextValid(text)))
                rec::put16(entry->value, 0, static_cast<uint16_t>(toLong32(readInteger(text, 0))));
            break;
        case ValueKind::Int32:
            if ((ok = integerTextValid(text)))
                rec::put32(entry->value, 0, static_cast<uint32_t>(toLong32(readInteger(text, 0))));
            break;
        case ValueKind::UInt32:
            if ((ok = integerTextValid(text)))
                rec::put32(entry->value, 0, toULong32(readInteger(text, 0)));
            break;
        case ValueKind::Float:
            if ((ok = K_FloatCheck(text) == 0)) {
                const float f = readFloat(text);
                std::memcpy(entry->value, &f, sizeof f);
            }
            break;
        case ValueKind::Double:
            if ((ok = K_FloatCheck(text) == 0)) {
                const double d = readDouble(text);
                std::memcpy(entry->value, &d, sizeof d);
            }
            break;
        case ValueKind::None:
            break;
        }
    }
    if (ok) return 0;
    entry->status = IEDAL_TPFX_BAD_VALUE;
    return -1;
}

int guardedConvert(const char* text, IEdalTpfxTbl* entry, bool quoteRequired) {
    const auto failed = [&](Escape) {
        if (entry) entry->status = IEDAL_TPFX_BAD_VALUE;
        return -1;
    };
    return guarded(failed, [&] { return convert(text, entry, quoteRequired); });
}

}  // namespace

extern "C" ZQ_API int IEdalItemValueConvert(const char* valueText, IEdalTpfxTbl* entry) {
    return guardedConvert(valueText, entry, false);
}

extern "C" ZQ_API int IEdalItemValueConvert2(const char* valueText, IEdalTpfxTbl* entry) {
    return guardedConvert(valueText, entry, true);
}
