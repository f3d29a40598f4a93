// Connection-kind requests per second: IEdalInstGetCnctKind on a generated
// station of 1,000 blocks (data items, S-items and terminals of the usual
// sorts, a tag per block, process I/O and word elements), against the same
// number of bare EidSearchDefInfo calls in the same run; both again inside
// one store scope, and the requests with label targets alone. Prints the
// rates and whether the kind path reaches its aim of 500,000 requests per
// second on one core.
#include <zqeeda/refstore.h>
#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>
#include <zqekteda/station_image.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kBlocks = 1000;
constexpr int kCalls = 100000;
constexpr double kAim = 500000.0;   // requests per second

std::string blockName(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "BLK%05d", i);
    return b;
}

std::string tagName(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "FIC%04d", i);
    return b;
}

int blockNumber(int i) { return 0x1000 + i; }

zqekteda::DataItemSpec dataItem(const std::string& name, uint8_t type, int k, bool cond, bool act) {
    zqekteda::DataItemSpec d;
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

zqekteda::TerminalSpec terminal(const std::string& name, const std::string& item, uint16_t method,
                                uint8_t direction, uint8_t type) {
    zqekteda::TerminalSpec t;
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
zqekteda::InstanceSpec block(int i) {
    static const char* const known[] = {"MODE", "ALRM", "PV", "SV", "MV", "CSV", "RSV",
                                        "DV", "P", "I", "D", "GW", "DB", "PH", "PL",
                                        "HH", "LL", "VL", "DL", "MH", "ML", "SH", "SL"};
    zqekteda::InstanceSpec inst;
    inst.name = blockName(i);
    inst.number = static_cast<uint16_t>(blockNumber(i));
    inst.drpNo = 3;
    inst.common.firstDictNo = 100 * i;
    int k = 0;
    for (const char* n : known) {
        const bool setting = n[0] == 'S' || n[0] == 'M' || n[0] == 'P';
        inst.dataItems.push_back(dataItem(n, 3, k++, true, setting));
    }
    while (k < 40) inst.dataItems.push_back(dataItem("X" + std::to_string(k), 3, k, true, false)), ++k;
    inst.sItems.push_back({"SUM", {}, {}});
    inst.sItems.push_back({"XACT", {}, {}});
    inst.terminals = {
        terminal("IN", "PV", 0x0001, 0x07, 0x01),   terminal("OUT", "MV", 0x0032, 0x07, 0x02),
        terminal("SET", "CSV", 0x0030, 0x04, 0x01), terminal("BIN", "DV", 0x0001, 0x07, 0x01),
        terminal("TIN", "MV", 0x0001, 0x04, 0x01),  terminal("TSI", "MV", 0x0001, 0x04, 0x01),
        terminal("INT", "MODE", 0x0020, 0x04, 0x02), terminal("SUB", "SV", 0x0044, 0x08, 0x00),
        terminal("IO", "PV", 0x0401, 0x07, 0x03),   terminal("RL1", "PV", 0x0048, 0x08, 0x00),
    };
    return inst;
}

zqekteda::InstanceSpec elementGroup(const std::string& name, uint16_t number) {
    zqekteda::InstanceSpec inst;
    inst.name = name;
    inst.number = number;
    inst.dataItems.push_back(dataItem("PV", 3, 0, true, true));
    return inst;
}

struct Request {
    std::string type, ownItem, target;
    const char* dir;
    int ownInstNo;
};

struct Bench {
    std::string root, storePath;
    std::vector<uint8_t> image;
    CZQEEdaRefFCS ref;
    std::vector<Request> requests;
    std::vector<std::string> tags;   // the tag of each request's target, for the baseline
};

// The mix of a station's connections: block to block reads and writes,
// terminal joins, process I/O, words, condition and action references.
void addRequests(Bench& b) {
    for (int n = 0; n < kCalls; ++n) {
        const int own = n % kBlocks, tgt = (n * 7919 + 13) % kBlocks;
        const std::string t = tagName(tgt);
        char label[16];
        Request r{"CNCT", "", "", nullptr, blockNumber(own)};
        switch (n % 10) {
        case 0: r.ownItem = "IN"; r.target = t + ".PV"; break;                  // 2
        case 1: r.ownItem = "OUT"; r.target = t + ".SET"; break;                // terminal case
        case 2:
            std::snprintf(label, sizeof label, "%%Z%02d%02d%02d", 1 + n % 4, 1 + n % 8, 1 + n % 16);
            r.ownItem = "IN";
            r.target = label;                                                    // 4
            break;
        case 3:
            std::snprintf(label, sizeof label, "%%Y%02d%02d%02d", 1 + n % 4, 1 + n % 8, 1 + n % 16);
            r.ownItem = "OUT";
            r.target = label;                                                    // 5
            break;
        case 4: r.ownItem = "SV"; r.target = t + ".OUT"; break;                 // 1
        case 5: r.ownItem = "SUB"; r.target = t + ".PV.HI"; break;              // 14
        case 6: r.type = "COND"; r.ownItem = "SV.HI"; r.target = t + ".MODE.AUT"; break;
        case 7: r.type = "ACTN"; r.ownItem = "SV.ON"; r.target = t + ".SV=10"; break;
        case 8: r.ownItem = "IO"; r.dir = "O"; r.target = t + ".MV"; break;     // 3
        case 9:
            std::snprintf(label, sizeof label, "%%WW%04d", 1 + n % 512);
            r.ownItem = "OUT";
            r.target = label;                                                    // 3
            break;
        }
        b.requests.push_back(r);
        b.tags.push_back(t);
    }
}

Bench& bench() {
    static Bench* b = [] {
        auto* s = new Bench;
        char pattern[] = "/tmp/zqbench-kind-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        s->root = pattern;
        s->storePath = s->root + "/reference.db";

        zqekteda::StationImageWriter w("FCS0101", "BPRJ");
        std::vector<zqeeda::TagDefinition> tags;
        for (int i = 0; i < kBlocks; ++i) {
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
        char project[] = "BPRJ", station[] = "FCS0101";
        if (IEdalInstOpenWithImage(project, station, s->image.data()) != 0) {
            std::fprintf(stderr, "cannot open the generated station\n");
            std::exit(1);
        }
        if (zqeeda::writeStationStore(s->storePath, {}, tags) != 0 ||
            s->ref.AttachFile(s->storePath.c_str(), "FCS0101") != 0) {
            std::fprintf(stderr, "cannot write the reference store\n");
            std::exit(1);
        }
        addRequests(*s);
        return s;
    }();
    return *b;
}

// Best times of each series, by name.
struct Best {
    double kind = 1e300, search = 1e300, kindInScope = 1e300, searchInScope = 1e300, labels = 1e300;
} best;
size_t labelRequests = 0;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int getKind(Bench& b, Request& r) {
    static char station[] = "FCS0101", reqTag[] = "OWNTAG";
    unsigned char addr[24];
    int len = 0, kind = 0;
    const int rc = IEdalInstGetCnctKind(&b.ref, station, nullptr, nullptr, nullptr, 1001, &r.type[0],
                                        reqTag, 1, &r.ownItem[0], &r.target[0],
                                        const_cast<char*>(r.dir), r.ownInstNo, addr, &len, &kind);
    return rc == 0 ? kind : -rc;
}

// Every request must reach a kind: a refusal would measure a shorter road.
bool allKindsDecided(Bench& b) {
    static const bool ok = [&b] {
        for (Request& r : b.requests) {
            if (getKind(b, r) <= 0) {
                std::fprintf(stderr, "request %s %s -> %s refused\n", r.type.c_str(),
                             r.ownItem.c_str(), r.target.c_str());
                return false;
            }
        }
        return true;
    }();
    return ok;
}

// Runs the requests (those with label targets only, when asked) once per
// iteration, optionally inside one store scope of the caller's.
void runKinds(benchmark::State& state, bool inScope, bool labelsOnly, double& bestTime) {
    Bench& b = bench();
    if (!allKindsDecided(b)) {
        state.SkipWithError("a request was refused");
        return;
    }
    std::vector<Request*> todo;
    for (Request& r : b.requests)
        if (!labelsOnly || r.target[0] == '%') todo.push_back(&r);
    if (labelsOnly) labelRequests = todo.size();
    if (inScope && b.ref.Begin() != 0) state.SkipWithError("cannot open a scope");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (Request* r : todo) benchmark::DoNotOptimize(getKind(b, *r));
        const double s = secondsSince(start);
        state.SetIterationTime(s);
        bestTime = std::min(bestTime, s);
    }
    if (inScope) b.ref.Rollback();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(todo.size()));
}

void runSearches(benchmark::State& state, bool inScope, double& bestTime) {
    Bench& b = bench();
    if (inScope && b.ref.Begin() != 0) state.SkipWithError("cannot open a scope");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& t : b.tags) {
            _TAGDEFINFO info;
            if (EidSearchDefInfo(&b.ref, t.c_str(), &info) != 0) state.SkipWithError("tag not found");
            benchmark::DoNotOptimize(info.instNo);
        }
        const double s = secondsSince(start);
        state.SetIterationTime(s);
        bestTime = std::min(bestTime, s);
    }
    if (inScope) b.ref.Rollback();
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_EidSearchDefInfo(benchmark::State& state) { runSearches(state, false, best.search); }
void BM_CnctKind(benchmark::State& state) { runKinds(state, false, false, best.kind); }
// A bulk caller that holds one scope over its requests spares the store a
// transaction per lookup.
void BM_EidSearchDefInfoInScope(benchmark::State& state) { runSearches(state, true, best.searchInScope); }
void BM_CnctKindInScope(benchmark::State& state) { runKinds(state, true, false, best.kindInScope); }
// Label targets need no tag lookup: the library's own share of the road.
void BM_CnctKindLabels(benchmark::State& state) { runKinds(state, false, true, best.labels); }

