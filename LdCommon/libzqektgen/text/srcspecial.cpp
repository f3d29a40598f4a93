// K_srcSpecial: normalises the fields of a record by the rules that its
// second field selects.
#include <zqektgen/text.h>

#include "common/guard.h"
#include "text/mbstep.h"

#include <cstring>
#include <string>
#include <vector>

using zqektgen::Escape;
using zqektgen::guarded;

namespace {

const K_SRCSPEC* findRule(const K_SRCSPEC* spec, const char* key, int fieldNo) {
    if (!spec) return nullptr;
    for (; spec->key; ++spec)
        if (spec->fieldNo == fieldNo && std::strcmp(spec->key, key) == 0) return spec;
    return nullptr;
}

// The first listed word that begins with the field's bytes.
const char* firstWordStartingWith(char* const* list, const char* field) {
    if (!list) return nullptr;
    size_t n = std::strlen(field);
    for (; *list; ++list)
        if (std::strncmp(*list, field, n) == 0) return *list;
    return nullptr;
}

// Appends a field of number 3 or higher to out, converted by its rule.
void appendConverted(std::string& out, char* field, const K_SRCSPEC* rule) {
    if (rule && rule->kind == 0) {
        out += field;
        return;
    }
    atoA(field);
    if (rule && rule->kind == 1) {
        // An abbreviation of a listed word shrinks to its first character.
        if (firstWordStartingWith(rule->list, field) && *field)
            field[zqtext::charLen(field)] = '\0';
    } else if (rule && rule->kind == 2 && *field) {
        if (const char* word = firstWordStartingWith(rule->list, field)) {
            out += word;
            return;
        }
    }
    out += field;
}

}  // namespace

extern "C" ZQ_API int K_srcSpecial(const char* src, char* dest, K_SRCSPEC* spec) {
    if (!dest) return 0;
    if (!src || *src == '\0') {
        dest[0] = '\0';
        return 0;
    }
    const auto failed = [&](Escape) {
        dest[0] = '\0';
        return 0;
    };
    return guarded(failed, [&] {
        // A field is never longer than the text, so it is never cut; the
        // result is built apart, so dest may be src.
        size_t room = std::strlen(src) + 1;
        std::vector<char> field(room);
        std::string key;
        std::string out;
        int fieldNo = 0;
        int fieldRoom = room > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(room);
        for (const char* p = src; p && *p;) {
            p = K_GetField(p, field.data(), fieldRoom);
            ++fieldNo;
            if (fieldNo == 1) {
                out += field.data();
                continue;
            }
            out += ':';
            if (fieldNo == 2) {
                key = field.data();
                out += key;
            } else {
                appendConverted(out, field.data(), findRule(spec, key.c_str(), fieldNo));
            }
        }
        std::memcpy(dest, out.c_str(), out.size() + 1);
        return 0;
    });
}
