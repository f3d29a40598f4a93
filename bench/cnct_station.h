// The stations the connection benchmarks share: 1,000 to 50,000 controller
// blocks with their items, S-items and terminals, a tag and an element per
// block, the %GS/%SW/%WW/%WB element groups, and 100,000 requests of a
// realistic mix whose targets are drawn from the whole station, each of
// which the analysis accepts. One station is open at a time.
#pragma once
#include <zqeeda/refstore.h>
#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>
#include <zqekteda/station_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zqbench {

inline constexpr int kBlocks = 1000;  // the size the benchmarks start from
inline constexpr int kCalls = 100000;

inline std::string blockName(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "BLK%05d", i);
    return b;
}

inline std::string tagName(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "FIC%05d", i);
    return b;
}

// Block instance numbers lie in 0x1000..0x5FFF, fewer than a large station
// has blocks: past 0x3000 of them the numbers repeat, in a stretch clear of
// the numbers with a meaning of their own (element groups, fieldbus blocks,
// the second status table). Blocks are found by name and tag.
inline int blockNumber(int i) { return 0x2000 + i % 0x3000; }

inline zqekteda::DataItemContents dataItem(const std::string& name, uint8_t type, int k, bool cond,
                                           bool act) {
    zqekteda::DataItemContents d;
    d.name = name;
    d.dataType = type;
    d.elemSize = 4;
    d.addr1 = static_cast<int16_t>(k);
    d.addr2 = static_cast<int16_t>(4 * k);
    d.perUse.resize(4);
    if (cond) d.perUse[0][0] = d.perUse[2][0] = 1;
    if (act) d.perUse[1][0] = d.perUse[3][0] = 1;
    return d;
}

inline zqekteda::TerminalContents terminal(const std::string& name, const std::string& item,
                                           uint16_t method, uint8_t direction, uint8_t type) {
    zqekteda::TerminalContents t;
    t.name = name;
    t.dataItem = item;
    t.method = method;
    t.direction = direction;
    t.type = type;
    t.cnct1 = 1;
    t.cnct2 = 2;
    t.cnct3 = 16;
    return t;
}

// A controller block: 40 data items (the well-known ones first), two
// S-items, and terminals that read, write, join and take sub-items.
inline zqekteda::InstanceContents block(int i) {
    static const char* const known[] = {"MODE", "ALRM", "PV", "SV", "MV", "CSV", "RSV", "DV",
                                        "P",    "I",    "D",  "GW", "DB", "PH",  "PL",  "HH",
                                        "LL",   "VL",   "DL", "MH", "ML", "SH",  "SL"};
    zqekteda::InstanceContents inst;
    inst.name = blockName(i);
    inst.number = static_cast<uint16_t>(blockNumber(i));
    inst.drpNo = 3;
    inst.common.firstDictNo = 100 * i;
    int k = 0;
    for (const char* n : known) {
        const bool setting = n[0] == 'S' || n[0] == 'M' || n[0] == 'P';
        inst.dataItems.push_back(dataItem(n, 3, k++, true, setting));
    }
    while (k < 40)
        inst.dataItems.push_back(dataItem("X" + std::to_string(k), 3, k, true, false)), ++k;
    inst.sItems.push_back({"SUM", {}, {}});
    inst.sItems.push_back({"XACT", {}, {}});
    inst.terminals = {
        terminal("IN", "PV", 0x0001, 0x07, 0x01),    terminal("OUT", "MV", 0x0032, 0x07, 0x02),
        terminal("SET", "CSV", 0x0030, 0x04, 0x01),  terminal("BIN", "DV", 0x0001, 0x07, 0x01),
        terminal("TIN", "MV", 0x0001, 0x04, 0x01),   terminal("TSI", "MV", 0x0001, 0x04, 0x01),
        terminal("INT", "MODE", 0x0020, 0x04, 0x02), terminal("SUB", "SV", 0x0044, 0x08, 0x00),
        terminal("IO", "PV", 0x0401, 0x07, 0x03),    terminal("RL1", "PV", 0x0048, 0x08, 0x00),
    };
    return inst;
}

inline zqekteda::InstanceContents elementGroup(const std::string& name, uint16_t number) {
    zqekteda::InstanceContents inst;
    inst.name = name;
    inst.number = number;
    inst.dataItems.push_back(dataItem("PV", 3, 0, true, true));
    return inst;
}

struct Request {
    std::string type, ownItem, target;
    const char* dir;
    int ownInstNo;
    int own;  // the own block's index
};

struct Bench {
    int blocks = kBlocks;
    std::string root, storePath;
    std::vector<uint8_t> image;
    CZQEEdaRefFCS ref;
    std::vector<Request> requests;
    std::vector<std::string> tags;  // the tag of each request's target, for the baseline
};