#define ZQ_SERIES(fn) BENCHMARK(fn)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)
ZQ_SERIES(BM_EidSearchDefInfo);
ZQ_SERIES(BM_CnctKind);
ZQ_SERIES(BM_EidSearchDefInfoInScope);
ZQ_SERIES(BM_CnctKindInScope);
ZQ_SERIES(BM_CnctKindLabels);

void printRate(const char* what, size_t calls, double seconds, bool aim) {
    if (seconds >= 1e300) return;
    const double rate = calls / seconds;
    std::printf("%-44s x%zu: %9.0f per second", what, calls, rate);
    if (aim) std::printf("  (aim %.0f: %s)", kAim, rate >= kAim ? "ok" : "BELOW AIM");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRate("EidSearchDefInfo", kCalls, best.search, false);
    printRate("IEdalInstGetCnctKind", kCalls, best.kind, true);
    printRate("EidSearchDefInfo in one scope", kCalls, best.searchInScope, false);
    printRate("IEdalInstGetCnctKind in one scope", kCalls, best.kindInScope, true);
    printRate("IEdalInstGetCnctKind, label targets only", labelRequests, best.labels, true);
    if (best.kind < 1e300 && best.search < 1e300)
        std::printf("kind request / tag lookup time: %.2f (%.2f in one scope)\n", best.kind / best.search,
                    best.kindInScope / best.searchInScope);
    IEdalInstClose();
    std::filesystem::remove_all(bench().root);
    return 0;
}
