// EdalEngItemCheck over a mixed list of the names of the sample project,
// against a loop that only copies the same strings (exact length), in the
// same run; prints checks per second of both and their ratio.
#include <zqektgen/check.h>

#include "summary.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct NameCase {
    std::string type;
    std::string text;
};

// The name type a description field is checked as.
const std::map<std::string, std::string>& fieldTypes() {
    static const std::map<std::string, std::string> types = {
        {"project", "PJT_NAME"},
        {"station", "STN_NAME"},
        {"name", "ITM_NAME||TGN_NAME||STN_NAME"},
        {"instance", "TGN_NAME||GEN_NAME"},
        {"tagName", "TGN_NAME"},
        {"fromName", "TGN_NAME"},
        {"fromItem", "ITM_NAME"},
        {"dataItem", "ITM_NAME"},
        {"toName", "TGN_NAME||SYS_NAME"},
        {"toItem", "ITM_NAME"},
        {"label", "SYS_NAME"},
        {"tagComment", "FLE_NAME"},
    };
    return types;
}

// Every string field of the sample descriptions whose key has a name type.
std::vector<NameCase> sampleNames() {
    std::vector<NameCase> names;
    namespace fs = std::filesystem;
    const fs::path samples = fs::path(__FILE__).parent_path().parent_path() / "samples";
    std::error_code ec;
    const std::regex field("\"([A-Za-z]+)\"\\s*:\\s*\"([^\"\\\\]*)\"");
    for (fs::recursive_directory_iterator it(samples, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        for (std::sregex_iterator m(body.begin(), body.end(), field), last; m != last; ++m) {
            auto type = fieldTypes().find((*m)[1].str());
            if (type != fieldTypes().end()) names.push_back({type->second, (*m)[2].str()});
        }
    }
    return names;
}

// The names a project of two stations holds, for when no sample is found.
std::vector<NameCase> builtInNames() {
    return {
        {"PJT_NAME", "MYPJT"},    {"STN_NAME", "FCS0101"},        {"STN_NAME", "FCS0102"},
        {"TGN_NAME", "FIC100"},   {"TGN_NAME", "TIC200"},         {"TGN_NAME", "%SW0001"},
        {"ITM_NAME", "PV"},       {"ITM_NAME", "SV[2]"},          {"ITM_NAME", "#MV"},
        {"SYS_NAME", "%Z011101"}, {"SYS_NAME", "%WB000116"},      {"SYS_NAME", "%GS01201"},
        {"SYS_NAME", ".OV0001"},  {"SYS_NAME", "%BL0001S0101"},   {"STN_NAME||ARA_NAME", "AREA01"},
        {"HLP_NUMB", "9001"},     {"_SZPS_FRMT", "=640x480+0+0"}, {"FNC_NAME", "page"},
        {"ITM_NAME", "1BAD"},     {"STN_NAME", "TOO_LONG_NAME"},
    };
}

const std::vector<NameCase>& names() {
    static const std::vector<NameCase> list = [] {
        std::vector<NameCase> found = sampleNames();
        return found.empty() ? builtInNames() : found;
    }();
    return list;
}

// Each text is copied into a buffer first, as a caller with its own buffer
// would (the check may fold it in place), both here and in the alternative.
struct Prepared {
    std::vector<std::string> types;
    std::vector<size_t> lengths;
};

const Prepared& prepared() {
    static const Prepared p = [] {
        Prepared r;
        for (const NameCase& n : names()) {
            r.types.push_back(n.type);
            r.lengths.push_back(n.text.size());
        }
        return r;
    }();
    return p;
}

void BM_NameCheck(benchmark::State& state) {
    const std::vector<NameCase>& list = names();
    std::vector<std::string> types = prepared().types;
    const std::vector<size_t>& lengths = prepared().lengths;
    char buffer[1024];
    for (auto _ : state) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::memcpy(buffer, list[i].text.c_str(), lengths[i] + 1);
            benchmark::DoNotOptimize(EdalEngItemCheck(types[i].data(), buffer, 1));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(list.size()));
}

// The alternative: the exact-length copy alone.
void BM_CopyOnly(benchmark::State& state) {
    const std::vector<NameCase>& list = names();
    const std::vector<size_t>& lengths = prepared().lengths;
    char buffer[1024];
    for (auto _ : state) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::memcpy(buffer, list[i].text.c_str(), lengths[i] + 1);
            benchmark::DoNotOptimize(buffer);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(list.size()));
}

BENCHMARK(BM_NameCheck);
BENCHMARK(BM_CopyOnly);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zqbench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double check = reporter.counter("BM_NameCheck", "items_per_second");
    const double copy = reporter.counter("BM_CopyOnly", "items_per_second");
    std::printf("\nnames: %zu\n", names().size());
    const bool met = zqbench::printRate(
        "`EdalEngItemCheck`, the sample's " + std::to_string(names().size()) + " names", check,
        "exact-length copy of each name", copy, 20, "checks");
    return met ? 0 : 3;
}
