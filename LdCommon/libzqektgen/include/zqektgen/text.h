/* Text record utilities: the record and field readers of the project's
 * engineering texts, free-format division, value checks and the
 * design-information file reader.
 *
 * Record syntax: records end at an unescaped ';', fields at an unescaped ':',
 * items at a ',' not directly after a backslash; a backslash escapes the next
 * character; a record that starts with ':' runs to the end of its line.
 *
 * The fixed-buffer readers copy into dest (at most destLen - 1 bytes plus the
 * NUL) and return the position to continue from, or null when there is no
 * further piece. The ...ToAlloc readers hand out a heap copy in *out that the
 * caller releases with free(); they share one process-wide buffer and must not
 * run on several threads at once. */
#pragma once

#include <zqplatform/export.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One conversion rule of K_srcSpecial; an array ends with a null key. */
typedef struct K_SRCSPEC {
    char* key;   /* records whose field 2 equals this text */
    int fieldNo; /* field converted (3 or higher) */
    int kind;    /* 0 as is, 1 abbreviate to the first character, 2 expand, else upper-case */
    char** list; /* words for kinds 1 and 2, ended by a null pointer */
} K_SRCSPEC;

/* One name=value pair of a free-format text; an array ends with a null name. */
typedef struct ENG_FREEF {
    char* name;  /* heap copy, released with free() */
    char* value; /* heap copy, released with free() */
} ENG_FREEF;

/* Fixed-buffer readers. */
ZQ_API char* K_GetRecord(const char* text, char* dest, int destLen);
ZQ_API char* K_GetField(const char* text, char* dest, int destLen);
ZQ_API char* K_GetItem(const char* text, char* dest, int destLen);
ZQ_API char* K_GetFieldByNo(const char* text, char* dest, int destLen, int fieldNo);
ZQ_API char* K_GetRecordByPattern(const char* text, const char* pattern, char* dest, int destLen);

/* Normalisers; each returns 0. */
ZQ_API int K_GetRidOfEsc(const char* src, char* dest);
ZQ_API int K_GetRidOfDoubleQuateMark(const char* src, char* dest);
ZQ_API int K_srcSpecial(const char* src, char* dest, K_SRCSPEC* spec);
ZQ_API int atoA(char* text);

/* Allocating readers. */
ZQ_API char* K_GetRecordToAlloc(const char* text, char** out);
ZQ_API char* K_GetRecordByPatternToAlloc(const char* text, const char* pattern, char** out);
ZQ_API char* K_GetFieldToAlloc(const char* text, char** out);
ZQ_API char* K_GetFieldByNoToAlloc(const char* text, char** out, int fieldNo);

/* Cuts the text before the first delimiter, trimmed of spaces and tabs, into
 * dest; returns the position of the delimiter (or of the NUL). */
ZQ_API char* K_StrToken(const char* text, const char* delimiters, char* dest);

/* Free-format division: 0, or 1 when work memory cannot be had. entries must
 * hold ENGFreeDivCount + 1 records. */
ZQ_API int ENGFreeDiv(const char* text, ENG_FREEF* entries);
ZQ_API int ENGFreeDivCount(const char* text, int* count);
ZQ_API int ENGspacePack(const char* src, char* dest);

/* Value checks: 0 valid, 1 not valid. */
ZQ_API int K_FloatCheck(const char* text);
ZQ_API int K_IntCheck(const char* text);
ZQ_API int K_HexCheck(const char* text);
ZQ_API int K_HexCheck2(const char* text);

/* Design-information file reader: one loaded file per process. */
ZQ_API int EdiOpen(const char* path);
ZQ_API int EdiGet(const char* key1, const char* key2, int fieldNo, char* dest);
ZQ_API int EdiClose(void);

#ifdef __cplusplus
}
#endif
