// An own terminal joined to a target terminal (the terminal case): the
// standard rules, and those of an own fieldbus block, which also weigh the
// terminals' connection information.
#include "cnct/kind.h"

#include "frame/log.h"
#include "zqektgen/inst.h"

namespace zqektgen::cnct {

namespace {

// Connection-information word that marks a fieldbus terminal pairing.
constexpr unsigned kCnctWordWide = 16;
constexpr unsigned kCnctWordNarrow = 8;

// Standard rules: the own type clashes unless it is the neutral type.
bool ownTypeClashes(unsigned own, unsigned target) {
    return own != kTermTypeAny && hasAny(own, target);
}

// Fieldbus rules: neither type may be the neutral one for a clash.
bool typesClash(unsigned own, unsigned target) {
    return own != kTermTypeAny && target != kTermTypeAny && hasAny(own, target);
}

// A terminal that joins both ways joins any terminal that joins at all.
int bothWaysKind(unsigned m, unsigned v, int& kind) {
    if (!hasAny(v, kMethodJoinIn | kMethodJoinOut | kMethodBoth)) return kResultIncompatible;
    kind = hasAny(m, kMethodBothUp) ? kKindBothUp : kKindBothDown;
    return 0;
}

// Own terminal of both join bits towards an ordinary block.
int joinBothKind(const IEdalCnctReqS& req, const OwnTerm& own, const TargetTerm& target,
                 int& kind) {
    const bool isSet = ownItemIs(req, "SET");
    if (hasAny(target.method, kMethodBoth)) {
        kind = isSet                          ? kKindTermSet
               : hasAny(own.type, kTermTypeA) ? kKindTermTypeA
                                              : kKindTermToBoth;
        return 0;
    }
    if (!hasAny(target.method, kMethodJoinOut)) return kResultIncompatible;
    if (ownTypeClashes(own.type, target.type)) return kResultIncompatible;
    if (hasAny(own.type, kTermTypeB))
        kind = kKindTermTypeB;
    else if (hasAny(own.type, kTermTypeA))
        kind = isSet ? kKindTermSet : kKindTermTypeA;
    // A type with neither bit sets no kind.
    return 0;
}

int standardKind(const IEdalCnctReqS& req, const OwnTerm& own, const TargetTerm& target,
                 int& kind) {
    const unsigned m = own.method, v = target.method;
    if (isAlarmType(req.cnctType)) return kResultIncompatible;
    if (hasAny(m, kMethodBoth)) return bothWaysKind(m, v, kind);
    if (!hasAny(m, kMethodJoinIn | kMethodJoinOut)) return kResultIncompatible;
    if (!hasAny(m, kMethodJoinIn)) return 0;  // joined only: no kind
    if (isFieldbusBlock(req.tgtInstNo)) {
        if (ownTypeClashes(own.type, target.type) || !hasAny(v, kMethodFieldbus))
            return kResultIncompatible;
        kind = kKindToFieldbus;
        return 0;
    }
    if (hasAny(m, kMethodJoinOut)) return joinBothKind(req, own, target, kind);
    if (!hasAny(v, kMethodBoth)) return kResultIncompatible;
    kind = kKindTermToBoth;
    return 0;
}

const char* orEmpty(const char* s) { return s ? s : ""; }

// The terminal's connection information; a failure is logged by name.
bool readCnctInf(char* instance, char* terminal, IEdalTermCnctS& info) {
    if (IEdalInstGetTermCnctInf(instance, terminal, &info) == 0) return true;
    logError(0, "ERROR:(internal error) IEdalInstGetTermCnctInf(%s, %s,) failed.",
             orEmpty(instance), orEmpty(terminal));
    return false;
}

bool fieldbusAdmits(const IEdalCnctReqS& req, unsigned m, unsigned v) {
    if (isFieldbusBlock(req.tgtInstNo)) return hasAny(m, kMethodJoinOut);
    if (hasAny(v, kMethodBoth)) return hasAny(m, kMethodJoinIn);
    return hasAny(m, kMethodFieldbus) && hasAny(v, kMethodJoinIn);
}

int fieldbusKindOf(const IEdalCnctReqS& req, const OwnTerm& own, const TargetTerm& target,
                   unsigned w1, unsigned w2) {
    const unsigned m = own.method, v = target.method;
    const bool isSet = ownItemIs(req, "SET");
    if (hasAny(v, kMethodBoth)) {
        if (hasAny(own.type, kTermTypeB)) return kKindTermToBoth;
        if (isSet) return kKindTermSet;
        return hasAny(m, kMethodFieldbus) ? kKindTermTypeA : kKindTermToBoth;
    }
    if (hasAny(own.type, kTermTypeB))
        return hasAny(m, kMethodFieldbus) || (w1 == kCnctWordWide && w2 == kCnctWordNarrow)
                   ? kKindFieldbusTypeB
                   : kKindTermTypeB;
    if (hasAny(v, kMethodFieldbus)) return isSet ? kKindFieldbusSet : kKindFieldbusNarrow;
    if (isSet) return kKindTermSet;
    return w1 == kCnctWordNarrow ? kKindFieldbusNarrow : kKindTermTypeA;
}

int fieldbusKind(IEdalCnctReqS& req, const OwnTerm& own, const TargetTerm& target, int& kind) {
    IEdalTermCnctS ownInf{}, tgtInf{};
    if (!readCnctInf(req.ownInst, req.ownItem, ownInf)) return kResultIncompatible;
    if (!readCnctInf(req.tgtInst, req.tgtItemName, tgtInf)) return kResultIncompatible;
    if (typesClash(own.type, target.type)) return kResultIncompatible;
    if (!fieldbusAdmits(req, own.method, target.method)) return kResultIncompatible;
    kind = fieldbusKindOf(req, own, target, ownInf.cnct3, tgtInf.cnct3);
    // The own terminal's information is read once more before the use check.
    if (!readCnctInf(req.ownInst, req.ownItem, ownInf)) return kResultIncompatible;
    return 0;
}

}  // namespace

int getKindTermCase(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    const OwnTerm own = readOwnTerm(req);
    const TargetTerm target = readTargetTerm(req);
    int kind = kKindUndecided;
    const int rc = isFieldbusBlock(req.ownInstNo) ? fieldbusKind(req, own, target, kind)
                                                  : standardKind(req, own, target, kind);
    if (rc != 0) return rc;
    if (!termUseAllowed(req, own, target.method)) return kResultIncompatible;
    return giveKind(ans, kind);
}

}  // namespace zqektgen::cnct