// The mix of a station's connections: block to block reads and writes,
// terminal joins, process I/O, words, condition and action references.
inline void addRequests(Bench& b) {
    for (int n = 0; n < kCalls; ++n) {
        // 7919 is prime to every station size: the targets cover the station.
        const int own = n % b.blocks, tgt = static_cast<int>((int64_t{n} * 7919 + 13) % b.blocks);
        const std::string t = tagName(tgt);
        char label[16];
        Request r{"CNCT", "", "", nullptr, blockNumber(own), own};
        switch (n % 10) {
        case 0:
            r.ownItem = "IN";
            r.target = t + ".PV";
            break;  // 2
        case 1:
            r.ownItem = "OUT";
            r.target = t + ".SET";
            break;  // terminal case
        case 2:
            std::snprintf(label, sizeof label, "%%Z%02d%02d%02d", 1 + n % 4, 1 + n % 8, 1 + n % 16);
            r.ownItem = "IN";
            r.target = label;  // 4
            break;
        case 3:
            std::snprintf(label, sizeof label, "%%Y%02d%02d%02d", 1 + n % 4, 1 + n % 8, 1 + n % 16);
            r.ownItem = "OUT";
            r.target = label;  // 5
            break;
        case 4:
            r.ownItem = "SV";
            r.target = t + ".OUT";
            break;  // 1
        case 5:
            r.ownItem = "SUB";
            r.target = t + ".PV.HI";
            break;  // 14
        case 6:
            r.type = "COND";
            r.ownItem = "SV.HI";
            r.target = t + ".MODE.AUT";
            break;
        case 7:
            r.type = "ACTN";
            r.ownItem = "SV.ON";
            r.target = t + ".SV=10";
            break;
        case 8:
            r.ownItem = "IO";
            r.dir = "O";
            r.target = t + ".MV";
            break;  // 3
        case 9:
            std::snprintf(label, sizeof label, "%%WW%04d", 1 + n % 512);
            r.ownItem = "OUT";
            r.target = label;  // 3
            break;
        }
        b.requests.push_back(r);
        b.tags.push_back(t);
    }
}

// An element for every block's tag and every label a request names, so that
// each accepted request can also be registered.
inline std::vector<_ZQEElemTbl> elements(const Bench& b) {
    std::vector<_ZQEElemTbl> out;
    std::vector<std::string> labels;
    for (const Request& r : b.requests)
        if (r.target[0] == '%') labels.push_back(r.target.substr(0, r.target.find('.')));
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    char label[16];
    for (int i = 0; i < b.blocks; ++i) {
        _ZQEElemTbl e{};
        e.tagName = tagName(i).c_str();
        std::snprintf(label, sizeof label, "%%BL%04d", i % 9999 + 1);
        e.label = label;
        out.push_back(e);
    }
    for (const std::string& l : labels) {
        _ZQEElemTbl e{};
        e.tagName = l.c_str();
        e.label = l.c_str();
        out.push_back(e);
    }
    return out;
}

inline Bench* makeBench(int blocks) {
    {
        auto* s = new Bench;
        s->blocks = blocks;
        char pattern[] = "/tmp/zqbench-kind-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        s->root = pattern;
        s->storePath = s->root + "/reference.db";

        zqekteda::StationImageWriter w("FCS0101", "BPRJ");
        std::vector<zqeeda::TagDefinition> tags;
        for (int i = 0; i < blocks; ++i) {
            w.add(block(i));
            zqeeda::TagDefinition t;
            t.tagName = tagName(i);
            t.instName = blockName(i);
            t.instNo = static_cast<uint16_t>(blockNumber(i));
            t.blockNo = i + 1;
            tags.push_back(t);
        }
        w.add(elementGroup("%GS", 0x0200));
        w.add(elementGroup("%SW", 0x0201));
        w.add(elementGroup("%WW", 0x5050));
        w.add(elementGroup("%WB", 0x5051));
        s->image = w.build();
        addRequests(*s);
        if (zqeeda::writeStationStore(s->storePath, elements(*s), tags) != 0 ||
            s->ref.AttachFile(s->storePath.c_str(), "FCS0101") != 0) {
            std::fprintf(stderr, "cannot write the reference store\n");
            std::exit(1);
        }
        return s;
    }
}

// Opens the station of the given size (made on first use) as the process's
// station and returns it.
inline std::map<int, Bench*>& benches() {
    static std::map<int, Bench*> made;
    return made;
}

inline Bench& bench(int blocks = kBlocks) {
    static int open = 0;
    Bench*& slot = benches()[blocks];
    if (!slot) slot = makeBench(blocks);
    if (open != blocks) {
        char project[] = "BPRJ", station[] = "FCS0101";
        if (open) IEdalInstClose();
        if (IEdalInstOpenWithImage(project, station, slot->image.data()) != 0) {
            std::fprintf(stderr, "cannot open the generated station\n");
            std::exit(1);
        }
        open = blocks;
    }
    return *slot;
}

// Closes the station and removes the files of every station made.
inline void removeBenches() {
    IEdalInstClose();
    for (auto& made : benches()) std::filesystem::remove_all(made.second->root);
}

}  // namespace zqbench
