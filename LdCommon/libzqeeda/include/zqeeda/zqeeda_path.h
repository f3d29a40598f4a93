// libzqeeda: CZQEFilePath, the project file-path service. The constructor,
// destructor, InitProject and the base operations belong to libzqeeda; the
// named getters (declared below the base operations) are libzqektgen's, each
// a call of one base operation with its key.
#pragma once
#include <zqplatform/cstring.h>
#include <zqplatform/export.h>

#include <zqccommon/zqcodes.h>

// Result codes of the base operations (docs/project-layout.md), besides 0.
#define ZQE_PATH_ERR_NO_ARGUMENT ZQE_ERR_NO_ARGUMENT  // a required argument is null or empty
#define ZQE_PATH_ERR_UNKNOWN_KEY ZQE_ERR_NO_ENTRY     // the operation knows no such key
#define ZQE_PATH_ERR_MEMORY ZQE_ERR_MEMORY
#define ZQE_PATH_ERR_TEMP_FILE ZQE_ERR_FILE_OPEN  // no temporary file could be made
#define ZQE_PATH_ERR_NOT_INITIALISED 0x20000301u  // no InitProject before the call
#define ZQE_PATH_ERR_BAD_NAME 0x20000302u         // a name would leave its folder
#define ZQE_PATH_ERR_NO_STATION_NO 0x20000303u    // the station name carries no number

class ZQ_API CZQEFilePath {
public:
    CZQEFilePath();
    virtual ~CZQEFilePath();

    // Every base operation needs InitProject first. Each returns 0 and the
    // full path in out, or a nonzero code (docs/project-layout.md).
    unsigned int InitProject(const char* project);

    unsigned int GetSystemFilePath(const char* key, CString* out);
    unsigned int GetSystemFolderPath(const char* key, CString* out);
    unsigned int GetFCSFilePath(const char* stn, const char* key, CString* out);
    unsigned int GetFCSFilePath(const char* stn, const char* name, const char* key, CString* out);
    unsigned int GetHISFilePath(const char* stn, const char* key, CString* out);
    unsigned int GetTmplFilePath(const char* key, const char* name, CString* out);
    unsigned int GetUDFTmplFilePath(const char* key, const char* name, const char* tmpl,
                                    CString* out);
    unsigned int GetUDFTmplFilePath1(unsigned int n, const char* key, const char* name,
                                     const char* tmpl, CString* out);
    unsigned int GetUDFTmplFolderPath(const char* key, const char* tmpl, CString* out);
    unsigned int GetPath(const char* stn, unsigned int n1, unsigned int n2, unsigned int n3,
                         const char* key, const char* name, CString* out);
    unsigned int GetSTNFilePath(const char* stn, const char* key, const char* name, CString* out);
    unsigned int GetSTNFolderPath(const char* stn, const char* key, CString* out);
    unsigned int GetTmpFilePath2(const char* key, CString* out);
    unsigned int GetFCSUserInstPath(const char* stn, int kind, CString* out);

    // ---- named getters (libzqektgen) ----
#include "zqeeda_path_getters.inc"

private:
    unsigned int GetStnNo(const char* stn, unsigned char* no);

    CString m_ProjectTopDir;  // set by InitProject
    CString m_ProjectName;
};
