// The summary after the benchmark table: the medians of each benchmark, the
// ratios measured in turns, and each target judged on them.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console table, keeping the median real time and counters of each run
// by name ("BM_Frame/rings:18/segments:36") for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::map<std::string, double> medians;        // milliseconds
    std::map<std::string, double> counterMedians; // by run, then "/" and counter name
};

// Prints the summary; returns whether every target judged was met.
bool summarise(const MedianReporter& reporter);
