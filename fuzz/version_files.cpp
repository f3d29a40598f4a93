// The readers a project version is read back with, over arbitrary bytes.
// Input: one selector byte (0 station image, 1 status-change file, 2 VOXAL
// function object file), then the file.
#include "description/stschange.h"
#include "description/voxalfunc.h"
#include "versions/image_contents.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // An exact-size copy, so that any read past the file is caught.
    const std::vector<uint8_t> file(data + 1, data + size);
    switch (data[0] % 3) {
    case 0:
        try {
            zqversions::readImageContents(file.data(), file.size(), "image");
        } catch (const zqversions::ReadError&) {}
        try {
            for (const zqversions::RecordRef& r :
                 zqversions::indexImage(file.data(), file.size(), "image"))
                zqversions::readRecord(r, "image");
        } catch (const zqversions::ReadError&) {}
        break;
    case 1: {
        std::vector<zqdesc::StatusChangeTable> tables;
        zqdesc::readStatusChangeFile(file, &tables);
        break;
    }
    case 2: {
        zqdesc::VoxalFunction f;
        f.name = "F";
        zqdesc::readVoxalObjectFile(file, &f);
        break;
    }
    }
    return 0;
}
