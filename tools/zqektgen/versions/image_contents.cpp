// The field places mirror the image writer's; the comparison with a fresh
// image at the end keeps the two in step.
#include "image_contents.h"
#include "description/jobs.h"

#include <algorithm>
#include <cstring>

namespace zqversions {

using namespace zqekteda;

namespace {

template <class T>
T get(const uint8_t* base, size_t off) {
    T v;
    std::memcpy(&v, base + off, sizeof v);
    return v;
}

// Takes a field into a named value and clears it from the raw bytes.
template <class T>
T take(uint8_t* rec, size_t off) {
    T v = get<T>(rec, off);
    std::memset(rec + off, 0, sizeof v);
    return v;
}

bool validText(const std::string& s) {
    // Texts of the description are JSON strings: valid UTF-8 without NUL.
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size() || c == 0) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// An 8-byte name field as its writer fills it: the name, then NULs or
// blanks. Empty (the bytes stay raw) when the field is not of that form.
std::string takeName(uint8_t* field, bool blankFill) {
    size_t n = 0;
    while (n < 8 && field[n] != 0) ++n;
    std::string name(reinterpret_cast<const char*>(field), n);
    if (blankFill) name.erase(name.find_last_not_of(' ') + 1);
    uint8_t again[8];
    if (name.empty() || !validText(name)) return {};
    putNameField(again, name, blankFill);
    if (std::memcmp(again, field, 8) != 0) return {};
    std::memset(field, 0, 8);
    return name;
}

// A NUL-ended text in room bytes, written as the writer writes it.
std::string takeText(uint8_t* field, size_t room) {
    size_t n = 0;
    while (n < room && field[n] != 0) ++n;
    if (n == 0 || n == room) return {};
    for (size_t k = n; k < room; ++k)
        if (field[k] != 0) return {};
    std::string text(reinterpret_cast<const char*>(field), n);
    if (!validText(text)) return {};
    std::memset(field, 0, room);
    return text;
}

// The per-use entries up to the last one that holds a byte.
std::vector<PerUseEntry> takePerUse(uint8_t* base) {
    size_t count = 0;
    for (size_t i = 0; i < 6; ++i)
        if (std::any_of(base + 16 * i, base + 16 * i + 16, [](uint8_t b) { return b != 0; })) count = i + 1;
    std::vector<PerUseEntry> out(count);
    for (size_t i = 0; i < count; ++i) std::memcpy(out[i].data(), base + 16 * i, 16);
    std::memset(base, 0, 16 * count);
    return out;
}

// What is left of a record once its named fields are taken: nothing when
// all zero.
std::vector<uint8_t> rest(const uint8_t* rec, size_t size) {
    if (std::all_of(rec, rec + size, [](uint8_t b) { return b == 0; })) return {};
    return std::vector<uint8_t>(rec, rec + size);
}

CommonContents readCommon(const uint8_t* at, bool blank) {
    uint8_t r[kCommonSize];
    std::memcpy(r, at, sizeof r);
    CommonContents c;
    c.firstDictNo = take<int32_t>(r, 12);
    for (int k = 0; k < 3; ++k) c.scaleItems[k] = takeName(r + 96 + 8 * k, blank);
    for (size_t i = 0; i < 8 && r[128 + i] != 0; ++i) {
        c.saveRecords.push_back(r[128 + i]);
        r[128 + i] = 0;
    }
    c.modeWord = take<uint32_t>(r, 140);
    c.raw = rest(r, sizeof r);
    return c;
}

DataItemContents readDataItem(const uint8_t* at, bool blank) {
    uint8_t r[kDataItemSize];
    std::memcpy(r, at, sizeof r);
    DataItemContents d;
    d.name = takeName(r, blank);
    d.dim1 = take<uint16_t>(r, 8);
    d.dim2 = take<uint16_t>(r, 10);
    d.voxalType = take<uint8_t>(r, 12);
    d.dataType = take<uint8_t>(r, 14);
    d.elemSize = take<uint8_t>(r, 15);
    for (int i = 0; i < 4; ++i) d.checkMethods[i] = take<uint8_t>(r, 16 + i);
    d.stsChangeTable = take<uint8_t>(r, 36);
    d.statusGroup = take<uint8_t>(r, 37);
    d.referenceAttrs = take<uint8_t>(r, 38);
    d.shapeAttrs = take<uint8_t>(r, 39);
    d.addr1 = take<int16_t>(r, 40);
    d.addr2 = take<int16_t>(r, 42);
    d.perUse = takePerUse(r + 176);
    d.initKind = takeText(r + 272, 16);
    d.initSource = takeText(r + 288, 19);
    d.tuneFlags = take<uint8_t>(r, 307);
    d.parFlags = take<uint8_t>(r, 308);
    d.altAddr1 = take<int16_t>(r, 310);
    d.altAddr2 = take<int16_t>(r, 312);
    d.raw = rest(r, sizeof r);
    return d;
}

SItemContents readSItem(const uint8_t* at, bool blank) {
    uint8_t r[kSItemSize];
    std::memcpy(r, at, sizeof r);
    SItemContents s;
    s.name = takeName(r, blank);
    s.perUse = takePerUse(r + 80);
    s.raw = rest(r, sizeof r);
    return s;
}

TerminalContents readTerminal(const uint8_t* at, bool blank) {
    uint8_t r[kTerminalSize];
    std::memcpy(r, at, sizeof r);
    TerminalContents t;
    t.name = takeName(r, blank);
    t.dataItem = takeName(r + 72, blank);
    t.cnct1 = take<uint8_t>(r, 80);
    t.cnct2 = take<uint16_t>(r, 82);
    t.cnct3 = take<uint16_t>(r, 84);
    t.type = take<uint8_t>(r, 88);
    t.direction = take<uint8_t>(r, 89);
    t.method = take<uint16_t>(r, 90);
    t.raw = rest(r, sizeof r);
    return t;
}

SkeletonContents readSkeleton(const uint8_t* at, bool blank) {
    uint8_t r[kSkeletonSize];
    std::memcpy(r, at, sizeof r);
    SkeletonContents s;
    s.name = takeName(r, blank);
    s.attribute = take<uint8_t>(r, 54);
    s.raw = rest(r, sizeof r);
    return s;
}

// A directory entry of a record: its location and count.
struct Slot {
    uint32_t location, count;
};
Slot slot(const uint8_t* rec, int index) {
    return {get<uint32_t>(rec, 16 + 16 * index + 4), get<uint32_t>(rec, 16 + 16 * index + 8)};
}

InstanceContents readInstance(const uint8_t* rec, uint32_t size, const std::string& what) {
    InstanceContents in;
    // A short name filled with blanks marks the whole instance as blank-filled.
    uint8_t name[8];
    std::memcpy(name, rec, 8);
    const uint8_t* end = std::find(name, name + 8, uint8_t{0});
    in.blankFill = end == name + 8 && name[7] == ' ';
    in.name = takeName(name, in.blankFill);
    if (in.name.empty()) throw NotDescribable(what + ": an instance name that a description cannot give");
    in.number = get<uint16_t>(rec, 8);
    in.drpNo = get<uint16_t>(rec, 12);
    // Validation put every array inside the record; the directory gives the
    // counts, and the image comparison the places.
    const Slot c = slot(rec, 0), d = slot(rec, 1), s = slot(rec, 2), t = slot(rec, 3), k = slot(rec, 5);
    auto inside = [&](Slot x, uint32_t each) {
        return x.count == 0 || (uint64_t{x.location} + uint64_t{x.count} * each <= size);
    };
    if (c.count != 1 || k.count != 1 || !inside(c, kCommonSize) || !inside(d, kDataItemSize) ||
        !inside(s, kSItemSize) || !inside(t, kTerminalSize) || !inside(k, kSkeletonSize))
        throw NotDescribable(what + ": instance " + in.name + " is not laid out as a description writes it");
    in.common = readCommon(rec + c.location, in.blankFill);
    for (uint32_t i = 0; i < d.count; ++i)
        in.dataItems.push_back(readDataItem(rec + d.location + i * kDataItemSize, in.blankFill));
    for (uint32_t i = 0; i < s.count; ++i)
        in.sItems.push_back(readSItem(rec + s.location + i * kSItemSize, in.blankFill));
    for (uint32_t i = 0; i < t.count; ++i)
        in.terminals.push_back(readTerminal(rec + t.location + i * kTerminalSize, in.blankFill));
    in.skeleton = readSkeleton(rec + k.location, in.blankFill);
    return in;
}

std::string paddedText(const uint8_t* field, size_t room) {
    size_t n = 0;
    while (n < room && field[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

// True when the writer gives exactly the image's bytes for the contents,
// which it takes over.
bool writesSame(ImageContents contents, const uint8_t* image, size_t imageSize) {
    StationImageWriter writer(contents.station, contents.project);
    for (InstanceContents& in : contents.instances) writer.add(std::move(in));
    contents.instances.clear();
    contents.instances.shrink_to_fit();
    size_t at = 0;
    bool same = true;
    try {
        writer.emit([&](const uint8_t* data, size_t size) {
            same = at + size <= imageSize && std::memcmp(image + at, data, size) == 0;
            at += size;
            return same;
        });
    } catch (const std::invalid_argument&) {
        return false;
    }
    return same && at == imageSize;
}

// The records [first, end) written again, as an image of their own, against
// the image: their bytes, their index entries but for the offsets, the
// header but for the size and count. The slice's records must stand in the
// image one after the other, from the first one's offset.
bool sliceWritesSame(const uint8_t* image, const ImageContents& names, size_t first, size_t end,
                     const std::string& what) {
    const uint32_t index = get<uint32_t>(image, 16);
    StationImageWriter writer(names.station, names.project);
    for (size_t i = first; i < end; ++i) {
        const uint8_t* entry = image + index + i * kIndexEntrySize;
        writer.add(readInstance(image + get<uint32_t>(entry, 12), get<uint32_t>(entry, 16), what));
    }
    std::vector<uint8_t> again;
    try {
        again = writer.build();
    } catch (const std::invalid_argument&) {
        return false;
    }
    const size_t head = kImageHeaderSize + (end - first) * kIndexEntrySize;
    if (again.size() < head || std::memcmp(again.data(), image, 8) != 0 ||
        std::memcmp(again.data() + 16, image + 16, kImageHeaderSize - 16) != 0)
        return false;
    const uint32_t start = get<uint32_t>(image + index + first * kIndexEntrySize, 12);
    for (size_t i = first; i < end; ++i) {
        const uint8_t* mine = again.data() + kImageHeaderSize + (i - first) * kIndexEntrySize;
        const uint8_t* theirs = image + index + i * kIndexEntrySize;
        if (std::memcmp(mine, theirs, 12) != 0 || std::memcmp(mine + 16, theirs + 16, 8) != 0 ||
            get<uint32_t>(theirs, 12) - start != get<uint32_t>(mine, 12) - head)
            return false;
    }
    return std::memcmp(again.data() + head, image + start, again.size() - head) == 0;
}

// Every record read, a slice a task (validation has put each in bounds),
// and each slice written again and compared when check is set.
ImageContents readRecords(const uint8_t* image, size_t imageSize, const std::string& what, bool check) {
    const uint8_t* p = image;
    ImageContents out;
    out.station = paddedText(p + 24, 16);
    out.project = paddedText(p + 40, 16);
    const uint32_t n = get<uint32_t>(p, 12), index = get<uint32_t>(p, 16);
    constexpr size_t kSlice = 2000;
    out.instances.resize(n);
    const size_t slices = (size_t{n} + kSlice - 1) / kSlice;
    std::vector<char> same(slices, 1);
    zqdesc::forEachTask(slices, zqdesc::buildJobs(slices), [&](size_t s) {
        const size_t first = s * kSlice, end = std::min<size_t>(n, (s + 1) * kSlice);
        for (size_t i = first; i < end; ++i) {
            const uint8_t* entry = p + index + i * kIndexEntrySize;
            const uint32_t offset = get<uint32_t>(entry, 12), size = get<uint32_t>(entry, 16);
            if (size < kInstHeadSize) throw ReadError(what + ": an instance record shorter than its head");
            out.instances[i] = readInstance(p + offset, size, what);
        }
        if (check) same[s] = sliceWritesSame(image, out, first, end, what);
    });
    if (!check) return out;
    // The slices, each the same, follow one another from right after the
    // index to the end of the image.
    uint64_t at = kImageHeaderSize + uint64_t{n} * kIndexEntrySize;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* entry = p + index + i * kIndexEntrySize;
        if (get<uint32_t>(entry, 12) != at) same[0] = 0;
        at += get<uint32_t>(entry, 16);
    }
    const bool whole = n > 0 ? at == imageSize && get<uint32_t>(p, 8) == imageSize
                             : writesSame(ImageContents{out.station, out.project, {}}, image, imageSize);
    if (!whole || std::find(same.begin(), same.end(), 0) != same.end())
        throw NotDescribable(what + ": holds bytes that a description cannot give (written again it differs)");
    return out;
}

}  // namespace

ImageContents readImageContents(const uint8_t* image, size_t imageSize, const std::string& what) {
    if (unsigned int rc = validateStationImage(image, imageSize)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", rc);
        throw ReadError(what + ": not a valid station image (" + code + ")");
    }
    return readRecords(image, imageSize, what, true);
}

std::vector<RecordRef> indexImage(const uint8_t* image, size_t imageSize, const std::string& what) {
    if (unsigned int rc = validateStationImage(image, imageSize)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", rc);
        throw ReadError(what + ": not a valid station image (" + code + ")");
    }
    const uint32_t n = get<uint32_t>(image, 12), index = get<uint32_t>(image, 16);
    std::vector<RecordRef> out(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* entry = image + index + i * kIndexEntrySize;
        RecordRef& r = out[i];
        const uint8_t* end = std::find(entry, entry + 8, uint8_t{0});
        r.name.assign(reinterpret_cast<const char*>(entry), static_cast<size_t>(end - entry));
        r.name.erase(r.name.find_last_not_of(' ') + 1);
        r.number = get<uint16_t>(entry, 8);
        r.at = image + get<uint32_t>(entry, 12);
        r.size = get<uint32_t>(entry, 16);
        if (r.size < kInstHeadSize) throw ReadError(what + ": an instance record shorter than its head");
    }
    return out;
}

InstanceContents readRecord(const RecordRef& record, const std::string& what) {
    return readInstance(record.at, record.size, what);
}

}  // namespace zqversions
