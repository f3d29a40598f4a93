// The process-I/O item table and the point rule: what an item of a %Z/%Y
// point gives (item address, data type and size), found through the point's
// element record (P1 up to 16) or its acm alone (P1 above 16). Three readers
// take points, each with its own configuration of the one rule, kept side
// by side here: the connection address, the process-I/O information and
// the general-function type check.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace zqektgen::cnct {

struct PioItem {
    uint8_t itemAddr, dataType, size;
};

// The first row with dictNo and item (compared exactly): true and *out.
// False for a null item or when no row matches.
bool findPioItem(int dictNo, const char* item, PioItem* out);

// Whether item names a row of the table: "PV", "PV16" or "OPMK".
bool isPioItemName(const char* item);

// A set of acm values (all below 64).
constexpr uint64_t acmSet(std::initializer_list<int> acms) {
    uint64_t bits = 0;
    for (int a : acms) bits |= uint64_t{1} << a;
    return bits;
}

struct PioPointRule {
    // The acm values an element of module kind 160 takes as its data type.
    uint64_t acmKindAcms;
    // An element of module kind 191 takes acm 29 alone; without it the
    // kind goes by its dictionary number like any other.
    bool wideKindByAcm;
    // The acm values a point of P1 above 16 takes.
    uint64_t highPointAcms;
    // The dictionary number of a module kind; -1 for none.
    int (*dictNoOfKind)(int kind);
};

int ioDictNoOfKind(int kind);      // IEdalGetPioDicNo's table
int pioInfDictNoOfKind(int kind);  // the process-I/O information's own, shorter table

inline constexpr uint64_t kAcmKindAcms = acmSet({13, 17, 21, 24, 25, 29});

inline constexpr PioPointRule kAddressPoints{kAcmKindAcms, true, acmSet({13, 17, 21, 25, 29}),
                                             ioDictNoOfKind};
inline constexpr PioPointRule kPioInfPoints{kAcmKindAcms, false, acmSet({25, 29}),
                                            pioInfDictNoOfKind};
inline constexpr PioPointRule kGfncTypePoints{kAcmKindAcms, true, acmSet({25, 29}), ioDictNoOfKind};

// The item of a point of P1 up to 16 from its element record's module kind
// and acm: true and *out.
bool pointByRecord(const PioPointRule& rule, int pioKind, int acm, const char* item, PioItem* out);
// The item of a point of P1 above 16 from its acm: true and *out.
bool pointByAcm(const PioPointRule& rule, unsigned int acm, PioItem* out);

}  // namespace zqektgen::cnct
