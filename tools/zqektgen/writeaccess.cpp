#include "writeaccess.h"

#include "quote.h"

#include <zqeeda/zqeeda_path.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zqtool {

bool canRegister(const std::string& project, const std::string& station, std::string* why) {
    CZQEFilePath paths;
    CString path;
    if (paths.InitProject(project.c_str()) || paths.GetFCSFilePath(station.c_str(), "FCREFRDB", &path))
        return true;   // the open that follows names the fault
    const std::string store = path.str();
    const size_t slash = store.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : store.substr(0, slash);
    for (const std::string& p : {store, folder}) {
        if (access(p.c_str(), W_OK) == 0 || errno == ENOENT) continue;
        *why = "project " + quoteInput(project) + " cannot be written (" + std::strerror(errno) + ": " +
               quoteInput(p) + "): registering needs write access; --dry-run checks without registering";
        return false;
    }
    return true;
}

}  // namespace zqtool
