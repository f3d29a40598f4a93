// CZQEFilePath: the project file-path service. A call names a key; the key
// table gives the path pattern, and the call's station, template, number and
// file name fill it in under the project folder.
#include <zqeeda/zqeeda_path.h>

#include "keytable.h"

#include <zqeeda/settings.h>
#include <zqccommon/guard.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using zqeeda::KeyFamily;
using zqeeda::PathKey;

// What a call supplies to a key's pattern; null or absent where it has none.
struct PathArgs {
    const char* stn = nullptr;
    const char* tmpl = nullptr;
    const char* name = nullptr;
    bool hasNumber = false;
    unsigned int number = 0;
};

// A name is one path component: no separator, and not "." or "..". (A C
// string cannot hold a NUL, so every name ends where its text ends.)
bool isSafeComponent(const char* s) {
    if (std::strcmp(s, ".") == 0 || std::strcmp(s, "..") == 0) return false;
    for (; *s; ++s)
        if (*s == '/' || *s == '\\') return false;
    return true;
}

// A station or template-set name names a folder: it must be there and safe.
unsigned int checkFolderName(const char* s) {
    if (!s || !*s) return ZQE_PATH_ERR_NO_ARGUMENT;
    return isSafeComponent(s) ? 0u : ZQE_PATH_ERR_BAD_NAME;
}

unsigned int substitute(const std::string& token, const PathArgs& a, std::string& rel) {
    if (token == "stn" || token == "tmpl") {
        const char* value = token == "stn" ? a.stn : a.tmpl;
        if (unsigned int rc = checkFolderName(value)) return rc;
        rel += value;
    } else if (token == "n") {
        if (!a.hasNumber) return ZQE_PATH_ERR_NO_ARGUMENT;
        rel += std::to_string(a.number);
    }
    return 0;
}

// The key's path relative to its base folder. A file name, when given, names
// a file in the folder of the key (an empty one names the folder itself).
unsigned int expand(const PathKey& row, const PathArgs& a, std::string& rel) {
    for (const char* p = row.pattern; *p;) {
        const char* end = *p == '{' ? std::strchr(p, '}') : nullptr;
        if (!end) {
            rel += *p++;
            continue;
        }
        if (unsigned int rc = substitute(std::string(p + 1, end), a, rel)) return rc;
        p = end + 1;
    }
    if (a.name) {
        if (!isSafeComponent(a.name)) return ZQE_PATH_ERR_BAD_NAME;
        rel += '/';
        rel += a.name;
    }
    return 0;
}

// The full path of one row; out is left as it was on failure.
unsigned int compose(const CString& top, const PathKey& row, const PathArgs& a, CString* out) {
    return zqc::guarded(ZQE_PATH_ERR_MEMORY, [&]() -> unsigned int {
        std::string rel;
        if (unsigned int rc = expand(row, a, rel)) return rc;
        *out = CString(top.str() + "/" + rel);
        return 0;
    });
}

unsigned int resolve(const CString& top, const char* key, KeyFamily family, const PathArgs& a,
                     CString* out) {
    if (top.IsEmpty()) return ZQE_PATH_ERR_NOT_INITIALISED;
    if (!out || !key || !*key) return ZQE_PATH_ERR_NO_ARGUMENT;
    const PathKey* row = zqeeda::findPathKey(key, family);
    if (!row) return ZQE_PATH_ERR_UNKNOWN_KEY;
    return compose(top, *row, a, out);
}

// The projects root as an absolute, normalised folder without a trailing
// separator, so that every path is complete whatever the current folder is
// later.
std::string absoluteRoot() {
    std::string root = zqeeda::projectsRoot();
    std::filesystem::path p =
        std::filesystem::absolute(root.empty() ? "." : root).lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string temporaryFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string s = dir && *dir ? dir : "/tmp";
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

const PathKey kUserInstance = {"", KeyFamily::Fcs, "FCS/{stn}/userinst.zqsi"};

}  // namespace

CZQEFilePath::CZQEFilePath() = default;
CZQEFilePath::~CZQEFilePath() = default;

unsigned int CZQEFilePath::InitProject(const char* project) {
    auto unset = [&](zqc::Escape) {
        m_ProjectTopDir.Empty();
        return ZQE_PATH_ERR_MEMORY;
    };
    return zqc::guarded(unset, [&]() -> unsigned int {
        m_ProjectTopDir.Empty();
        m_ProjectName.Empty();
        if (unsigned int rc = checkFolderName(project)) return rc;
        std::string root = absoluteRoot();
        m_ProjectTopDir = CString(root + (root == "/" ? "" : "/") + project);
        m_ProjectName = project;
        return 0;
    });
}

unsigned int CZQEFilePath::GetSystemFilePath(const char* key, CString* out) {
    return resolve(m_ProjectTopDir, key, KeyFamily::System, {}, out);
}

unsigned int CZQEFilePath::GetSystemFolderPath(const char* key, CString* out) {
    return resolve(m_ProjectTopDir, key, KeyFamily::System, {}, out);
}

unsigned int CZQEFilePath::GetFCSFilePath(const char* stn, const char* key, CString* out) {
    PathArgs a;
    a.stn = stn;
    return resolve(m_ProjectTopDir, key, KeyFamily::Fcs, a, out);
}

