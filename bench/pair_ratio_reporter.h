/*
 * Keeps the adjusted real time of each plain run under its benchmark name while the normal console
 * output goes on. Once the runs are over, Finalize looks up the partner of each numerator entry
 * and prints the quotient. ReportRuns must therefore have seen both sides of a pair before
 * Finalize.
 */
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vordel::bench {

// The console report, then for every pair of benchmarks named
// "<numerator>/<name>" and "<denominator>/<name>" the ratio of their times.
class PairRatioReporter : public benchmark::ConsoleReporter {
public:
    PairRatioReporter(std::string numerator, std::string denominator)
        : ConsoleReporter(OO_Tabular),
          numerator_ { std::move(numerator) },
          denominator_ { std::move(denominator) }
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as mean or stddev are skipped; of repeated runs under one name the
            // last time stays.
            if (run.run_type == Run::RT_Iteration) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-18s %s / %s\n", "pair", numerator_.c_str(), denominator_.c_str());
        const std::string prefix = numerator_ + "/";
        for (const auto& [name, time] : times_) {
            if (!name.starts_with(prefix)) {
                continue;
            }
            const std::string pair = name.substr(prefix.size());
            // "soft/add" looks up "x87/add": 30 against 2 prints 15.00. A missing partner or a
            // zero time prints no row.
            if (const auto other = times_.find(denominator_ + "/" + pair);
                other != times_.end() && other->second > 0) {
                std::printf("%-18s %6.2f\n", pair.c_str(), time / other->second);
            }
        }
    }

private:
    std::string numerator_;
    std::string denominator_;
    std::map<std::string, double> times_;
};

} // namespace vordel::bench
