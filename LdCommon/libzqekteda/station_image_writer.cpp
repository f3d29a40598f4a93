// StationImageWriter: lays instance specs out as a station image.
#include <zqekteda/station_image.h>

#include "bytes.h"
#include "image_layout.h"
#include <zqekteda/record_layout.h>
#include <zqccommon/guard.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace zqekteda {

namespace {

// Length is counted in bytes, and a text of exactly maxChars still passes.
void requireFits(const std::string& text, size_t maxChars, const char* what) {
    if (text.size() > maxChars)
        throw std::invalid_argument(std::string(what) + " too long: " + text);
}

// Starts a record from the caller's raw bytes (or zeros).
void startRecord(uint8_t* out, const std::vector<uint8_t>& raw, size_t size, const char* what) {
    if (raw.empty()) return;  // the image is zero-filled already
    // A raw record must match the layout size exactly; a shorter or longer one is refused rather
    // than cut or padded.
    if (raw.size() != size)
        throw std::invalid_argument(std::string(what) + ": raw bytes of the wrong size");
    std::memcpy(out, raw.data(), size);
}

// Lays the named fields of one entry over its starting bytes: a field at
// its zero value (an empty name or text, no entries) keeps those bytes.
struct FieldWriter {
    uint8_t* out;
    bool blankFill;
    const char* what;  // the entry kind, for refusals

