// The station image loaded from the station's instance file, through the
// sibling and through the library's own open: a file that loads agrees with
// the validator, every listed instance is found, and the initial-value
// entries never exceed the count a caller sizes its array by.
#include "fuzz_files.h"
#include "common/records.h"
#include <zqecommon/zqecommon.h>
#include <zqekteda/zqekteda.h>

#include <zqekteda/station_image.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void checkInitialValues(unsigned short number) {
    int count = -1;
    if (IEdalInstItemInitCount(number, &count) != 0) return;
    if (count < 0 || count > (1 << 22)) std::abort();  // bounded by what the file can address
    std::vector<IEdalItemInit> entries(static_cast<size_t>(count) + 1);
    int produced = -1;
    if (IEdalInstItemInit(number, &produced, entries.data()) == 0 &&
        (produced < 0 || produced > count))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::putProjectFile("FCS/S1/instance.zqsi", data, size);
    const unsigned int valid = zqekteda::validateStationImage(data, size);
    std::vector<unsigned short> numbers;
    {
        CZQEKTEdaInst inst;
        const unsigned int rc = inst.ReadFileWithImage("P", "S1", nullptr);
        if ((rc == 0) != (valid == 0)) std::abort();
        if (rc != 0) return 0;
        CateListMng* list = nullptr;
        if (inst.InstList(&list) != 0) return 0;
        const uint8_t* entries = zqektgen::rec::listEntries(list);
        const int32_t count = zqektgen::rec::listCount(list);
        for (int32_t i = 0; i < count; ++i) {
            char name[9] = {};
            std::memcpy(name, entries + 16 * i, 8);
            InstPointTbl* record = nullptr;
            if (inst.InstInf(name, &record) != 0) std::abort();
            numbers.push_back(zqektgen::rec::u16(reinterpret_cast<const uint8_t*>(record), 8));
        }
        __ZQEEngFree(list, __FILE__, __LINE__);
    }
    char project[] = "P", station[] = "S1";
    if (IEdalInstOpen(project, station) == 0)
        for (size_t i = 0; i < numbers.size() && i < 64; ++i) checkInitialValues(numbers[i]);
    IEdalInstClose();
    return 0;
}
