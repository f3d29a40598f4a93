// A connection request as the program's commands send it: the own block
// named by its instance, its block number taken from the tag of the same
// name, and the station open for the whole of a session.
#pragma once
#include <zqektgen/cnct.h>

#include <zqeeda/zqeeda_ref.h>

#include <cstdint>
#include <string>

namespace zqtool {

struct CnctRequest {
    std::string station, type, own, ownItem, target,
        dir;  // an empty own, ownItem or target is absent
    bool hasDir = false;
    int reqKind = 1001;
    unsigned short ownInstNo = 0;  // filled by resolveOwn
    int ownBlockNo = 0;
};

// Fills the own block's numbers: its instance number, and its block number
// from the tag of the same name when that tag is of this instance. False,
// with *why, when the own instance is not in the open station.
bool resolveOwn(CZQEEdaRefFCS& ref, CnctRequest& r, std::string* why);

using CnctEntry = int (*)(CZQEEdaRefFCS*, char*, char*, char*, char*, int, char*, char*, int, char*,
                          char*, char*, int, void*, int*, int*);

// Sends the request to one of the entry points (IEdalInstGetCnct,
// IEdalInstGetCnctKind); its result.
int callCnct(CnctEntry entry, CZQEEdaRefFCS& ref, const CnctRequest& r, uint8_t* addr, int* len,
             int* kind);

// The reference case the library decides for the request (ZqCnctCase): 0
// and *refCase, or the code that refuses the request before the case.
int callCnctCase(CZQEEdaRefFCS& ref, const CnctRequest& r, int* refCase);

// The station open in the library and its reference tables, for as long as
// the object lives.
class StationSession {
public:
    StationSession(std::string project, std::string station);
    ~StationSession();
    StationSession(const StationSession&) = delete;
    StationSession& operator=(const StationSession&) = delete;

    // False, with *why, when the station or its reference tables cannot be
    // opened.
    bool open(std::string* why);
    CZQEEdaRefFCS& ref() { return ref_; }

private:
    std::string project_, station_;
    bool opened_ = false;
    CZQEEdaRefFCS ref_;
};

}  // namespace zqtool
