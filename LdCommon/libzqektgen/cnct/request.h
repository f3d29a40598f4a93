// The two records that carry one connection request through the stages of
// the analysis, the connection-type codes and the stage routines. Every file
// of cnct/ and the registration read the request through here; the entry
// points that run the stages and then the registration are in connection/.
#pragma once
#include "cnct/codes.h"
#include "common/addrrecord.h"
#include "zqektgen/cnct.h"
#include <cstdint>

class CZQEEdaRefFCS;

namespace zqektgen::cnct {

// Connection-type codes of the type keywords (there is no code 13).
enum CnctType : int {
    kTypeCnct = 1,
    kTypeEcnc = 2,
    kTypeAcnc = 3,
    kTypeTcnc = 4,
    kTypePrcd = 5,
    kTypeCond = 6,
    kTypeActn = 7,
    kTypeMtrx = 8,
    kTypeArlnk = 9,
    kTypeJmod = 10,
    kTypeJbst = 11,
    kTypeJalm = 12,
    kTypeAlmp = 14,
    kTypeCalc = 15,
};

// Kinds of an own or target item.
enum ItemKind : int { kItemNone = 0, kItemData = 1, kItemSub = 2, kItemTerm = 3 };

// Forms of a target text.
enum TargetForm : int { kFormTagItem = 1, kFormTag = 2, kFormThreeFour = 3, kFormTagItemValue = 4 };

// Reference cases.
enum RefCase : int { kCaseItem = 1, kCaseTerm = 2, kCaseSubItem = 3 };

// Directions of a request: none, "I", "O".
enum Direction : int { kDirectionNone = 0, kDirectionIn = 1, kDirectionOut = 2 };

// JMOD, JBST and JALM: the target may be absent and the own X-item is
// written ("XMOD", "XBST", "XALM").
inline bool isAlarmType(int cnctType) {
    return cnctType == kTypeJmod || cnctType == kTypeJbst || cnctType == kTypeJalm;
}

}  // namespace zqektgen::cnct

// The work record of one request: zero-filled before use; every string is a
// heap copy owned by the record (null when absent), released by
// IEdalCnctFree on every way out of an entry point.
struct IEdalCnctReqS {
    CZQEEdaRefFCS* refFcs;  // borrowed
    char* station;
    int reqKind;    // 1001..1004
    int cnctType;   // zqektgen::cnct::CnctType
    int direction;  // 0, 1 ("I") or 2 ("O")
    char* reqTag;   // the own block's tag; null when not given
    int ownBlockNo;
    int ownInstNo;    // 0: none
    char* ownInst;    // instance name of ownInstNo
    int ownItemKind;  // zqektgen::cnct::ItemKind
    char* ownItem;    // cut at its first '.' and its first '['
    int tgtForm;      // zqektgen::cnct::TargetForm
    int tgtPieces;
    char* tgtTag;     // first piece: tag name or element-number label
    char* tgtItem;    // second piece, without array subscripts
    char* tgtSub;     // third piece, or the value after '='
    char* tgtRest;    // the target text after its first '.'
    int tgtInstNo;    // 16 significant bits
    char* tgtInst;    // instance name of the target; for a label its prefix
    int tgtNo;        // block number, element number or adjustable number
    int tgtItemKind;  // zqektgen::cnct::ItemKind
    char* tgtItemName;
    int tgtIdx1, tgtIdx2;  // 1-based array subscripts, 0: none
    char* adlTag;
    char* adlItem;
    char* acncTag;  // ACNC: the first piece of the target as written
    int tgtSubNo;   // sub-number of a %GS label
    char* ownText;  // COND and ACTN: the own-item argument kept whole
};

// The analysis record: zero-filled before use, filled by the stages, read by
// the registration.
struct IEdalCnctAnsS {
    int refCase;                                // zqektgen::cnct::RefCase
    int cnctKind;                               // 1..25; 0 while undecided
    int addrClass;                              // 1..15
    uint8_t addr[zqektgen::addr::kRecordSize];  // the address record
    int addrLen;                                // 0, 8, 12, 16 or 24
};

static_assert(zqektgen::addr::kRecordSize == sizeof(IEdalCnctAddrS), "one address record layout");

// ---- stage routines, in the order the entry points call them ----------

// Stores and validates the request; the ends are classified and resolved.
// adlTag and adlItem are given only by IEdalInstGetCnctAdl.
int IEdalCnctSetRequest(IEdalCnctReqS* req, CZQEEdaRefFCS* refFcs, char* station, int reqKind,
                        char* type, char* reqTag, int ownBlockNo, char* ownItem, char* target,
                        char* dir, char* adlTag, char* adlItem, int ownInstNo);
int IEdalCnctCheckOwnItem(char* ownItemArg, char* ownInstName, IEdalCnctReqS* req);
int IEdalCnctCheckTarget(char* target, IEdalCnctReqS* req);
int IEdalCnctGetCase(IEdalCnctReqS* req, IEdalCnctAnsS* ans);
int IEdalCnctGetKind(IEdalCnctReqS* req, IEdalCnctAnsS* ans);
int IEdalCnctCheckTermUse(IEdalCnctReqS* req, IEdalCnctAnsS* ans);
int IEdalCnctCheckItemUse(IEdalCnctReqS* req);
int IEdalCnctGetAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);
int IEdalCnctGetPioAddress(IEdalCnctReqS* req, IEdalCnctAnsS* ans);
int IEdalCnctCheckStnConst(int word, IEdalCnctReqS* req);
int IEdalCnctGetCondAct(IEdalCnctReqS* req, IEdalCnctAnsS* ans, unsigned char descriptor[4]);
int IEdalCnctSetResult(IEdalCnctAnsS* ans, void* outAddr, int* outLen, int* outKind);
void IEdalCnctFree(IEdalCnctReqS* req);
