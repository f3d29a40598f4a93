// Station open: opening a large station from its instance file against a
// plain read of the same file, and the instance lookup by name at 1,000 and
// 10,000 instances. Prints both ratios after the runs.
#include "generated_station.h"
#include "zqektgen/frame.h"

#include <zqeeda/settings.h>
#include <zqekteda/project_files.h>
#include <zqekteda/station_image.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

std::string g_root;


void writeStation(const std::string& station, int n) {
    if (!zqekteda::writeProjectStationImage("BENCH", station, zqbench::generatedStation(station, "BENCH", n))) {
        std::fprintf(stderr, "cannot write station %s\n", station.c_str());
        std::exit(1);
    }
}

std::string stationFile(const std::string& station) {
    return zqekteda::projectFilePath("BENCH", station, "FCINSTIMG");
}

void BM_PlainRead(benchmark::State& state) {
    const std::string path = stationFile("BIG");
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        void* buf = std::malloc(static_cast<size_t>(size));
        benchmark::DoNotOptimize(std::fread(buf, 1, static_cast<size_t>(size), f));
        std::fclose(f);
        std::free(buf);
    }
}

void BM_OpenFromFile(benchmark::State& state) {
    for (auto _ : state) {
        if (IEdalInstOpen((char*)"BENCH", (char*)"BIG") != 0) state.SkipWithError("open failed");
        IEdalInstClose();
    }
}

void BM_InstInf(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string station = n == 10000 ? "BIG" : "SMALL";
    if (IEdalInstOpen((char*)"BENCH", const_cast<char*>(station.c_str())) != 0) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(zqbench::instName(i));
    std::shuffle(names.begin(), names.end(), std::mt19937(7));
    size_t next = 0;
    for (auto _ : state) {
        InstPointTbl* rec = nullptr;
        benchmark::DoNotOptimize(IEdalInstInf(&names[next][0], &rec));
        benchmark::DoNotOptimize(rec);
        if (++next == names.size()) next = 0;
    }
    IEdalInstClose();
}

// Repeated, and compared by their medians: the machine may be shared.
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_OpenFromFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_InstInf)->Arg(1000)->Arg(10000)->MinTime(0.2)->Repetitions(7)->ReportAggregatesOnly();

// Keeps the time per iteration of each run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[r.run_name.str()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/zqbench.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    g_root = pattern;
    zqeeda::setProjectsRoot(g_root.c_str());
    std::filesystem::create_directories(g_root + "/BENCH");
    writeStation("BIG", 10000);
    writeStation("SMALL", 1000);
    std::printf("station file: %.1f MB\n",
                static_cast<double>(std::filesystem::file_size(stationFile("BIG"))) / 1e6);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto ratio = [&](const char* a, const char* b) {
        auto ia = reporter.times.find(a), ib = reporter.times.find(b);
        return ia == reporter.times.end() || ib == reporter.times.end() || ib->second == 0
                   ? -1.0
                   : ia->second / ib->second;
    };
    std::printf("open from file / plain read: %.3f (target <= 1.5)\n",
                ratio("BM_OpenFromFile/repeats:5", "BM_PlainRead/repeats:5"));
    std::printf("IEdalInstInf 10,000 / 1,000 instances: %.3f (target <= 1.3)\n",
                ratio("BM_InstInf/10000/min_time:0.200/repeats:7", "BM_InstInf/1000/min_time:0.200/repeats:7"));
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
    return 0;
}
