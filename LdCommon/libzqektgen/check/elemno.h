// The per-prefix element-number readers of the label conversion. Each takes
// the whole label and returns 0 or -1; outputs are written as they are
// found and left as written on a later failure.
#pragma once

namespace zqektgen {

// %GS: element number of the three characters after the prefix, and a
// sub-number from the seventh character on (0 for labels of at most six).
int IEdalGetGSElemNo(const char* label, int* elemNo, int* subNo);
// %WW: up to four digits, value above 0.
int IEdalGetWWElemNo(const char* label, int* elemNo);
// %WB: four digits of word and two of bit (1..16), counted as bits.
int IEdalGetWBElemNo(const char* label, int* elemNo);

}  // namespace zqektgen
