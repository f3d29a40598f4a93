// The kept tuning data file: a 32-byte header, the instances with their
// areas, and a 16-byte end that counts them, so that a file cut anywhere is
// refused.
#include "bytes.h"
#include <zqekteda/project_files.h>
#include <zqekteda/tuning_data.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace zqekteda {

namespace {

namespace fs = std::filesystem;
using bytes::get;
using bytes::put;

constexpr char kMagic[4] = {'Z', 'Q', 'T', 'D'};
constexpr char kEndMagic[4] = {'Z', 'Q', 'T', 'E'};
constexpr size_t kHeaderSize = 32, kInstanceHeadSize = 16, kAreaHeadSize = 8, kEndSize = 16;
constexpr size_t kInstancesMax = 0x10000;

void putText(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t width) {
    std::memcpy(out.data() + at, text.data(), text.size() < width ? text.size() : width);
}

std::string getText(const uint8_t* at, size_t width) {
    size_t n = 0;
    while (n < width && at[n]) ++n;
    return std::string(reinterpret_cast<const char*>(at), n);
}

bool fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

// A little reader that refuses to pass the end of the bytes.
struct Cursor {
    const uint8_t* base;
    size_t size, at = 0;
    bool has(size_t n) const { return n <= size - at; }
};

bool syncFd(int fd) { return ::fsync(fd) == 0; }

}  // namespace

std::vector<uint8_t> encodeTuningData(const TuningData& d) {
    if (d.station.size() > 16) throw std::invalid_argument("station name longer than 16 bytes");
    if (d.instances.size() > kInstancesMax) throw std::invalid_argument("too many instances");
    std::vector<uint8_t> out(kHeaderSize, 0);
    std::memcpy(out.data(), kMagic, 4);
    put<uint32_t>(out.data(), 4, kTuningDataVersion);
    put<uint32_t>(out.data(), 8, static_cast<uint32_t>(d.instances.size()));
    putText(out, 16, d.station, 16);
    uint32_t areas = 0;
    for (const TuningInstance& inst : d.instances) {
        if (inst.name.size() > 8) throw std::invalid_argument("instance name longer than 8 bytes");
        if (inst.areas.size() > 256)
            throw std::invalid_argument("more than 256 areas in an instance");
        const size_t head = out.size();
        out.resize(head + kInstanceHeadSize, 0);
        putText(out, head, inst.name, 8);
        put<uint16_t>(out.data(), head + 8, inst.number);
        put<uint16_t>(out.data(), head + 10, static_cast<uint16_t>(inst.areas.size()));
        int last = -1;
        for (const TuningArea& a : inst.areas) {
            if (a.addr1 <= last)
                throw std::invalid_argument("areas out of order in instance " + inst.name);
            if (a.bytes.size() > kTuningAreaMax)
                throw std::invalid_argument("area larger than its address reaches");
            last = a.addr1;
            const size_t at = out.size();
            out.resize(at + kAreaHeadSize, 0);
            out[at] = a.addr1;
            put<uint32_t>(out.data(), at + 4, static_cast<uint32_t>(a.bytes.size()));
            out.insert(out.end(), a.bytes.begin(), a.bytes.end());
            ++areas;
        }
    }
    const size_t end = out.size();
    out.resize(end + kEndSize, 0);
    std::memcpy(out.data() + end, kEndMagic, 4);
    put<uint32_t>(out.data(), end + 4, static_cast<uint32_t>(d.instances.size()));
    put<uint32_t>(out.data(), end + 8, areas);
    put<uint32_t>(out.data(), end + 12, static_cast<uint32_t>(out.size()));
    return out;
}

