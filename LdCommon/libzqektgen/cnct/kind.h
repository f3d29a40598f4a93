// What the connection-kind rules know about the two ends of a request: the
// terminal attributes as the instance database keeps them, the groups of
// target instance numbers, and the rule sets that IEdalCnctGetKind picks
// from. Shared by cnct/kind*.cpp and cnct/termuse.cpp only.
#pragma once
#include "common/instgroups.h"
#include "cnct/request.h"
#include "cnct/termbits.h"

#include <cstdint>

namespace zqektgen::cnct {

// Data type of a target item that only some terminals may take.
constexpr unsigned kDataTypeSpecial = 8;

// Attributes of the own terminal (ownInst, ownItem). A query that fails
// (no such terminal) leaves its attribute 0.
struct OwnTerm {
    unsigned method = 0;     // M
    unsigned direction = 0;  // D
    unsigned type = 0;       // T1
};

// Attributes of the target terminal (tgtInst, tgtItemName), 0 where the
// target item is no terminal.
struct TargetTerm {
    unsigned method = 0;  // V
    unsigned type = 0;    // T2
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
