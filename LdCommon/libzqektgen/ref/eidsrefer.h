// Registration of an analysed connection in the connect and element tables.
#pragma once

struct IEdalCnctReqS;
struct IEdalCnctAnsS;

// 0, or -1 with the failure logged. An ARLNK connection is never
// registered; nor is a request without target tag (other than ACNC).
int setEidsRefer(IEdalCnctReqS* req, IEdalCnctAnsS* ans);
