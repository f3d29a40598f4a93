// A station image read back into the instance contents its writer takes,
// so that writing them again gives the same bytes.
#pragma once
#include <zqekteda/station_image.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zqversions {

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file read whole that holds what a description cannot give.
class NotDescribable : public ReadError {
public:
    using ReadError::ReadError;
};

struct ImageContents {
    std::string station, project;  // of the image header
    std::vector<zqekteda::InstanceContents> instances;
};

// Validates the image as the loader does, then reads every record: named
// fields by name, other bytes as the record's raw bytes. The result is
// written again and compared with the image; ReadError (naming what) when
// the image is damaged or holds bytes a description cannot give.
ImageContents readImageContents(const uint8_t* image, size_t size, const std::string& what);

// One instance record of an image, in place.
struct RecordRef {
    std::string name;  // of the index entry, its fill removed
    uint16_t number = 0;
    const uint8_t* at = nullptr;
    uint32_t size = 0;
};

// Validates the image as the loader does and lists its records in index
// order, reading none of them (ReadError as above).
std::vector<RecordRef> indexImage(const uint8_t* image, size_t size, const std::string& what);
// One record's contents; ReadError naming what for one a description cannot give.
zqekteda::InstanceContents readRecord(const RecordRef& record, const std::string& what);

}  // namespace zqversions
