// Getters of the folders that every station has, and of the project folder.
#include "sibling/zqeeda_path.h"
#include "zqektgen/path.h"

// (stn, out): GetSTNFolderPath(stn, key, out)
#define STN_FOLDER(getter, key)                                        \
    unsigned int CZQEFilePath::getter(const char* stn, CString* out) { \
        return GetSTNFolderPath(stn, ZQE_KEY_##key, out);              \
    }
// (stn, name, out): the key's folder without a name, else its file of that name.
#define STN_FOLDER_OR_FILE(getter, key)                                                  \
    unsigned int CZQEFilePath::getter(const char* stn, const char* name, CString* out) { \
        if (!name) return GetSTNFolderPath(stn, ZQE_KEY_##key, out);                     \
        return GetSTNFilePath(stn, ZQE_KEY_##key, name, out);                            \
    }

STN_FOLDER(GetSTNEtcTopPath, ETC)
STN_FOLDER(GetSTNTagListTopPath, TAGLIST)

STN_FOLDER_OR_FILE(GetSTNTagListPath, TAGLIST)
STN_FOLDER_OR_FILE(GetSTNEtcPath, ETC)

CString CZQEFilePath::GetProjectTopDir() { return m_ProjectTopDir; }
