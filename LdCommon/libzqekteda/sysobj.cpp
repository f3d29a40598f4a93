// CZQEKTEdaSysObj: the system object's status tables and station
// configurations of one project. The tables live in a process-wide registry
// under the handle in m_word[0], so that member-wise copies of the object
// share them.
#include <zqekteda/zqekteda.h>

#include "guarded.h"
#include "project_state.h"
#include <zqccommon/zqcodes.h>
#include <zqeeda/settings.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

// Both kinds load the same tables in initObject; the value only ends up in m_word[1].
constexpr uint32_t kInitRegular = 1;
constexpr uint32_t kInitEqlz = 2;

using StatusKey = std::tuple<std::string, int, std::string>;  // station, group, name

struct SysTables {
    std::string project;
    // Index 0 answers FcsStatusNoByName, index 1 FcsStatusNoByName2.
    std::map<StatusKey, unsigned int> status[2];
    // Station configurations, read on first ask.
    std::map<std::string, std::array<uint8_t, 256>> stationConfigs;
};

// Handles start at 1, and 0 marks an object without tables. Entries are replaced by a repeated
// Init but not erased.
struct Registry {
    std::unordered_map<uint32_t, std::shared_ptr<SysTables>> byHandle;
    uint32_t lastHandle = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Gives null for an object that was never initialised. The returned pointer shares ownership, so a
// caller's tables outlive a replacement of the registry entry.
std::shared_ptr<SysTables> tablesOf(const CZQEKTEdaSysObj& obj) {
    auto& r = registry().byHandle;
    auto it = r.find(obj.m_word[0]);
    return it == r.end() ? nullptr : it->second;
}

void addStatus(std::map<StatusKey, unsigned int>* table,
               const std::vector<zqekteda::StatusEntry>& from) {
    for (const auto& e : from)
        table->emplace(StatusKey{e.station, e.group, e.name}, e.bit);  // first wins
}

// A table file that failed to read: absent is an empty table, present is
// malformed.
bool isReadable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Reads the project's tables; a project without a table file has empty tables.
unsigned int loadProject(const char* project, SysTables* sys, zqekteda::ProjectTables* shared) {
    // An error can leave sys and shared partly filled, so the caller must hand in fresh objects
    // and drop them on failure.
    std::string path;
    if (unsigned int rc = zqekteda::resolveProjectPath(project, "", "SYSOBJSTS", &path)) return rc;
    zqekteda::StatusTables status;
    if (zqekteda::readStatusTables(path, &status)) {
        addStatus(&sys->status[0], status.table1);
        addStatus(&sys->status[1], status.table2);
    } else if (isReadable(path)) {
        return ZQE_ERR_FILE_READ;
    }
    if (unsigned int rc = zqekteda::resolveProjectPath(project, "", "SYCHKMTD", &path)) return rc;
    if (!zqekteda::readCheckMethodTables(path, &shared->checkMethods) && isReadable(path))
        return ZQE_ERR_FILE_READ;
    sys->project = project;
    shared->project = project;
    return 0;
}

// Everything is loaded into new objects and published only after both table files went through. A
// failing load thus leaves the handle, the registry entry and the active project as they were.
unsigned int initObject(CZQEKTEdaSysObj* obj, const char* project, uint32_t kind) {
    if (!project || !*project) return ZQE_ERR_NO_ARGUMENT;
    return zqekteda::guarded([&]() -> unsigned int {
        auto sys = std::make_shared<SysTables>();
        auto shared = std::make_shared<zqekteda::ProjectTables>();
        if (unsigned int rc = loadProject(project, sys.get(), shared.get())) return rc;
        Registry& r = registry();
        // A second Init keeps the handle, so copies of the object that share it switch to the new
        // tables as well. A copy taken before the first Init still has 0 and gets a handle of its
        // own.
        if (obj->m_word[0] == 0) {
            // After 0xFFFFFFFF the counter wraps to 0 and is raised once more to 1.
            if (++r.lastHandle == 0) ++r.lastHandle;
            obj->m_word[0] = r.lastHandle;
        }
        r.byHandle[obj->m_word[0]] = std::move(sys);
        obj->m_word[1] = kind;
        obj->m_ProjectDir = (zqeeda::projectsRoot() + "/" + project).c_str();
        // The active project is shared by the whole process: the latest successful Init of any
        // object decides it, while status lookups keep using the tables under their own handle.
        zqekteda::setActiveProject(std::move(shared));
        return 0;
    });
}

// Station, group and name must all match exactly. *bit is written only when an entry is found; an
// uninitialised object and an unknown name both give ZQE_ERR_NO_ENTRY.
unsigned int statusNo(const CZQEKTEdaSysObj& obj, int which, const char* station, int group,
                      const char* statusName, unsigned int* bit) {
    if (!station || !statusName || !bit) return ZQE_ERR_NO_ARGUMENT;
    auto sys = tablesOf(obj);
    if (!sys) return ZQE_ERR_NO_ENTRY;
    const auto& table = sys->status[which];
    auto it = table.find(StatusKey{station, group, statusName});
    if (it == table.end()) return ZQE_ERR_NO_ENTRY;
    *bit = it->second;
    return 0;
}

}  // namespace

CZQEKTEdaSysObj::CZQEKTEdaSysObj() : m_word{} {}

// The tables stay in the registry: copies of this object may still use them.
CZQEKTEdaSysObj::~CZQEKTEdaSysObj() = default;

unsigned int CZQEKTEdaSysObj::Init(const char* project) {
    return initObject(this, project, kInitRegular);
}

unsigned int CZQEKTEdaSysObj::InitEqlz(const char* project) {
    return initObject(this, project, kInitEqlz);
}

unsigned int CZQEKTEdaSysObj::FcsStatusNoByName(const char* station, int group,
                                                const char* statusName, unsigned int* bit) {
    return zqekteda::guarded([&] { return statusNo(*this, 0, station, group, statusName, bit); });
}

unsigned int CZQEKTEdaSysObj::FcsStatusNoByName2(const char* station, int group,
                                                 const char* statusName, unsigned int* bit) {
    return zqekteda::guarded([&] { return statusNo(*this, 1, station, group, statusName, bit); });
}

unsigned int CZQEKTEdaSysObj::StnConfByName(const char* station, _OdtStnInf* info) {
    if (!station || !*station || !info) return ZQE_ERR_NO_ARGUMENT;
    return zqekteda::guarded([&]() -> unsigned int {
        auto sys = tablesOf(*this);
        if (!sys) return ZQE_ERR_NO_ENTRY;
        auto it = sys->stationConfigs.find(station);
        if (it == sys->stationConfigs.end()) {
            std::string path;
            if (unsigned int rc =
                    zqekteda::resolveProjectPath(sys->project, station, "FCSTNCONF", &path))
                return rc;
            std::array<uint8_t, 256> rec;
            if (!zqekteda::readStationConfig(path, &rec)) return ZQE_ERR_NO_ENTRY;
            it = sys->stationConfigs.emplace(station, rec).first;
        }
        std::memcpy(info, it->second.data(), sizeof *info);
        return 0;
    });
}
