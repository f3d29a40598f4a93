// Reading a large tuning-data list record by record with K_GetRecordToAlloc,
// against splitting the same text at its line ends with memchr; prints the
// ratio of the two.
#include <zqektgen/text.h>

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
                std::snprintf(line, sizeof line, ":STATION FCS%04u SECTION %u\r\n", i % 64, i / 500);
                t += line;
            }
            std::snprintf(line, sizeof line,
                          "FIC%05u:PID:SV=%u.5,MV=%u.0,P=%u.0,I=20.0,D=0.0,MODE=%s,TAG=LOOP%s%u;\r\n", i,
                          i % 1000, i % 100, 50 + i % 200, (i & 1) ? "AUT" : "MAN",
                          i % 16 == 0 ? "\\;" : "_", i % 7);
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
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void MemchrLines(benchmark::State& state) {
    const std::string& text = listText();
    for (auto _ : state) {
        size_t lines = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!lf) lf = end;
            benchmark::DoNotOptimize(lf);
            ++lines;
            p = lf + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Repetitions, of which the ratio takes the fastest of each: a shared
// machine slows single runs unevenly.
BENCHMARK(RecordToAlloc)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(MemchrLines)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps the fastest time per iteration of each benchmark beside the usual
// console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            std::string name = r.run_name.function_name;
            auto it = times.find(name);
            double t = r.GetAdjustedRealTime();
            if (it == times.end() || t < it->second) times[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    listText();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto a = reporter.times.find("RecordToAlloc");
    auto b = reporter.times.find("MemchrLines");
    if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0)
        std::printf("\nK_GetRecordToAlloc / memchr line split (fastest runs): %.2f\n", a->second / b->second);
    benchmark::Shutdown();
    return 0;
}
