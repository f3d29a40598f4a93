/*
 * Marshals a request's std::string fields into the mutable, NUL-terminated buffers the library's
 * entry points take, and keeps a station open while requests are sent. A request that names an own
 * block goes through resolveOwn first, because both call functions pass on the instance and block
 * numbers stored there. A StationSession has to be open before either step, as the lookups run
 * against the open station and its attached tables.
 */
#include "cnctrequest.h"

#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <vector>

namespace zqtool {

namespace {

// A writable copy of a text for the entry points' char* arguments; null for
// an absent one.
struct Text {
    // The terminator is added even for an absent text, so buf is never empty and data() stays
    // valid.
    Text(const std::string& s, bool absentWhenEmpty)
        : null(absentWhenEmpty && s.empty()), buf(s.begin(), s.end()) {
        buf.push_back('\0');
    }
    char* get() { return null ? nullptr : buf.data(); }
    bool null;
    std::vector<char> buf;
};

}  // namespace

bool resolveOwn(CZQEEdaRefFCS& ref, CnctRequest& r, std::string* why) {
    r.ownInstNo = 0;
    r.ownBlockNo = 0;
    if (r.own.empty()) return true;
    Text name(r.own, false);
    if (IEdalInstGetInstNo(name.get(), &r.ownInstNo) != 0) {
        *why = "no instance " + r.own + " in station " + r.station;
        return false;
    }
    // A failed tag search is no error: the block number stays 0, as it does when the tag belongs
    // to another instance.
    _TAGDEFINFO info{};
    if (EidSearchDefInfo(&ref, r.own.c_str(), &info) == 0 && info.instNo == r.ownInstNo)
        r.ownBlockNo = info.blockNo;
    return true;
}

int callCnct(CnctEntry entry, CZQEEdaRefFCS& ref, const CnctRequest& r, uint8_t* addr, int* len,
             int* kind) {
    // An empty own, ownItem or target goes out as null, while dir depends on hasDir, so an empty
    // direction can still be sent.
    Text station(r.station, false), type(r.type, false), tag(r.own, true), item(r.ownItem, true),
        target(r.target, true), dir(r.dir, false);
    return entry(&ref, station.get(), nullptr, nullptr, nullptr, r.reqKind, type.get(), tag.get(),
                 r.ownBlockNo, item.get(), target.get(), r.hasDir ? dir.get() : nullptr,
                 r.ownInstNo, addr, len, kind);
}

int callCnctCase(CZQEEdaRefFCS& ref, const CnctRequest& r, int* refCase) {
    Text station(r.station, false), type(r.type, false), tag(r.own, true), item(r.ownItem, true),
        target(r.target, true), dir(r.dir, false);
    return ZqCnctCase(&ref, station.get(), nullptr, nullptr, r.reqKind, type.get(), tag.get(),
                      r.ownBlockNo, item.get(), target.get(), r.hasDir ? dir.get() : nullptr,
                      r.ownInstNo, refCase);
}

StationSession::StationSession(std::string project, std::string station)
    : project_(std::move(project)), station_(std::move(station)) {}

StationSession::~StationSession() {
    if (opened_) IEdalInstClose();
}

bool StationSession::open(std::string* why) {
    std::vector<char> p(project_.begin(), project_.end()), s(station_.begin(), station_.end());
    p.push_back('\0');
    s.push_back('\0');
    // Set before the open call, so the destructor closes the library's side even when opening or
    // attaching fails.
    opened_ = true;
    if (IEdalInstOpen(p.data(), s.data()) != 0) {
        *why = "cannot open station " + station_ + " of project " + project_;
        return false;
    }
    if (unsigned int rc = ref_.Attach(project_.c_str(), station_.c_str())) {
        *why = "no reference tables for station " + station_ + " (code " + std::to_string(rc) + ")";
        return false;
    }
    return true;
}

}  // namespace zqtool
