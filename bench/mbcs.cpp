// Character stepping over a large text, against a plain byte loop over the
// same text (the baseline: one call per byte): the record readers step this way per character.
#include <zqplatform/mbcs.h>

#include "summary.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 1 MiB of mixed ASCII and double-byte (or UTF-8) characters.
std::string makeText(unsigned int cp) {
    const char* chunk = cp == 65001 ? "abc:\xE3\x81\x82\xC3\xA9;x,\xF0\x9F\x98\x80\n"
                                    : "abc:\x83\x5C\x82\xA0;x,\x81\x40\xE0\x40\n";
    std::string text;
    while (text.size() < (1u << 20)) text += chunk;
    return text;
}

// Baseline: one out-of-line call per byte, as a byte-wise reader makes.
__attribute__((noinline)) const char* byteNext(const char* p) {
    benchmark::DoNotOptimize(p);
    return *p ? p + 1 : p;
}

void BM_ByteStep(benchmark::State& state) {
    std::string text = makeText(932);
    for (auto _ : state) {
        size_t n = 0;
        for (const char* p = text.c_str(); *p; p = byteNext(p)) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CharNext(benchmark::State& state) {
    unsigned int cp = static_cast<unsigned int>(state.range(0));
    ZQSetActiveCodePage(cp);
    std::string text = makeText(cp);
    for (auto _ : state) {
        size_t n = 0;
        for (const char* p = text.c_str(); *p; p = zqCharNext(p)) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    ZQSetActiveCodePage(0);
}

// Walks back from the end: every step is one zqCharPrev.
void BM_CharPrev(benchmark::State& state) {
    unsigned int cp = static_cast<unsigned int>(state.range(0));
    ZQSetActiveCodePage(cp);
    std::string text = makeText(cp);
    const char* start = text.c_str();
    for (auto _ : state) {
        size_t n = 0;
        for (const char* p = start + text.size(); p > start; p = zqCharPrev(start, p)) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    ZQSetActiveCodePage(0);
}

void BM_MbsChr(benchmark::State& state) {
    ZQSetActiveCodePage(932);
    std::string text = makeText(932);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(zqMbsChr(s, '\\'));  // absent: only trail bytes are 0x5C
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    ZQSetActiveCodePage(0);
}

}  // namespace

BENCHMARK(BM_ByteStep);
BENCHMARK(BM_CharNext)->Arg(932)->Arg(65001)->Arg(1252);
BENCHMARK(BM_CharPrev)->Arg(932)->Arg(65001);
BENCHMARK(BM_MbsChr);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double bytes = reporter.seconds("BM_ByteStep");
    std::printf("\n");
    for (const char* cp : {"932", "65001", "1252"}) {
        const double next = reporter.seconds(std::string("BM_CharNext/") + cp);
        zqbench::printInfo(std::string("`zqCharNext` over 1 MiB, code page ") + cp,
                           zqbench::timeText(next), "a call per byte: " + zqbench::timeText(bytes),
                           next > 0 && bytes > 0 ? next / bytes : -1);
    }
    return 0;
}
