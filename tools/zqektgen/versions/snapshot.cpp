// Each project file is read back with the reader that sits beside its
// writer; files without one are checked against their writer's bytes.
#include "snapshot.h"
#include "mapped_file.h"
#include "keptdata/keptdata.h"

#include <zqekteda/tuning_data.h>
#include <zqektgen/frame.h>
#include "description/jobs.h"
#include "description/stschange.h"
#include "description/voxalfunc.h"

#include <zqeeda/refstore.h>
#include <zqeeda/settings.h>
#include <zqeeda/zqeeda_path.h>
#include <zqekteda/project_files.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zqversions {

namespace fs = std::filesystem;

namespace {

// Points the path service at a root while a project is read.
class RootScope {
public:
    // The old root is saved before the new one is set, and the destructor puts it back also when a
    // read throws. Scopes may be nested, as each restores what it found.
    explicit RootScope(const std::string& root) : m_saved(zqeeda::projectsRoot()) {
        zqeeda::setProjectsRoot(root.c_str());
    }
    ~RootScope() { zqeeda::setProjectsRoot(m_saved.c_str()); }

private:
    std::string m_saved;
};

std::string hex(unsigned int code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", code);
    return buf;
}

// Callers get a usable path or a ReadError, never an empty string. The path depends on the current
// projects root, so a RootScope has to be in place; files of the project as a whole are asked for
// with an empty station.
std::string keyPath(const std::string& project, const std::string& station, const char* key) {
    std::string path = zqekteda::projectFilePath(project, station, key);
    if (path.empty())
        throw ReadError("the path service refuses key " + std::string(key) + " of " + project);
    return path;
}

// The most a project file may hold before it is refused unread.
constexpr std::uintmax_t kFileLimit = std::uintmax_t{4} << 30;

std::vector<uint8_t> readBytes(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) throw ReadError(path + ": cannot be read (" + ec.message() + ")");
    // The size is tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kFileLimit) throw ReadError(path + ": larger than a project file may be");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read puts the stream in a failed state, and a byte left over means that the file
    // grew after its size was taken. Both are refused, so the bytes returned are the whole file.
    if (!in || in.peek() != std::char_traits<char>::eof())
        throw ReadError(path + ": cannot be read");
    return bytes;
}

// Copies the value out, as the fields of a record need not be aligned for their type.
template <class T>
T get(const uint8_t* p, size_t at) {
    T v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}

zqekteda::StationConfig readConfig(const std::string& path, const std::string& station) {
    std::array<uint8_t, 256> r{};
    if (!zqekteda::readStationConfig(path, &r))
        throw ReadError(path + ": not a station configuration record");
    // The name is filled up with zeros to 16 bytes and compared over the full width. Stray bytes
    // after a shorter name are therefore refused too, and of a longer name only the first 16 bytes
    // count.
    uint8_t name[16] = {};
    std::memcpy(name, station.data(), std::min<size_t>(station.size(), 16));
    if (std::memcmp(name, r.data(), 16) != 0)
        throw ReadError(path + ": the record names another station than its folder");
    zqekteda::StationConfig c;
    c.stationName = station;
    c.stationNo = get<uint16_t>(r.data(), 16);
    c.domainNo = get<uint16_t>(r.data(), 18);
    c.subNo = static_cast<int8_t>(r[112]);
    // Clears what has been taken into named fields: 16 bytes of name, two numbers of 2 bytes each,
    // and the byte at 112. If anything else is set, the record is kept as raw bytes with those
    // places zero; otherwise raw stays empty.
    std::memset(r.data(), 0, 20);
    r[112] = 0;
    if (std::any_of(r.begin(), r.end(), [](uint8_t b) { return b != 0; }))
        c.raw.assign(r.begin(), r.end());
    return c;
}

std::vector<uint8_t> readConstants(const std::string& path) {
    std::vector<uint8_t> f = readBytes(path);
    const size_t head = zqeeda::kStnConstHeadSize;
    // The length test stands first because the other tests read fields of the head and subtract
    // its size, which would wrap around for a shorter file. The length stored at 8 must match the
    // bytes after the head exactly, so a cut or extended file is refused.
    if (f.size() < head || std::memcmp(f.data(), "ZQSC", 4) != 0 ||
        get<uint32_t>(f.data(), 4) != 1 || get<uint32_t>(f.data(), 12) != 0 ||
        get<uint32_t>(f.data(), 8) != f.size() - head ||
        f.size() - head < zqeeda::kStnConstMinSize || f.size() - head > zqeeda::kStnConstMaxSize)
        throw ReadError(path + ": not a station constant file");
    // Only the constants themselves are returned, without the head.
    return std::vector<uint8_t>(f.begin() + head, f.end());
}

