// Free-format parameter texts through the tuning pair lists against a small
// in-memory station: every entry that resolves must lie inside the data
// buffers its items describe, and storing it must stay there.
#include <zqektgen/frame.h>
#include <zqektgen/text.h>
#include <zqektgen/tuning.h>
#include <zqekteda/station_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Builds one station image with two blocks of the same items, opens it once per process and sends
// each input through the count, the division into pairs and three list calls. Each run starts from
// a zeroed table, and checkAndStore walks the filled rows, aborting on a range outside the buffer
// before the store call sees it. The last run skips the pairs and gives the raw input to the
// single-item calls.
constexpr size_t kBufferSize = 4096;

zqekteda::DataItemContents item(const char* name, uint8_t type, uint8_t size, int16_t addr2,
                                uint16_t dim1 = 0, uint16_t dim2 = 0) {
    zqekteda::DataItemContents d;
    d.name = name;
    d.dataType = type;
    d.elemSize = size;
    d.addr1 = 1;
    d.addr2 = addr2;
    d.dim1 = dim1;
    d.dim2 = dim2;
    d.shapeAttrs = dim1 || dim2 ? 0 : 0x20;
    d.tuneFlags = 1;
    d.parFlags = 1;
    return d;
}

bool openStation() {
    static std::vector<uint8_t> image;
    zqekteda::StationImageWriter w("FCS0101", "FZPRJ");
    zqekteda::InstanceContents blk;
    blk.name = "BLK01";
    blk.number = 0x1001;
    blk.dataItems = {item("SV", 28, 4, 0),       item("MV", 32, 8, 8),
                     item("TBL", 20, 4, 100, 5), item("MAT", 16, 2, 200, 3, 5),
                     item("MODE", 24, 4, 40),    item("TAG", 8, 16, 48),
                     item("UAID", 16, 2, 64),    item("BIG", 12, 2, 400, 40, 40),
                     item("ODD", 99, 4, 72)};
    w.add(blk);
    blk.name = "FB01";
    blk.number = 0x1002;
    w.add(blk);
    image = w.build();
    return IEdalInstOpenWithImage(const_cast<char*>("FZPRJ"), const_cast<char*>("FCS0101"),
                                  image.data()) == 0;
}

void checkAndStore(IEdalTpfxTbl* table, size_t count, std::vector<char>& buffer) {
    for (size_t i = 0; i < count && table[i].name[0]; ++i) {
        const IEdalTpfxTbl& e = table[i];
        if (e.status != 0 && e.status != 55) continue;
        if (e.offset < 0 || e.size < 0 ||
            static_cast<size_t>(e.offset) + 8 + static_cast<size_t>(e.size) > kBufferSize)
            std::abort();
        IEdalInstSetTpfxList(buffer.data(), &table[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool opened = openStation();
    if (!opened) std::abort();

    std::vector<char> text(reinterpret_cast<const char*>(data),
                           reinterpret_cast<const char*>(data) + size);
    text.push_back('\0');

    std::vector<char> name(text.size()), i1(text.size()), i2(text.size());
    IEdalTpfxGetArray(text.data(), name.data(), i1.data(), i2.data());

    int count = 0;
    if (ENGFreeDivCount(text.data(), &count) != 0) return 0;
    const size_t entries = static_cast<size_t>(count) + 1;
    std::vector<ENG_FREEF> pairs(entries, ENG_FREEF{nullptr, nullptr});
    if (ENGFreeDiv(text.data(), pairs.data()) != 0) return 0;

    std::vector<IEdalTpfxTbl> table(entries + 1);
    std::vector<char> buffer(kBufferSize);
    auto run = [&](auto list) {
        std::memset(table.data(), 0, table.size() * sizeof(IEdalTpfxTbl));
        list();
        checkAndStore(table.data(), entries, buffer);
    };
    run([&] { IEdalInstItemMpar(const_cast<char*>("BLK01"), pairs.data(), table.data()); });
    run([&] { IEdalInstItemTpfx(0x1001, pairs.data(), table.data()); });
    run([&] { IEdalInstItemFpar(0x1001, const_cast<char*>("FB01"), pairs.data(), table.data()); });
    // The whole input as one item text.
    run([&] {
        IEdalInstGetTpfxItemInf_tun(const_cast<char*>("BLK01"), text.data(), &table[0]);
        std::memcpy(table[0].name, "X", 2);
        IEdalItemValueConvert2(text.data(), &table[0]);
    });

    for (ENG_FREEF& p : pairs) {
        std::free(p.name);
        std::free(p.value);
    }
    return 0;
}
