// StationImageWriter: lays instance specs out as a station image.
#include <zqekteda/station_image.h>

#include "bytes.h"
#include "image_layout.h"
#include <zqccommon/guard.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace zqekteda {

namespace {

// Directory slots of an instance record, with their tags.
constexpr const char* kDirTags[8] = {"COMD", "DITM", "SITM", "TERM", "RSV4", "SKEL", "", ""};

void requireFits(const std::string& text, size_t maxChars, const char* what) {
    if (text.size() > maxChars)
        throw std::invalid_argument(std::string(what) + " too long: " + text);
}

// Starts a record from the caller's raw bytes (or zeros).
void startRecord(uint8_t* out, const std::vector<uint8_t>& raw, size_t size, const char* what) {
    if (raw.empty()) return;  // the image is zero-filled already
    if (raw.size() != size)
        throw std::invalid_argument(std::string(what) + ": raw bytes of the wrong size");
    std::memcpy(out, raw.data(), size);
}

// A name is written when given; an empty name keeps the raw bytes.
void putName(uint8_t* field, const std::string& name, bool blankFill) {
    if (!name.empty()) putNameField(field, name, blankFill);
}

void putText(uint8_t* field, const std::string& text, size_t room, const char* what) {
    requireFits(text, room - 1, what);
    if (!text.empty()) {
        std::memset(field, 0, room);
        std::memcpy(field, text.data(), text.size());
    }
}

void putPerUse(uint8_t* base, const std::vector<PerUseEntry>& entries, const char* what) {
    if (entries.size() > 6) throw std::invalid_argument(std::string(what) + ": more than 6 per-use entries");
    for (size_t i = 0; i < entries.size(); ++i) std::memcpy(base + 16 * i, entries[i].data(), 16);
}

template <class T>
void putIf(uint8_t* base, size_t off, T value) {
    if (value != T{}) bytes::put(base, off, value);
}

void writeCommon(uint8_t* out, const CommonContents& c, bool blankFill) {
    startRecord(out, c.raw, kCommonSize, "common data");
    putIf(out, 12, c.firstDictNo);
    for (int k = 0; k < 3; ++k) putName(out + 96 + 8 * k, c.scaleItems[k], blankFill);
    if (c.saveRecords.size() > 8) throw std::invalid_argument("more than 8 save records");
    for (size_t i = 0; i < c.saveRecords.size(); ++i) out[128 + i] = c.saveRecords[i];
    putIf(out, 140, c.modeWord);
}

void writeDataItem(uint8_t* out, const DataItemContents& d, bool blankFill) {
    startRecord(out, d.raw, kDataItemSize, "data item");
    putName(out, d.name, blankFill);
    putIf(out, 8, d.dim1);
    putIf(out, 10, d.dim2);
    putIf(out, 12, d.voxalType);
    putIf(out, 14, d.dataType);
    putIf(out, 15, d.elemSize);
    for (int i = 0; i < 4; ++i) putIf(out, 16 + i, d.checkMethods[i]);
    putIf(out, 36, d.stsChangeTable);
    putIf(out, 37, d.statusGroup);
    putIf(out, 38, d.referenceAttrs);
    putIf(out, 39, d.shapeAttrs);
    putIf(out, 40, d.addr1);
    putIf(out, 42, d.addr2);
    putPerUse(out + 176, d.perUse, "data item");
    putText(out + 272, d.initKind, 16, "initial-value kind");
    putText(out + 288, d.initSource, 19, "initial-value source");
    putIf(out, 307, d.tuneFlags);
    putIf(out, 308, d.parFlags);
    putIf(out, 310, d.altAddr1);
    putIf(out, 312, d.altAddr2);
}

void writeSItem(uint8_t* out, const SItemContents& s, bool blankFill) {
    startRecord(out, s.raw, kSItemSize, "S-item");
    putName(out, s.name, blankFill);
    putPerUse(out + 80, s.perUse, "S-item");
}

void writeTerminal(uint8_t* out, const TerminalContents& t, bool blankFill) {
    startRecord(out, t.raw, kTerminalSize, "terminal");
    putName(out, t.name, blankFill);
    putName(out + 72, t.dataItem, blankFill);
    putIf(out, 80, t.cnct1);
    putIf(out, 82, t.cnct2);
    putIf(out, 84, t.cnct3);
    putIf(out, 88, t.type);
    putIf(out, 89, t.direction);
    putIf(out, 90, t.method);
}

void writeSkeleton(uint8_t* out, const SkeletonContents& s, bool blankFill) {
    startRecord(out, s.raw, kSkeletonSize, "skeleton");
    putName(out, s.name, blankFill);
    putIf(out, 54, s.attribute);
}

// Bytes of one instance record.
uint64_t recordSize(const InstanceContents& in) {
    return uint64_t{kInstHeadSize} + kCommonSize + uint64_t{kDataItemSize} * in.dataItems.size() +
           uint64_t{kSItemSize} * in.sItems.size() + uint64_t{kTerminalSize} * in.terminals.size() +
           kSkeletonSize;
}

void setDir(uint8_t* rec, int slot, uint32_t location, uint32_t count) {
    uint8_t* e = rec + 16 + 16 * slot;
    std::memcpy(e, kDirTags[slot], std::strlen(kDirTags[slot]));
    bytes::put<uint32_t>(e, 4, count ? location : 0);
    bytes::put<uint32_t>(e, 8, count);
}

// Writes one instance record at rec (zero-filled, recordSize bytes).
void writeRecord(uint8_t* rec, const InstanceContents& in) {
    const bool blank = in.blankFill;
    putNameField(rec, in.name, blank);
    bytes::put<uint16_t>(rec, 8, in.number);
    bytes::put<uint16_t>(rec, 12, in.drpNo);

    uint32_t at = kInstHeadSize;
    setDir(rec, 0, at, 1);
    writeCommon(rec + at, in.common, blank);
    at += kCommonSize;

    setDir(rec, 1, at, static_cast<uint32_t>(in.dataItems.size()));
    for (const auto& d : in.dataItems) {
        writeDataItem(rec + at, d, blank);
        at += kDataItemSize;
    }
    setDir(rec, 2, at, static_cast<uint32_t>(in.sItems.size()));
    for (const auto& s : in.sItems) {
        writeSItem(rec + at, s, blank);
        at += kSItemSize;
    }
    setDir(rec, 3, at, static_cast<uint32_t>(in.terminals.size()));
    for (const auto& t : in.terminals) {
        writeTerminal(rec + at, t, blank);
        at += kTerminalSize;
    }
    setDir(rec, 4, 0, 0);
    setDir(rec, 5, at, 1);
    writeSkeleton(rec + at, in.skeleton, blank);
}

void putPaddedText(uint8_t* field, const std::string& text, size_t room, const char* what) {
    requireFits(text, room, what);
    std::memcpy(field, text.data(), text.size());
}

}  // namespace

