// EdalEngItemCheck over a mixed list of the names of the sample project,
// against a loop that only copies the same strings, in the same run; prints
// checks per second of both and their ratio.
#include <zqektgen/check.h>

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
    for (fs::recursive_directory_iterator it(samples, ec), end; !ec && it != end; it.increment(ec)) {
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
        {"PJT_NAME", "MYPJT"},      {"STN_NAME", "FCS0101"},   {"STN_NAME", "FCS0102"},
        {"TGN_NAME", "FIC100"},     {"TGN_NAME", "TIC200"},    {"TGN_NAME", "%SW0001"},
        {"ITM_NAME", "PV"},         {"ITM_NAME", "SV[2]"},     {"ITM_NAME", "#MV"},
        {"SYS_NAME", "%Z011101"},   {"SYS_NAME", "%WB000116"}, {"SYS_NAME", "%GS01201"},
        {"SYS_NAME", ".OV0001"},    {"SYS_NAME", "%BL0001S0101"},
        {"STN_NAME||ARA_NAME", "AREA01"}, {"HLP_NUMB", "9001"}, {"_SZPS_FRMT", "=640x480+0+0"},
        {"FNC_NAME", "page"},       {"ITM_NAME", "1BAD"},      {"STN_NAME", "TOO_LONG_NAME"},
    };
}

const std::vector<NameCase>& names() {
    static const std::vector<NameCase> list = [] {
        std::vector<NameCase> found = sampleNames();
        return found.empty() ? builtInNames() : found;
    }();
    return list;
}

void BM_NameCheck(benchmark::State& state) {
    const std::vector<NameCase>& list = names();
    std::vector<std::string> types;
    for (const NameCase& n : list) types.push_back(n.type);
    char buffer[1024];
    for (auto _ : state) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::strncpy(buffer, list[i].text.c_str(), sizeof buffer - 1);
            buffer[sizeof buffer - 1] = '\0';
            benchmark::DoNotOptimize(EdalEngItemCheck(types[i].data(), buffer, 1));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size()));
}

void BM_CopyOnly(benchmark::State& state) {
    const std::vector<NameCase>& list = names();
    char buffer[1024];
    for (auto _ : state) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::strncpy(buffer, list[i].text.c_str(), sizeof buffer - 1);
            buffer[sizeof buffer - 1] = '\0';
            benchmark::DoNotOptimize(buffer);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size()));
}

BENCHMARK(BM_NameCheck);
BENCHMARK(BM_CopyOnly);

// Keeps the items per second of every run beside the usual console output.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("items_per_second");
            if (r.run_type == Run::RT_Iteration && it != r.counters.end())
                rates[r.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double check = reporter.rates["BM_NameCheck"], copy = reporter.rates["BM_CopyOnly"];
    std::cout << "names: " << names().size() << "\n";
    if (check > 0 && copy > 0)
        std::cout << "checks per second: " << check << ", copies per second: " << copy
                  << ", copy/check ratio: " << copy / check << "\n";
    benchmark::Shutdown();
    return 0;
}
