// Writers and readers of libzqekteda's project files: tab-separated text
// tables (status, check methods, other-station instances) and the binary
// station configuration record.
#include <zqekteda/project_files.h>

#include "bytes.h"
#include "project_state.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace zqekteda {

namespace {

// Turns the project tables into tab-separated text and back, and the station configuration into a
// bare 256-byte record and back. The table writers gather their lines in a LineWriter, which adds
// a closing record count; the table readers go through readRows, which checks the first line and
// that count before a field is parsed. Each reader hands over its result only after everything has
// been accepted, so a failed read leaves the caller's object as it was. The writeProject functions
// resolve a path first and then write through the same code or write a station image.
constexpr const char* kStatusMagic = "ZQSTS";
constexpr const char* kCheckMagic = "ZQCHK";
constexpr const char* kOtherMagic = "ZQOTH";
constexpr size_t kStationConfigSize = 256;

// ---- writing ----

bool cleanField(const std::string& s) { return s.find_first_of("\t\r\n") == std::string::npos; }

// Version 2 ends every table with its end line: a file cut anywhere, a line
// boundary included, lacks it or counts other than the records it holds.
constexpr const char* kTableVersion = "2";
// Must stay three characters long: readRows compares the first 4 characters of a line with this
// word and its tab.
constexpr const char* kEndWord = "END";

class LineWriter {
public:
    explicit LineWriter(const char* magic) { m_out << magic << '\t' << kTableVersion << '\n'; }
    template <class... T>
    void line(const T&... fields) {
        bool first = true;
        ((m_out << (first ? "" : "\t") << fields, first = false), ...);
        m_out << '\n';
        ++m_records;
    }
    std::string text() const {
        return m_out.str() + kEndWord + "\t" + std::to_string(m_records) + "\n";
    }

private:
    std::ostringstream m_out;
    size_t m_records = 0;
};

// ---- reading ----

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    // Empty fields are kept: "a\t\tb" gives "a", "" and "b". At least one field always comes back,
    // so the readers may look at r[0] before checking the size.
    for (;;) {
        size_t tab = line.find('\t', start);
        // For the last field tab is npos; the count is then larger than what is left, and substr
        // cuts it to the rest of the line.
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// Accepts a decimal number only if it takes up the whole field and lies in lo..hi, both ends
// included; *out is written only on success.
bool parseInt(const std::string& s, long lo, long hi, long* out) {
    if (s.empty() || s.size() > 20) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old value would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// The next line of text from *at without its LF and a CR before it; false
// at the end of text.
bool nextLine(const std::string& text, size_t* at, std::string* line) {
    if (*at >= text.size()) return false;
    size_t end = text.find('\n', *at);
    // A last line without an LF is still returned; *at then ends up past the text, and the next
    // call reports the end.
    if (end == std::string::npos) end = text.size();
    line->assign(text, *at, end - *at);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    *at = end + 1;
    return true;
}

// The end line names the count in plain digits, exactly as the writer puts it.
bool isEndLine(const std::string& line, size_t records) {
    const std::string word = std::string(kEndWord) + "\t";
    return line.compare(0, word.size(), word) == 0 &&
           line.substr(word.size()) == std::to_string(records);
}

// Splits a table file into rows of fields after checking its first line;
// false when the file is missing, its first line is not magic version 2, or
// it does not end with the end line that counts its records.
bool readRows(const std::string& path, const char* magic,
              std::vector<std::vector<std::string>>* rows) {
    std::string text;
    if (!bytes::readWholeFile(path, &text)) return false;
    size_t at = 0;
    std::string line;
    if (!nextLine(text, &at, &line) || line != std::string(magic) + "\t" + kTableVersion)
        return false;
    rows->clear();
    bool ended = false;
    while (nextLine(text, &at, &line)) {
        if (line.empty()) continue;
        if (ended) return false;  // nothing follows the end line
        if (line.compare(0, 4, std::string(kEndWord) + "\t") == 0) {
            if (!isEndLine(line, rows->size())) return false;
            ended = true;
            continue;
        }
        rows->push_back(splitTabs(line));
    }
    return ended;
}

bool parseCheckInfo(const std::string& code, const std::string& kind, CheckMethodInfo* info) {
    // The range covers both spellings of a 16-bit code. The writer prints the stop code 0xFFFF as
    // -1, and a file holding 65535 gives the same int16_t through the casts below.
    long c, k;
    if (!parseInt(code, -32768, 65535, &c) || !parseInt(kind, 0, 255, &k)) return false;
    info->code = static_cast<int16_t>(static_cast<uint16_t>(c));
    info->kind = static_cast<uint8_t>(k);
    return true;
}

}  // namespace

// ---- status tables ----

bool writeStatusTables(const std::string& path, const StatusTables& tables) {
    LineWriter w(kStatusMagic);
    const std::vector<StatusEntry>* parts[2] = {&tables.table1, &tables.table2};
    for (int t = 0; t < 2; ++t)
        for (const StatusEntry& e : *parts[t]) {
            // The station may be empty but the name may not. Tabs and line breaks would shift the
            // fields or split the record when it is read back.
            if (!cleanField(e.station) || !cleanField(e.name) || e.name.empty()) return false;
            // The first field is the table number, 1 or 2, which readStatusTables uses to sort the
            // rows back into table1 and table2.
            w.line(t + 1, e.station, e.group, e.name, e.bit);
        }
    return bytes::writeWholeFile(path, w.text());
}

bool readStatusTables(const std::string& path, StatusTables* tables) {
    std::vector<std::vector<std::string>> rows;
    if (!readRows(path, kStatusMagic, &rows)) return false;
    StatusTables out;
    for (const auto& r : rows) {
        long table, group, bit;
        if (r.size() != 5 || !parseInt(r[0], 1, 2, &table) ||
            !parseInt(r[2], INT32_MIN, INT32_MAX, &group) || !parseInt(r[4], 0, UINT32_MAX, &bit))
            return false;
        // Rows are appended in file order within their table, which has to hold because the first
        // entry of a (station, group, name) wins.
        StatusEntry e{r[1], static_cast<int>(group), r[3], static_cast<unsigned int>(bit)};
        (table == 1 ? out.table1 : out.table2).push_back(std::move(e));
    }
    *tables = std::move(out);
    return true;
}

// ---- check-method tables ----

bool writeCheckMethodTables(const std::string& path, const CheckMethodTables& tables) {
    LineWriter w(kCheckMagic);
    for (const auto& e : tables.byCode)
        w.line("B", e.blockCode, e.methodCode, e.info.code, int{e.info.kind});
    for (const auto& e : tables.byType) {
        if (!cleanField(e.blockType)) return false;
        w.line("T", e.blockType, e.methodCode, e.info.code, int{e.info.kind});
    }
    return bytes::writeWholeFile(path, w.text());
}

bool readCheckMethodTables(const std::string& path, CheckMethodTables* tables) {
    std::vector<std::vector<std::string>> rows;
    if (!readRows(path, kCheckMagic, &rows)) return false;
    CheckMethodTables out;
    for (const auto& r : rows) {
        if (r.size() != 5) return false;
        long method;
        CheckMethodInfo info;
        // Fields 2 to 4 mean the same in both kinds of row, so they are parsed before the tag is
        // looked at; field 1 is a number in a "B" row and text in a "T" row.
        if (!parseInt(r[2], INT32_MIN, INT32_MAX, &method) || !parseCheckInfo(r[3], r[4], &info))
            return false;
        if (r[0] == "B") {
            long block;
            if (!parseInt(r[1], INT32_MIN, INT32_MAX, &block)) return false;
            out.byCode.push_back({static_cast<int>(block), static_cast<int>(method), info});
        } else if (r[0] == "T") {
            out.byType.push_back({r[1], static_cast<int>(method), info});
        } else {
            return false;
        }
    }
    *tables = std::move(out);
    return true;
}

// ---- station configuration ----

bool writeStationConfig(const std::string& path, const StationConfig& c) {
    std::vector<uint8_t> rec(kStationConfigSize, 0);
    if (!c.raw.empty()) {
        if (c.raw.size() != kStationConfigSize) return false;
        rec = c.raw;
    }
    // 15 characters leave the last byte of the 16-byte field as the closing NUL.
    if (c.stationName.size() > 15) return false;
    if (!c.stationName.empty()) {
        // Clears the whole field first, or a short name laid over a longer one from raw would keep
        // that name's tail.
        std::memset(rec.data(), 0, 16);
        std::memcpy(rec.data(), c.stationName.data(), c.stationName.size());
    }
    // Zero means "not set" here, so it cannot clear a number that raw already holds; for that the
    // caller has to change raw itself.
    if (c.stationNo) bytes::put<uint16_t>(rec.data(), 16, c.stationNo);
    if (c.domainNo) bytes::put<uint16_t>(rec.data(), 18, c.domainNo);
    if (c.subNo) bytes::put<int8_t>(rec.data(), 112, c.subNo);
    return bytes::writeWholeFile(path, rec);
}

bool readStationConfig(const std::string& path, std::array<uint8_t, 256>* record) {
    std::string data;
    // The record has no first line or end line to check, so its exact length is what tells a
    // complete file.
    if (!bytes::readWholeFile(path, &data) || data.size() != kStationConfigSize) return false;
    std::memcpy(record->data(), data.data(), kStationConfigSize);
    return true;
}

// ---- other-station instances ----

bool writeOtherInstances(const std::string& path, const std::vector<OtherInstance>& instances) {
    LineWriter w(kOtherMagic);
    for (const auto& in : instances) {
        if (in.name.empty() || in.name.size() > 8 || in.blockType.size() > 31 ||
            !cleanField(in.name) || !cleanField(in.station) || !cleanField(in.blockType))
            return false;
        w.line("I", in.number, in.name, in.station, in.blockType);
        for (const auto& it : in.items) {
            if (it.name.empty() || it.name.size() > 8 || !cleanField(it.name)) return false;
            w.line("D", it.name, it.dim1, it.dim2, int{it.dataType}, int{it.checkMethods[0]},
                   int{it.checkMethods[1]}, int{it.checkMethods[2]}, int{it.checkMethods[3]});
        }
    }
    return bytes::writeWholeFile(path, w.text());
}

bool readOtherInstances(const std::string& path, std::vector<OtherInstance>* instances) {
    std::vector<std::vector<std::string>> rows;
    if (!readRows(path, kOtherMagic, &rows)) return false;
    std::vector<OtherInstance> out;
    for (const auto& r : rows) {
        if (r[0] == "I" && r.size() == 5) {
            long number;
            if (!parseInt(r[1], 0, 65535, &number) || r[2].empty() || r[2].size() > 8 ||
                r[4].size() > 31)
                return false;
            out.push_back({static_cast<uint16_t>(number), r[2], r[3], r[4], {}});
        } else if (r[0] == "D" && r.size() == 9 && !out.empty()) {
            long v[7];
            if (r[1].empty() || r[1].size() > 8 || !parseInt(r[2], 0, 65535, &v[0]) ||
                !parseInt(r[3], 0, 65535, &v[1]))
                return false;
            for (int i = 2; i < 7; ++i)
                if (!parseInt(r[i + 2], 0, 255, &v[i])) return false;
            OtherItem item;
            item.name = r[1];
            item.dim1 = static_cast<uint16_t>(v[0]);
            item.dim2 = static_cast<uint16_t>(v[1]);
            item.dataType = static_cast<uint8_t>(v[2]);
            for (int i = 0; i < 4; ++i) item.checkMethods[i] = static_cast<uint8_t>(v[3 + i]);
            out.back().items.push_back(item);
        } else {
            return false;
        }
    }
    *instances = std::move(out);
    return true;
}

// ---- on the project's paths ----

std::string projectFilePath(const std::string& project, const std::string& station,
                            const std::string& key) {
    std::string path;
    return resolveProjectPath(project, station, key, &path) == 0 ? path : std::string();
}

namespace {

// Calls write only with a resolved path, so false means either that no path was found or that the
// write failed. The key must suit the station argument: system keys go with an empty station.
template <class Fn>
bool writeAtKey(const std::string& project, const std::string& station, const char* key, Fn write) {
    const std::string path = projectFilePath(project, station, key);
    return !path.empty() && write(path);
}

}  // namespace

bool writeProjectStatusTables(const std::string& project, const StatusTables& tables) {
    return writeAtKey(project, "", "SYSOBJSTS",
                      [&](const std::string& p) { return writeStatusTables(p, tables); });
}

bool writeProjectCheckMethodTables(const std::string& project, const CheckMethodTables& tables) {
    return writeAtKey(project, "", "SYCHKMTD",
                      [&](const std::string& p) { return writeCheckMethodTables(p, tables); });
}

bool writeProjectStationConfig(const std::string& project, const std::string& station,
                               const StationConfig& config) {
    // An empty station would ask for a system key, and FCSTNCONF is a station key, so it is
    // refused before the path is resolved.
    if (station.empty()) return false;
    return writeAtKey(project, station, "FCSTNCONF",
                      [&](const std::string& p) { return writeStationConfig(p, config); });
}

bool writeProjectOtherInstances(const std::string& project,
                                const std::vector<OtherInstance>& instances) {
    return writeAtKey(project, "", "SYOTHERINST",
                      [&](const std::string& p) { return writeOtherInstances(p, instances); });
}

// Writes the bytes as they are handed in; the layout is checked when a station is loaded.
bool writeProjectStationImage(const std::string& project, const std::string& station,
                              const std::vector<uint8_t>& image) {
    if (station.empty()) return false;
    return writeAtKey(project, station, "FCINSTIMG",
                      [&](const std::string& p) { return bytes::writeWholeFile(p, image); });
}

bool writeProjectStationImage(const std::string& project, const std::string& station,
                              const StationImageWriter& writer) {
    if (station.empty()) return false;
    return writeAtKey(project, station, "FCINSTIMG",
                      [&](const std::string& p) { return writer.write(p); });
}

// Takes its path from resolveUserInstPath and not from a key, so it bypasses writeAtKey; a nonzero
// code means there is no path. As with the station image, writer.write may throw.
bool writeProjectUserInstImage(const std::string& project, const std::string& station,
                               const StationImageWriter& writer) {
    std::string path;
    if (resolveUserInstPath(project, station, &path)) return false;
    return writer.write(path);
}

bool writeProjectUserInstImage(const std::string& project, const std::string& station,
                               const std::vector<uint8_t>& image) {
    std::string path;
    if (resolveUserInstPath(project, station, &path)) return false;
    return bytes::writeWholeFile(path, image);
}

}  // namespace zqekteda
