#include "builder.h"
#include "jobs.h"
#include "stschange.h"
#include "voxalfunc.h"
#include "sourcestage.h"
#include "projectfolder.h"
#include "load.h"
#include "split.h"

#include <zqeeda/settings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <unistd.h>

namespace zqdesc {

namespace fs = std::filesystem;

namespace {

// Error codes are padded to eight digits, so 5 appears as 0x00000005.
std::string hex(unsigned int code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", code);
    return buf;
}

// The path of a project file by key; the folder it goes in is created.
std::string filePath(const std::string& project, const std::string& station, const char* key) {
    std::string path = zqekteda::projectFilePath(project, station, key);
    if (path.empty())
        throw BuildError(std::string("the path service refuses key ") + key +
                         (station.empty() ? "" : " for station " + station));
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) throw BuildError("cannot create the folder of " + path + ": " + ec.message());
    return path;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw BuildError("cannot write " + path);
}

// Writes an instance image piece by piece; the instances are handed over to
// the writer and the list is left empty.
template <class Write>
void writeImage(const StationDesc& s, const std::string& project,
                std::vector<zqekteda::InstanceContents>& instances, Write write, const char* what) {
    zqekteda::StationImageWriter writer(s.name, project);
    // Each instance is moved into the writer, so the elements left behind in the list are no
    // longer usable and the list is cleared right after.
    for (auto& i : instances) writer.add(std::move(i));
    instances.clear();
    // Clearing alone keeps the capacity; this asks for the memory back before the image is
    // written.
    instances.shrink_to_fit();
    bool ok;
    // Contents that the writer rejects arrive as invalid_argument without saying where they came
    // from, so the station name is added on the way out.
    try {
        ok = write(project, s.name, writer);
    } catch (const std::invalid_argument& e) {
        throw BuildError("station " + s.name + ": " + e.what());
    }
    if (!ok) throw BuildError(std::string("cannot write the ") + what + " of station " + s.name);
}

// The object files go in the station's sequence library, one per function,
// named as the function is.
void writeVoxalFunctions(const std::string& project, const StationDesc& s) {
    if (s.voxalFunctions.empty()) return;
    const std::string folder = zqekteda::projectFilePath(project, s.name, "FCSEQVXLFNCO");
    if (folder.empty())
        throw BuildError("the path service refuses key FCSEQVXLFNCO for station " + s.name);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw BuildError("cannot create " + folder + ": " + ec.message());
    for (const VoxalFunction& f : s.voxalFunctions)
        writeBytes(folder + "/" + f.name, voxalObjectFile(f));
}

void writeStation(const std::string& project, StationDesc& s) {
    using Writer = zqekteda::StationImageWriter;
    writeImage(
        s, project, s.instances,
        [](const std::string& p, const std::string& st, const Writer& w) {
            return zqekteda::writeProjectStationImage(p, st, w);
        },
        "instance file");
    if (s.hasUserInstances)
        writeImage(
            s, project, s.userInstances,
            [](const std::string& p, const std::string& st, const Writer& w) {
                return zqekteda::writeProjectUserInstImage(p, st, w);
            },
            "user-instance file");
    if (!zqekteda::writeProjectStationConfig(project, s.name, s.config))
        throw BuildError("cannot write the configuration of station " + s.name);
    std::string path = filePath(project, s.name, "FCSTNCONST");
    if (unsigned int c = zqeeda::writeStationConstants(path, s.constants))
        throw BuildError("cannot write " + path + " (" + hex(c) + ")");
    writeBytes(filePath(project, s.name, "FCCHG"), statusChangeFile(s.statusChange));
    path = filePath(project, s.name, "FCREFRDB");
    if (unsigned int c = zqeeda::writeStationStore(path, s.elements, s.tags))
        throw BuildError("cannot write the reference store " + path + " (" + hex(c) + ")");
    writeVoxalFunctions(project, s);
}

// The folder of a station's own files.
std::string stationFolder(const std::string& project, const std::string& station) {
    return fs::path(filePath(project, station, "FCINSTIMG")).parent_path().string();
}

// The folder of the project-wide files.
std::string systemFolder(const std::string& project) {
    return fs::path(filePath(project, "", "SYENGREFRDB")).parent_path().string();
}

// Writes what belongs to the project as a whole, so the path lookup gets an empty station name.
void writeSystem(const ProjectDesc& p) {
    if (!zqekteda::writeProjectStatusTables(p.name, p.statusTables))
        throw BuildError("cannot write the status tables");
    if (!zqekteda::writeProjectCheckMethodTables(p.name, p.checkMethods))
        throw BuildError("cannot write the check-method tables");
    if (!zqekteda::writeProjectOtherInstances(p.name, p.otherInstances))
        throw BuildError("cannot write the other-station instances");
    std::string path = filePath(p.name, "", "SYENGREFRDB");
    if (unsigned int c = zqeeda::writeEngineeringStore(path, p.definitions, p.references))
        throw BuildError("cannot write the engineering store " + path + " (" + hex(c) + ")");
}

// Points the path service at a root for the lifetime of the object.
class RootOverride {
public:
    // The old root is saved in the initialiser, before the body replaces it.
    RootOverride(const std::string& root) : m_saved(zqeeda::projectsRoot()) {
        zqeeda::setProjectsRoot(root.c_str());
    }
    // Being a destructor, this also runs when a write throws, so a failed build doesn't leave the
    // path service pointing at the staging folder.
    ~RootOverride() { zqeeda::setProjectsRoot(m_saved.c_str()); }

private:
    std::string m_saved;
};

void checkAddressable(const ProjectDesc& p) {
    std::string fault;
    if (!dataItemsAddressable(p, &fault)) throw BuildError(fault);
}

}  // namespace

