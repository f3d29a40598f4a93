// Per-call cost of the instance queries on generated stations: item address
// and terminal method by name, and instance name by number at 1,000 and
// 10,000 instances, against a plain scan of the instance list measured in
// the same run.
#include "generated_station.h"

#include <benchmark/benchmark.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using zqbench::instName;
using zqbench::instNumber;

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr int kProbes = 256;   // instance numbers asked in turn

struct Entry {
    char name[8];
    uint16_t number;
};

struct Station {
    std::vector<uint8_t> image;
    std::vector<Entry> list;        // the instance list, in station order
    std::vector<uint16_t> probes;   // numbers spread over the whole list
};

Station generate(int n) {
    Station s;
    s.image = zqbench::generatedStation("BSTN", "BPRJ", n);
    for (int i = 0; i < n; ++i) {
        Entry e{};
        std::memcpy(e.name, instName(i).data(), 8);
        e.number = instNumber(i);
        s.list.push_back(e);
    }
    for (int p = 0; p < kProbes; ++p) s.probes.push_back(instNumber(p * (n - 1) / (kProbes - 1)));
    return s;
}

// The station of size n, generated once and opened while its benchmarks run.
const Station& openStation(int n) {
    static std::map<int, Station> stations;
    static int open = 0;
    auto it = stations.find(n);
    if (it == stations.end()) it = stations.emplace(n, generate(n)).first;
    if (open != n) {
        if (open) IEdalInstClose();
        char project[] = "BPRJ", station[] = "BSTN";
        if (IEdalInstOpenWithImage(project, station, it->second.image.data()) != 0) {
            std::fprintf(stderr, "cannot open the generated station of %d instances\n", n);
            std::exit(1);
        }
        open = n;
    }
    return it->second;
}

int linearFirst(const Station& s, uint16_t number) {
    for (size_t i = 0; i < s.list.size(); ++i)
        if (s.list[i].number == number) return static_cast<int>(i);
    return -1;
}

// The index answers what a scan of the list in order answers.
bool sameAsLinear(const Station& s) {
    for (uint16_t number : s.probes) {
        char name[9];
        int i = linearFirst(s, number);
        if (IEdalInstGetInstName(number, name) != 0 || i < 0 ||
            std::memcmp(name, s.list[i].name, 8) != 0)
            return false;
    }
    return true;
}

void BM_InstGetInstName(benchmark::State& state) {
    const Station& s = openStation(static_cast<int>(state.range(0)));
    if (!sameAsLinear(s)) state.SkipWithError("differs from the linear scan");
    char name[9];
    size_t p = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IEdalInstGetInstName(s.probes[p], name));
        p = (p + 1) % s.probes.size();
    }
}

void BM_LinearScan(benchmark::State& state) {
    const Station& s = openStation(static_cast<int>(state.range(0)));
    size_t p = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(linearFirst(s, s.probes[p]));
        p = (p + 1) % s.probes.size();
    }
}

void BM_DItemAddress(benchmark::State& state) {
    const Station& s = openStation(static_cast<int>(state.range(0)));
    std::string inst = instName(static_cast<int>(s.list.size() / 2));
    char item[] = "IT39";   // the last item: a full walk of the array
    unsigned short a1 = 0, a2 = 0;
    for (auto _ : state) benchmark::DoNotOptimize(IEdalInstGetDItemAddress(inst.data(), item, &a1, &a2));
}

void BM_TermMethod(benchmark::State& state) {
    const Station& s = openStation(static_cast<int>(state.range(0)));
    std::string inst = instName(static_cast<int>(s.list.size() / 2));
    char term[] = "T9";
    unsigned short method = 0;
    for (auto _ : state) benchmark::DoNotOptimize(IEdalInstGetTermMethod(inst.data(), term, &method));
}

// Benchmarks of one station size run together, so each station opens once.
BENCHMARK(BM_InstGetInstName)->Arg(kSmall);
BENCHMARK(BM_LinearScan)->Arg(kSmall);
BENCHMARK(BM_DItemAddress)->Arg(kSmall);
BENCHMARK(BM_TermMethod)->Arg(kSmall);
BENCHMARK(BM_InstGetInstName)->Arg(kLarge);
BENCHMARK(BM_LinearScan)->Arg(kLarge);
BENCHMARK(BM_DItemAddress)->Arg(kLarge);
BENCHMARK(BM_TermMethod)->Arg(kLarge);

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    double ratio(const std::string& name) const {
        auto small = times.find(name + "/" + std::to_string(kSmall));
        auto large = times.find(name + "/" + std::to_string(kLarge));
        if (small == times.end() || large == times.end() || small->second <= 0) return -1;
        return large->second / small->second;
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    IEdalInstClose();
    std::printf("\nper-call cost, %d / %d instances:\n", kLarge, kSmall);
    for (const char* name : {"BM_InstGetInstName", "BM_LinearScan", "BM_DItemAddress", "BM_TermMethod"}) {
        double r = reporter.ratio(name);
        if (r >= 0) std::printf("  %-20s ratio %.2f\n", name, r);
    }
    double r = reporter.ratio("BM_InstGetInstName");
    std::printf("IEdalInstGetInstName: %s (limit 1.30)\n", r >= 0 && r <= 1.3 ? "within" : "OVER");
    return 0;
}