    template <class T>
    void number(size_t at, T value) {
        if (value != T{}) zqekteda::bytes::put(out, at, value);
    }
    void name(size_t at, const std::string& name) {
        if (!name.empty()) putNameField(out + at, name, blankFill);
    }
    void text(size_t at, size_t room, const std::string& text, const char* label) {
        requireFits(text, room - 1, label);
        if (!text.empty()) {
            std::memset(out + at, 0, room);
            std::memcpy(out + at, text.data(), text.size());
        }
    }
    void perUse(size_t at, const std::vector<PerUseEntry>& entries) {
        if (entries.size() > layout::kPerUseMax)
            throw std::invalid_argument(std::string(what) + ": more than 6 per-use entries");
        for (size_t i = 0; i < entries.size(); ++i)
            std::memcpy(out + at + layout::kPerUseEntrySize * i, entries[i].data(),
                        layout::kPerUseEntrySize);
    }
    void bytes(size_t at, size_t max, const std::vector<uint8_t>& list, const char* label) {
        if (list.size() > max)
            throw std::invalid_argument("more than " + std::to_string(max) + " " + label);
        if (!list.empty()) std::memcpy(out + at, list.data(), list.size());
    }
};

template <class C, class Fields>
void writeEntry(uint8_t* out, const C& contents, size_t size, bool blankFill, const char* what,
                Fields fields) {
    startRecord(out, contents.raw, size, what);
    FieldWriter f{out, blankFill, what};
    fields(f, contents);
}

void writeCommon(uint8_t* out, const CommonContents& c, bool blankFill) {
    writeEntry(out, c, kCommonSize, blankFill, "common data",
               layout::commonFields<FieldWriter, const CommonContents>);
}
void writeDataItem(uint8_t* out, const DataItemContents& d, bool blankFill) {
    writeEntry(out, d, kDataItemSize, blankFill, "data item",
               layout::dataItemFields<FieldWriter, const DataItemContents>);
}
void writeSItem(uint8_t* out, const SItemContents& s, bool blankFill) {
    writeEntry(out, s, kSItemSize, blankFill, "S-item",
               layout::sItemFields<FieldWriter, const SItemContents>);
}
void writeTerminal(uint8_t* out, const TerminalContents& t, bool blankFill) {
    writeEntry(out, t, kTerminalSize, blankFill, "terminal",
               layout::terminalFields<FieldWriter, const TerminalContents>);
}
void writeSkeleton(uint8_t* out, const SkeletonContents& s, bool blankFill) {
    writeEntry(out, s, kSkeletonSize, blankFill, "skeleton",
               layout::skeletonFields<FieldWriter, const SkeletonContents>);
}

// Bytes of one instance record.
uint64_t recordSize(const InstanceContents& in) {
    // This sum must agree with the steps writeRecord takes, because emit uses it both for the
    // index and for the space it reserves; a new table has to be added in both places. The
    // products are formed in 64 bits so that emit's size check sees the true total instead of a
    // wrapped one.
    return uint64_t{kInstHeadSize} + kCommonSize + uint64_t{kDataItemSize} * in.dataItems.size() +
           uint64_t{kSItemSize} * in.sItems.size() + uint64_t{kTerminalSize} * in.terminals.size() +
           kSkeletonSize;
}

void setDir(uint8_t* rec, layout::DirSlot slot, uint32_t location, uint32_t count) {
    uint8_t* e = rec + layout::dirEntryAt(slot);
    std::memcpy(e + layout::kDirTagOffset, layout::kDirTags[slot],
                std::strlen(layout::kDirTags[slot]));
    bytes::put<uint32_t>(e, layout::kDirLocationOffset, count ? location : 0);
    bytes::put<uint32_t>(e, layout::kDirCountOffset, count);
}

// Writes one instance record at rec (zero-filled, recordSize bytes).
void writeRecord(uint8_t* rec, const InstanceContents& in) {
    const bool blank = in.blankFill;
    putNameField(rec + layout::kInstName, in.name, blank);
    bytes::put<uint16_t>(rec, layout::kInstNumberOffset, in.number);
    bytes::put<uint16_t>(rec, layout::kInstDrpOffset, in.drpNo);

    uint32_t at = kInstHeadSize;
    setDir(rec, layout::kCommonSlot, at, 1);
    writeCommon(rec + at, in.common, blank);
    at += kCommonSize;

    setDir(rec, layout::kDataItemSlot, at, static_cast<uint32_t>(in.dataItems.size()));
    for (const auto& d : in.dataItems) {
        writeDataItem(rec + at, d, blank);
        at += kDataItemSize;
    }
    setDir(rec, layout::kSItemSlot, at, static_cast<uint32_t>(in.sItems.size()));
    for (const auto& s : in.sItems) {
        writeSItem(rec + at, s, blank);
        at += kSItemSize;
    }
    setDir(rec, layout::kTerminalSlot, at, static_cast<uint32_t>(in.terminals.size()));
    for (const auto& t : in.terminals) {
        writeTerminal(rec + at, t, blank);
        at += kTerminalSize;
    }
    setDir(rec, layout::kReservedSlot, 0, 0);
    setDir(rec, layout::kSkeletonSlot, at, 1);
    writeSkeleton(rec + at, in.skeleton, blank);
}

// Unlike putText this allows the text to fill the whole field without a terminating zero. It
// clears nothing, so the field must be zero beforehand, as it is in emit's fresh header.
void putPaddedText(uint8_t* field, const std::string& text, size_t room, const char* what) {
    requireFits(text, room, what);
    std::memcpy(field, text.data(), text.size());
}

}  // namespace

// All eight bytes are set before the name is copied, so nothing of an earlier name survives: "ABC"
// becomes ABC plus five blanks, or five zeros without blankFill. A name of eight characters has no
// terminator.
void putNameField(uint8_t* field, const std::string& name, bool blankFill) {
    requireFits(name, 8, "name");
    std::memset(field, blankFill ? ' ' : 0, 8);
    std::memcpy(field, name.data(), name.size());
}

StationImageWriter::StationImageWriter(std::string station, std::string project)
    : m_station(std::move(station)), m_project(std::move(project)) {}

void StationImageWriter::add(const InstanceContents& instance) { m_instances.push_back(instance); }
void StationImageWriter::add(InstanceContents&& instance) {
    m_instances.push_back(std::move(instance));
}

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
        putNameField(entry + image::kEntryNameAt, in.name,
                     in.blankFill);  // the record's name field, filled alike
        image::putIndexEntry(entry,
                             {in.number, static_cast<uint32_t>(at), static_cast<uint32_t>(size)});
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
        ok = emit([&](const uint8_t* data, size_t size) {
            return std::fwrite(data, 1, size, f) == size;
        });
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
