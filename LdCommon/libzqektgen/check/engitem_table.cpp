// The name-type table, in its search order.
#include "check/engitem.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace zqektgen {

namespace {

// Each row gives key, maximum length, minimum length, first-character set, other-character set,
// subscript limits and special check; the maximum comes before the minimum. Lengths count only the
// characters before a "[". A new key must be unique and at most 16 characters long, because the
// constructor below does not look at packKey's result. Where a row has a special check, its
// lengths and sets act as a filter in front of it, so widening what the special check accepts may
// mean widening the row too: "FNC_NAME" allows 4 to 5 characters starting with E, N or P, which
// its four words just fit.
const EdalEngTypeRow kRows[] = {
    {"PJT_NAME", 8, 1, "A-Z a-z", "A-Z a-z 0-9 _", {0, 0, 0}, nullptr},
    {"PLN_NAME", 8, 1, "A-Z a-z 0-9", "A-Z a-z 0-9 _ -", {0, 0, 0}, nullptr},
    {"STN_NAME", 8, 1, "A-Z a-z 0-9", "A-Z a-z 0-9 _ -", {0, 0, 0}, nullptr},
    {"ARA_NAME", 8, 1, "A-Z a-z 0-9", "A-Z a-z 0-9 _ -", {0, 0, 0}, nullptr},
    {"ITG_NAME", 16, 1, "A-Z a-z 0-9", "A-Z a-z 0-9 - _", {0, 0, 0}, nullptr},
    {"MDL_NAME", 8, 1, "A-Z a-z", "A-Z a-z 0-9 _", {0, 0, 0}, nullptr},
    {"PRS_NAME", 8, 1, "A-Z a-z", "A-Z a-z 0-9 _", {0, 0, 0}, nullptr},
    {"GEN_NAME", 8, 1, "A-Z a-z %", "A-Z a-z 0-9 % _ $", {0, 0, 0}, nullptr},
    {"IUT_NAME", 6, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
    {"SYS_NAME", 16, 3, "% .", "A-Z a-z 0-9", {0, 0, 0}, EdalEngChkSysName},
    {"DSP_NAME", 16, 1, "A-Z a-z 0-9 % .", "A-Z a-z 0-9 - _", {0, 0, 0}, nullptr},
    {"WND_NAME", 16, 1, "A-Z a-z 0-9 % .", "A-Z a-z 0-9 - _", {0, 0, 0}, nullptr},
    {"OPG_GRID", 2, 1, "A-Z a-z 0-9 *", "A-Z a-z 0-9 *", {0, 0, 0}, nullptr},
    {"PRG_NAME", 8, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
    {"FLE_NAME", 48, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
    {"HLP_NUMB", 4, 4, "9", "0-9", {0, 0, 0}, EdalEngChkHlpNumb},
    {"PLS_NAME", 8, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
    {"PDS_NUMB", 2, 1, "0-9", "0-9", {0, 0, 0}, EdalEngChkPdsNumb},
    {"SFK_NAME", 8, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
    {"LED_NUMB", 8, 1, "0-9", "0-9", {0, 0, 0}, nullptr},
    {"ITM_NAME", 8, 1, "A-Z a-z @ # % &", "A-Z a-z 0-9 _", {9999, 9999, 0}, EdalEngChkItmName},
    {"FNC_NAME", 5, 4, "E N P e n p", "A-Z a-z", {0, 0, 0}, EdalEngChkFncName},
    {"UDL_NAME", 16, 3, "%", "% A-Z a-z 0-9 - _", {0, 0, 0}, EdalEngChkUdlName},
    {"ALB_NAME", 16, 3, "%", "% 0-9", {0, 0, 0}, EdalEngChkAlbName},
    {"VNT_NUMB", 5, 3, "0-9", "0-9 .", {0, 0, 0}, EdalEngChkVntNumb},
    {"CBK_NAME", 8, 1, "A-Z a-z", "A-Z a-z 0-9 _", {0, 0, 0}, nullptr},
    {"PHA_NAME", 16, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
    {"SBF_NAME", 16, 1, "A-Z a-z", "ANY", {0, 0, 0}, nullptr},
    {"TGN_NAME", 8, 1, "A-Z a-z %", "A-Z a-z 0-9 % _ $", {0, 0, 0}, nullptr},
    {"OGN_NAME", 8, 1, "A-Z a-z %", "A-Z a-z 0-9 % _ $", {0, 0, 0}, nullptr},
    {"UIN_NAME", 8, 1, "A-Z 0-9", "A-Z 0-9", {0, 0, 0}, nullptr},
    {"MIN_NAME", 8, 1, "A-Z 0-9 _", "A-Z 0-9 _", {0, 0, 0}, nullptr},
    {"MRX_NAME", 8, 1, "A-Z a-z 0-9", "A-Z a-z 0-9", {0, 0, 0}, nullptr},
    {"SFS_NAME", 8, 1, "A-Z 0-9", "A-Z 0-9", {0, 0, 0}, nullptr},
    {"PRC_NAME", 8, 1, "A-Z 0-9", "A-Z 0-9", {0, 0, 0}, nullptr},
    {"SFN_NAME", 8, 1, "A-Z 0-9", "A-Z 0-9", {0, 0, 0}, nullptr},
    {"INC_NAME", 512, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
    {"TRN_NAME", 16, 1, "A-Z 0-9", "A-Z 0-9 -", {0, 0, 0}, nullptr},
    {"PTH_NAME", 16, 1, "A-Z 0-9", "A-Z 0-9 -", {0, 0, 0}, nullptr},
    {"TRP_NAME", 33, 3, "A-Z 0-9", "A-Z 0-9 - .", {0, 0, 0}, nullptr},
    {"EDH_NAME", 512, 1, "A-Z a-z 0-9", "A-Z a-z 0-9", {0, 0, 0}, nullptr},
    {"FNC_STRG", 48, 1, "A-Z a-z 0-9", "A-Z a-z 0-9", {0, 0, 0}, nullptr},
    {"_DISP_KIND", 2, 2, "-", "F H W S f h w s", {0, 0, 0}, nullptr},
    {"_CRT_NUMB", 2, 2, ".", "0 1 2 O o", {0, 0, 0}, nullptr},
    {"_SZPS_FRMT", 24, 4, "=", "0-9 x X + -", {0, 0, 0}, EdalEngChkSzpsFrmt},
    {"_TRGP_PARAM", 5, 4, "S C s c", "A-Z a-z", {0, 0, 0}, EdalEngChkTrgpParam},
    {"_ASTERISK", 1, 1, "*", "ANY", {0, 0, 0}, nullptr},
    {"_ACSK_NAME", 7, 5, "@", "A-Z a-z", {0, 0, 0}, EdalEngChkAcskName},
    {"_LEDS_ONOF", 3, 1, "F O f o", "ANY", {0, 0, 0}, EdalEngChkLedsOnOf},
    {"_CTAC_NAME", 1, 1, "C K N c k n", "ANY", {0, 0, 0}, nullptr},
    {"_PRM_GEND", 16, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
    {"_FUNC_KIND", 64, 1, "ANY", "ANY", {0, 0, 0}, nullptr},
};
// Adding or removing a row means changing this count as well.
static_assert(sizeof kRows / sizeof kRows[0] == 52, "the name-type table has 52 rows");

// No text has a length of at most -1: this row accepts nothing.
const EdalEngTypeRow kDefaultRow = {"", -1, 0, "", "", {0, 0, 0}, nullptr};

// Keeps a pointer to the row, not a copy, so the row must outlive the result; kRows and
// kDefaultRow are both static.
EdalEngType compile(const EdalEngTypeRow& row) {
    return {&row, CharSet::fromText(row.firstChars), CharSet::fromText(row.otherChars)};
}

// Every key fits 16 bytes; packed NUL-padded into two words, keys compare
// as integers. Keys are unique, so a sorted index finds the row the ordered
// search would.
constexpr size_t kPackedKeySize = 16;
using PackedKey = std::pair<uint64_t, uint64_t>;

// The zero fill pads short keys, so equal keys always give equal words. The integer order depends
// on the machine's byte order and need not be alphabetical; that does no harm, because the index
// and the lookups pack keys the same way in one process.
bool packKey(std::string_view key, PackedKey* packed) {
    if (key.size() > kPackedKeySize) return false;
    unsigned char bytes[kPackedKeySize] = {};
    std::memcpy(bytes, key.data(), key.size());
    std::memcpy(&packed->first, bytes, 8);
    std::memcpy(&packed->second, bytes + 8, 8);
    return true;
}

struct CompiledTable {
    std::vector<EdalEngType> types;
    std::vector<std::pair<PackedKey, size_t>> index;  // sorted by key
    EdalEngType fallback;

    CompiledTable() : fallback(compile(kDefaultRow)) {
        for (const EdalEngTypeRow& row : kRows) {
            PackedKey key;
            packKey(row.key, &key);
            // The position is taken before the push_back below, so it is that of the row about to
            // be added; swapping the two statements would shift every entry by one.
            index.emplace_back(key, types.size());
            types.push_back(compile(row));
        }
        // Pairs sort by key and then by position, as the binary search in EdalEngTypeLookup
        // requires.
        std::sort(index.begin(), index.end());
    }
};

// Built on the first call, which the language makes safe between threads, and only read
// afterwards. Since types no longer grows, references into it stay valid, and compiled type
// expressions rely on this when they keep pointers to its elements.
const CompiledTable& compiledTable() {
    static const CompiledTable table;
    return table;
}

}  // namespace

bool EdalEngTypeKnown(const EdalEngType& type) { return &type != &compiledTable().fallback; }

const EdalEngType& EdalEngTypeLookup(std::string_view key) {
    const CompiledTable& table = compiledTable();
    PackedKey packed;
    // A key with a NUL in it would pack like a shorter one; none is in the table.
    if (!packKey(key, &packed) || key.find('\0') != std::string_view::npos) return table.fallback;
    auto it =
        std::lower_bound(table.index.begin(), table.index.end(), packed,
                         [](const auto& entry, const PackedKey& k) { return entry.first < k; });
    return it != table.index.end() && it->first == packed ? table.types[it->second]
                                                          : table.fallback;
}

}  // namespace zqektgen
