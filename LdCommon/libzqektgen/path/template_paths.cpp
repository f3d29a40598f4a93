// Getters of template files and of user-defined template sets.
#include "sibling/zqeeda_path.h"
#include "zqektgen/path.h"

// (out): GetTmplFilePath(key, null, out)
#define TMPL_FILE(getter, key)                               \
    unsigned int CZQEFilePath::getter(CString* out) {        \
        return GetTmplFilePath(ZQE_KEY_##key, nullptr, out); \
    }
// (name, out): GetTmplFilePath(key, name, out)
#define TMPL_NAMED_FILE(getter, key)                                    \
    unsigned int CZQEFilePath::getter(const char* name, CString* out) { \
        return GetTmplFilePath(ZQE_KEY_##key, name, out);               \
    }
// (tmpl, out): GetUDFTmplFolderPath(key, tmpl, out)
#define UDF_FOLDER(getter, key)                                         \
    unsigned int CZQEFilePath::getter(const char* tmpl, CString* out) { \
        return GetUDFTmplFolderPath(ZQE_KEY_##key, tmpl, out);          \
    }
// (tmpl, out): GetUDFTmplFilePath(key, null, tmpl, out)
#define UDF_FILE(getter, key)                                           \
    unsigned int CZQEFilePath::getter(const char* tmpl, CString* out) { \
        return GetUDFTmplFilePath(ZQE_KEY_##key, nullptr, tmpl, out);   \
    }
// (tmpl, name, out): GetUDFTmplFilePath(key, name, tmpl, out); the base
// operation takes the file name before the template name.
#define UDF_NAMED_FILE(getter, key)                                                       \
    unsigned int CZQEFilePath::getter(const char* tmpl, const char* name, CString* out) { \
        return GetUDFTmplFilePath(ZQE_KEY_##key, name, tmpl, out);                        \
    }
// (tmpl, name, out): the folder key's folder without a name, else the file
// key's file of that name.
#define UDF_FOLDER_OR_FILE(getter, folderKey, fileKey)                                    \
    unsigned int CZQEFilePath::getter(const char* tmpl, const char* name, CString* out) { \
        if (!name) return GetUDFTmplFolderPath(ZQE_KEY_##folderKey, tmpl, out);           \
        return GetUDFTmplFilePath(ZQE_KEY_##fileKey, name, tmpl, out);                    \
    }
// (tmpl, name, out): the key's folder without a name; with one, the name
// itself is the key of the file, and no file name goes with it.
#define UDF_FOLDER_OR_NAMED_KEY(getter, key)                                              \
    unsigned int CZQEFilePath::getter(const char* tmpl, const char* name, CString* out) { \
        if (!name) return GetUDFTmplFolderPath(ZQE_KEY_##key, tmpl, out);                 \
        return GetUDFTmplFilePath(name, nullptr, tmpl, out);                              \
    }

TMPL_FILE(GetTmplStnInfoPath, DATINFO)
TMPL_FILE(GetTmplStnNamePath, DATSTNNAME)
TMPL_FILE(GetTmplEndianPath, DATENDIAN)
TMPL_FILE(GetTmplSBIODummyDBPath, DATSBIODUMMY)
TMPL_FILE(GetTmplTagRefDefaultPath, DATSTNTAGREF)

unsigned int CZQEFilePath::GetFDAHISTDBDefaultPath(CString& out) {
    return GetTmplFilePath(ZQE_KEY_DATFDAHISTDBDEF, nullptr, &out);
}

TMPL_NAMED_FILE(GetTmplStnDefPath, DATSTN)
TMPL_NAMED_FILE(GetTmplInstPath, DATINST)
TMPL_NAMED_FILE(GetTmplENGVOXALIncPath, DATENGVOXALINC)
TMPL_NAMED_FILE(GetTmplENGCALCUIncPath, DATENGCALCUINC)

// Without a name, the hatch folder of the system's own template set.
unsigned int CZQEFilePath::GetTmplENGHatchPath(const char* name, CString* out) {
    if (name) return GetTmplFilePath(ZQE_KEY_DATENGHATCH, name, out);
    return GetUDFTmplFolderPath(ZQE_KEY_HATCHDEFAULT, ZQE_KEY_ZQSystem, out);
}

UDF_FOLDER(GetTmplProjectDefaultPath, PJTDEFAULT)
UDF_FOLDER(GetTmplHISDefaultPath, HISDEFAULT)
UDF_FOLDER(GetTmplSTNDefaultPath, STNDEFAULT)
UDF_FOLDER(GetTmplTagListDefaultPath, STNTAGDEFAULT)
UDF_FOLDER(GetTmplACGDefaultPath, ACGDEFAULT)
UDF_FOLDER(GetTmplENGDefaultPath, ENGDEFAULT)

UDF_FILE(GetTmplSTNPubTaglistPath, STNPUBTAG)
UDF_FILE(GetTmplSTNFMSTaglistPath, STNFMSTAG)
UDF_FILE(GetTmplSTNDatPRMsgPath, STNDATPRMSG)
UDF_FILE(GetTmplSTNSeqMsgPath, STNSEQMSG)
UDF_FILE(GetTmplSTNOpgMsgPath, STNOPGMSG)
UDF_FILE(GetTmplSTNAreaDefPath, STNARADEF)
UDF_FILE(GetTmplHISWndShortCutPath, HISWNDSHORT)
UDF_FILE(GetTmplHISHelpWndShortCutPath, HISHELPWNDSHORT)
UDF_FILE(GetTmplHISTrendCorrectAssignPath, HISTRDCRRCTASGN)
UDF_FILE(GetTmplHISShortCutPath, HISSHORT)

UDF_NAMED_FILE(GetTmplGraphicPartsPath, ENGPARTS)
UDF_NAMED_FILE(GetTmplHISWndPath, HISWND)
UDF_NAMED_FILE(GetTmplHISHelpWndPath, HISHELPWND)

UDF_FOLDER_OR_FILE(GetTmplACGProgPath, ACGSYS, ACGSYS)
UDF_FOLDER_OR_FILE(GetTmplACGDBPath, ACGSKEL, ACGSKEL)
UDF_FOLDER_OR_FILE(GetTmplBatchPath, BATCH, BATCHDEFAULT)

UDF_FOLDER_OR_NAMED_KEY(GetTmplACGShortCutPath, ACGSHORT)
UDF_FOLDER_OR_NAMED_KEY(GetTmplInfoPath, INFO)
UDF_FOLDER_OR_NAMED_KEY(GetTmplDefFilesPath, DEFFILES)
UDF_FOLDER_OR_NAMED_KEY(GetTmplFbSymbolPath, ENGDRAW)
UDF_FOLDER_OR_NAMED_KEY(GetTmplLcSymbolPath, ENGLOGIC)
UDF_FOLDER_OR_NAMED_KEY(GetTmplSelDocExPath, SELDOCEX)
UDF_FOLDER_OR_NAMED_KEY(GetTmplSelDocPrtTextPath, SELDOCPRT)
UDF_FOLDER_OR_NAMED_KEY(GetTmplRcpPath, RCP)

unsigned int CZQEFilePath::GetTmplHISTrendDspAssignPath(const char* tmpl, unsigned int n,
                                                        CString* out) {
    return GetUDFTmplFilePath1(n, ZQE_KEY_HISTRDDSPASGN, nullptr, tmpl, out);
}
