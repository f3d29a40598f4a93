// Getters of control-station files and folders, and of the station files
// that GetPath composes (operator stations' among them).
#include "common/guard.h"
#include "sibling/zqeeda_path.h"
#include "zqektgen/path.h"

// (stn, out): GetFCSFilePath(stn, key, out)
#define FCS_FILE(getter, key)                                          \
    unsigned int CZQEFilePath::getter(const char* stn, CString* out) { \
        return GetFCSFilePath(stn, ZQE_KEY_##key, out);                \
    }
// (stn, name, out): GetFCSFilePath(stn, name, key, out)
#define FCS_NAMED_FILE(getter, key)                                                      \
    unsigned int CZQEFilePath::getter(const char* stn, const char* name, CString* out) { \
        return GetFCSFilePath(stn, name, ZQE_KEY_##key, out);                            \
    }
// (stn, name, out): the folder key's folder without a name, else the file
// key's file of that name.
#define FCS_FOLDER_OR_FILE(getter, folderKey, fileKey)                                   \
    unsigned int CZQEFilePath::getter(const char* stn, const char* name, CString* out) { \
        if (!name) return GetFCSFilePath(stn, ZQE_KEY_##folderKey, out);                 \
        return GetFCSFilePath(stn, name, ZQE_KEY_##fileKey, out);                        \
    }
// (stn, name, out): GetPath(stn, 0, 0, 0, key, name, out)
#define STATION_NAMED_PATH(getter, key)                                                  \
    unsigned int CZQEFilePath::getter(const char* stn, const char* name, CString* out) { \
        return GetPath(stn, 0, 0, 0, ZQE_KEY_##key, name, out);                          \
    }
// (stn, n, out): GetPath(stn, n, 0, 0, key, null, out)
#define STATION_NUMBERED_PATH(getter, key)                                             \
    unsigned int CZQEFilePath::getter(const char* stn, unsigned int n, CString* out) { \
        return GetPath(stn, n, 0, 0, ZQE_KEY_##key, nullptr, out);                     \
    }
// (stn, out): GetPath(stn, 0, 0, 0, key, null, out)
#define STATION_PATH(getter, key)                                      \
    unsigned int CZQEFilePath::getter(const char* stn, CString* out) { \
        return GetPath(stn, 0, 0, 0, ZQE_KEY_##key, nullptr, out);     \
    }
// (stn, out): the message file of the station's own number. A station whose
// number cannot be had gets that failure, not a path for a number never set.
#define MESSAGE_FILE(getter, key)                                       \
    unsigned int CZQEFilePath::getter(const char* stn, CString* out) {  \
        unsigned char number = 0;                                       \
        if (unsigned int rc = GetStnNo(stn, &number)) return rc;        \
        return GetPath(stn, number, 0, 0, ZQE_KEY_##key, nullptr, out); \
    }

FCS_FILE(GetSystemTagRefrencePath, FCTAGREFRDB)
FCS_FILE(GetFCSProgPath, FCPROGRAM)
FCS_FILE(GetFCSSFDataPath, FCLSF)
FCS_FILE(GetFCSTFData0Path, FCLT0)
FCS_FILE(GetFCSTFData1Path, FCLT1)
FCS_FILE(GetFCSAreaDefPath, FCARA)
FCS_FILE(GetFCSRefrencePath, FCREFRDB)
FCS_FILE(GetFCSRefrencePath2, FCREF)
FCS_FILE(GetFCSEngRefPath, FCENGREFRDB)
FCS_FILE(GetFCSEngRefPath2, FCENGREF)
FCS_FILE(GetFCSIOMUnitPath, FCIOMUNIT)
FCS_FILE(GetFCSPRTagPath, FCPRTAG)
FCS_FILE(GetFCSOGTagPath, FCOGTAG)
FCS_FILE(GetFCSAdlDefPath, FCADL)
FCS_FILE(GetFCSInstGroupPath, FCINSTGRP)
FCS_FILE(GetFCSFncListPath, FCFNCL)
FCS_FILE(GetFCSSfcListPath, FCSFCL)
FCS_FILE(GetFCSPrListPath, FCPRL)
FCS_FILE(GetFCSUsInstListPath, FCUSINSTL)
FCS_FILE(GetFCSOpTxt1Path, FCOPTXT1)
FCS_FILE(GetFCSOpTxt2Path, FCOPTXT2)
FCS_FILE(GetFCSConfigPath, FCSTN)
FCS_FILE(GetFCSEquipmentPath, FCEQUIPMENT)
FCS_FILE(GetFCSIOMDefPath, FCIOMDEF)
FCS_FILE(GetFCSIOMDefSBPath, FCIOMDEFSB)
FCS_FILE(GetFCSCommonSWPath, FCSWT)
FCS_FILE(GetFCSCommDataWWPath, FCCOMMDATAWW)
FCS_FILE(GetFCSWBTagDefPath, FCWBTAG)
FCS_FILE(GetFCSGsSWDefPath, FCGSW)
FCS_FILE(GetFCSStsLabelPath, FCSTS)
FCS_FILE(GetFCSStsChangePath, FCCHG)
FCS_FILE(GetFCSSBIOOffLoadLogPath, FCSBIOOFFLDLOG)
FCS_FILE(GetFCSFBRefPath, FCFBREFRDB)
FCS_FILE(GetFCSIomLockPath, FCIOMLOCK)
FCS_FILE(GetHISEngRefPath, OPENGREFRDB)
FCS_FILE(GetHISEngRefPath2, OPENGREF)

FCS_NAMED_FILE(GetFCSProgPath2, FCPROGRAM2)
FCS_NAMED_FILE(GetFCSCALCUIncPath, FCCALCUINC)
FCS_NAMED_FILE(GetFCSLogicChartPath, FCLC)
FCS_NAMED_FILE(GetFCSMatrixDefPath, FCMTX)

FCS_FOLDER_OR_FILE(GetFCSSeqLibFuncTypePath, FCFOLDERSEQLIBFNC, FCSEQFUNC)
FCS_FOLDER_OR_FILE(GetFCSSeqLibVoxalFncPath, FCFOLDERSEQLIBVXLFNC, FCSEQVXLFNC)
FCS_FOLDER_OR_FILE(GetFCSSeqLibSfcSeqPath, FCFOLDERSEQLIBSFCSEQ, FCSEQSFCSEQ)
FCS_FOLDER_OR_FILE(GetFCSSeqLibUnitProcPath, FCFOLDERSEQLIBUNITPROC, FCSEQUNITPROC)
FCS_FOLDER_OR_FILE(GetFCSSeqLibVoxalFncObjPath, FCFOLDERSEQVXLFNCO, FCSEQVXLFNCO)
FCS_FOLDER_OR_FILE(GetFCSSeqLibSfcSeqVoxalSrcPath, FCFOLDERSEQSFCSEQL, FCSEQSFCSEQL)
FCS_FOLDER_OR_FILE(GetFCSSeqLibSfcSeqObjPath, FCFOLDERSEQSFCSEQO, FCSEQSFCSEQO)
FCS_FOLDER_OR_FILE(GetFCSSeqLibUnitProcObjPath, FCFOLDERSEQUNITPRCO, FCSEQUNITPRCO)
FCS_FOLDER_OR_FILE(GetFCSSeqLibVoxalFncDispPath, FCFOLDERSEQLIBVXLFNCDISP, FCVXLFNC)
FCS_FOLDER_OR_FILE(GetFCSSeqLibSfcSeqDispPath, FCFOLDERSEQLIBSFCSEQDISP, FCSFCSEQ)
FCS_FOLDER_OR_FILE(GetFCSSeqLibUnitProcDispPath, FCFOLDERSEQLIBUNITPROCDISP, FCUNITPROC)
FCS_FOLDER_OR_FILE(GetFCSUserCSTMAlgPath, FCUSRCSTM, FCUSRCSTMPROG)

STATION_NAMED_PATH(GetFCSTPPath, FCTPS)
STATION_NAMED_PATH(GetFCSDiffPath, FCDIF)
STATION_NAMED_PATH(GetFCSUserProcedurePath, FCUSRPRC)
STATION_NAMED_PATH(GetHISHelpWindowPath, OPHELP)

STATION_NUMBERED_PATH(GetFCSCommDataWBPath, FCCOMMDATAWB)
STATION_NUMBERED_PATH(GetHISTrendGetPath, OPTRGET)

STATION_PATH(GetFCSBLockPath, FCLOCKB)
STATION_PATH(GetMultFileGenLockPath, FCMULTGENLOCK)
STATION_PATH(GetStationGenLockPath, FCSTNGENLOCK)
STATION_PATH(GetBackupLockStationPath, BACKUPSTNLOCK)
STATION_PATH(GetFCSFcsCPath, FCSFCSCL)

MESSAGE_FILE(GetFCSPRMsgPath, FCSQM)
MESSAGE_FILE(GetFCSANMsgPath, FCANM)
MESSAGE_FILE(GetFCSOGMsgPath, FCOPM)
MESSAGE_FILE(GetFCSEVMsgPath, FCEVM)

// Matrix n of the station: the file named Matrix<n> in its matrix folder.
unsigned int CZQEFilePath::GetFCSMatrixDefPath(const char* stn, unsigned int n, CString* out) {
    return zqektgen::guarded(ZQE_PATH_ERR_MEMORY, [&] {
        CString name;
        name.Format(ZQE_PATH_MATRIX_FORMAT, static_cast<int>(n));
        return GetFCSFilePath(stn, name, ZQE_KEY_FCMTX, out);
    });
}
