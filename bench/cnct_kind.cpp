// Connection-kind requests per second on a generated station of 1,000
// blocks (40 data items and 10 terminals each, one tag per block), against
// the same number of bare EidSearchDefInfo calls in the same run: the tag
// lookup is the one reference-table call that every block request makes.
// The aim is at least 500,000 requests per second per core.
#include "generated_station.h"

#include <zqeeda/refstore.h>
#include <zqektgen/cnct.h>
#include <zqektgen/frame.h>
#include "zqeeda_ref.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kBlocks = 1000;
constexpr int kRequests = 200000;

std::string tagName(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "FIC%04d", i);
    return b;
}

// One request: an own terminal of one block, a target item, terminal or
// element of another.
struct Request {
    int ownInstNo;
    std::string ownItem, target, dir;
};

struct Station {
    std::string dir;
    std::vector<uint8_t> image;
    CZQEEdaRefFCS ref;
    std::vector<Request> requests;
};

// The generated blocks with terminals that join blocks, elements and the
// I/O group, so that most requests make a connection.
std::vector<uint8_t> stationImage() {
    zqekteda::StationImageWriter w("FCS0101", "PJT");
    for (int i = 0; i < kBlocks; ++i) {
        zqekteda::InstanceSpec inst = zqbench::generatedInstance(i);
        for (size_t k = 0; k < inst.terminals.size(); ++k) {
            inst.terminals[k].method = k % 2 ? 0x0002 : 0x0001;
            inst.terminals[k].direction = 0x07;
        }
        w.add(inst);
    }
    zqekteda::InstanceSpec words;
    words.name = "%WW";
    words.number = 0x5050;
    words.dataItems.push_back({});
    words.dataItems.back().name = "PV";
    w.add(words);
    return w.build();
}

Station& station() {
    static Station* s = [] {
        auto* st = new Station;
        char pattern[] = "/tmp/zqbench-cnct-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        st->dir = pattern;
        st->image = stationImage();
        char project[] = "PJT", name[] = "FCS0101";
        if (IEdalInstOpenWithImage(project, name, st->image.data()) != 0) std::abort();

        std::vector<zqeeda::TagDefinition> tags;
        for (int i = 0; i < kBlocks; ++i) {
            zqeeda::TagDefinition t;
            t.tagName = tagName(i);
            t.instName = zqbench::instName(i);
            t.instNo = zqbench::instNumber(i);
            t.blockNo = i + 1;
            tags.push_back(t);
        }
        const std::string db = st->dir + "/reference.db";
        if (zqeeda::writeStationStore(db, {}, tags) != 0) std::abort();
        if (st->ref.AttachFile(db.c_str(), "FCS0101") != 0) std::abort();

        for (int r = 0; r < kRequests; ++r) {
            const int own = r % kBlocks, other = (r * 7 + 3) % kBlocks;
            Request q;
            q.ownInstNo = zqbench::instNumber(own);
            q.ownItem = "T" + std::to_string(r % zqbench::kTerminals);
            switch (r % 4) {
            case 0: q.target = tagName(other) + ".IT" + std::to_string(r % zqbench::kItems); break;
            case 1: q.target = tagName(other) + ".T" + std::to_string((r / 4) % zqbench::kTerminals); break;
            case 2: q.target = "%WW" + std::to_string(1 + r % 4000); break;
            default: q.target = "%Z0" + std::to_string(11101 + r % 4); break;
            }
            st->requests.push_back(q);
        }
        return st;
    }();
    return *s;
}

double bestKind = 1e300, bestSearch = 1e300;
int connected = 0;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CnctKind(benchmark::State& state) {
    Station& st = station();
    char stationName[] = "FCS0101", type[] = "CNCT", reqTag[] = "OWNTAG";
    std::vector<Request> requests = st.requests;   // the calls take char*
    for (auto _ : state) {
        int ok = 0;
        const auto start = std::chrono::steady_clock::now();
        for (Request& q : requests) {
            unsigned char addr[24];
            int len = 0, kind = 0;
            if (IEdalInstGetCnctKind(&st.ref, stationName, nullptr, nullptr, nullptr, 1001, type,
                                     reqTag, 1, &q.ownItem[0], &q.target[0], nullptr, q.ownInstNo,
                                     addr, &len, &kind) == 0)
                ++ok;
        }
        const double s = secondsSince(start);
        state.SetIterationTime(s);
        bestKind = std::min(bestKind, s);
        connected = ok;
    }
}

void BM_EidSearchDefInfo(benchmark::State& state) {
    Station& st = station();
    std::vector<std::string> tags;
    for (int r = 0; r < kRequests; ++r) tags.push_back(tagName((r * 7 + 3) % kBlocks));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& t : tags) {
            _TAGDEFINFO info;
            benchmark::DoNotOptimize(EidSearchDefInfo(&st.ref, t.c_str(), &info));
        }
        const double s = secondsSince(start);
        state.SetIterationTime(s);
        bestSearch = std::min(bestSearch, s);
    }
}

BENCHMARK(BM_EidSearchDefInfo)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CnctKind)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bestKind < 1e300 && bestSearch < 1e300) {
        const double perSecond = kRequests / bestKind;
        std::printf("IEdalInstGetCnctKind x%d (%d connected): %.0f requests/s; EidSearchDefInfo x%d: "
                    "%.0f calls/s; ratio %.2f (aim: at least 500000 requests/s) %s\n",
                    kRequests, connected, perSecond, kRequests, kRequests / bestSearch,
                    bestKind / bestSearch, perSecond >= 500000 ? "ok" : "BELOW AIM");
    }
    IEdalInstClose();
    std::filesystem::remove_all(station().dir);
    return 0;
}
