// libzqeeda's settings: where projects live.
#pragma once
#include <zqplatform/export.h>
#include <string>

namespace zqeeda {

// The projects root: the value set here, else the environment variable
// ZQ_PROJECTS_ROOT, else "projects" under the current folder.
ZQ_API void setProjectsRoot(const char* root);  // null returns to the default
ZQ_API std::string projectsRoot();

}  // namespace zqeeda
