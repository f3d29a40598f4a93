// The kept tuning data of a station: per instance the data the controller
// would be loaded with, one area of bytes per address part 1, starting from
// the items' initial values and changed by tuning sets. One file per
// station, beside its instance file; docs/tuning-data.md has the layout.
#pragma once
#include <zqplatform/export.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zqekteda {

struct TuningArea {
    uint8_t addr1 = 0;           // address part 1 (its low byte, as the library gives it)
    std::vector<uint8_t> bytes;  // the area, addressed by address part 2
};

struct TuningInstance {
    std::string name;  // at most 8 bytes
    uint16_t number = 0;
    std::vector<TuningArea> areas;  // ascending addr1, each at most once
};

struct TuningData {
    std::string station;  // at most 16 bytes
    std::vector<TuningInstance> instances;
};

constexpr uint32_t kTuningDataVersion = 1;
constexpr size_t kTuningAreaMax =
    0x10000 + 0x100;  // address part 2 reaches 64 KiB, plus one element

// The bytes of the file; std::invalid_argument for data beyond its bounds.
ZQ_API std::vector<uint8_t> encodeTuningData(const TuningData& data);
// Reads a file's bytes: false, with *why, for anything but a whole file of
// this version (a cut file lacks its counted end).
ZQ_API bool decodeTuningData(const uint8_t* bytes, size_t size, TuningData* data, std::string* why);

// The station's file ("" when the path service refuses the names).
ZQ_API std::string projectTuningDataPath(const std::string& project, const std::string& station);
// Writes the file whole and durably: a temporary file beside it, synced,
// renamed over it, the folder synced. False, with *why, on failure (the old
// file stays).
ZQ_API bool writeProjectTuningData(const std::string& project, const std::string& station,
                                   const TuningData& data, std::string* why);
ZQ_API bool readProjectTuningData(const std::string& project, const std::string& station,
                                  TuningData* data, std::string* why);

// The instance of that name, or null.
ZQ_API TuningInstance* findTuningInstance(TuningData& data, const std::string& name);

}  // namespace zqekteda
