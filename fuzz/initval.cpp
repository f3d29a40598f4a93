// Initial values over data items of arbitrary bytes: every value function
// stays within an entry array sized by its own count.
#include "zqektgen/frame.h"
#include "zqektgen/inst.h"

#include <zqekteda/station_image.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Values = int (*)(unsigned short, IEdalItemInitSHSL*, int*, IEdalItemInit*);
using Count = int (*)(unsigned short, int*);

// Expects instance 0x1000 to be open. The count function sizes the array, then the value function
// has to report that same number: a count of 5 with 4 produced traps, which is stricter than the
// unscaled check in the caller.
void runScale(Values values, Count count, IEdalItemInitSHSL* scales) {
    int n = 0;
    if (count(0x1000, &n) != 0) __builtin_trap();
    // Exactly n entries, none spare: a write past them is caught.
    std::unique_ptr<IEdalItemInit[]> entries(new IEdalItemInit[static_cast<size_t>(n)]);
    int produced = -1;
    if (values(0x1000, scales, &produced, entries.get()) != 0 || produced != n) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kItem = zqekteda::kDataItemSize;
    if (size < sizeof(IEdalItemInitSHSL)) return 0;
    IEdalItemInitSHSL scales;
    std::memcpy(&scales, data, sizeof scales);
    data += sizeof scales;
    size -= sizeof scales;

    zqekteda::InstanceContents inst;
    inst.name = "FUZZ";
    inst.number = 0x1000;
    for (size_t at = 0; at + kItem <= size && inst.dataItems.size() < 16; at += kItem) {
        zqekteda::DataItemContents d;
        d.raw.assign(data + at, data + at + kItem);
        d.raw[9] = d.raw[11] = 0;  // small arrays keep the entry arrays small
        d.raw[8] &= 0x0F;
        d.raw[10] &= 0x0F;
        inst.dataItems.push_back(d);
    }
    zqekteda::StationImageWriter writer("S", "P");
    writer.add(inst);
    std::vector<uint8_t> image;
    try {
        image = writer.build();
    } catch (const std::invalid_argument&) {
        return 0;
    }
    zqekteda::setImageBufferSize(image.data(), image.size());
    const int opened =
        IEdalInstOpenWithImage(const_cast<char*>("P"), const_cast<char*>("S"), image.data());
    zqekteda::setImageBufferSize(nullptr, 0);
    if (opened != 0) return 0;

    int n = 0;
    if (IEdalInstItemInitCount(0x1000, &n) != 0) __builtin_trap();
    std::unique_ptr<IEdalItemInit[]> entries(new IEdalItemInit[static_cast<size_t>(n)]);
    int produced = -1;
    if (IEdalInstItemInit(0x1000, &produced, entries.get()) != 0 || produced > n) __builtin_trap();

    runScale(IEdalInstItemInitSHSL, IEdalInstItemInitSHSLCount, &scales);
    runScale(IEdalInstItemInitSHSLSave, IEdalInstItemInitSHSLSaveCount, &scales);
    runScale(IEdalInstItemInitSHSLf32sr, IEdalInstItemInitSHSLf32srCount, &scales);
    IEdalInstClose();
    return 0;
}
