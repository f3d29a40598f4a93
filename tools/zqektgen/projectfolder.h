// The project folder that `build` replaces: one build of a project at a
// time (an advisory lock in the projects root), only a folder this program
// built is ever replaced (a marker file it checks), and the new project is
// on disk before its name is (every file and folder synced, then the rename,
// then the projects root).
#pragma once
#include <stdexcept>
#include <string>

namespace zqtool {

class ProjectFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What stands at the project's name is no project this program built: the
// build declines to replace it (nothing failed).
class ProjectFolderRefused : public ProjectFolderError {
public:
    using ProjectFolderError::ProjectFolderError;
};

// The marker in every project folder that `build` wrote.
constexpr const char* kProjectMarker = ".zqektgen-project";
constexpr const char* kProjectMarkerText = "zqektgen project 1\n";

// One build of the project `name` under `root`. The constructor creates the
// root when missing, takes the project's lock (waiting, with a note on
// standard error, while another build holds it), removes staging folders
// that killed builds of the project left, refuses a folder at the project's
// name that is no built project, and makes a new staging folder. Every
// failure throws ProjectFolderError.
class ProjectBuild {
public:
    ProjectBuild(const std::string& root, const std::string& name);
    ~ProjectBuild();  // removes the staging folder, releases the lock
    ProjectBuild(const ProjectBuild&) = delete;
    ProjectBuild& operator=(const ProjectBuild&) = delete;

    // The projects root to write the new project under; its folder of the
    // project's name is the one commit() puts in place.
    const std::string& stagingRoot() const { return m_staging; }
    // Syncs every file below dir (in the staged project) from the calling
    // thread, so that writers sync their own files side by side.
    void syncFiles(const std::string& dir);
    // Marks and syncs the staged project and moves it to <root>/<name>.
    // kFilesSynced: every file of the staged project was synced by its
    // writers (syncFiles), so only the marker and the folders are.
    enum Sync { kEveryFile, kFilesSynced };
    void commit(Sync sync = kEveryFile);
    std::string target() const;

private:
    std::string m_root, m_name, m_staging;
    int m_lock = -1;
};

// The lock file of a project, and the prefix of its staging folders.
std::string projectLockPath(const std::string& root, const std::string& name);
std::string stagingPrefix(const std::string& name);

}  // namespace zqtool
