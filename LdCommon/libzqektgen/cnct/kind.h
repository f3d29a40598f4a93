// What the connection-kind rules know about the two ends of a request: the
// terminal attributes as the instance database keeps them, the groups of
// target instance numbers, and the rule sets that IEdalCnctGetKind picks
// from. Shared by cnct/kind*.cpp and cnct/termuse.cpp only.
#pragma once
#include "common/instgroups.h"
#include "cnct/request.h"

#include <cstdint>

namespace zqektgen::cnct {

// Bits of the terminal method, named by the rules that read them.
constexpr unsigned kMethodReads = 0x0001;      // reads an item
constexpr unsigned kMethodWrites = 0x0002;     // writes an item
constexpr unsigned kMethodCond = 0x0004;       // sub-item: condition
constexpr unsigned kMethodAct = 0x0008;        // sub-item: action
constexpr unsigned kMethodJoinIn = 0x0010;     // joins a target terminal
constexpr unsigned kMethodJoinOut = 0x0020;    // joined by a terminal
constexpr unsigned kMethodSubItem = 0x0040;    // takes a sub-item
constexpr unsigned kMethodNoAdl = 0x0080;      // never an ACNC end
constexpr unsigned kMethodTypeA = 0x0100;      // with kMethodTypeB: which data types it takes
constexpr unsigned kMethodTypeB = 0x0200;
constexpr unsigned kMethodBothUp = 0x0400;     // works in both directions
constexpr unsigned kMethodBothDown = 0x0800;   // works in both directions
constexpr unsigned kMethodBoth = kMethodBothUp | kMethodBothDown;
constexpr unsigned kMethodFieldbus = 0x1000;

// Bits of the terminal direction byte: what the own terminal may join.
constexpr unsigned kDirIoGroup = 0x01;     // the I/O group
constexpr unsigned kDirElement = 0x02;     // another element that is no block
constexpr unsigned kDirBlock = 0x04;       // a block
constexpr unsigned kDirSubItem = 0x08;     // a sub-item

// Terminal type bits; type 3 (both) never clashes with another type.
constexpr unsigned kTermTypeA = 0x01;
constexpr unsigned kTermTypeB = 0x02;
constexpr unsigned kTermTypeAny = kTermTypeA | kTermTypeB;

// Data type of a target item that only some terminals may take.
constexpr unsigned kDataTypeSpecial = 8;

// Attributes of the own terminal (ownInst, ownItem). A query that fails
// (no such terminal) leaves its attribute 0.
struct OwnTerm {
    unsigned method = 0;      // M
    unsigned direction = 0;   // D
    unsigned type = 0;        // T1
};

// Attributes of the target terminal (tgtInst, tgtItemName), 0 where the
// target item is no terminal.
struct TargetTerm {
    unsigned method = 0;      // V
    unsigned type = 0;        // T2
};

// Each end is looked up once per reading; a rule set reads what it needs
// and hands it on to the use checks.
OwnTerm readOwnTerm(const IEdalCnctReqS& req);
TargetTerm readTargetTerm(const IEdalCnctReqS& req);
// Y: the data type of the target data item, 0 when it is none.
unsigned readTargetDataType(const IEdalCnctReqS& req);

// The two use checks on attributes already read: the own terminal may join
// a target of this group (targetMethod is V in the terminal case, else 0),
// and it takes the target item's data type.
bool termUseAllowed(const IEdalCnctReqS& req, const OwnTerm& own, unsigned targetMethod);
bool itemUseAllowed(unsigned ownMethod, unsigned targetDataType);

// The own item compared with a terminal name exactly; a null item is none.
bool ownItemIs(const IEdalCnctReqS& req, const char* name);

// Groups of target instance numbers.
bool isBlock(int instNo);
bool isFieldbusBlock(int instNo);

inline bool hasAny(unsigned value, unsigned bits) { return (value & bits) != 0; }

// Sets the kind; the rule has succeeded.
inline int giveKind(IEdalCnctAnsS& ans, int kind) {
    ans.cnctKind = kind;
    return 0;
}

// The rule sets. Each returns 0 with ans->cnctKind set (or left 0 where the
// rules set no kind), or a result code.
int getKindItemCase(IEdalCnctReqS& req, IEdalCnctAnsS& ans);
int getKindTermCase(IEdalCnctReqS& req, IEdalCnctAnsS& ans);
int getKindSubItemCase(IEdalCnctReqS& req, IEdalCnctAnsS& ans);
int getKindCondition(IEdalCnctReqS& req, IEdalCnctAnsS& ans);
int getKindAction(IEdalCnctReqS& req, IEdalCnctAnsS& ans);

}  // namespace zqektgen::cnct
