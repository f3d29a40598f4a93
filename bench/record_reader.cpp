// Reading a large tuning-data list record by record with K_GetRecordToAlloc,
// against the same work done plainly in the same run: each line found with
// memchr and handed out as a heap copy.
#include <zqektgen/text.h>

#include "summary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr size_t kTextSize = 50u << 20;

// A list of block parameter records, one per line, with a colon header line
// every 500 records and an escaped ';' in every 16th.
const std::string& listText() {
    static const std::string text = [] {
        std::string t;
        t.reserve(kTextSize + 256);
        char line[256];
        for (unsigned i = 0; t.size() < kTextSize; ++i) {
            if (i % 500 == 0) {
                std::snprintf(line, sizeof line, ":STATION FCS%04u SECTION %u\r\n", i % 64,
                              i / 500);
                t += line;
            }
            std::snprintf(
                line, sizeof line,
                "FIC%05u:PID:SV=%u.5,MV=%u.0,P=%u.0,I=20.0,D=0.0,MODE=%s,TAG=LOOP%s%u;\r\n", i,
                i % 1000, i % 100, 50 + i % 200, (i & 1) ? "AUT" : "MAN", i % 16 == 0 ? "\\;" : "_",
                i % 7);
            t += line;
        }
        return t;
    }();
    return text;
}

void RecordToAlloc(benchmark::State& state) {
    const std::string& text = listText();
    std::string copy = text;
    for (auto _ : state) {
        size_t records = 0;
        char* p = copy.data();
        while (p) {
            char* record = nullptr;
            p = K_GetRecordToAlloc(p, &record);
            if (record) ++records;
            std::free(record);
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

// The same work by the plainest means: each line found with memchr, then a
// heap copy of it made and released, as the reader does for each record.
void MemchrSplitCopy(benchmark::State& state) {
    const std::string& text = listText();
    for (auto _ : state) {
        size_t lines = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            const char* lf =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!lf) lf = end;
            const size_t n = static_cast<size_t>(lf - p);
            char* copy = static_cast<char*>(std::malloc(n + 1));
            std::memcpy(copy, p, n);
            copy[n] = '\0';
            benchmark::DoNotOptimize(copy);
            std::free(copy);
            ++lines;
            p = lf + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

// A bare split, for scale: what the search alone costs.
void MemchrLines(benchmark::State& state) {
    const std::string& text = listText();
    for (auto _ : state) {
        size_t lines = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            const char* lf =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!lf) lf = end;
            benchmark::DoNotOptimize(lf);
            ++lines;
            p = lf + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

BENCHMARK(RecordToAlloc)->Unit(benchmark::kMillisecond);
BENCHMARK(MemchrSplitCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(MemchrLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    listText();
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double reader = reporter.seconds("RecordToAlloc"),
                 same = reporter.seconds("MemchrSplitCopy");
    const double bare = reporter.seconds("MemchrLines");
    std::printf("\n");
    const bool met = zqbench::printResult(
        "`K_GetRecordToAlloc`, 50 MB list text", zqbench::timeText(reader),
        "memchr split + malloc + copy of each line: " + zqbench::timeText(same),
        same > 0 && reader > 0 ? reader / same : -1, true, 1.1);
    zqbench::printInfo("`K_GetRecordToAlloc` against a bare memchr split",
                       zqbench::timeText(reader), "memchr split: " + zqbench::timeText(bare),
                       bare > 0 && reader > 0 ? reader / bare : -1);
    return met ? 0 : 3;
}
