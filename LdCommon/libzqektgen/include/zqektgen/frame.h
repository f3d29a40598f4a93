// The library frame: the station context (open, close, instance records and
// check methods), the thin wrappers over the sibling objects, and the one
// logging routine of the library.
#pragma once
#ifndef __cplusplus
#error "zqektgen/frame.h is a C++ header; C hosts use check.h, path.h, seq.h, text.h and tuning.h"
#endif
#include <zqplatform/export.h>

#include <zqekteda/zqekteda.h>

#ifdef __cplusplus
extern "C" {
#endif

// ---- station context ----

// 0 on success (or when V2 mode only counted the call); 0x20000101 when the
// sibling ran short of memory while reading the station (regular opens
// only); -1 on any other failure.
ZQ_API int IEdalInstOpen(const char* project, const char* station);
ZQ_API int IEdalInstOpenWithImage(const char* project, const char* station, void* image);
ZQ_API int IEdalInstOpen2(const char* project, const char* station, int reserved);
ZQ_API int IEdalInstOpen2WithImage(const char* project, const char* station, int reserved,
                                   void* image);
// The Eqlz opens: 0 or -1, and the station name of the context is kept.
ZQ_API int IEdalInstOpenEqlz(const char* project, const char* station);
ZQ_API int IEdalInstOpenWithImageEqlz(const char* project, const char* station, void* image);
// Opens from the station's user-instance file; kind 3 selects the Eqlz open.
ZQ_API int IEdalInstOpenForTP(const char* project, const char* station, unsigned int kind);
// Makes opens and closes counted from now on.
ZQ_API void IEdalGenV2SetFlg(void);
ZQ_API int IEdalInstClose(void);
// The named instance's record, owned by the instance database.
ZQ_API int IEdalInstInf(const char* instanceName, InstPointTbl** record);
ZQ_API int IEdalInstCheckMethod(int blockCode, int methodCode, FcDbWriteChkInfo* info);

// ---- wrappers over the sibling objects ----

ZQ_API int EdalOpen(const char* project, CZQEKTEdaInst** inst, CZQEKTEdaSysObj* sys);
ZQ_API int EdalOpenEqlz(const char* project, CZQEKTEdaInst** inst, CZQEKTEdaSysObj* sys);
ZQ_API int EdalClose(CZQEKTEdaInst* inst, CZQEKTEdaSysObj* sys);
ZQ_API int EdalInstInfS(CZQEKTEdaInst* inst, const char* name, InstPointTbl** record);
ZQ_API int EdalInstList(CZQEKTEdaInst* inst, CateListMng** list);
ZQ_API int EdalInstListS(CZQEKTEdaInst* inst, CateListMng** list);
ZQ_API int EdalInstCheckMethodS(CZQEKTEdaInst* inst, int blockCode, int methodCode,
                                FcDbWriteChkInfo* info);
ZQ_API int EdalInstReadShmAttach(CZQEKTEdaInst* inst, const char* project, const char* station);
ZQ_API int EdalInstReadShmAttachWithImage(CZQEKTEdaInst* inst, const char* project,
                                          const char* station, void* image);
ZQ_API int EdalInstReadShmAttachEqlz(CZQEKTEdaInst* inst, const char* project, const char* station);
ZQ_API int EdalInstReadShmAttachWithImageEqlz(CZQEKTEdaInst* inst, const char* project,
                                              const char* station, void* image);
// Status bit numbers and station configuration through the system object;
// the status lookups answer for the station of the last regular open.
ZQ_API int EdalObjStatusNoByName(CZQEKTEdaSysObj* sys, int group, const char* statusName,
                                 unsigned int* bit);
ZQ_API int EdalObjStatusNoByName2(CZQEKTEdaSysObj* sys, int group, const char* statusName,
                                  unsigned int* bit);
ZQ_API int EdalObjStnConfByName(CZQEKTEdaSysObj* sys, const char* station, _OdtStnInf* info);

// ---- logging ----

// Builds "<prefix>:<message>" (at most 4095 characters) and hands it to the
// log services chosen by level: "ERR", "MSG", "LOG", "DBG" or any other word.
ZQ_API void EngErr2LogX(unsigned short messageId, unsigned int code, char* errorLogData,
                        char* level, char* format, ...);

#ifdef __cplusplus
}  // extern "C"
#endif
