// The entry points of the connection analysis and its registration: the
// stages of cnct/ in their order, then the registration of ref/, the
// caller's outputs, and the work record released on every way out. They sit
// above both folders, so that neither calls the other.
#include "cnct/reqtext.h"
#include "cnct/request.h"
#include "ref/eidsrefer.h"

#include "common/decimal.h"
#include "common/guard.h"

#include <cstring>

using namespace zqektgen::cnct;

namespace {

bool outputsGiven(void* outAddr, int* outLen, int* outKind) { return outAddr && outLen && outKind; }

void resetOutputs(void* outAddr, int* outLen) {
    *outLen = 0;
    std::memset(outAddr, 0, sizeof(IEdalCnctAddrS));
}

// Runs the stages of one request on zeroed records and releases the work
// record afterwards, whatever the stages did.
template <class Stages>
int runRequest(Stages stages) {
    IEdalCnctReqS req;
    IEdalCnctAnsS ans;
    std::memset(&req, 0, sizeof req);
    std::memset(&ans, 0, sizeof ans);
    int rc = zqektgen::guarded(kResultFailed, [&] { return stages(req, ans); });
    IEdalCnctFree(&req);
    return rc;
}

// Reference case, connection kind, address: the first failure ends it.
int analyse(IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
    IEdalCnctGetCase(&req, &ans);
    if (int rc = IEdalCnctGetKind(&req, &ans)) return rc;
    return IEdalCnctGetAddress(&req, &ans);
}

// The adjustable number, read as a C text-to-int conversion reads it; a
// text that is no number, or one too large for an int, counts as 0.
int adjustableNumber(const char* text) {
    int value = 0;
    if (!text || !zqektgen::leadingDecimal(text, text + std::strlen(text), &value)) return 0;
    return value;
}

}  // namespace

extern "C" {

ZQ_API int IEdalInstGetCnct(CZQEEdaRefFCS* refFcs, char* station, char* /*a3*/, char* /*a4*/,
                            char* /*a5*/, int reqKind, char* type, char* reqTag, int ownBlockNo,
                            char* ownItem, char* target, char* dir, int ownInstNo, void* outAddr,
                            int* outLen, int* outKind) {
    if (!outputsGiven(outAddr, outLen, outKind)) return kResultTargetText;  // nothing written
    resetOutputs(outAddr, outLen);
    return runRequest([&](IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
        if (int rc = IEdalCnctSetRequest(&req, refFcs, station, reqKind, type, reqTag, ownBlockNo,
                                         ownItem, target, dir, nullptr, nullptr, ownInstNo))
            return rc;
        if (int rc = analyse(req, ans)) return rc;
        IEdalCnctSetResult(&ans, outAddr, outLen, outKind);
        return req.tgtTag ? setEidsRefer(&req, &ans) : 0;
    });
}

ZQ_API int IEdalInstGetCnctAdl(CZQEEdaRefFCS* refFcs, char* station, char* /*a3*/, char* /*a4*/,
                               char* /*a5*/, int reqKind, char* type, char* reqTag, int ownBlockNo,
                               char* ownItem, char* target, char* dir, char* adlTag, char* adlItem,
                               char* adlNo, int ownInstNo, void* outAddr, int* outLen,
                               int* outKind) {
    if (!outputsGiven(outAddr, outLen, outKind)) return kResultTargetText;  // nothing written
    resetOutputs(outAddr, outLen);
    return runRequest([&](IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
        if (int rc = IEdalCnctSetRequest(&req, refFcs, station, reqKind, type, reqTag, ownBlockNo,
                                         ownItem, target, dir, adlTag, adlItem, ownInstNo))
            return rc;
        if (adlTag) {
            // An adjustable end numbered 0 is no connection: nothing to analyse.
            const int number = adjustableNumber(adlNo);
            if (number == 0) return 0;
            req.tgtNo = number;
        }
        if (int rc = analyse(req, ans)) return rc;
        IEdalCnctSetResult(&ans, outAddr, outLen, outKind);
        return setEidsRefer(&req, &ans);
    });
}

ZQ_API int IEdalInstGetCnctKind(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4,
                                char* /*a5*/, int reqKind, char* type, char* reqTag, int ownBlockNo,
                                char* ownItem, char* target, char* dir, int ownInstNo,
                                void* outAddr, int* outLen, int* outKind) {
    if (!outputsGiven(outAddr, outLen, outKind)) return kResultTargetText;  // nothing written
    resetOutputs(outAddr, outLen);
    return runRequest([&](IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
        // Every argument goes on, a3 and a4 as the adjustable end.
        if (int rc = IEdalCnctSetRequest(&req, refFcs, station, reqKind, type, reqTag, ownBlockNo,
                                         ownItem, target, dir, a3, a4, ownInstNo))
            return rc;
        IEdalCnctGetCase(&req, &ans);
        if (int rc = IEdalCnctGetKind(&req, &ans)) return rc;
        *outKind = ans.cnctKind;
        *outLen = 0;
        return 0;
    });
}

ZQ_API int ZqCnctCase(CZQEEdaRefFCS* refFcs, char* station, char* a3, char* a4, int reqKind,
                      char* type, char* reqTag, int ownBlockNo, char* ownItem, char* target,
                      char* dir, int ownInstNo, int* outCase) {
    if (!outCase) return kResultTargetText;
    *outCase = 0;
    return runRequest([&](IEdalCnctReqS& req, IEdalCnctAnsS& ans) {
        if (int rc = IEdalCnctSetRequest(&req, refFcs, station, reqKind, type, reqTag, ownBlockNo,
                                         ownItem, target, dir, a3, a4, ownInstNo))
            return rc;
        IEdalCnctGetCase(&req, &ans);
        *outCase = ans.refCase;
        return 0;
    });
}

}  // extern "C"
