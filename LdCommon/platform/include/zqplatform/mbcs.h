// Character stepping in the active code page: the process locale's code set
// (UTF-8, the double-byte code pages 932, 936, 949 and 950, or a single-byte
// one), or the one chosen with ZQSetActiveCodePage. A character never ends
// past the terminating NUL of its text, whatever its lead byte says.
//
// Following the locale, the code set is read again by ZQSetActiveCodePage(0),
// ZQGetActiveCodePage and each string operation (zqMbsChr, zqMbsnbCpy,
// zqMbsCmp, zqMbsnbCmp); the per-character calls (zqIsLeadByte, zqCharNext,
// zqCharPrev, zqMbcLen, zqIsMbc*) use the code page last read, so a host that
// changes its locale calls ZQSetActiveCodePage(0) afterwards.
//
// Lead bytes: 932 0x81-0x9F and 0xE0-0xFC; 936, 949, 950 0x81-0xFE; UTF-8
// 0xC2-0xF4 with the length its lead gives (2-4) when every byte after it is
// 0x80-0xBF (otherwise the lead is one character); single-byte code pages
// none. Character codes (zqMbsChr, zqIsMbc*) are the character's bytes, most
// significant first: 0x835C, or 0xEFBCA1 for a UTF-8 full-width A.
#pragma once
#include <zqplatform/export.h>
#include <cstddef>

extern "C" {
// 0 follows the locale; 932, 936, 949, 950, 65001 and 1252 select one.
// 0 on success, -1 for a code page not supported.
ZQ_API int ZQSetActiveCodePage(unsigned int cp);
ZQ_API unsigned int ZQGetActiveCodePage(void);
}

// Lead-byte test of the active code page (always false for single-byte ones).
ZQ_API bool zqIsLeadByte(unsigned char c);
// Next character (CharNextA): the text's NUL stays where it is.
ZQ_API char* zqCharNext(const char* p);
// Previous character (CharPrevA): start when p is at or before start.
ZQ_API char* zqCharPrev(const char* start, const char* p);
// Length in bytes of the character at p (_mbclen): 1 or more, 1 at a NUL and
// never past the NUL that ends the text.
ZQ_API size_t zqMbcLen(const unsigned char* p);
// First occurrence of character c in s, stepping by characters (_mbschr);
// c may be a double-byte code (lead << 8 | trail). Null when absent; c == 0
// finds the terminating NUL.
ZQ_API unsigned char* zqMbsChr(const unsigned char* s, unsigned int c);
// Copies count bytes (_mbsnbcpy): stops after the source NUL and pads with
// NULs; a lead byte whose trail byte would not fit is replaced by NUL. Like
// the platform's, it adds no NUL when count bytes of text fill dst.
ZQ_API unsigned char* zqMbsnbCpy(unsigned char* dst, const unsigned char* src, size_t count);
// Character-wise comparison (_mbscmp, _mbsnbcmp on at most count bytes).
ZQ_API int zqMbsCmp(const unsigned char* a, const unsigned char* b);
ZQ_API int zqMbsnbCmp(const unsigned char* a, const unsigned char* b, size_t count);
// Character classes of a character code (_ismbcalpha, _ismbcdigit): ASCII
// letters and digits, and the full-width letters and digits of the
// double-byte code pages.
ZQ_API int zqIsMbcAlpha(unsigned int c);
ZQ_API int zqIsMbcDigit(unsigned int c);
