// Name-list walks of the own item and target item lookups.
//
// A walk of a ':'-joined name list finds a name when one of the list's
// pieces equals it. Every piece lies inside one name (cut at its first
// blank), between that name's ':' characters, so a name that is not empty
// is looked for in the records' names directly, without building the list
// (a name holding a ':' meets no piece); only the empty name takes the walk
// itself, since whether it meets an empty piece depends on where the list's
// separators fall.
#include "cnct/itemlists.h"

#include "common/records.h"
#include "inst/itemnames.h"
#include "inst/lookup.h"
#include "inst/namematch.h"
#include "zqektgen/inst.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zqektgen::cnct {

namespace {

using ListQuery = int (*)(const char*, int*, char*);
using Entries = rec::EntryArray (*)(const InstPointTbl*);

// True when name (n characters) equals one of the ':'-separated parts of
// the len bytes at field.
bool partOf(const uint8_t* field, size_t len, const char* name, size_t n) {
    size_t begin = 0;
    for (size_t k = 0; k <= len; ++k) {
        if (k < len && field[k] != ':') continue;
        if (k - begin == n && std::memcmp(field + begin, name, n) == 0) return true;
        begin = k + 1;
    }
    return false;
}

// Length of the name in a name field: up to its first NUL or blank.
size_t cutLength(const uint8_t* field) {
    size_t n = 0;
    while (n < rec::kNameSize && field[n] != '\0' && field[n] != ' ') ++n;
    return n;
}

// A name looked for in the name fields of the records. Parts are cut at a
// blank and split at ':', so a name longer than a field or holding a blank
// or a ':' meets no part. A field without ':' has one part, and that part
// is the name when the field begins with the name and the name ends there
// (at the field's end, a NUL or a blank); only a field holding a ':' is
// split part by part.
class FieldName {
public:
    FieldName(const char* name) : m_name(name), m_n(std::strlen(name)) {
        m_possible = m_n <= rec::kNameSize && std::strpbrk(name, ": ") == nullptr;
        if (!m_possible) return;
        uint8_t pattern[rec::kNameSize] = {}, mask[rec::kNameSize] = {};
        std::memcpy(pattern, name, m_n);
        std::memset(mask, 0xFF, m_n);
        std::memcpy(&m_pattern, pattern, sizeof m_pattern);
        std::memcpy(&m_mask, mask, sizeof m_mask);
    }

    bool in(const uint8_t* field) const {
        if (!m_possible) return false;
        uint64_t word;
        std::memcpy(&word, field, sizeof word);
        if (!holdsColon(word))
            return (word & m_mask) == m_pattern &&
                   (m_n == rec::kNameSize || field[m_n] == '\0' || field[m_n] == ' ');
        return partOf(field, cutLength(field), m_name, m_n);
    }

private:
    static bool holdsColon(uint64_t word) {
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        const uint64_t x = word ^ (kOnes * ':');
        return ((x - kOnes) & ~x & kHigh) != 0;
    }

    const char* m_name;
    size_t m_n;
    bool m_possible = false;
    uint64_t m_pattern = 0, m_mask = 0;
};
static_assert(rec::kNameSize == sizeof(uint64_t), "a name field is one 64-bit word");

// The direct form of the walk for a name that is not empty; named (may be
// null) receives the number of entries whose cut name is not empty.
bool namedIn(const rec::EntryArray& a, size_t nameOffset, const char* name, int* named) {
    const FieldName wanted(name);
    bool found = false;
    int count = 0;
    for (int32_t i = 0; i < a.count; ++i) {
        const uint8_t* field = a.at(i) + nameOffset;
        if (field[0] == '\0' || field[0] == ' ') continue;  // an empty cut name
        ++count;
        if (!found && wanted.in(field)) {
            found = true;
            if (!named) break;
        }
    }
    if (named) *named = count;
    return found;
}

// Whether one of the compact name fields holds name, by the rule of namedIn.
bool heldByField(const uint64_t* fields, int32_t count, const char* name) {
    const FieldName wanted(name);
    for (int32_t i = 0; i < count; ++i)
        if (wanted.in(reinterpret_cast<const uint8_t*>(fields + i))) return true;
    return false;
}

// The list of a query that writes into a caller's buffer, walked: sized
// from the record's own count, 9 bytes per entry plus 1.
bool walkedList(const char* instance, const char* name, const InstPointTbl* r, Entries entries,
                ListQuery query) {
    const rec::EntryArray a = entries(r);
    std::vector<char> list(9 * static_cast<size_t>(a.count > 0 ? a.count : 0) + 1);
    int count = 0;
    if (query(const_cast<char*>(instance), &count, list.data()) != 0) return false;
    return listHolds(list.data(), name);
}

bool listedIn(const char* instance, const char* name, NameList list, Entries entries,
              size_t nameOffset, ListQuery query) {
    if (!instance || !name) return false;
    const InstPointTbl* r = instRecord(instance);
    if (!r) return false;
    if (name[0] != '\0') {
        NameTable table;
        if (nameTable(r, list, &table)) return heldByField(table.fields, table.count, name);
        return namedIn(entries(r), nameOffset, name, nullptr);
    }
    return walkedList(instance, name, r, entries, query);
}

}  // namespace

bool listHolds(const char* list, const char* name) {
    // The list is only read; no piece is longer than the list.
    char* rest = const_cast<char*>(list);
    std::vector<char> piece(std::strlen(list) + 1);
    for (char* p = IEdalInstGetListCut(rest, ':', piece.data()); p;
         p = IEdalInstGetListCut(p, ':', piece.data()))
        if (std::strcmp(piece.data(), name) == 0) return true;
    return false;
}

bool listedDataItem(const char* instance, const char* name, int* dataItems) {
    if (dataItems) *dataItems = 0;
    if (!instance || !name) return false;
    const InstPointTbl* r = instRecord(instance);
    if (!r) return false;
    if (name[0] != '\0') {
        NameTable table;
        if (nameTable(r, NameList::DataItems, &table)) {
            if (dataItems) *dataItems = table.named;
            return heldByField(table.fields, table.count, name);
        }
        // Only a caller that asks for the count walks past the match.
        int named = 0;
        const bool found =
            namedIn(rec::dataItems(r), rec::kItemName, name, dataItems ? &named : nullptr);
        if (dataItems) *dataItems = named;
        return found;
    }
    int count = 0;
    char* list = nullptr;
    if (IEdalInstGetDItemList2(const_cast<char*>(instance), &count, &list) != 0) return false;
    const bool found = listHolds(list, name);
    std::free(list);
    if (dataItems) *dataItems = count;
    return found;
}

bool listedSItem(const char* instance, const char* name) {
    return listedIn(instance, name, NameList::SItems, rec::sItems, rec::kSItemName,
                    IEdalInstGetSItemList);
}

bool listedTerminal(const char* instance, const char* name) {
    return listedIn(instance, name, NameList::Terminals, rec::terminals, rec::kTermName,
                    IEdalInstGetTermList);
}

}  // namespace zqektgen::cnct