std::vector<zqekteda::InstanceContents> readImage(const std::string& path,
                                                  const std::string& station) {
    // A project folder copied under another name keeps the name it was built
    // with in its images; another station's image in a station's folder is
    // damage.
    const MappedFile file(path);
    ImageContents c = readImageContents(file.data(), file.size(), path);
    if (c.station != station) throw ReadError(path + ": the image is of station " + c.station);
    // A member of a local object is not moved on return by itself, so without the explicit move
    // every instance would be copied.
    return std::move(c.instances);
}

std::string userInstPath(const std::string& project, const std::string& station) {
    CZQEFilePath fp;
    CString out;
    // A result other than zero from either call is a refusal. The path is asked for only after the
    // project has been accepted.
    if (fp.InitProject(project.c_str()) || fp.GetFCSUserInstPath(station.c_str(), 1, &out))
        throw ReadError("the path service refuses the user-instance file of " + station);
    return out.str();
}

// A missing folder means that the station has no functions, but in an existing one each entry must
// be readable as an object file. A single stray file makes the station unreadable instead of being
// silently left out.
std::vector<zqdesc::VoxalFunction> readVoxalFunctions(const std::string& folder) {
    std::vector<zqdesc::VoxalFunction> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        zqdesc::VoxalFunction f;
        f.name = it->path().filename().string();
        if (!zqdesc::readVoxalObjectFile(readBytes(it->path().string()), &f))
            throw ReadError(it->path().string() + ": not a VOXAL function object file");
        out.push_back(std::move(f));
    }
    // The loop ends in the same way on an error as at the end of the folder, so the error has to
    // be looked at afterwards or a partial list would pass as complete.
    if (ec) throw ReadError(folder + ": cannot be listed (" + ec.message() + ")");
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

StationImage indexStationImage(const std::string& path, const std::string& station) {
    StationImage image;
    image.path = path;
    // The records hold pointers into this mapping. Shared ownership keeps it alive for as long as
    // any copy of the station image exists.
    image.file = std::make_shared<const MappedFile>(path);
    image.records = indexImage(image.file->data(), image.file->size(), path);
    image.file->release();  // read again, from the page cache, when compared
    const uint8_t* p = image.file->data();
    std::string named(reinterpret_cast<const char*>(p + 24), 16);
    // The name ends at its first zero, or takes all 16 bytes when there is none.
    named.resize(named.find('\0') == std::string::npos ? 16 : named.find('\0'));
    if (named != station) throw ReadError(path + ": the image is of station " + named);
    return image;
}

// With indexed given, the instance image is only listed and s.instances stays empty; without it
// every record is decoded. The other files are read in full either way.
zqdesc::StationDesc readStation(const std::string& project, const std::string& name,
                                std::vector<_ZQEConnectTbl>* connections, StationImage* indexed) {
    zqdesc::StationDesc s;
    s.name = name;
    const std::string image = keyPath(project, name, "FCINSTIMG");
    if (indexed)
        *indexed = indexStationImage(image, name);
    else
        s.instances = readImage(image, name);
    const std::string user = userInstPath(project, name);
    std::error_code ec;
    // The user-instance file is the one file here that may be missing. The flag tells a station
    // without the file from one whose file holds no instances.
    if (fs::exists(user, ec)) {
        s.hasUserInstances = true;
        s.userInstances = readImage(user, name);
    }
    s.config = readConfig(keyPath(project, name, "FCSTNCONF"), name);
    s.constants = readConstants(keyPath(project, name, "FCSTNCONST"));
    const std::string chg = keyPath(project, name, "FCCHG");
    if (!zqdesc::readStatusChangeFile(readBytes(chg), &s.statusChange))
        throw ReadError(chg + ": not a status-change file");
    const std::string ref = keyPath(project, name, "FCREFRDB");
    // The registered connections come from the same store as the elements and tags, but go to the
    // caller's list because the station description has no place for them.
    if (unsigned int c = zqeeda::readStationStore(ref, &s.elements, &s.tags, connections))
        throw ReadError(ref + ": the reference store cannot be read (" + hex(c) + ")");
    s.voxalFunctions = readVoxalFunctions(keyPath(project, name, "FCSEQVXLFNCO"));
    return s;
}