void putNameField(uint8_t* field, const std::string& name, bool blankFill) {
    requireFits(name, 8, "name");
    std::memset(field, blankFill ? ' ' : 0, 8);
    std::memcpy(field, name.data(), name.size());
}

StationImageWriter::StationImageWriter(std::string station, std::string project)
    : m_station(std::move(station)), m_project(std::move(project)) {}

void StationImageWriter::add(const InstanceContents& instance) { m_instances.push_back(instance); }
void StationImageWriter::add(InstanceContents&& instance) { m_instances.push_back(std::move(instance)); }

bool StationImageWriter::emit(const std::function<bool(const uint8_t*, size_t)>& sink) const {
    const uint64_t n = m_instances.size();
    const uint64_t indexOffset = kImageHeaderSize;
    uint64_t total = indexOffset + n * kIndexEntrySize;
    for (const auto& in : m_instances) total += recordSize(in);
    if (total > UINT32_MAX) throw std::invalid_argument("station image over 4 GiB");

    // The header and the index, then the records in index order, each laid
    // over zeros in a chunk that goes out when it is full.
    std::vector<uint8_t> head(static_cast<size_t>(indexOffset + n * kIndexEntrySize), 0);
    uint8_t* p = head.data();
    image::putHeader(p, {kImageVersion, static_cast<uint32_t>(total), static_cast<uint32_t>(n),
                         static_cast<uint32_t>(indexOffset)});
    putPaddedText(p + image::kStationAt, m_station, image::kHeaderNameSize, "station name");
    putPaddedText(p + image::kProjectAt, m_project, image::kHeaderNameSize, "project name");
    uint64_t at = head.size();
    for (size_t i = 0; i < m_instances.size(); ++i) {
        const InstanceContents& in = m_instances[i];
        const uint64_t size = recordSize(in);
        uint8_t* entry = p + indexOffset + i * kIndexEntrySize;
        putNameField(entry + image::kEntryNameAt, in.name, in.blankFill);   // the record's name field, filled alike
        image::putIndexEntry(entry, {in.number, static_cast<uint32_t>(at), static_cast<uint32_t>(size)});
        at += size;
    }
    if (!sink(head.data(), head.size())) return false;

    constexpr size_t kChunk = 1u << 20;
    std::vector<uint8_t> chunk;
    chunk.reserve(kChunk);
    for (const InstanceContents& in : m_instances) {
        const size_t start = chunk.size();
        chunk.resize(start + static_cast<size_t>(recordSize(in)), 0);
        writeRecord(chunk.data() + start, in);
        if (chunk.size() >= kChunk) {
            if (!sink(chunk.data(), chunk.size())) return false;
            chunk.clear();
        }
    }
    return chunk.empty() || sink(chunk.data(), chunk.size());
}

std::vector<uint8_t> StationImageWriter::build() const {
    std::vector<uint8_t> image;
    emit([&](const uint8_t* data, size_t size) {
        image.insert(image.end(), data, data + size);
        return true;
    });
    return image;
}

bool StationImageWriter::write(const std::string& path) const {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok;
    try {
        ok = emit([&](const uint8_t* data, size_t size) { return std::fwrite(data, 1, size, f) == size; });
    } catch (...) {
        std::fclose(f);
        throw;
    }
    return std::fclose(f) == 0 && ok;
}

bool StationImageWriter::writeFile(const std::string& path) const {
    return zqc::guarded(false, [&] { return write(path); });
}

}  // namespace zqekteda
