// The records are decoded by the image library beside its writer; the
// comparison with a fresh image at the end proves each read complete.
#include "image_contents.h"
#include "description/jobs.h"

#include <zqekteda/image_places.h>
#include <zqekteda/record_layout.h>

#include <algorithm>
#include <cstring>

namespace zqversions {

using namespace zqekteda;

namespace {

// Copies the bytes instead of casting the pointer, since a field in an image need not be aligned
// for its type. The caller has to make sure that the field lies within the data.
template <class T>
T get(const uint8_t* base, size_t off) {
    T v;
    std::memcpy(&v, base + off, sizeof v);
    return v;
}

// A record that the decoder refuses is reported as NotDescribable, with the name of the file put
// before the decoder's reason.
InstanceContents readInstance(const uint8_t* rec, uint32_t size, const std::string& what) {
    InstanceContents in;
    std::string why;
    if (!decodeInstanceRecord(rec, size, &in, &why)) throw NotDescribable(what + ": " + why);
    return in;
}

// A name that fills its field has no closing zero, so the room bounds the search: a 16-byte field
// without a zero gives all 16 characters.
std::string paddedText(const uint8_t* field, size_t room) {
    size_t n = 0;
    while (n < room && field[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

// True when the writer gives exactly the image's bytes for the contents,
// which it takes over.
bool writesSame(ImageContents contents, const uint8_t* image, size_t imageSize) {
    StationImageWriter writer(contents.station, contents.project);
    // The contents are moved into the writer and the emptied list is freed before writing, so the
    // instances are not held twice.
    for (InstanceContents& in : contents.instances) writer.add(std::move(in));
    contents.instances.clear();
    contents.instances.shrink_to_fit();
    size_t at = 0;
    bool same = true;
    try {
        writer.emit([&](const uint8_t* data, size_t size) {
            // The length is tested before the comparison, so an image shorter than the written one
            // is never read past its end. The callback returns false at the first difference to
            // tell the writer that no more is needed.
            same = at + size <= imageSize && std::memcmp(image + at, data, size) == 0;
            at += size;
            return same;
        });
    } catch (const std::invalid_argument&) {
        return false;
    }
    // The lengths must agree as well, or an image with extra bytes at its end would pass.
    return same && at == imageSize;
}

// The records [first, end) written again, as an image of their own, against
// the image: their bytes, their index entries but for the offsets, the
// header but for the size and count. The slice's records must stand in the
// image one after the other, from the first one's offset.
bool sliceWritesSame(const uint8_t* image, const ImageContents& names, size_t first, size_t end,
                     const std::string& what) {
    const uint32_t index = get<uint32_t>(image, image::kIndexAt);
    StationImageWriter writer(names.station, names.project);
    // The records are decoded from the image a second time because the writer takes over what it
    // is given, while the caller still needs its own instances.
    for (size_t i = first; i < end; ++i) {
        const uint8_t* entry = image + index + i * kIndexEntrySize;
        writer.add(readInstance(image + get<uint32_t>(entry, image::kEntryRecordAt),
                                get<uint32_t>(entry, image::kEntrySizeAt), what));
    }
    std::vector<uint8_t> again;
    try {
        again = writer.build();
    } catch (const std::invalid_argument&) {
        return false;
    }
    const size_t head = kImageHeaderSize + (end - first) * kIndexEntrySize;
    // Two header ranges are compared, the one before the size field and the one from the index
    // field on. What lies between them differs by nature, as a slice has fewer records than the
    // image.
    if (again.size() < head || std::memcmp(again.data(), image, image::kSizeAt) != 0 ||
        std::memcmp(again.data() + image::kIndexAt, image + image::kIndexAt,
                    kImageHeaderSize - image::kIndexAt) != 0)
        return false;
    // Offsets are compared as distances from the first record. If the slice's records begin at
    // 1000 and the image's at 50000, a record at 1300 in the slice has to stand at 50300 in the
    // image.
    const uint32_t start =
        get<uint32_t>(image + index + first * kIndexEntrySize, image::kEntryRecordAt);
    for (size_t i = first; i < end; ++i) {
        const uint8_t* mine = again.data() + kImageHeaderSize + (i - first) * kIndexEntrySize;
        const uint8_t* theirs = image + index + i * kIndexEntrySize;
        constexpr size_t kAfterOffset = image::kEntryRecordAt + sizeof(uint32_t);
        if (std::memcmp(mine, theirs, image::kEntryRecordAt) != 0 ||
            std::memcmp(mine + kAfterOffset, theirs + kAfterOffset,
                        kIndexEntrySize - kAfterOffset) != 0 ||
            get<uint32_t>(theirs, image::kEntryRecordAt) - start !=
                get<uint32_t>(mine, image::kEntryRecordAt) - head)
            return false;
    }
    return std::memcmp(again.data() + head, image + start, again.size() - head) == 0;
}

// Every record read, a slice a task (validation has put each in bounds),
// and each slice written again and compared when check is set.
ImageContents readRecords(const uint8_t* image, size_t imageSize, const std::string& what,
                          bool check) {
    const uint8_t* p = image;
    ImageContents out;
    out.station = paddedText(p + image::kStationAt, image::kHeaderNameSize);
    out.project = paddedText(p + image::kProjectAt, image::kHeaderNameSize);
    const uint32_t n = get<uint32_t>(p, image::kCountAt), index = get<uint32_t>(p, image::kIndexAt);
    constexpr size_t kSlice = 2000;
    out.instances.resize(n);
    // Rounds up, so 4500 records give 3 slices, the last with 500, and an image without records
    // gives none.
    const size_t slices = (size_t{n} + kSlice - 1) / kSlice;
    // One char per slice lets tasks set their own flags at the same time; the packed bits of a
    // vector<bool> would share bytes between tasks. The instances are sized beforehand for the
    // same reason.
    std::vector<char> same(slices, 1);
    zqdesc::forEachTask(slices, zqdesc::buildJobs(slices), [&](size_t s) {
        const size_t first = s * kSlice, end = std::min<size_t>(n, (s + 1) * kSlice);
        for (size_t i = first; i < end; ++i) {
            const uint8_t* entry = p + index + i * kIndexEntrySize;
            const uint32_t offset = get<uint32_t>(entry, image::kEntryRecordAt),
                           size = get<uint32_t>(entry, image::kEntrySizeAt);
            if (size < kInstHeadSize)
                throw ReadError(what + ": an instance record shorter than its head");
            out.instances[i] = readInstance(p + offset, size, what);
        }
        if (check) same[s] = sliceWritesSame(image, out, first, end, what);
    });
    if (!check) return out;
    // The slices, each the same, follow one another from right after the
    // index to the end of the image.
    uint64_t at = kImageHeaderSize + uint64_t{n} * kIndexEntrySize;
    // Each slice has only been compared relative to its own start, so gaps or overlaps between
    // slices are found here. The running offset has 64 bits, so adding up 32-bit sizes does not
    // wrap.
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* entry = p + index + i * kIndexEntrySize;
        // Any slice's flag would do to refuse the image. The first one exists whenever this loop
        // runs, since one record already makes a slice.
        if (get<uint32_t>(entry, image::kEntryRecordAt) != at) same[0] = 0;
        at += get<uint32_t>(entry, image::kEntrySizeAt);
    }
    // The size field was left out of the slice comparison and is checked here. An image without
    // records has no slices at all, so it is written and compared as a whole instead.
    const bool whole =
        n > 0 ? at == imageSize && get<uint32_t>(p, image::kSizeAt) == imageSize
              : writesSame(ImageContents{out.station, out.project, {}}, image, imageSize);
    if (!whole || std::find(same.begin(), same.end(), 0) != same.end())
        throw NotDescribable(
            what + ": holds bytes that a description cannot give (written again it differs)");
    return out;
}

}  // namespace

// Validation has to come first: readRecords follows the offsets and sizes in the image without
// checking them against its length.
ImageContents readImageContents(const uint8_t* image, size_t imageSize, const std::string& what) {
    if (unsigned int rc = validateStationImage(image, imageSize)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", rc);
        throw ReadError(what + ": not a valid station image (" + code + ")");
    }
    return readRecords(image, imageSize, what, true);
}

// The returned records point into the image, so the caller must keep it in memory for as long as
// they are used.
std::vector<RecordRef> indexImage(const uint8_t* image, size_t imageSize, const std::string& what) {
    if (unsigned int rc = validateStationImage(image, imageSize)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", rc);
        throw ReadError(what + ": not a valid station image (" + code + ")");
    }
    const uint32_t n = get<uint32_t>(image, image::kCountAt),
                   index = get<uint32_t>(image, image::kIndexAt);
    std::vector<RecordRef> out(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* entry = image + index + i * kIndexEntrySize;
        RecordRef& r = out[i];
        const uint8_t* end = std::find(entry, entry + layout::kNameSize, uint8_t{0});
        r.name.assign(reinterpret_cast<const char*>(entry), static_cast<size_t>(end - entry));
        // Takes off the trailing blanks. For a name of blanks only, the search gives npos, which
        // plus one is 0, so the whole name is erased.
        r.name.erase(r.name.find_last_not_of(' ') + 1);
        r.number = get<uint16_t>(entry, image::kEntryNumberAt);
        r.at = image + get<uint32_t>(entry, image::kEntryRecordAt);
        r.size = get<uint32_t>(entry, image::kEntrySizeAt);
        // Tested here so that a damaged record is reported while indexing and not only when
        // readRecord gets to it.
        if (r.size < kInstHeadSize)
            throw ReadError(what + ": an instance record shorter than its head");
    }
    return out;
}

// Decodes on demand and does not write the record again for comparison, unlike readImageContents.
InstanceContents readRecord(const RecordRef& record, const std::string& what) {
    return readInstance(record.at, record.size, what);
}

}  // namespace zqversions
