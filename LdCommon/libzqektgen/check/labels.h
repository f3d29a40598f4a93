// Element-number labels: the one place that knows how labels are written.
// Every subsystem that composes a label from numbers, splits a process-I/O
// element number into its position groups or classifies a label prefix uses
// these, so that all of them write and read labels the same way.
#pragma once
#include "common/addrrecord.h"
#include "common/instgroups.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace zqektgen::label {

// A text names an element by label when it begins with one '%' (a second
// character other than '%'); "%%..." is a tag name.
inline bool isLabelText(const char* text) { return text && text[0] == '%' && text[1] != '%'; }

// Room for any label composed below from int arguments, NUL included.
constexpr size_t kComposedSize = 24;

// Formats with which labels are composed ("%%" prints one "%").
inline constexpr char kFmtInput[] = "%%Z%02d%d%d%02d";   // P1, P2, P3, P4
inline constexpr char kFmtOutput[] = "%%Y%02d%d%d%02d";  // P1, P2, P3, P4
inline constexpr char kFmtWordBit[] = "%%WB%04d%02d";    // word, bit
inline constexpr char kFmtStoredWordBit[] = "%%WB%06d";  // stored 6-digit word-and-bit value
inline constexpr char kFmtWord[] = "%%WW%04d";           // element number
inline constexpr char kFmtBlock[] = "%%BL%04d";          // block number
inline constexpr char kFmtProcess[] = "%%PR%04d";        // element number
// Canonical forms: prefix and number(s).
inline constexpr char kFmtCanon6[] = "%s%06d";
inline constexpr char kFmtCanon4[] = "%s%04d";
inline constexpr char kFmtCanon3[] = "%s%03d";
inline constexpr char kFmtCanon3Sub[] = "%s%03d%02d";

// ---- position groups of a %Z / %Y element number ------------------------

// The six digits read as P1 (2 digits), P2, P3 (1 each), P4 (2 digits).
struct PioGroups {
    int p1, p2, p3, p4;
};

// Largest value of each group that a composer accepts.
struct PioGroupLimits {
    int p1, p2, p3, p4;
};

// Connection analysis and the general-function connection check.
inline constexpr PioGroupLimits kCnctGroupLimits{32, 8, 4, 64};
// Process-I/O connection query: P1 up to 16, and P1 above 16.
inline constexpr PioGroupLimits kPioLowGroupLimits{16, 5, 4, 32};
inline constexpr PioGroupLimits kPioHighGroupLimits{28, 8, 4, 64};
// A composed label with P1 up to this is resolved by element record, above
// it by the acm value alone.
constexpr int kPioRecordMaxP1 = 16;

inline PioGroups splitPioGroups(int elemNo) {
    return {elemNo / 10000, (elemNo % 10000) / 1000, (elemNo % 1000) / 100, elemNo % 100};
}

// Groups are never negative (a negative element number has no label) and
// none exceeds its limit.
inline bool pioGroupsWithin(const PioGroups& g, const PioGroupLimits& lim) {
    return g.p1 >= 0 && g.p2 >= 0 && g.p3 >= 0 && g.p4 >= 0 && g.p1 <= lim.p1 && g.p2 <= lim.p2 &&
           g.p3 <= lim.p3 && g.p4 <= lim.p4;
}

// The limits of the process-I/O connection query, chosen by P1.
inline const PioGroupLimits& pioQueryGroupLimits(const PioGroups& g) {
    return g.p1 > kPioRecordMaxP1 ? kPioHighGroupLimits : kPioLowGroupLimits;
}

constexpr size_t kPioLabelLength = 8;  // "%Z" and six digits

// %Z (instance 640) or %Y (656) label of the groups. 0, or -1 for another
// instance number, groups out of limits or too small a buffer.
inline int composePioLabel(unsigned short instNo, const PioGroups& g, const PioGroupLimits& lim,
                           char* out, size_t size) {
    if (!group::isProcessIo(instNo) || !pioGroupsWithin(g, lim)) return -1;
    if (size <= kPioLabelLength) return -1;  // groups within limits give exactly this length
    const char* fmt = instNo == group::kInput ? kFmtInput : kFmtOutput;
    int n = std::snprintf(out, size, fmt, g.p1, g.p2, g.p3, g.p4);
    return n > 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

inline int composePioLabel(unsigned short instNo, int elemNo, const PioGroupLimits& lim, char* out,
                           size_t size) {
    return composePioLabel(instNo, splitPioGroups(elemNo), lim, out, size);
}

// ---- %WB word and bit ----------------------------------------------------

// Element number n is bit (n - 1) mod 16 + 1 of word (n - 1) / 16 + 1,
// with division toward zero. False when the bit falls outside 1..16, which
// only an element number below 1 gives.
inline bool wordBitOf(int elemNo, int* word, int* bit) {
    long long n = static_cast<long long>(elemNo) - 1;
    long long b = n % 16 + 1;
    if (b < 1 || b > 16) return false;
    *bit = static_cast<int>(b);
    *word = static_cast<int>(n / 16 + 1);
    return true;
}

inline int composeWordBitLabel(int elemNo, char* out, size_t size) {
    int word = 0, bit = 0;
    if (!wordBitOf(elemNo, &word, &bit)) return -1;
    int n = std::snprintf(out, size, kFmtWordBit, word, bit);
    return n > 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

// Labels of a single number: %WB from a stored word-and-bit value, %WW,
// %BL, %PR. 0, or -1 when the buffer is too small.
inline int composeNumberLabel(const char* fmt, int number, char* out, size_t size) {
    int n = std::snprintf(out, size, fmt, number);
    return n > 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

// ---- element class codes -------------------------------------------------

// The class code of a label prefix (as the conversion cuts it); 0 when the
// prefix is not in the table.
inline unsigned char elementClassCode(const char* prefix) {
    if (!prefix) return addr::kElementClassNone;
    for (const addr::ElementClass& c : addr::kElementClasses)
        if (std::strcmp(prefix, c.prefix) == 0) return c.code;
    return addr::kElementClassNone;
}

}  // namespace zqektgen::label