// The project's name must already be set, since all four paths are made from it. The first file
// that cannot be read ends the whole read.
void readSystem(zqdesc::ProjectDesc& p) {
    std::string path = keyPath(p.name, "", "SYSOBJSTS");
    if (!zqekteda::readStatusTables(path, &p.statusTables))
        throw ReadError(path + ": not a status table file");
    path = keyPath(p.name, "", "SYCHKMTD");
    if (!zqekteda::readCheckMethodTables(path, &p.checkMethods))
        throw ReadError(path + ": not a check-method table file");
    path = keyPath(p.name, "", "SYOTHERINST");
    if (!zqekteda::readOtherInstances(path, &p.otherInstances))
        throw ReadError(path + ": not an other-station instance file");
    path = keyPath(p.name, "", "SYENGREFRDB");
    if (unsigned int c = zqeeda::readEngineeringStore(path, &p.definitions, &p.references))
        throw ReadError(path + ": the engineering store cannot be read (" + hex(c) + ")");
}

// Every folder of the stations' folder is a station, in name order; one
// whose files are missing is a fault when it is read, not a station left out.
std::vector<std::string> stationFolders(const std::string& project) {
    // The stations' folder is where the path service puts a station's
    // instance file, two levels up.
    const std::string probe = zqekteda::projectFilePath(project, "probe", "FCINSTIMG");
    std::vector<std::string> out;
    if (probe.empty()) throw ReadError("the path service refuses project " + project);
    // The first step up leaves the folder of the station "probe", the second the folder that holds
    // all stations. No station of that name has to exist, as only its path is used.
    const fs::path folder = fs::path(probe).parent_path().parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) out.push_back(it->path().filename().string());
    if (ec) throw ReadError(folder.string() + ": cannot be listed (" + ec.message() + ")");
    // This order decides each station's index, which the snapshot's stations, connections and
    // images share.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

Snapshot readBuiltProject(const std::string& root, const std::string& name, Reading how) {
    Snapshot snap;
    snap.origin = (fs::path(root) / name).string();
    snap.root = root;
    std::error_code ec;
    if (!fs::is_directory(snap.origin, ec)) throw ReadError(snap.origin + ": no such project");
    // The root has to be set before the first path is asked for and must stay until readSystem is
    // done, the station tasks included. No other code may change it meanwhile.
    RootScope scope(root);
    snap.project.name = name;
    // One station a task: each has files of its own.
    const std::vector<std::string> stations = stationFolders(name);
    // The lists get their full size before the tasks start, so each task fills its own place and
    // none of them makes a list grow under another.
    snap.project.stations.resize(stations.size());
    snap.connections.resize(stations.size());
    if (how == Reading::Indexed) snap.images.resize(stations.size());
    zqdesc::forEachTask(stations.size(), zqdesc::buildJobs(stations.size()), [&](size_t i) {
        snap.project.stations[i] = readStation(name, stations[i], &snap.connections[i],
                                               how == Reading::Indexed ? &snap.images[i] : nullptr);
    });
    // A missing stations' folder also ends here, as stationFolders gives an empty list for it.
    if (snap.project.stations.empty())
        throw ReadError(snap.origin + ": a project without stations");
    readSystem(snap.project);
    return snap;
}

// Gives the values by instance and then by item, both in name order. Kept data that cannot be
// read, or a station that cannot be opened, gives an empty map and no error.
std::map<std::string, std::map<std::string, std::string>> keptValues(const std::string& root,
                                                                     const std::string& project,
                                                                     const std::string& station) {
    std::map<std::string, std::map<std::string, std::string>> out;
    RootScope scope(root);
    zqekteda::TuningData data;
    std::string why, p = project, s = station;
    // The station is opened only once its data has been read, and has to be open before the values
    // are asked for.
    if (zqekteda::readProjectTuningData(project, station, &data, &why) &&
        IEdalInstOpen(p.data(), s.data()) == 0)
        for (const zqekteda::TuningInstance& in : data.instances)
            for (const zqtool::KeptValue& v : zqtool::keptValues(data, in.name))
                out[in.name][v.item] = v.value;
    IEdalInstClose();
    return out;
}

bool findInstance(const Snapshot& snap, size_t station, const std::string& name,
                  zqekteda::InstanceContents* out) {
    // Images are filled only by an indexed read, so for a snapshot read in full the answer is
    // false for every name.
    if (station >= snap.images.size()) return false;
    // The records are searched in index order and the first match is taken; only that one is
    // decoded, straight from the mapped file. When none matches, out is left as it was.
    for (const RecordRef& r : snap.images[station].records)
        if (r.name == name) {
            *out = readRecord(r, snap.origin);
            return true;
        }
    return false;
}

}  // namespace zqversions
