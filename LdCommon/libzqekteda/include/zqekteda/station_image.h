// The station instance image: the binary form of a station's instances, the
// same bytes in the station's instance file and in memory
// (docs/station-image.md). StationImageWriter builds images; the reader in
// CZQEKTEdaInst validates them before use; decodeInstanceRecord reads a
// record back into the writer's contents.
#pragma once
#include <zqekteda/zqekteda.h>
#include <zqplatform/export.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zqekteda {

// Record sizes of the image.
constexpr uint32_t kImageHeaderSize = 64;
constexpr uint32_t kIndexEntrySize = 24;
constexpr uint32_t kInstHeadSize = 144;  // name, numbers, 8 directory entries
constexpr uint32_t kCommonSize = 144;
constexpr uint32_t kDataItemSize = 352;
constexpr uint32_t kSItemSize = 176;
constexpr uint32_t kTerminalSize = 144;
constexpr uint32_t kSkeletonSize = 64;
constexpr uint32_t kImageVersion = 1;

// Results of the image reader besides 0 and 0x20000101.
constexpr unsigned int kErrImageTruncated = 0x20000201u;  // shorter than its header or its size
constexpr unsigned int kErrImageMagic = 0x20000202u;      // not "ZQSI"
constexpr unsigned int kErrImageVersion = 0x20000203u;    // unknown format version
constexpr unsigned int kErrImageLayout = 0x20000204u;     // an offset, size or count out of bounds
constexpr unsigned int kErrImageFile = 0x20000205u;  // instance file missing, empty or unreadable
constexpr unsigned int kErrImageDuplicate = 0x20000206u;  // reserved

// Checks an image of `available` bytes as the loader does: 0, or the code of
// the first fault found. Never reads outside [image, image + available).
ZQ_API unsigned int validateStationImage(const uint8_t* image, size_t available);

// The most bytes the loader takes for one image (its copy of the image); a
// bigger image is refused as a memory shortage (0x20000101). 0 restores the
// default (1 GiB).
ZQ_API void setImageMemoryLimit(size_t bytes);
ZQ_API size_t imageMemoryLimit();

// A per-use entry (16 bytes); present when its first word is nonzero.
using PerUseEntry = std::array<uint8_t, 16>;

// Every record starts from raw (all zero by default, or bytes a caller
// supplies) and the named fields are laid over it, so that a caller can set
// bytes that have no name here. The places of the fields are in
// zqekteda/record_layout.h.
struct DataItemContents {
    std::string name;
    uint16_t dim1 = 0, dim2 = 0;
    uint8_t voxalType = 0;
    uint8_t dataType = 0;
    uint8_t elemSize = 0;
    std::array<uint8_t, 4> checkMethods{};
    uint8_t stsChangeTable = 0;
    uint8_t statusGroup = 0;
    uint8_t referenceAttrs = 0;  // 0x40 allows "%" references
    uint8_t shapeAttrs = 0;      // 0x20 not an array
    int16_t addr1 = 0, addr2 = 0;
    std::vector<PerUseEntry> perUse;      // at most 6
    std::string initKind;                 // at most 15 characters
    std::string initSource;               // at most 18 characters
    uint8_t tuneFlags = 0, parFlags = 0;  // bit 0 tunable, bit 0 a parameter
    int16_t altAddr1 = 0, altAddr2 = 0;
    std::vector<uint8_t> raw;  // starting bytes (empty or kDataItemSize)
};

struct SItemContents {
    std::string name;
    std::vector<PerUseEntry> perUse;  // at most 6
    std::vector<uint8_t> raw;         // empty or kSItemSize
};

struct TerminalContents {
    std::string name;
    std::string dataItem;
    uint8_t cnct1 = 0;
    uint16_t cnct2 = 0;
    uint16_t cnct3 = 0;
    uint8_t type = 0;
    uint8_t direction = 0;
    uint16_t method = 0;
    std::vector<uint8_t> raw;  // empty or kTerminalSize
};

struct CommonContents {
    int32_t firstDictNo = 0;
    std::array<std::string, 3> scaleItems;
    std::vector<uint8_t> saveRecords;  // at most 8
    uint32_t modeWord = 0;
    std::vector<uint8_t> raw;  // empty or kCommonSize
};

struct SkeletonContents {
    std::string name;
    uint8_t attribute = 0;
    std::vector<uint8_t> raw;  // empty or kSkeletonSize
};

struct InstanceContents {
    std::string name;        // name field; shorter names are NUL-filled
    bool blankFill = false;  // fill short names (instance, items, terminals) with blanks instead
    uint16_t number = 0;
    uint16_t drpNo = 0;
    CommonContents common;
    std::vector<DataItemContents> dataItems;
    std::vector<SItemContents> sItems;
    std::vector<TerminalContents> terminals;
    SkeletonContents skeleton;
};

class ZQ_API StationImageWriter {
public:
    StationImageWriter(std::string station, std::string project);
    void add(const InstanceContents& instance);
    void add(InstanceContents&& instance);  // takes the contents over, sparing a copy
    // The whole image. Throws std::invalid_argument for a spec that cannot
    // be laid out (a name over 8 characters, too many per-use entries, ...).
    std::vector<uint8_t> build() const;
    // The same bytes handed to sink piece by piece (the header and index,
    // then chunks of records), so that no whole image is held; false when
    // sink refuses a piece. Throws as build() does.
    bool emit(const std::function<bool(const uint8_t*, size_t)>& sink) const;
    // Writes the image to path piece by piece, creating its folder; false on
    // an I/O failure. Throws as build() does.
    bool write(const std::string& path) const;
    // The same, false also when the specs are refused.
    bool writeFile(const std::string& path) const;

private:
    std::string m_station, m_project;
    std::vector<InstanceContents> m_instances;
};

// The contents of one instance record of a validated image (size as its
// index entry gives it), such that the writer lays the same record down
// again: named fields by name, the bytes no name covers as the entries' raw
// bytes. False, with why, for a record whose name or layout contents cannot
// give; a field whose bytes are not as the writer writes them stays raw.
ZQ_API bool decodeInstanceRecord(const uint8_t* record, uint32_t size, InstanceContents* out,
                                 std::string* why);

// Fills an 8-byte name field: NUL- or blank-filled; throws for more than 8.
ZQ_API void putNameField(uint8_t* field, const std::string& name, bool blankFill);

}  // namespace zqekteda