unsigned int CZQEFilePath::GetFCSFilePath(const char* stn, const char* name, const char* key,
                                          CString* out) {
    PathArgs a;
    a.stn = stn;
    a.name = name;
    return resolve(m_ProjectTopDir, key, KeyFamily::Fcs, a, out);
}

unsigned int CZQEFilePath::GetHISFilePath(const char* stn, const char* key, CString* out) {
    PathArgs a;
    a.stn = stn;
    return resolve(m_ProjectTopDir, key, KeyFamily::His, a, out);
}

unsigned int CZQEFilePath::GetTmplFilePath(const char* key, const char* name, CString* out) {
    PathArgs a;
    a.name = name;
    return resolve(m_ProjectTopDir, key, KeyFamily::Template, a, out);
}

unsigned int CZQEFilePath::GetUDFTmplFilePath(const char* key, const char* name, const char* tmpl,
                                              CString* out) {
    PathArgs a;
    a.tmpl = tmpl;
    a.name = name;
    return resolve(m_ProjectTopDir, key, KeyFamily::UdfTemplate, a, out);
}

unsigned int CZQEFilePath::GetUDFTmplFilePath1(unsigned int n, const char* key, const char* name,
                                               const char* tmpl, CString* out) {
    PathArgs a;
    a.tmpl = tmpl;
    a.name = name;
    a.hasNumber = true;
    a.number = n;
    return resolve(m_ProjectTopDir, key, KeyFamily::UdfTemplate, a, out);
}

unsigned int CZQEFilePath::GetUDFTmplFolderPath(const char* key, const char* tmpl, CString* out) {
    PathArgs a;
    a.tmpl = tmpl;
    return resolve(m_ProjectTopDir, key, KeyFamily::UdfTemplate, a, out);
}

// Only the first number takes part in a path; the other two are accepted
// for the callers' sake.
unsigned int CZQEFilePath::GetPath(const char* stn, unsigned int n1, unsigned int, unsigned int,
                                   const char* key, const char* name, CString* out) {
    PathArgs a;
    a.stn = stn;
    a.name = name;
    a.hasNumber = true;
    a.number = n1;
    return resolve(m_ProjectTopDir, key, KeyFamily::General, a, out);
}

unsigned int CZQEFilePath::GetSTNFilePath(const char* stn, const char* key, const char* name,
                                          CString* out) {
    PathArgs a;
    a.stn = stn;
    a.name = name;
    return resolve(m_ProjectTopDir, key, KeyFamily::Station, a, out);
}

unsigned int CZQEFilePath::GetSTNFolderPath(const char* stn, const char* key, CString* out) {
    PathArgs a;
    a.stn = stn;
    return resolve(m_ProjectTopDir, key, KeyFamily::Station, a, out);
}

// A new, empty file of a unique name in the system's temporary folder; the
// caller removes it. Creating it reserves the name against other processes.
unsigned int CZQEFilePath::GetTmpFilePath2(const char* key, CString* out) {
    if (m_ProjectTopDir.IsEmpty()) return ZQE_PATH_ERR_NOT_INITIALISED;
    if (!out || !key || !*key) return ZQE_PATH_ERR_NO_ARGUMENT;
    const PathKey* row = zqeeda::findPathKey(key, KeyFamily::Temporary);
    if (!row) return ZQE_PATH_ERR_UNKNOWN_KEY;
    return zqc::guarded(ZQE_PATH_ERR_MEMORY, [&]() -> unsigned int {
        std::string path = temporaryFolder() + "/" + row->pattern + "XXXXXX";
        int fd = mkstemp(&path[0]);
        if (fd < 0) return ZQE_PATH_ERR_TEMP_FILE;
        close(fd);
        *out = CString(path);
        return 0;
    });
}

unsigned int CZQEFilePath::GetFCSUserInstPath(const char* stn, int kind, CString* out) {
    if (m_ProjectTopDir.IsEmpty()) return ZQE_PATH_ERR_NOT_INITIALISED;
    if (!out) return ZQE_PATH_ERR_NO_ARGUMENT;
    if (kind != 1) return ZQE_PATH_ERR_UNKNOWN_KEY;
    PathArgs a;
    a.stn = stn;
    return compose(m_ProjectTopDir, kUserInstance, a, out);
}

// The station number is carried by the name's last two digits (FCS0101 is
// station 1 of domain 1); a name that ends in a single digit is that number.
unsigned int CZQEFilePath::GetStnNo(const char* stn, unsigned char* no) {
    if (!no) return ZQE_PATH_ERR_NO_ARGUMENT;
    if (unsigned int rc = checkFolderName(stn)) return rc;
    std::size_t len = std::strlen(stn);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isDigit(stn[len - 1])) return ZQE_PATH_ERR_NO_STATION_NO;
    unsigned int value = static_cast<unsigned int>(stn[len - 1] - '0');
    if (len >= 2 && isDigit(stn[len - 2]))
        value += 10u * static_cast<unsigned int>(stn[len - 2] - '0');
    *no = static_cast<unsigned char>(value);
    return 0;
}