bool decodeTuningData(const uint8_t* bytes, size_t size, TuningData* data, std::string* why) {
    Cursor c{bytes, size};
    if (!c.has(kHeaderSize) || std::memcmp(bytes, kMagic, 4) != 0)
        return fail(why, "not a tuning data file");
    if (get<uint32_t>(bytes, 4) != kTuningDataVersion)
        return fail(why, "tuning data version " + std::to_string(get<uint32_t>(bytes, 4)) +
                             " is not known");
    const uint32_t count = get<uint32_t>(bytes, 8);
    if (count > kInstancesMax) return fail(why, "more instances than a station holds");
    TuningData d;
    d.station = getText(bytes + 16, 16);
    c.at = kHeaderSize;
    uint32_t areas = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!c.has(kInstanceHeadSize))
            return fail(why, "the file is cut short in instance " + std::to_string(i));
        TuningInstance inst;
        inst.name = getText(bytes + c.at, 8);
        inst.number = get<uint16_t>(bytes, c.at + 8);
        const uint16_t n = get<uint16_t>(bytes, c.at + 10);
        if (n > 256)
            return fail(why,
                        "instance " + inst.name + " has more areas than address part 1 has values");
        c.at += kInstanceHeadSize;
        int last = -1;
        for (uint16_t k = 0; k < n; ++k) {
            if (!c.has(kAreaHeadSize))
                return fail(why, "the file is cut short in instance " + inst.name);
            TuningArea a;
            a.addr1 = bytes[c.at];
            const uint32_t length = get<uint32_t>(bytes, c.at + 4);
            c.at += kAreaHeadSize;
            if (a.addr1 <= last)
                return fail(why, "instance " + inst.name + " has its areas out of order");
            if (length > kTuningAreaMax)
                return fail(why, "an area of " + inst.name + " is larger than its address reaches");
            if (!c.has(length)) return fail(why, "the file is cut short in instance " + inst.name);
            last = a.addr1;
            a.bytes.assign(bytes + c.at, bytes + c.at + length);
            c.at += length;
            inst.areas.push_back(std::move(a));
            ++areas;
        }
        d.instances.push_back(std::move(inst));
    }
    if (!c.has(kEndSize) || std::memcmp(bytes + c.at, kEndMagic, 4) != 0)
        return fail(why, "the file is cut short: its end record is missing");
    if (get<uint32_t>(bytes, c.at + 4) != count || get<uint32_t>(bytes, c.at + 8) != areas ||
        get<uint32_t>(bytes, c.at + 12) != c.at + kEndSize)
        return fail(why, "the end record does not count what the file holds");
    if (c.at + kEndSize != size) return fail(why, "bytes follow the end record");
    *data = std::move(d);
    return true;
}

std::string projectTuningDataPath(const std::string& project, const std::string& station) {
    const std::string image = projectFilePath(project, station, "FCINSTIMG");
    if (image.empty()) return {};
    return (fs::path(image).parent_path() / "tuning.dat").string();
}

bool writeProjectTuningData(const std::string& project, const std::string& station,
                            const TuningData& data, std::string* why) {
    const std::string path = projectTuningDataPath(project, station);
    if (path.empty()) return fail(why, "no path for the tuning data of station " + station);
    std::vector<uint8_t> out;
    try {
        out = encodeTuningData(data);
    } catch (const std::invalid_argument& e) {
        return fail(why, e.what());
    }
    const std::string folder = fs::path(path).parent_path().string(), temp = path + ".new";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(why, "cannot create " + temp + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool written = done == out.size() && syncFd(fd);
    const int error = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail(why, "cannot write " + path + ": " + std::strerror(written ? errno : error));
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && syncFd(dir);
    if (dir >= 0) ::close(dir);
    if (!synced) return fail(why, "cannot sync the folder of " + path);
    return true;
}

bool readProjectTuningData(const std::string& project, const std::string& station, TuningData* data,
                           std::string* why) {
    const std::string path = projectTuningDataPath(project, station);
    if (path.empty()) return fail(why, "no path for the tuning data of station " + station);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return fail(why, "station " + station + " has no kept tuning data (" + path + ")");
    // A station's data is at most its instances' areas: far below this.
    if (size > (uint64_t{1} << 32)) return fail(why, path + " is larger than any tuning data");
    std::string text;
    if (!bytes::readWholeFile(path, &text)) return fail(why, "cannot read " + path);
    std::string fault;
    if (!decodeTuningData(reinterpret_cast<const uint8_t*>(text.data()), text.size(), data, &fault))
        return fail(why, path + ": " + fault);
    return true;
}

TuningInstance* findTuningInstance(TuningData& data, const std::string& name) {
    for (TuningInstance& i : data.instances)
        if (i.name == name) return &i;
    return nullptr;
}

}  // namespace zqekteda
