/* Name and label checking: element-number labels (%Z011101, %WB000116,
 * %GS01203, ...) and engineering names by name type.
 *
 * All texts are NUL-terminated single-byte strings. Results: 0 success,
 * -1 failure; nothing is logged. */
#pragma once
#include <zqplatform/export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Converts a label into its prefix ("%Z", "%WB", ...; at least 4 bytes),
 * the instance number of its element group, its element number and, for
 * %GS, its sub-number (subNo may be null for other prefixes). Three-letter
 * prefixes are looked up as instance names in the open station. Outputs
 * written before a failure are left as written. */
ZQ_API int IEdalInstGetByElemNo(const char* label, char* prefix, unsigned short* instNo,
                                int* elemNo, int* subNo);

/* Writes the zero-padded canonical form of a label (%WB116 -> %WB000116).
 * canonical needs room for the prefix (at most 263 characters) plus the
 * number printed in full. */
ZQ_API int IEdalGetValidElemNoStr(const char* label, char* canonical);

/* Checks text against a name type ("STN_NAME") or an expression of name
 * types joined by "||" and "&&", applied left to right. With toUpper
 * nonzero a valid text is folded to upper case in place. */
ZQ_API int EdalEngItemCheck(const char* typeExpr, char* text, int toUpper);

/* ---- extensions of this library ---- */

/* 1 when typeExpr is a well-formed expression of known name types, else 0:
 * EdalEngItemCheck answers -1 alike for an unknown name type and an invalid
 * text, and a host that must tell them apart asks this. */
ZQ_API int ZqEngTypeExprKnown(const char* typeExpr);

#ifdef __cplusplus
}
#endif
