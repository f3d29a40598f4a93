// Connection analysis: the adjustable-block end check and the terminal table
// it rests on.
#pragma once
#ifndef __cplusplus
#error "zqektgen/cnct.h is a C++ header; C hosts use check.h, path.h, seq.h, text.h and tuning.h"
#endif
#include <zqplatform/export.h>
#include <cstdint>

class CZQEEdaRefFCS;

// Terminal directions of TermTable, and the lookup's answer for a name that
// is no terminal.
#define IEDAL_TERM_DIR_OUT 1
#define IEDAL_TERM_DIR_IN 2
#define IEDAL_TERM_DIR_NONE 3

// One row of TermTable. The table ends with a row whose name is null.
struct IEdalTermDirTbl {
    const char* name;
    int32_t dir;  // IEDAL_TERM_DIR_OUT or IEDAL_TERM_DIR_IN; 0 in the end row
};

extern "C" {

// The terminal names of the function blocks with their directions:
// 158 rows, then the end row.
ZQ_API extern const IEdalTermDirTbl* const TermTable;

// The address record of a connection: up to three 8-byte address entries,
// each starting with its entry type byte; 16-bit fields little-endian.
struct IEdalCnctAddrS {
    uint8_t bytes[24];
};
static_assert(sizeof(IEdalCnctAddrS) == 24, "IEdalCnctAddrS layout");

// The connection entry points. Each zeroes the 24 bytes of outAddr and sets
// *outLen to 0 first; outAddr, *outLen and *outKind receive their final
// values once the analysis has succeeded, also when the registration that
// follows fails. Strings are NUL-terminated; keywords and names compare
// exactly. Results:
//    0  success
//    1  the own item is no data item, S-item or terminal of the own
//       instance; or the ends cannot form a connection of the type (an own
//       data item or S-item without a target terminal, a type without a
//       rule for requests without own item, JMOD/JBST/JALM in the sub-item
//       case)
//    2  the target tag or label cannot be resolved; or a %Z, %Y, %WW or %WB
//       address cannot be built
//    3  the target item is missing, unknown or unusable, its subscripts are
//       invalid, or the item of a condition or action is not usable
//    4  ACNC request without tag or with a tag of "%%" and a digit; ACNC
//       target of more than two pieces; a written %GS element of another
//       station (also when the station configuration cannot be read); ends
//       incompatible for the connection kind; a terminal-case kind without
//       address class
//    5  direction not "I", "O" or ""; a both-direction own terminal without
//       direction
//    6  no station name, or the own instance number names no instance of
//       the open station
//    7  request kind not 1001..1004
//    8  connection type keyword missing or not in the table
//    9  target missing or empty for a type other than JMOD, JBST and JALM;
//       a target of more than four pieces or with a '=' value in three or
//       more pieces; outAddr, outLen or outKind missing (nothing written)
//   10  the condition or action descriptor of a sub-item case is invalid
//   -1  registration failed, the station constant table cannot be read, or
//       memory ran out
// A missing station fails with 6 before any other check; then the first
// failing stage decides, in this order: request kind, type, direction, own
// instance, ACNC tag, own item, target, kind, address, registration. A
// missing refFcs fails only where the reference tables are needed: a tag
// target with 2, a %Z, %Y or %WW address with 2, the registration with -1.
// Two answers are stricter than a plain reading of the rules: a %WW/%WB
// word number is checked whole against the station's word limit (a number
// that only fits once cut to 16 bits is refused with 2), and a registration
// whose add fails after it paired the opposite connection undoes that
// pairing too (-1, the stored partner stays unpaired).

// Analyses a connection request between an own block of the open station
// and a target text, builds its address record into outAddr with its length
// (0, 8, 12, 16 or 24) in *outLen and its connection kind (1..25) in
// *outKind, and registers it in the connect table when the target has a tag.
// a3, a4 and a5 are not used.
ZQ_API int IEdalInstGetCnct(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4, char* a5,
                            int reqKind, char* type, char* reqTag, int ownBlockNo, char* ownItem,
                            char* target, char* dir, int ownInstNo, void* outAddr, int* outLen,
                            int* outKind);
// The same request with an adjustable end: adlItem a terminal of the
// instance "ADL", adlNo the decimal text of its number. With adlTag given
// and a number of 0 (also "", a non-number or a null adlNo) the call
// succeeds at once: outAddr zero, *outLen 0, *outKind not written. The
// registration runs after every successful analysis.
ZQ_API int IEdalInstGetCnctAdl(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4, char* a5,
                               int reqKind, char* type, char* reqTag, int ownBlockNo, char* ownItem,
                               char* target, char* dir, char* adlTag, char* adlItem, char* adlNo,
                               int ownInstNo, void* outAddr, int* outLen, int* outKind);
// Runs the checks up to the connection kind only: *outKind the kind (0
// when the rules leave it undecided), *outLen 0, outAddr zero; nothing is
// registered. a3 and a4 are taken as the adjustable end (adlTag, adlItem).
ZQ_API int IEdalInstGetCnctKind(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4, char* a5,
                                int reqKind, char* type, char* reqTag, int ownBlockNo,
                                char* ownItem, char* target, char* dir, int ownInstNo,
                                void* outAddr, int* outLen, int* outKind);

// 1 when an adjustable block's terminal term may be connected towards target
// in direction dir ("O" for a numbered S terminal), else 0.
ZQ_API int IEdalInstCheckAdlBlock(char* term, char* target, char* dir);

// ---- extensions of this library ------------------------------------------

// What ZqCnctMeaning explains: a result of the entry points, a connection
// kind, an address class or a reference case.
#define ZQ_CNCT_RESULT 0
#define ZQ_CNCT_KIND 1
#define ZQ_CNCT_CLASS 2
#define ZQ_CNCT_CASE 3

// The meaning of value, in a line of static text; an unknown value has an
// "unknown ..." text, never null.
ZQ_API const char* ZqCnctMeaning(int what, int value);

// The reference case (1 item, 2 terminal, 3 sub-item) the analysis decides
// for the request of IEdalInstGetCnctKind's arguments, in *outCase; its
// result is that of storing and resolving the request (0, or the code the
// entry points would give), *outCase 0 when it fails. Nothing is
// registered.
ZQ_API int ZqCnctCase(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4, int reqKind,
                      char* type, char* reqTag, int ownBlockNo, char* ownItem, char* target,
                      char* dir, int ownInstNo, int* outCase);
}
