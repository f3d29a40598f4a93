// Where projects live: a value set by the host, else ZQ_PROJECTS_ROOT, else
// "projects" under the current folder.
#include <zqeeda/settings.h>

#include <cstdlib>
#include <string>

namespace zqeeda {

namespace {
bool g_rootSet = false;
std::string g_root;
}  // namespace

void setProjectsRoot(const char* root) {
    g_rootSet = root != nullptr;
    g_root = root ? root : "";
}

std::string projectsRoot() {
    if (g_rootSet) return g_root;
    const char* env = std::getenv("ZQ_PROJECTS_ROOT");
    if (env && *env) return env;
    return "projects";
}

}  // namespace zqeeda
