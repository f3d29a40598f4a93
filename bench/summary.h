// What every benchmark program prints after its runs: each job against its
// natural alternative measured in the same run, as a ratio with its aim.
// Times are the median over repetitions (--benchmark_repetitions), or the
// one run; a shared machine slows single runs unevenly, and a ratio of two
// medians of one run is what stays comparable between machines.
//
// Each result is one line "RESULT | job | measured | alternative | ratio |
// aim | met |", a row of the table scripts/bench.sh collects.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zqbench {

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            const std::string key = keyOf(r);
            const double seconds =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Iteration) {
                m_samples[key].push_back(seconds);
                for (const auto& c : r.counters)
                    m_counters[key + "#" + c.first].push_back(c.second.value);
            } else if (r.aggregate_name == "median") {
                m_medians[key] = seconds;  // when only aggregates are reported
                for (const auto& c : r.counters)
                    m_counterMedians[key + "#" + c.first] = c.second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of a benchmark ("BM_Name" or "BM_Name/1000"); -1: not run.
    double seconds(const std::string& key) const { return median(m_samples, m_medians, key); }
    // A user counter of a benchmark (its median); -1: none.
    double counter(const std::string& key, const std::string& name) const {
        return median(m_counters, m_counterMedians, key + "#" + name);
    }

private:
    static std::string keyOf(const Run& r) {
        return r.run_name.args.empty() ? r.run_name.function_name
                                       : r.run_name.function_name + "/" + r.run_name.args;
    }
    static double median(const std::map<std::string, std::vector<double>>& samples,
                         const std::map<std::string, double>& medians, const std::string& key) {
        auto it = samples.find(key);
        if (it != samples.end() && !it->second.empty()) {
            std::vector<double> v = it->second;
            std::sort(v.begin(), v.end());
            const size_t n = v.size();
            return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        }
        auto m = medians.find(key);
        return m == medians.end() ? -1 : m->second;
    }
    std::map<std::string, std::vector<double>> m_samples, m_counters;
    std::map<std::string, double> m_medians, m_counterMedians;
};

// A time in a readable unit.
inline std::string timeText(double seconds) {
    if (seconds < 0) return "not run";
    char b[32];
    if (seconds >= 1)
        std::snprintf(b, sizeof b, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(b, sizeof b, "%.1f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(b, sizeof b, "%.2f us", seconds * 1e6);
    else
        std::snprintf(b, sizeof b, "%.1f ns", seconds * 1e9);
    return b;
}

// Prints one result row. atMost: the ratio must not exceed aim (else: must
// reach it). A ratio below 0 means a run is missing.
inline bool printResult(const std::string& job, const std::string& measured,
                        const std::string& alternative, double ratio, bool atMost, double aim) {
    const bool met = ratio >= 0 && (atMost ? ratio <= aim : ratio >= aim);
    std::printf("RESULT | %s | %s | %s | %.2fx | %s %.2fx | %s |\n", job.c_str(), measured.c_str(),
                alternative.c_str(), ratio, atMost ? "<=" : ">=", aim,
                ratio < 0 ? "not run"
                : met     ? "yes"
                          : "NO");
    return met;
}

// A row whose aim is a rate: perSecond must reach aim (in millions per
// second); the ratio column gives the alternative's rate over it.
inline bool printRate(const std::string& job, double perSecond, const std::string& alternative,
                      double alternativePerSecond, double aimMillions, const char* unit) {
    const bool met = perSecond >= aimMillions * 1e6;
    std::printf("RESULT | %s | %.1f M %s/s | %s: %.1f M/s | %.2fx | >= %.0f M/s | %s |\n",
                job.c_str(), perSecond / 1e6, unit, alternative.c_str(), alternativePerSecond / 1e6,
                perSecond > 0 ? alternativePerSecond / perSecond : -1.0, aimMillions,
                perSecond <= 0 ? "not run"
                : met          ? "yes"
                               : "NO");
    return met;
}

// A row whose aim is a bound on the figure itself (a time, a size): the
// ratio column gives the figure over its bound.
inline bool printBound(const std::string& job, double value, double bound,
                       const std::string& valueText, const std::string& boundText,
                       const std::string& alternative) {
    const bool met = value >= 0 && value <= bound;
    std::printf("RESULT | %s | %s | %s | %.2fx | <= %s | %s |\n", job.c_str(), valueText.c_str(),
                alternative.c_str(), value >= 0 ? value / bound : -1.0, boundText.c_str(),
                value < 0 ? "not run"
                : met     ? "yes"
                          : "NO");
    return met;
}

// A row measured for information, without an aim of its own.
inline void printInfo(const std::string& job, const std::string& measured,
                      const std::string& alternative, double ratio) {
    if (ratio < 0) return;  // not run (filtered out)
    std::printf("RESULT | %s | %s | %s | %.2fx | - | - |\n", job.c_str(), measured.c_str(),
                alternative.c_str(), ratio);
}

}  // namespace zqbench
