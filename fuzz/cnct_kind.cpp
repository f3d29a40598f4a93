// Connection-kind requests of any type, direction, own item and target
// against a small station with tags and elements: the result is one of the
// documented codes, the address outputs stay zero, the kind is written only
// on success and lies in 0..25.
#include <zqeeda/refstore.h>
#include <zqekteda/station_image.h>
#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>

#include "sibling/zqeeda_ref.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

zqekteda::DataItemSpec item(const char* name, uint16_t dim1 = 0, uint16_t dim2 = 0) {
    zqekteda::DataItemSpec d;
    d.name = name;
    d.dim1 = dim1;
    d.dim2 = dim2;
    return d;
}

zqekteda::TerminalSpec terminal(const char* name, uint16_t method, uint8_t direction,
                                uint8_t type = 0) {
    zqekteda::TerminalSpec t;
    t.name = name;
    t.method = method;
    t.direction = direction;
    t.type = type;
    return t;
}

zqekteda::InstanceSpec instance(const char* name, uint16_t number,
                                std::vector<zqekteda::DataItemSpec> items,
                                std::vector<zqekteda::TerminalSpec> terminals = {}) {
    zqekteda::InstanceSpec s;
    s.name = name;
    s.number = number;
    s.dataItems = std::move(items);
    s.terminals = std::move(terminals);
    return s;
}

zqeeda::TagDefinition tag(const char* name, const char* inst, uint16_t instNo, int32_t blockNo,
                          int32_t elemNo) {
    zqeeda::TagDefinition t;
    t.tagName = name;
    t.instName = inst;
    t.instNo = instNo;
    t.blockNo = blockNo;
    t.elemNo = elemNo;
    return t;
}

_ZQEElemTbl element(const char* tagName, const char* label) {
    _ZQEElemTbl e{};
    e.tagName = tagName;
    e.label = label;
    return e;
}

// The open station and its reference tables, made once.
CZQEEdaRefFCS* openStation() {
    static CZQEEdaRefFCS* fcs = [] {
        zqekteda::StationImageWriter writer("FCS0101", "PJT");
        zqekteda::InstanceSpec own = instance(
            "OWN", 0x1001, {item("PV"), item("MV"), item("X", 4, 2)},
            {terminal("IN", 0x0001, 0x07, 1), terminal("OUT", 0x0002, 0x07, 2),
             terminal("SET", 0x0038, 0x04, 1), terminal("J", 0x0030, 0x04, 2),
             terminal("BOTH", 0x0401, 0x07), terminal("SUB", 0x0044, 0x08),
             terminal("ADJ", 0x0080, 0x04)});
        own.sItems.push_back({"SI", {}, {}});
        writer.add(own);
        zqekteda::InstanceSpec tgt = instance("TGT", 0x1002, {item("PV"), item("X", 4, 2)},
                                              {terminal("IN", 0x0020, 0x04, 1),
                                               terminal("SET", 0x0400, 0x04, 2)});
        tgt.sItems.push_back({"SUM", {}, {}});
        writer.add(tgt);
        writer.add(instance("FB", 0x50C0, {item("OUT")}, {terminal("IN", 0x1020, 0x04)}));
        writer.add(instance("%GS", 0x0200, {item("PV")}));
        writer.add(instance("%SW", 0x0201, {item("PV")}));
        writer.add(instance("%WW", 0x5050, {item("PV")}));
        writer.add(instance("%WB", 0x5051, {item("PV")}));
        writer.add(instance("ADL", 0x187C, {}, {terminal("S01", 0, 0), terminal("S02", 0, 0)}));
        static std::vector<uint8_t> image = writer.build();
        char project[] = "PJT";
        char station[] = "FCS0101";
        if (IEdalInstOpenWithImage(project, station, image.data()) != 0) std::abort();

        char folder[] = "/tmp/zqfuzz-cnct-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::abort();
        const std::string db = std::string(folder) + "/reference.db";
        const std::vector<zqeeda::TagDefinition> tags = {
            tag("FIC100", "TGT", 0x1002, 7, 0),  tag("FB1", "FB", 0x50C0, 9, 0),
            tag("WTAG", "%WW", 0x5050, 0, 3),    tag("BTAG", "%WB", 0x5051, 0, 201),
            tag("ZTAG", "%Z", 0x0280, 0, 11101), tag("GSTAG", "%GS", 0x0200, 0, 12),
            tag("%%ABC", "TGT", 0x1002, 8, 0),
        };
        if (zqeeda::writeStationStore(db, {element("FIC100", "%BL0007")}, tags) != 0) std::abort();
        auto* ref = new CZQEEdaRefFCS;
        if (ref->AttachFile(db.c_str(), "FCS0101") != 0) std::abort();
        return ref;
    }();
    return fcs;
}

const char* const kTypes[] = {"CNCT", "CALC", "ECNC", "ACNC", "TCNC", "PRCD", "COND", "ACTN",
                              "MTRX", "ARLNK", "JMOD", "JBST", "JALM", "ALMP", "cnct"};
const char* const kDirections[] = {nullptr, "", "I", "O", "X"};

// The next NUL-ended text of the input, or null when it is used up.
const char* nextText(const std::vector<char>& bytes, size_t* at) {
    if (*at >= bytes.size()) return nullptr;
    const char* text = bytes.data() + *at;
    *at += std::strlen(text) + 1;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CZQEEdaRefFCS* ref = openStation();
    if (size < 2) return 0;
    std::string type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    const char* dirText = kDirections[data[1] % (sizeof kDirections / sizeof kDirections[0])];
    std::string dir = dirText ? dirText : "";
    std::vector<char> bytes(data + 2, data + size);
    bytes.push_back('\0');
    size_t at = 0;
    const char* ownText = nextText(bytes, &at);
    const char* targetText = nextText(bytes, &at);
    const char* adlTagText = nextText(bytes, &at);
    const char* adlItemText = nextText(bytes, &at);
    std::string own = ownText ? ownText : "", target = targetText ? targetText : "";
    std::string adlTag = adlTagText ? adlTagText : "", adlItem = adlItemText ? adlItemText : "";
    char station[] = "FCS0101";
    char reqTag[] = "OWNTAG";

    uint8_t addr[24];
    std::memset(addr, 0xEE, sizeof addr);
    int len = -7, kind = -7;
    const int rc = IEdalInstGetCnctKind(
        ref, station, adlTagText ? &adlTag[0] : nullptr, adlItemText ? &adlItem[0] : nullptr,
        nullptr, 1001, &type[0], reqTag, 5, ownText ? &own[0] : nullptr,
        targetText ? &target[0] : nullptr, dirText ? &dir[0] : nullptr, 0x1001, addr, &len, &kind);
    if (rc < -1 || rc > 10 || len != 0) std::abort();
    for (uint8_t b : addr)
        if (b != 0) std::abort();
    if (rc == 0 ? (kind < 0 || kind > 25) : kind != -7) std::abort();
    return 0;
}
