#include "builder.h"
#include "jobs.h"
#include "stschange.h"
#include "voxalfunc.h"
#include "sourcestage.h"
#include "projectfolder.h"

#include <zqeeda/settings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zqdesc {

namespace fs = std::filesystem;

namespace {

std::string hex(unsigned int code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", code);
    return buf;
}

// The path of a project file by key; the folder it goes in is created.
std::string filePath(const std::string& project, const std::string& station, const char* key) {
    std::string path = zqekteda::projectFilePath(project, station, key);
    if (path.empty()) throw BuildError(std::string("the path service refuses key ") + key +
                                       (station.empty() ? "" : " for station " + station));
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) throw BuildError("cannot create the folder of " + path + ": " + ec.message());
    return path;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw BuildError("cannot write " + path);
}

// Writes an instance image piece by piece; the instances are handed over to
// the writer and the list is left empty.
template <class Write>
void writeImage(const StationDesc& s, const std::string& project,
                std::vector<zqekteda::InstanceContents>& instances, Write write, const char* what) {
    zqekteda::StationImageWriter writer(s.name, project);
    for (auto& i : instances) writer.add(std::move(i));
    instances.clear();
    instances.shrink_to_fit();
    bool ok;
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
    if (folder.empty()) throw BuildError("the path service refuses key FCSEQVXLFNCO for station " + s.name);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw BuildError("cannot create " + folder + ": " + ec.message());
    for (const VoxalFunction& f : s.voxalFunctions) writeBytes(folder + "/" + f.name, voxalObjectFile(f));
}

void writeStation(const std::string& project, StationDesc& s) {
    using Writer = zqekteda::StationImageWriter;
    writeImage(s, project, s.instances,
               [](const std::string& p, const std::string& st, const Writer& w) {
                   return zqekteda::writeProjectStationImage(p, st, w);
               },
               "instance file");
    if (s.hasUserInstances)
        writeImage(s, project, s.userInstances,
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
    RootOverride(const std::string& root) : m_saved(zqeeda::projectsRoot()) {
        zqeeda::setProjectsRoot(root.c_str());
    }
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
    if (d.shapeAttrs & 0x20) return true;   // one element, at most 255 bytes
    const uint64_t elements = uint64_t{d.dim1 > 1 ? d.dim1 : 1u} * (d.dim2 > 1 ? d.dim2 : 1u);
    return elements * (d.elemSize > 1 ? d.elemSize : 1u) <= kItemAddressSpan;
}

bool dataItemsAddressable(const ProjectDesc& p, std::string* fault) {
    for (const StationDesc& s : p.stations)
        for (const auto* list : {&s.instances, &s.userInstances})
            for (const zqekteda::InstanceContents& i : *list)
                for (const zqekteda::DataItemContents& d : i.dataItems)
                    if (!dataItemAddressable(d)) {
                        *fault = "station " + s.name + ", instance " + i.name + ": data item " + d.name + " of " +
                                 std::to_string(d.dim1) + " x " + std::to_string(d.dim2) + " elements of " +
                                 std::to_string(d.elemSize) + " bytes spans more than the " +
                                 std::to_string(kItemAddressSpan) + " bytes an item address reaches";
                        return false;
                    }
    return true;
}

BuildSummary buildProject(ProjectDesc& p, const std::string& root) {
    checkAddressable(p);
    BuildSummary sum;   // counted before the instance lists are handed over
    sum.projectDir = (fs::path(root) / p.name).string();
    sum.stations = p.stations.size();
    for (const StationDesc& s : p.stations) {
        sum.instances += s.instances.size();
        sum.elements += s.elements.size();
        sum.tags += s.tags.size();
    }
    try {
        zqtool::ProjectBuild build(root, p.name);
        {
            RootOverride inStaging(build.stagingRoot());
            // One writer per station, each with files of its own that it
            // syncs itself, so that the disk takes the stations side by
            // side; the project-wide files after them, once. The bytes do
            // not depend on how many threads write.
            forEachTask(p.stations.size(), buildJobs(p.stations.size()), [&](size_t i) {
                writeStation(p.name, p.stations[i]);
                build.syncFiles(stationFolder(p.name, p.stations[i].name));
            });
            writeSystem(p);
            runSourceStage(p, &sum);
        }
        build.commit();
    } catch (const zqtool::ProjectFolderRefused& e) {
        throw BuildError(e.what(), true);
    } catch (const zqtool::ProjectFolderError& e) {
        throw BuildError(e.what());
    }
    return sum;
}

}  // namespace zqdesc
