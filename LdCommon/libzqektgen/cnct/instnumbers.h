// Instance numbers of targets that the connection analysis treats apart
// from the function blocks.
#pragma once
#include "check/labels.h"

namespace zqektgen::cnct {

constexpr int kInstGs = 0x0200;         // elements whose labels name a station by sub-number
constexpr int kInstGroup201 = 0x0201;
constexpr int kInstGroup202 = 0x0202;
constexpr int kInstPioIn = label::kInstNoInput;     // %Z
constexpr int kInstPioOut = label::kInstNoOutput;   // %Y
constexpr int kInstGroup300 = 0x0300;
constexpr int kInstGroup304 = 0x0304;
constexpr int kInstGroup306 = 0x0306;
constexpr int kInstWord = 0x5050;       // %WW
constexpr int kInstWordBit = 0x5051;    // %WB
constexpr int kInstAdl = 0x187C;        // the adjustable end of ACNC requests

inline bool isPioInst(int n) { return n == kInstPioIn || n == kInstPioOut; }

// Instances whose target number is the definition record's element number
// rather than its block number (%WB converts its word-and-bit value).
inline bool numberedByElement(int n) {
    return (n >= kInstGs && n <= kInstGroup202) || isPioInst(n) || n == kInstGroup300 ||
           (n >= kInstGroup304 && n <= kInstGroup306) || n == kInstWord;
}

// Instances whose target item is "PV" when the target names none.
inline bool itemDefaultsToPv(int n) {
    return (n >= kInstGs && n <= kInstGroup202) || isPioInst(n) || n == kInstWord ||
           n == kInstWordBit;
}

}  // namespace zqektgen::cnct
