// Getters of the project's system files and folders.
#include "sibling/zqeeda_path.h"
#include "zqektgen/path.h"

// (out): GetSystemFilePath(key, out)
#define SYSTEM_FILE(getter, key)                      \
    unsigned int CZQEFilePath::getter(CString* out) { \
        return GetSystemFilePath(ZQE_KEY_##key, out); \
    }
// (name, out): the key's folder without a name; with one, the name itself is
// the key of the system file.
#define SYSTEM_FOLDER_OR_NAMED_KEY(getter, key)                         \
    unsigned int CZQEFilePath::getter(const char* name, CString* out) { \
        if (!name) return GetSystemFolderPath(ZQE_KEY_##key, out);      \
        return GetSystemFilePath(name, out);                            \
    }
// (n, out): GetPath(null, n, 0, 0, key, null, out)
#define NUMBERED_FILE(getter, key)                                     \
    unsigned int CZQEFilePath::getter(unsigned int n, CString* out) {  \
        return GetPath(nullptr, n, 0, 0, ZQE_KEY_##key, nullptr, out); \
    }
// (n, out): the folder key's folder for 0, else the file key's file n.
#define FOLDER_OR_NUMBERED_FILE(getter, folderKey, fileKey)                              \
    unsigned int CZQEFilePath::getter(unsigned int n, CString* out) {                    \
        if (n == 0) return GetPath(nullptr, 0, 0, 0, ZQE_KEY_##folderKey, nullptr, out); \
        return GetPath(nullptr, n, 0, 0, ZQE_KEY_##fileKey, nullptr, out);               \
    }

// Turns a request for a project-wide file or folder into a lookup by key, with no station
// involved. Fixed files go through GetSystemFilePath, while getters that carry a number, or a name
// that is not itself a key, call GetPath with a null station. Where a folder can be asked for too,
// a null name or a zero number selects it. The lookup's result code goes back to the caller
// unchanged. GetMultFileGenLockPath without a station shares the key SYLOCKA with
// GetSystemALockPath, so both ask for the same file.
SYSTEM_FILE(GetSystemAttributePath, SYPJTATR)
SYSTEM_FILE(GetSystemConstPath, SYCST)
SYSTEM_FILE(GetSystemPjtRefrencePath, SYPJTREFRDB)
SYSTEM_FILE(GetSystemPjtRefrencePath2, SYPJTREF)
SYSTEM_FILE(GetSystemEngRefPath, SYENGREFRDB)
SYSTEM_FILE(GetSystemEngRefPath2, SYENGREF)
SYSTEM_FILE(GetSystemTagRefrencePath, SYTAGREFRDB)
SYSTEM_FILE(GetSystemTagRefrencePath2, SYTAGREF)
SYSTEM_FILE(GetSystemUnitPath, SYUNT)
SYSTEM_FILE(GetSystemUnitTxtPath, SYUNTXT)
SYSTEM_FILE(GetSystemSWLabelPath, SYSWT)
SYSTEM_FILE(GetSystemSWLabelTxtPath, SYSWTXT)
SYSTEM_FILE(GetSystemStsMsgPath, SYSTS)
SYSTEM_FILE(GetSystemSysStsLabelEDFPath, SYSSTSEDF)
SYSTEM_FILE(GetSystemBlkStsLabelEDFPath, BLKSTSEDF)
SYSTEM_FILE(GetSystemAlmStsLabelEDFPath, ALMSTSEDF)
SYSTEM_FILE(GetSystemAlmTblPath, SYATB)
SYSTEM_FILE(GetSystemAlmPriPath, SYAPR)
SYSTEM_FILE(GetSystemAlmDefPath, SYALM)
SYSTEM_FILE(GetSystemStsChangePath, SYCHG)
SYSTEM_FILE(GetSystemStsChangeEDFPath, STSCHGEDF)
SYSTEM_FILE(GetSystemMatrixPath, SYMLT)
SYSTEM_FILE(GetSystemPlantClassPath, SYPLT)
SYSTEM_FILE(GetSystemInstGroupPath, SYINST)
SYSTEM_FILE(GetSystemConfigPath, SYCFG)
SYSTEM_FILE(GetSystemSecurityPath, SYSECURITY)
SYSTEM_FILE(GetSystemOpeMarkPath, SYOPEMARK)
SYSTEM_FILE(GetSystemDefSecurityPath, SYDEFSEC)
SYSTEM_FILE(GetSystemALockPath, SYLOCKA)
SYSTEM_FILE(GetPjtBackupLockPath, SYLOCKPJTBACKUP)
SYSTEM_FILE(GetPjtBackupInfoPath, SYPJTBACKUPINFO)
SYSTEM_FILE(GetPjtNotBackupTxtPath, SYPJTNOTBACKUPTXT)
SYSTEM_FILE(GetSystemCLockPath, SYLOCKC)
SYSTEM_FILE(GetMultFileGenLockPath, SYLOCKA)
SYSTEM_FILE(GetSystemDspColorPath, SYDSP)
SYSTEM_FILE(GetSystemUserSeclPath, SYUSRSEC)
SYSTEM_FILE(GetSystemACTLTablePath, SYACTBL)
SYSTEM_FILE(GetSystemRevisionInfoPath, SYREVINF)
SYSTEM_FILE(GetSbFbEnvFilePath, SBFBENV)
SYSTEM_FILE(GetSbFbCFDDFileDefaultPath, SBFBCFDDFILE)
SYSTEM_FILE(GetSbFbHostFileDefaultPath, SBFBHOSTFILE)

unsigned int CZQEFilePath::GetFDAInfoFilePath(CString& out) {
    // The caller's string comes by reference here, so its address is taken to fit the pointer
    // parameter of the lookup.
    return GetSystemFilePath(ZQE_KEY_FDAINFOFILE, &out);
}

// Once a name is given, the getter's own key plays no part: GetSystemEtcPath("SYCST", out) and
// GetSystemCommPath("SYCST", out) make the same call. An empty name is not null, so it is looked
// up as a key.
SYSTEM_FOLDER_OR_NAMED_KEY(GetSystemEtcPath, ETC)
SYSTEM_FOLDER_OR_NAMED_KEY(GetSystemCommPath, COM)
SYSTEM_FOLDER_OR_NAMED_KEY(GetSystemBatchPath, BAT)
SYSTEM_FOLDER_OR_NAMED_KEY(GetSystemBatchEtcPath, BATETC)
SYSTEM_FOLDER_OR_NAMED_KEY(GetSeldocPath, SELDOC)

NUMBERED_FILE(GetSystemMatrixEDFPath, MTXEDF)
NUMBERED_FILE(GetSystemMatrixDefPath, SYMLD)

FOLDER_OR_NUMBERED_FILE(GetSystemBatchCommPath, SYFOLDERBATCOM, SYBATCOM)
FOLDER_OR_NUMBERED_FILE(GetSystemBatchEtcCommPath, SYFOLDERBATETCCOM, SYBATETCCOM)

unsigned int CZQEFilePath::GetSystemBatchRGPath(unsigned int n, const char* name, CString* out) {
    // Only a null name selects the folder; n is passed on in both cases, and 0 has no special
    // meaning here.
    if (!name) return GetPath(nullptr, n, 0, 0, ZQE_KEY_SYFOLDERBATRG, nullptr, out);
    return GetPath(nullptr, n, 0, 0, ZQE_KEY_SYBATRG, name, out);
}

// Unlike the named-key getters above, the name is passed as a file name under a fixed key, so it
// need not be a key itself.
unsigned int CZQEFilePath::GetVOXALIncPath(const char* name, CString* out) {
    if (!name) return GetPath(nullptr, 0, 0, 0, ZQE_KEY_SYFOLDERVOXALINC, nullptr, out);
    return GetPath(nullptr, 0, 0, 0, ZQE_KEY_SYVOXALINC, name, out);
}
