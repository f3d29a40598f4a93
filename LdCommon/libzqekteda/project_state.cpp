#include "project_state.h"

#include <zqeeda/zqeeda_path.h>

namespace zqekteda {

namespace {

struct ActiveState {
    std::shared_ptr<const ProjectTables> tables;
    uint32_t generation = 0;
};

ActiveState& state() {
    static ActiveState s;
    return s;
}

}  // namespace

void setActiveProject(std::shared_ptr<const ProjectTables> tables) {
    ActiveState& s = state();
    s.tables = std::move(tables);
    // When the counter wraps past 0xFFFFFFFF it goes to 1, since 0 stands for no project set yet.
    if (++s.generation == 0) s.generation = 1;
}

std::shared_ptr<const ProjectTables> activeTables() { return state().tables; }

uint32_t activeGeneration() { return state().generation; }

std::string activeProject() {
    auto t = activeTables();
    return t ? t->project : std::string();
}

unsigned int resolveProjectPath(const std::string& project, const std::string& station,
                                const std::string& key, std::string* path) {
    CZQEFilePath fp;
    if (unsigned int rc = fp.InitProject(project.c_str())) return rc;
    CString out;
    const unsigned int rc = station.empty() ? fp.GetSystemFilePath(key.c_str(), &out)
                                            : fp.GetFCSFilePath(station.c_str(), key.c_str(), &out);
    if (rc) return rc;
    *path = out.str();
    return 0;
}

unsigned int resolveUserInstPath(const std::string& project, const std::string& station,
                                 std::string* path) {
    CZQEFilePath fp;
    if (unsigned int rc = fp.InitProject(project.c_str())) return rc;
    CString out;
    if (unsigned int rc = fp.GetFCSUserInstPath(station.c_str(), 1, &out)) return rc;
    *path = out.str();
    return 0;
}

}  // namespace zqekteda
