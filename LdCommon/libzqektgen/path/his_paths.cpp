// Getters of operator-station files.
#include "sibling/zqeeda_path.h"
#include "zqektgen/path.h"

// (stn, out): GetHISFilePath(stn, key, out)
#define HIS_FILE(getter, key)                                          \
    unsigned int CZQEFilePath::getter(const char* stn, CString* out) { \
        return GetHISFilePath(stn, ZQE_KEY_##key, out);                \
    }

// Each getter binds one key constant to the shared station-file lookup; the station name, the out
// pointer and the result code pass through unchanged. A key's text is its own name, so
// GetHISConfigPath looks up "OPSTN" for the given station. A new getter also needs its key in
// ZQEKTGEN_PATH_KEYS.
HIS_FILE(GetHISRefrencePath, OPREFRDB)
HIS_FILE(GetHISRefrencePath2, OPREF)
HIS_FILE(GetHISTrendAssignGPath, OPTRASNG)
HIS_FILE(GetHISTrendBlockPath, OPTRBLK)
HIS_FILE(GetHISTrendAssignDispPath, OPTRASNDSP)
HIS_FILE(GetHISClsMngPath, OPCLSMNG)
HIS_FILE(GetHISClsDefPath, OPCLSDEF)
HIS_FILE(GetHISClsTmpDefPath, OPCLSDEFTMP)
HIS_FILE(GetHISConfigPath, OPSTN)
HIS_FILE(GetHISSchedulerPath, OPSCD)
HIS_FILE(GetHISPanelSetPath, OPPANELSET)
HIS_FILE(GetHISSeqMsgReqPath, OPMRQ)
HIS_FILE(GetHISTrendDefPath, OPTRDEF)
HIS_FILE(GetHISFuncKeyPath, OUFNC)
HIS_FILE(GetHISWindowListPath, OPWNDLIST)
HIS_FILE(GetHISWindowSubListPath, OPWNDSUBLIST)
HIS_FILE(GetHISLtmDefPath, OPLTMDEF)
HIS_FILE(GetHISSecurityPath, OPSECURITY)
HIS_FILE(GetHISOpeconDefPath, OPCONFDEF)
HIS_FILE(GetHISSecOdbPath, OPHISSEC)
