// Station open: opening a large station from its instance file (read,
// validated, indexed) against the same read of the same file into the same
// kind of memory (malloc, large pages asked for, fread), in the same run;
// and, for scale, the read into memory faulted in 4 KiB pages. The by-name
// lookups are in bench_inst_queries.
#include "generated_station.h"
#include "zqektgen/frame.h"

#include <zqeeda/settings.h>
#include <zqekteda/project_files.h>
#include <zqekteda/station_image.h>

#include "summary.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Holds the temporary projects folder from the setup in main until its removal there. It is
// assigned once, so the text whose pointer setProjectsRoot receives stays in place for the whole
// run.
std::string g_root;

void writeStation(const std::string& station, int n) {
    if (!zqekteda::writeProjectStationImage("BENCH", station,
                                            zqbench::generatedStation(station, "BENCH", n))) {
        std::fprintf(stderr, "cannot write station %s\n", station.c_str());
        std::exit(1);
    }
}

std::string stationFile(const std::string& station) {
    return zqekteda::projectFilePath("BENCH", station, "FCINSTIMG");
}

// The open asks for large pages for the image it reads; the same read is
// measured with and without.
void largePages(void* data, size_t size) {
    constexpr uintptr_t kLarge = 2u << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kLarge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void BM_PlainRead(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    const std::string path = stationFile("BIG");
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        void* buf = std::malloc(static_cast<size_t>(size));
        if (large) largePages(buf, static_cast<size_t>(size));
        benchmark::DoNotOptimize(std::fread(buf, 1, static_cast<size_t>(size), f));
        std::fclose(f);
        std::free(buf);
    }
}

void BM_OpenFromFile(benchmark::State& state) {
    for (auto _ : state) {
        // A failed open marks the run as an error. SummaryReporter skips such runs, so seconds()
        // returns -1 and main prints the row as not run.
        if (IEdalInstOpen((char*)"BENCH", (char*)"BIG") != 0) state.SkipWithError("open failed");
        IEdalInstClose();
    }
}

BENCHMARK(BM_PlainRead)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/zqbench.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    g_root = pattern;
    zqeeda::setProjectsRoot(g_root.c_str());
    std::filesystem::create_directories(g_root + "/BENCH");
    writeStation("BIG", 10000);
    std::printf("station file: %.1f MB\n",
                static_cast<double>(std::filesystem::file_size(stationFile("BIG"))) / 1e6);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double open = reporter.seconds("BM_OpenFromFile"),
                 read = reporter.seconds("BM_PlainRead/1");
    const double small = reporter.seconds("BM_PlainRead/0");
    std::printf("\n");
    const bool met =
        zqbench::printResult("station open from file, 10,000 instances", zqbench::timeText(open),
                             "malloc (large pages) + fread of the file: " + zqbench::timeText(read),
                             open > 0 && read > 0 ? open / read : -1, true, 1.05);
    zqbench::printInfo("memory for a read: large pages asked for", zqbench::timeText(read),
                       "malloc + fread into 4 KiB pages: " + zqbench::timeText(small),
                       read > 0 && small > 0 ? read / small : -1);
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
    return met ? 0 : 3;
}
