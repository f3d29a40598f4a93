// Per-call cost of the by-name and by-number instance lookups on generated
// stations of 1,000, 10,000 and 50,000 instances, every instance asked once
// per round in a random order (so that the station does not sit in the
// cache), against a std::unordered_map over the same keys asked in the same
// order in the same run.
#include "generated_station.h"
#include "summary.h"

#include <benchmark/benchmark.h>
#include <zqektgen/frame.h>
#include <zqektgen/inst.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using zqbench::instName;
using zqbench::instNumber;

const int kSizes[] = {1000, 10000, 50000};

struct Station {
    std::vector<uint8_t> image;
    std::vector<std::string> names;  // every instance name, in a random order
    std::vector<uint16_t> numbers;   // every instance number, in a random order
    std::unordered_map<std::string, InstPointTbl*> byName;
    std::unordered_map<uint16_t, std::string> byNumber;  // the first instance of a number
};

// The station of size n, opened while its benchmarks run (they are
// registered size by size, so each opens once).
Station& openStation(int n) {
    static std::map<int, Station> stations;
    static int open = 0;
    Station& s = stations[n];
    if (open == n) return s;
    if (open) IEdalInstClose();
    if (s.image.empty()) s.image = zqbench::generatedStation("BSTN", "BPRJ", n);
    char project[] = "BPRJ", station[] = "BSTN";
    if (IEdalInstOpenWithImage(project, station, s.image.data()) != 0) {
        std::fprintf(stderr, "cannot open the generated station of %d instances\n", n);
        std::exit(1);
    }
    open = n;
    if (s.names.empty()) {
        for (int i = 0; i < n; ++i) {
            s.names.push_back(instName(i));
            s.numbers.push_back(instNumber(i));
            InstPointTbl* r = nullptr;
            IEdalInstInf(&s.names.back()[0], &r);
            s.byName.emplace(s.names.back(), r);
            s.byNumber.emplace(instNumber(i), s.names.back());  // emplace keeps the first
        }
        std::mt19937 random(7);
        std::shuffle(s.names.begin(), s.names.end(), random);
        std::shuffle(s.numbers.begin(), s.numbers.end(), random);
    }
    return s;
}

// The library answers what the map answers, for every key.
bool sameAnswers(Station& s) {
    for (std::string& name : s.names) {
        InstPointTbl* r = nullptr;
        if (IEdalInstInf(&name[0], &r) != 0 || r != s.byName.at(name)) return false;
    }
    for (uint16_t number : s.numbers) {
        char name[9];
        if (IEdalInstGetInstName(number, name) != 0 || s.byNumber.at(number) != name) return false;
    }
    return true;
}

void BM_InstInf(benchmark::State& state) {
    Station& s = openStation(static_cast<int>(state.range(0)));
    if (!sameAnswers(s)) state.SkipWithError("differs from the map");
    size_t next = 0;
    for (auto _ : state) {
        InstPointTbl* r = nullptr;
        benchmark::DoNotOptimize(IEdalInstInf(&s.names[next][0], &r));
        benchmark::DoNotOptimize(r);
        if (++next == s.names.size()) next = 0;
    }
}

void BM_MapFindName(benchmark::State& state) {
    Station& s = openStation(static_cast<int>(state.range(0)));
    size_t next = 0;
    for (auto _ : state) {
        auto it = s.byName.find(s.names[next]);
        benchmark::DoNotOptimize(it->second);
        if (++next == s.names.size()) next = 0;
    }
}

void BM_InstGetInstName(benchmark::State& state) {
    Station& s = openStation(static_cast<int>(state.range(0)));
    char name[9];
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IEdalInstGetInstName(s.numbers[next], name));
        benchmark::DoNotOptimize(name);
        benchmark::ClobberMemory();
        if (++next == s.numbers.size()) next = 0;
    }
}

// The same answer from the map: the name copied out as the call does.
void BM_MapFindNumber(benchmark::State& state) {
    Station& s = openStation(static_cast<int>(state.range(0)));
    char name[9];
    size_t next = 0;
    for (auto _ : state) {
        auto it = s.byNumber.find(s.numbers[next]);
        std::memcpy(name, it->second.c_str(), 9);
        benchmark::DoNotOptimize(name);
        benchmark::ClobberMemory();
        if (++next == s.numbers.size()) next = 0;
    }
}

// An item and a terminal of a random instance: the by-name lookup and the
// walk of the instance's arrays (the last item: a full walk).
void BM_DItemAddress(benchmark::State& state) {
    Station& s = openStation(static_cast<int>(state.range(0)));
    char item[] = "IT39";
    unsigned short a1 = 0, a2 = 0;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IEdalInstGetDItemAddress(&s.names[next][0], item, &a1, &a2));
        if (++next == s.names.size()) next = 0;
    }
}

void BM_TermMethod(benchmark::State& state) {
    Station& s = openStation(static_cast<int>(state.range(0)));
    char term[] = "T9";
    unsigned short method = 0;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IEdalInstGetTermMethod(&s.names[next][0], term, &method));
        if (++next == s.names.size()) next = 0;
    }
}

void registerAll() {
    for (int n : kSizes) {
        benchmark::RegisterBenchmark("BM_InstInf", BM_InstInf)->Arg(n);
        benchmark::RegisterBenchmark("BM_MapFindName", BM_MapFindName)->Arg(n);
        benchmark::RegisterBenchmark("BM_InstGetInstName", BM_InstGetInstName)->Arg(n);
        benchmark::RegisterBenchmark("BM_MapFindNumber", BM_MapFindNumber)->Arg(n);
        benchmark::RegisterBenchmark("BM_DItemAddress", BM_DItemAddress)->Arg(n);
        benchmark::RegisterBenchmark("BM_TermMethod", BM_TermMethod)->Arg(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    IEdalInstClose();
    std::printf("\n");
    bool met = true;
    for (int n : kSizes) {
        const std::string arg = "/" + std::to_string(n);
        const double inf = reporter.seconds("BM_InstInf" + arg),
                     map = reporter.seconds("BM_MapFindName" + arg);
        met &= zqbench::printResult(
            "`IEdalInstInf` by name, " + std::to_string(n) + " instances, random order",
            zqbench::timeText(inf), "unordered_map find: " + zqbench::timeText(map),
            map > 0 && inf > 0 ? inf / map : -1, true, 1.5);
    }
    for (int n : kSizes) {
        const std::string arg = "/" + std::to_string(n);
        const double get = reporter.seconds("BM_InstGetInstName" + arg),
                     map = reporter.seconds("BM_MapFindNumber" + arg);
        zqbench::printInfo("`IEdalInstGetInstName` by number, " + std::to_string(n) + " instances",
                           zqbench::timeText(get),
                           "unordered_map find + copy: " + zqbench::timeText(map),
                           map > 0 && get > 0 ? get / map : -1);
    }
    for (const char* name : {"BM_DItemAddress", "BM_TermMethod"}) {
        const double small = reporter.seconds(std::string(name) + "/1000");
        const double large = reporter.seconds(std::string(name) + "/50000");
        std::printf("%s: %s at 1,000 instances, %s at 50,000\n", name,
                    zqbench::timeText(small).c_str(), zqbench::timeText(large).c_str());
    }
    return met ? 0 : 3;  // 3: an aim not met (scripts/bench.sh reads the rows)
}
