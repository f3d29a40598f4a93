// The general-function check of any target text against a small station:
// results 0 to 4 only, a type code of a byte on success, and typeOut left
// alone on every failure.
#include <zqeeda/refstore.h>
#include <zqeeda/settings.h>
#include <zqekteda/project_files.h>
#include <zqekteda/station_image.h>
#include <zqektgen/frame.h>
#include <zqektgen/seq.h>

#include <zqeeda/zqeeda_ref.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

zqekteda::DataItemContents item(const char* name, uint8_t type, uint16_t dim1 = 0,
                                uint16_t dim2 = 0) {
    zqekteda::DataItemContents d;
    d.name = name;
    d.dataType = type;
    d.dim1 = dim1;
    d.dim2 = dim2;
    d.perUse.assign(4, zqekteda::PerUseEntry{});
    d.perUse[1][0] = 1;
    return d;
}

_ZQEElemTbl element(const char* label, int pioKind, int acm) {
    _ZQEElemTbl e{};
    e.tagName = label;
    e.label = label;
    e.pioKind = pioKind;
    e.acm = acm;
    return e;
}

zqeeda::TagDefinition tag(const char* name, const char* inst, uint16_t instNo, int32_t block,
                          int32_t elem) {
    zqeeda::TagDefinition t;
    t.tagName = name;
    t.instName = inst;
    t.instNo = instNo;
    t.blockNo = block;
    t.elemNo = elem;
    return t;
}

// Writes the project under a fresh root and opens the context on it once.
void openStation() {
    static bool opened = [] {
        char root[] = "/tmp/zqfuzz-gfnc-XXXXXX";
        if (::mkdtemp(root) == nullptr) std::abort();
        zqeeda::setProjectsRoot(root);

        zqekteda::InstanceContents fic;
        fic.name = "FIC100";
        fic.number = 0x1001;
        fic.dataItems = {item("PV", 29), item("MODE", 12), item("BSTS", 12), item("ARR", 29, 3),
                         item("MAT", 29, 2, 4)};
        zqekteda::SItemContents sub;
        sub.name = "SUBA";
        fic.sItems = {sub};
        zqekteda::InstanceContents sw;
        sw.name = "%SW";
        sw.number = 0x0201;
        sw.dataItems = {item("PV", 12)};
        zqekteda::InstanceContents z, y;
        z.name = "%Z";
        z.number = 0x0280;
        y.name = "%Y";
        y.number = 0x0290;
        zqekteda::StationImageWriter writer("FCS0101", "FZ");
        for (const auto* in : {&fic, &sw, &z, &y}) writer.add(*in);
        if (!zqekteda::writeProjectStationImage("FZ", "FCS0101", writer.build())) std::abort();

        const std::string db = zqekteda::projectFilePath("FZ", "FCS0101", "FCREFRDB");
        const std::vector<_ZQEElemTbl> elements = {
            element("%Z011101", 32, 0),   element("%Z011102", 128, 0), element("%Z011103", 160, 24),
            element("%Y011101", 191, 29), element("%Z170101", 0, 25),
        };
        const std::vector<zqeeda::TagDefinition> tags = {
            tag("FIC100", "FIC100", 0x1001, 1, 0),
            tag("FT100", "%Z", 0x0280, 0, 11101),
            tag("ZERO", "FIC100", 0, 0, 0),
            tag("SYS", "%SW", 0x0201, 0, 1),
        };
        if (db.empty() || zqeeda::writeStationStore(db, elements, tags) != 0) std::abort();
        static CZQEEdaRefFCS ref;
        if (ref.Attach("FZ", "FCS0101") != 0) std::abort();
        return CpGfncOpen(const_cast<char*>("FZ"), const_cast<char*>("FCS0101"), nullptr, &ref) ==
               0;
    }();
    if (!opened) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    openStation();
    if (size == 0) return 0;
    const int useCheck = data[0] & 1;
    // The input need not hold a NUL, so the scan is capped at the size - 1 bytes after the flag
    // byte. A one-byte input gives an empty target; size 0 has to be turned away earlier, or size
    // - 1 would wrap.
    const std::string target(reinterpret_cast<const char*>(data) + 1,
                             strnlen(reinterpret_cast<const char*>(data) + 1, size - 1));
    // -7 lies outside the 0 to 255 of a valid type code, so a write on a failing call shows. For
    // example, result 2 with type 12 aborts, and so does result 0 with type still -7.
    int type = -7;
    const int rc = CpGfncCnctChk(useCheck, target.c_str(), &type);
    if (rc < 0 || rc > 4) std::abort();
    if (rc == 0 ? (type < 0 || type > 255) : type != -7) std::abort();
    return 0;
}
