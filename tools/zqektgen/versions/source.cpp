#include "source.h"
#include "description/builder.h"
#include "description/load.h"
#include "temp_root.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zqversions {

namespace fs = std::filesystem;

namespace {

bool isDescription(const std::string& what) {
    std::error_code ec;
    return fs::is_regular_file(what, ec);
}

Snapshot fromDescription(const std::string& file, Reading how) {
    zqdesc::ProjectDesc project;
    std::string message;
    if (!zqdesc::loadProject(file, &project, &message)) throw ReadError(message);
    auto keep = std::make_shared<TempRoot>();
    const TempRoot& root = *keep;
    try {
        zqdesc::buildProject(project, root.path());
    } catch (const zqdesc::BuildError& e) {
        throw ReadError(file + ": " + e.what());
    }
    // Mapped files stay readable when the temporary root is removed.
    Snapshot snap = readBuiltProject(root.path(), project.name, how);
    snap.origin = file;
    snap.keep = keep;  // the built project stays for what is read later (kept tuning values)
    return snap;
}

}  // namespace

Snapshot openVersion(const std::string& what, const std::string& projectsRoot, Reading how) {
    if (isDescription(what)) return fromDescription(what, how);
    std::error_code ec;
    // A path names a folder; a plain name is a project of the projects root
    // when it has one of that name.
    const bool path = what.find('/') != std::string::npos;
    if (path ||
        (!fs::is_directory(fs::path(projectsRoot) / what, ec) && fs::is_directory(what, ec))) {
        fs::path folder = fs::absolute(what).lexically_normal();
        if (!folder.has_filename()) folder = folder.parent_path();
        return readBuiltProject(folder.parent_path().string(), folder.filename().string(), how);
    }
    return readBuiltProject(projectsRoot, what, how);
}

}  // namespace zqversions
