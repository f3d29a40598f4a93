// Stand-ins for the stages that live in other files of the analysis, so
// that the entry points link on their own; each gives way to the real one.
#include "cnct/request.h"

// The real routine lives in cnct/kind.cpp.
__attribute__((weak)) int IEdalCnctGetKind(IEdalCnctReqS*, IEdalCnctAnsS*) { return 0; }
// The real routine lives in cnct/address.cpp.
__attribute__((weak)) int IEdalCnctGetAddress(IEdalCnctReqS*, IEdalCnctAnsS*) { return 0; }
// The real routine lives in ref/eidsrefer.cpp.
__attribute__((weak)) int setEidsRefer(IEdalCnctReqS*, IEdalCnctAnsS*) { return 0; }
