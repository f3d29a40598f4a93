// The station image loader: validation of every offset and count before any
// record is used, and the name index.
#include "image_reader.h"

#include "bytes.h"
#include "image_layout.h"
#include <zqccommon/zqcodes.h>
#include <zqekteda/record_layout.h>
#include <zqekteda/station_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace zqekteda {

namespace {

constexpr size_t kDefaultMemoryLimit = size_t{1} << 30;
size_t g_memoryLimit = kDefaultMemoryLimit;
const void* g_declaredImage = nullptr;
size_t g_declaredSize = 0;

// The element size of each slot of the contents directory (0: the slot
// must be empty), and the slots that hold exactly one element.
constexpr uint32_t kSlotElemSize[layout::kDirSlots] = {
    kCommonSize, kDataItemSize, kSItemSize, kTerminalSize, 0, kSkeletonSize, 0, 0};
constexpr bool singleSlot(size_t s) {
    return s == layout::kCommonSlot || s == layout::kSkeletonSlot;
}

// [a, a+an) and [b, b+bn) share a byte.
bool overlaps(uint64_t a, uint64_t an, uint64_t b, uint64_t bn) {
    return an && bn && a < b + bn && b < a + an;
}

unsigned int validateDirectory(const uint8_t* rec, uint32_t recSize) {
    for (size_t s = 0; s < layout::kDirSlots; ++s) {
        const uint8_t* e = rec + layout::dirEntryAt(s);
        const uint32_t location = bytes::get<uint32_t>(e, layout::kDirLocationOffset);
        const uint32_t count = bytes::get<uint32_t>(e, layout::kDirCountOffset);
        const char* tag = layout::kDirTags[s];
        if (std::memcmp(e + layout::kDirTagOffset, tag, std::strlen(tag)) != 0)
            return kErrImageLayout;
        if (kSlotElemSize[s] == 0 || count == 0) {
            if (count != 0 || location != 0 || singleSlot(s)) return kErrImageLayout;
            continue;
        }
        if (singleSlot(s) && count != 1) return kErrImageLayout;
        const uint64_t end = uint64_t{location} + uint64_t{count} * kSlotElemSize[s];
        if (location < kInstHeadSize || end > recSize) return kErrImageLayout;
    }
    return 0;
}

unsigned int validateHeader(const uint8_t* image, size_t available) {
    if (available < kImageHeaderSize) return kErrImageTruncated;
    if (!image::hasMagic(image)) return kErrImageMagic;
    const image::Header h = image::readHeader(image);
    if (h.version != kImageVersion) return kErrImageVersion;
    const uint32_t size = h.size;
    if (size < kImageHeaderSize || size > available) return kErrImageTruncated;
    return 0;
}

}  // namespace

void setImageMemoryLimit(size_t bytesLimit) {
    g_memoryLimit = bytesLimit ? bytesLimit : kDefaultMemoryLimit;
}
size_t imageMemoryLimit() { return g_memoryLimit; }

void setImageBufferSize(const void* image, size_t size) {
    g_declaredImage = image;
    g_declaredSize = image ? size : 0;
}

unsigned int validateStationImage(const uint8_t* image, size_t available) {
    if (!image) return kErrImageTruncated;
    if (unsigned int rc = validateHeader(image, available)) return rc;
    const image::Header h = image::readHeader(image);
    const uint32_t size = h.size, count = h.count, indexOffset = h.indexOffset;
    const uint64_t indexBytes = uint64_t{count} * kIndexEntrySize;
    if (indexOffset < kImageHeaderSize || indexOffset + indexBytes > size) return kErrImageLayout;

    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = image + indexOffset + uint64_t{i} * kIndexEntrySize;
        const image::IndexEntry ie = image::readIndexEntry(entry);
        const uint32_t at = ie.recordOffset, recSize = ie.recordSize;
        if (recSize < kInstHeadSize || uint64_t{at} + recSize > size) return kErrImageLayout;
        if (overlaps(at, recSize, 0, kImageHeaderSize) ||
            overlaps(at, recSize, indexOffset, indexBytes))
            return kErrImageLayout;
        const uint8_t* rec = image + at;
        // The index is a copy of each record's name and number.
        if (std::memcmp(rec + layout::kInstName, entry + image::kEntryNameAt, layout::kNameSize) !=
                0 ||
            bytes::get<uint16_t>(rec, layout::kInstNumberOffset) != ie.number)
            return kErrImageLayout;
        if (unsigned int rc = validateDirectory(rec, recSize)) return rc;
    }
    return 0;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define ZQ_WHOLE_WORD_ATTR __attribute__((no_sanitize("address")))
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQ_WHOLE_WORD_ATTR __attribute__((no_sanitize("address")))
#endif
#endif
#ifndef ZQ_WHOLE_WORD_ATTR
#define ZQ_WHOLE_WORD_ATTR
#endif

constexpr uintptr_t kPageSize = 4096;

// The key of a name whose first 8 bytes lie in one page: one load, cut at
// the first NUL. Bytes after the NUL may lie outside the caller's text, but
// never outside its page, so they are readable; they are masked off. (The
// address sanitizer would see them as out of bounds, so it is not applied.)
ZQ_WHOLE_WORD_ATTR inline uint64_t wordKey(const char* text) {
    uint64_t v;
    std::memcpy(&v, text, 8);
    const uint64_t zero = (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull;
    if (zero == 0) return v;
    const unsigned bits =
        static_cast<unsigned>(__builtin_ctzll(zero)) & ~7u;  // 8 x the first NUL's place
    return bits == 0 ? 0 : v & (~0ull >> (64 - bits));
}

}  // namespace