bool dataItemAddressable(const zqekteda::DataItemContents& d) {
    if (d.shapeAttrs & 0x20) return true;  // one element, at most 255 bytes
    const uint64_t elements = uint64_t{d.dim1 > 1 ? d.dim1 : 1u} * (d.dim2 > 1 ? d.dim2 : 1u);
    return elements * (d.elemSize > 1 ? d.elemSize : 1u) <= kItemAddressSpan;
}

bool stationItemsAddressable(const StationDesc& s, std::string* fault) {
    for (const auto* list : {&s.instances, &s.userInstances})
        for (const zqekteda::InstanceContents& i : *list)
            for (const zqekteda::DataItemContents& d : i.dataItems)
                if (!dataItemAddressable(d)) {
                    *fault = "station " + s.name + ", instance " + i.name + ": data item " +
                             d.name + " of " + std::to_string(d.dim1) + " x " +
                             std::to_string(d.dim2) + " elements of " + std::to_string(d.elemSize) +
                             " bytes spans more than the " + std::to_string(kItemAddressSpan) +
                             " bytes an item address reaches";
                    return false;
                }
    return true;
}

bool dataItemsAddressable(const ProjectDesc& p, std::string* fault) {
    for (const StationDesc& s : p.stations)
        if (!stationItemsAddressable(s, fault)) return false;
    return true;
}

namespace {

void countStation(const StationDesc& s, BuildSummary* sum) {
    sum->instances += s.instances.size();
    sum->elements += s.elements.size();
    sum->tags += s.tags.size();
}

// Writes a station and syncs its files; its model is released after.
void writeAndRelease(const std::string& project, StationDesc& s, zqtool::ProjectBuild& build) {
    writeStation(project, s);
    build.syncFiles(stationFolder(project, s.name));
    StationDesc kept;
    kept.name = std::move(s.name);
    kept.config = std::move(s.config);
    kept.connections = std::move(s.connections);
    kept.tuningSets = std::move(s.tuningSets);
    kept.written = true;
    s = std::move(kept);
}

// The stations not written yet, the project-wide files, the connections
// and tuning sets, then the commit.
void finishBuild(ProjectDesc& p, zqtool::ProjectBuild& build, BuildSummary* sum) {
    sum->stations = p.stations.size();
    std::vector<size_t> left;
    for (size_t i = 0; i < p.stations.size(); ++i)
        if (!p.stations[i].written) {
            countStation(p.stations[i], sum);
            left.push_back(i);
        }
    {
        RootOverride inStaging(build.stagingRoot());
        // One writer per station, each syncing its own files, so that the
        // disk takes the stations side by side. The bytes do not depend on
        // how many threads write.
        forEachTask(left.size(), buildJobs(left.size()),
                    [&](size_t i) { writeAndRelease(p.name, p.stations[left[i]], build); });
        writeSystem(p);
        runSourceStage(p, sum);
        // What the last stages wrote, synced station by station side by side
        // too: the commit then syncs only the folders.
        const size_t folders = p.stations.size() + 1;  // and the system folder last
        forEachTask(folders, buildJobs(folders), [&](size_t i) {
            build.syncFiles(i < p.stations.size() ? stationFolder(p.name, p.stations[i].name)
                                                  : systemFolder(p.name));
        });
    }
    build.commit(zqtool::ProjectBuild::kFilesSynced);
}

// Writes each station as the reading hands it over. A fault is kept, not
// thrown, so that a fault of the description found later still comes
// first; of several, the station first in the document is reported.
class StationWriter {
public:
    StationWriter(const std::string& project, zqtool::ProjectBuild& build)
        : m_project(project), m_build(build) {
        m_sink.take = [this](size_t index, StationDesc& s) { take(index, s); };
        m_sink.restart = [this] { restart(); };
    }
    const StationSink& sink() const { return m_sink; }

