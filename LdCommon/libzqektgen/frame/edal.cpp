// The Edal wrappers over the sibling objects, and the two station-context
// queries that go through them (IEdalInstInf, IEdalInstCheckMethod).
#include "frame/context.h"
#include "sibling/zqcodes.h"
#include "common/guard.h"
#include "frame/log.h"
#include "zqektgen/frame.h"

using zqektgen::stationContext;

namespace {

int okOrFail(unsigned int rc) { return rc == 0 ? 0 : -1; }

// Creates the instance database and initialises the system object; init is
// Init or InitEqlz. The new object is the caller's in *inst even when Init
// fails: the caller deletes it.
template <class InitFn>
int openSiblingObjects(const char* project, CZQEKTEdaInst** inst, CZQEKTEdaSysObj* sys,
                       InitFn init) {
    if (!inst || !sys) return -1;
    return zqektgen::guarded(-1, [&] {
        *inst = new CZQEKTEdaInst();
        // A fresh opening reads the status-change file again. The cached
        // image is released here too, for a caller that opens again
        // without EdalClose.
        zqektgen::releaseStatusChangeImage();
        sys->m_ProjectName = project;
        return (sys->*init)(project) == 0 ? 0 : -1;
    });
}

}  // namespace

extern "C" {

ZQ_API int EdalOpen(const char* project, CZQEKTEdaInst** inst, CZQEKTEdaSysObj* sys) {
    return openSiblingObjects(project, inst, sys, &CZQEKTEdaSysObj::Init);
}

ZQ_API int EdalOpenEqlz(const char* project, CZQEKTEdaInst** inst, CZQEKTEdaSysObj* sys) {
    return openSiblingObjects(project, inst, sys, &CZQEKTEdaSysObj::InitEqlz);
}

ZQ_API int EdalClose(CZQEKTEdaInst* inst, CZQEKTEdaSysObj* /*sys: left alone*/) {
    delete inst;
    zqektgen::releaseStatusChangeImage();
    return 0;
}

ZQ_API int EdalInstInfS(CZQEKTEdaInst* inst, const char* name, InstPointTbl** record) {
    if (!inst) return -1;
    return okOrFail(inst->InstInf(name, record));
}

ZQ_API int EdalInstList(CZQEKTEdaInst* inst, CateListMng** list) {
    if (!inst) return -1;
    return okOrFail(inst->InstList(list));
}

ZQ_API int EdalInstListS(CZQEKTEdaInst* inst, CateListMng** list) {
    if (!inst) return -1;
    const unsigned int rc = inst->InstList(list);
    if (rc == 0) return 0;
    zqektgen::logError(rc, "CZQEKTEdaInst:InstList Error");
    return -1;
}

ZQ_API int EdalInstCheckMethodS(CZQEKTEdaInst* inst, int blockCode, int methodCode,
                                FcDbWriteChkInfo* info) {
    if (!inst) return -1;
    return okOrFail(inst->CheckMethod(blockCode, methodCode, info));
}

ZQ_API int EdalInstReadShmAttach(CZQEKTEdaInst* inst, const char* project, const char* station) {
    return EdalInstReadShmAttachWithImage(inst, project, station, nullptr);
}

ZQ_API int EdalInstReadShmAttachWithImage(CZQEKTEdaInst* inst, const char* project,
                                          const char* station, void* image) {
    if (!inst) return -1;
    const unsigned int rc = inst->ReadFileWithImage(project, station, image);
    if (rc == 0 || rc == ZQE_ERR_MEMORY) return static_cast<int>(rc);
    zqektgen::logError(rc, "CZQEKTEdaInst:ReadFileWithImage Error");
    return -1;
}

ZQ_API int EdalInstReadShmAttachEqlz(CZQEKTEdaInst* inst, const char* project,
                                     const char* station) {
    return EdalInstReadShmAttachWithImageEqlz(inst, project, station, nullptr);
}

ZQ_API int EdalInstReadShmAttachWithImageEqlz(CZQEKTEdaInst* inst, const char* project,
                                              const char* station, void* image) {
    if (!inst) return -1;
    const unsigned int rc = inst->ReadFileWithImageEqlz(project, station, image);
    if (rc == 0) return 0;
    zqektgen::logError(rc, "CZQEKTEdaInst:ReadFileWithImageEqlz Error");
    return -1;
}

ZQ_API int EdalObjStatusNoByName(CZQEKTEdaSysObj* sys, int group, const char* statusName,
                                 unsigned int* bit) {
    if (!sys) return -1;
    return okOrFail(sys->FcsStatusNoByName(stationContext().stationName, group, statusName, bit));
}

ZQ_API int EdalObjStatusNoByName2(CZQEKTEdaSysObj* sys, int group, const char* statusName,
                                  unsigned int* bit) {
    if (!sys) return -1;
    return okOrFail(sys->FcsStatusNoByName2(stationContext().stationName, group, statusName, bit));
}

ZQ_API int EdalObjStnConfByName(CZQEKTEdaSysObj* sys, const char* station, _OdtStnInf* info) {
    if (!sys) return -1;
    return okOrFail(sys->StnConfByName(station, info));
}

// EdalInstInfS without the call through the exported name: the most
// frequent query of the library.
ZQ_API int IEdalInstInf(const char* instanceName, InstPointTbl** record) {
    CZQEKTEdaInst* inst = stationContext().instDb;
    return inst && inst->InstInf(instanceName, record) == 0 ? 0 : -1;
}

ZQ_API int IEdalInstCheckMethod(int blockCode, int methodCode, FcDbWriteChkInfo* info) {
    return EdalInstCheckMethodS(stationContext().instDb, blockCode, methodCode, info) == -1 ? -1
                                                                                            : 0;
}

}  // extern "C"
