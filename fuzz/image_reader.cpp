// The station image loader over arbitrary bytes: whatever it accepts must be
// readable in full, record by record, within the bytes it was given.
#include "common/records.h"
#include <zqecommon/zqecommon.h>
#include <zqekteda/zqekteda.h>

#include <zqekteda/station_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

volatile uint8_t g_sink;

// Touches the first and last byte of every array the directory names.
void touchRecord(const uint8_t* rec) {
    static const uint32_t kSizes[8] = {144, 352, 176, 144, 0, 64, 0, 0};
    for (int s = 0; s < 8; ++s) {
        const uint32_t location = zqektgen::rec::u32(rec, 16 + 16 * s + 4);
        const uint32_t count = zqektgen::rec::u32(rec, 16 + 16 * s + 8);
        if (count == 0 || kSizes[s] == 0) continue;
        g_sink = rec[location];
        g_sink = rec[location + uint64_t{count} * kSizes[s] - 1];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> image(data, data + size);
    if (size >= 12) {
        // Keep the size field within the input so that most inputs reach the
        // layout checks.
        uint32_t claimed;
        std::memcpy(&claimed, image.data() + 8, 4);
        if (claimed > size) claimed = static_cast<uint32_t>(size);
        std::memcpy(image.data() + 8, &claimed, 4);
    }
    const unsigned int valid = zqekteda::validateStationImage(image.data(), image.size());

    if (size < 64) return 0;  // a caller's image always has its header
    CZQEKTEdaInst inst;
    zqekteda::setImageBufferSize(image.data(), image.size());
    const unsigned int rc = inst.ReadFileWithImage("P", "S", image.data());
    zqekteda::setImageBufferSize(nullptr, 0);
    if ((rc == 0) != (valid == 0)) __builtin_trap();
    if (rc != 0) return 0;

    CateListMng* list = nullptr;
    if (inst.InstList(&list) != 0) return 0;
    const uint8_t* entries = zqektgen::rec::listEntries(list);
    const int32_t count = zqektgen::rec::listCount(list);
    for (int32_t i = 0; i < count; ++i) {
        char name[9] = {};
        std::memcpy(name, entries + 16 * i, 8);
        InstPointTbl* rec = nullptr;
        if (inst.InstInf(name, &rec) != 0) __builtin_trap();  // every listed name is found
        touchRecord(reinterpret_cast<const uint8_t*>(rec));
    }
    __ZQEEngFree(list, __FILE__, __LINE__);
    return 0;
}