    // Throws the kept fault, if any: one of the description first.
    void check(const std::string& shown) const {
        if (m_unaddressable.index != kNone)
            throw DescriptionFault(shown + ": " + m_unaddressable.message);
        if (m_failed.index != kNone) throw BuildError(m_failed.message, m_failed.refused);
    }
    void addCounts(BuildSummary* sum) const {
        sum->instances += m_counts.instances;
        sum->elements += m_counts.elements;
        sum->tags += m_counts.tags;
    }

private:
    static constexpr size_t kNone = SIZE_MAX;
    struct Fault {
        size_t index = kNone;
        std::string message;
        bool refused = false;
        void keep(size_t at, std::string what, bool isRefused = false) {
            if (at >= index) return;
            index = at;
            message = std::move(what);
            refused = isRefused;
        }
    };

    void take(size_t index, StationDesc& s) {
        std::string fault;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // A second station of a name would write over the first: the
            // reading refuses it, so it is left as it is.
            if (!m_names.insert(s.name).second) return;
            if (!stationItemsAddressable(s, &fault)) {
                m_unaddressable.keep(index, fault);
                return;
            }
            if (m_failed.index != kNone || m_unaddressable.index != kNone) return;  // fails anyway
            countStation(s, &m_counts);
        }
        try {
            writeAndRelease(m_project, s, m_build);
        } catch (const BuildError& e) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_failed.keep(index, e.what(), e.refused);
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_failed.keep(index, e.what());
        }
    }
    // Everything written so far goes: the stations come again.
    void restart() {
        std::error_code ec;
        fs::remove_all(fs::path(m_build.stagingRoot()) / m_project, ec);
        m_names.clear();
        m_counts = BuildSummary{};
        m_unaddressable = Fault{};
        m_failed = Fault{};
    }

    const std::string& m_project;
    zqtool::ProjectBuild& m_build;
    StationSink m_sink;
    std::mutex m_lock;
    std::set<std::string> m_names;
    BuildSummary m_counts;
    Fault m_unaddressable, m_failed;
};

// The project's name as the top of the document plainly gives it, when it
// is a name a folder may have: the stations are then written as they are
// read. Else (or when the reading finds another name) the whole project is
// read first.
bool plainFolderName(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

BuildSummary buildRead(ProjectDesc& p, const std::string& shown, const std::string& root) {
    std::string fault;
    if (!dataItemsAddressable(p, &fault)) throw DescriptionFault(shown + ": " + fault);
    return buildProject(p, root);
}

}  // namespace

BuildSummary buildProject(ProjectDesc& p, const std::string& root) {
    checkAddressable(p);
    BuildSummary sum;
    sum.projectDir = (fs::path(root) / p.name).string();
    try {
        zqtool::ProjectBuild build(root, p.name);
        finishBuild(p, build, &sum);
    } catch (const zqtool::ProjectFolderRefused& e) {
        throw BuildError(e.what(), true);
    } catch (const zqtool::ProjectFolderError& e) {
        throw BuildError(e.what());
    }
    return sum;
}

BuildSummary buildDescription(const std::string& file, const std::string& shown,
                              const std::string& root, ProjectDesc* project) {
    DescriptionText text;
    std::string message;
    try {
        std::string why;
        if (!text.load(file, &why)) throw DescriptionFault(file + ": " + why);
    } catch (const std::bad_alloc&) {
        throw DescriptionFault(file + ": too large to be read into memory");
    }
    std::string name;
    std::unique_ptr<zqtool::ProjectBuild> build;
    // Only into a projects root that is there already: a faulty
    // description must not leave a new root behind.
    std::error_code ec;
    if (fs::is_directory(root, ec) &&
        topPlainText(std::string_view(text.text().data, text.text().length), "project", &name) &&
        plainFolderName(name)) {
        try {
            build = std::make_unique<zqtool::ProjectBuild>(root, name);
        } catch (const zqtool::ProjectFolderError&) {
            // Reported after the description's own faults, as the whole
            // reading reports it.
        }
    }
    if (!build) {
        if (!readLoadedProject(text, file, project, &message)) throw DescriptionFault(message);
        return buildRead(*project, shown, root);
    }
    StationWriter writer(name, *build);
    BuildSummary sum;
    {
        RootOverride inStaging(build->stagingRoot());
        if (!readLoadedProject(text, file, project, &message, &writer.sink()))
            throw DescriptionFault(message);
    }
    if (project->name != name) {  // the stations written went under another name
        build.reset();
        *project = ProjectDesc{};
        if (!readLoadedProject(text, file, project, &message)) throw DescriptionFault(message);
        return buildRead(*project, shown, root);
    }
    writer.check(shown);
    std::string fault;  // stations the reading kept rather than handed over
    if (!dataItemsAddressable(*project, &fault)) throw DescriptionFault(shown + ": " + fault);
    writer.addCounts(&sum);
    sum.projectDir = (fs::path(root) / name).string();
    try {
        finishBuild(*project, *build, &sum);
    } catch (const zqtool::ProjectFolderRefused& e) {
        throw BuildError(e.what(), true);
    } catch (const zqtool::ProjectFolderError& e) {
        throw BuildError(e.what());
    }
    return sum;
}

}  // namespace zqdesc