uint64_t nameKey(const char* text, size_t maxLen) {
    if (maxLen >= 8 && (reinterpret_cast<uintptr_t>(text) & (kPageSize - 1)) <= kPageSize - 8)
        return wordKey(text);
    uint64_t key = 0;
    const size_t n = strnlen(text, maxLen < 8 ? maxLen : 8);
    std::memcpy(&key, text, n);
    return key;
}

void LoadedImage::FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

unsigned int LoadedImage::adopt(std::unique_ptr<uint8_t[], FreeDeleter> owned, size_t size) {
    if (unsigned int rc = validateStationImage(owned.get(), size)) return rc;
    const uint8_t* p = owned.get();
    const image::Header h = image::readHeader(p);
    const uint32_t count = h.count, indexOffset = h.indexOffset;
    NameIndex byName;
    try {
        byName.build(p + indexOffset, count);
    } catch (const std::bad_alloc&) {
        return ZQE_ERR_MEMORY;
    }
    m_bytes = std::move(owned);
    m_count = count;
    m_indexOffset = indexOffset;
    m_byName = std::move(byName);
    return 0;
}

unsigned int LoadedImage::loadFromMemory(const void* image) {
    const uint8_t* src = static_cast<const uint8_t*>(image);
    if (!src) return kErrImageTruncated;
    // A caller's image carries its size in its header: check the header
    // before trusting that many bytes, against the declared buffer when
    // there is one.
    const size_t available = src == g_declaredImage ? g_declaredSize : SIZE_MAX;
    if (unsigned int rc = validateHeader(src, available)) return rc;
    const size_t size = image::readHeader(src).size;
    if (size > g_memoryLimit) return ZQE_ERR_MEMORY;
    std::unique_ptr<uint8_t[], FreeDeleter> owned(static_cast<uint8_t*>(std::malloc(size)));
    if (!owned) return ZQE_ERR_MEMORY;
    std::memcpy(owned.get(), src, size);
    return adopt(std::move(owned), size);
}

namespace {

// Asks the kernel to back a large image with large pages, so that reading a
// station of some hundred megabytes faults its memory in a few hundred steps.
// Only a hint; nothing depends on it.
void preferLargePages(void* data, size_t size) {
    constexpr uintptr_t kLarge = 2u << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kLarge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

unsigned int LoadedImage::loadFromFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return ZQE_ERR_FILE_OPEN;
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    if (std::fseek(f, 0, SEEK_END) != 0) return ZQE_ERR_FILE_READ;
    const long length = std::ftell(f);
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) return ZQE_ERR_FILE_READ;
    if (length == 0) return kErrImageFile;
    const size_t size = static_cast<size_t>(length);
    if (size > g_memoryLimit) return ZQE_ERR_MEMORY;
    std::unique_ptr<uint8_t[], FreeDeleter> owned(static_cast<uint8_t*>(std::malloc(size)));
    if (!owned) return ZQE_ERR_MEMORY;
    preferLargePages(owned.get(), size);
    if (std::fread(owned.get(), 1, size, f) != size) return ZQE_ERR_FILE_READ;
    // Bytes after the image's own size are not part of it.
    return adopt(std::move(owned), size);
}

const uint8_t* LoadedImage::indexEntry(uint32_t i) const {
    return m_bytes.get() + m_indexOffset + uint64_t{i} * kIndexEntrySize;
}

uint8_t* LoadedImage::record(uint32_t i) const {
    return m_bytes.get() + image::readIndexEntry(indexEntry(i)).recordOffset;
}

long LoadedImage::find(const char* name) const {
    if (!m_bytes || !name) return -1;
    const NameIndex::Slot* slot = m_byName.find(nameKey(name, 8));
    return slot ? static_cast<long>(slot->value) : -1;
}

uint8_t* LoadedImage::findRecord(const char* name) const {
    if (!m_bytes || !name) return nullptr;
    const NameIndex::Slot* slot = m_byName.find(nameKey(name, 8));
    return slot ? m_bytes.get() + slot->offset : nullptr;
}

namespace {

constexpr uint32_t kEmptySlot = ~0u;

// Every byte of the name reaches the low bits that pick the slot.
inline uint32_t slotOf(uint64_t key, uint32_t mask) {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ull;
    key ^= key >> 33;
    return static_cast<uint32_t>(key) & mask;
}

}  // namespace

void LoadedImage::NameIndex::build(const uint8_t* indexBase, uint32_t count) {
    uint64_t capacity = 16;
    while (capacity * 7 < uint64_t{count} * 10) capacity *= 2;  // at most 70% full
    slots.assign(capacity, Slot{0, kEmptySlot, 0});
    mask = static_cast<uint32_t>(capacity - 1);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = indexBase + uint64_t{i} * kIndexEntrySize;
        const uint64_t key = nameKey(reinterpret_cast<const char*>(entry), 8);
        uint32_t s = slotOf(key, mask);
        while (slots[s].value != kEmptySlot && slots[s].key != key) s = (s + 1) & mask;
        if (slots[s].value == kEmptySlot)  // the first of equal names stays
            slots[s] = Slot{key, i, image::readIndexEntry(entry).recordOffset};
    }
}

const LoadedImage::NameIndex::Slot* LoadedImage::NameIndex::find(uint64_t key) const {
    if (slots.empty()) return nullptr;
    for (uint32_t s = slotOf(key, mask);; s = (s + 1) & mask) {
        const Slot& slot = slots[s];
        if (slot.value == kEmptySlot) return nullptr;
        if (slot.key == key) return &slot;
    }
}

}  // namespace zqekteda
