// The process-wide project of libzqekteda: the project of the last
// successful system-object Init, and the tables loaded from it.
#pragma once
#include <zqekteda/zqekteda.h>
#include <zqekteda/project_files.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace zqekteda {

struct ProjectTables {
    std::string project;
    CheckMethodTables checkMethods;
};

// Makes project the active one with its tables; raises the generation.
void setActiveProject(std::shared_ptr<const ProjectTables> tables);
// The tables of the active project (null before any Init).
std::shared_ptr<const ProjectTables> activeTables();
// Raised at every setActiveProject; never 0 once a project is active.
uint32_t activeGeneration();

// The answer of a check-method lookup in the caller's record.
inline void copyCheckInfo(const CheckMethodInfo& from, FcDbWriteChkInfo* to) {
    std::memset(to, 0, sizeof *to);
    to->code = from.code;
    to->kind = from.kind;
}

// Path of a project file through CZQEFilePath: 0 and *path, or the path
// service's code. An empty station asks for a system file.
unsigned int resolveProjectPath(const std::string& project, const std::string& station,
                                const std::string& key, std::string* path);

// Path of the station's user-instance file (GetFCSUserInstPath(station, 1)).
unsigned int resolveUserInstPath(const std::string& project, const std::string& station,
                                 std::string* path);

}  // namespace zqekteda
