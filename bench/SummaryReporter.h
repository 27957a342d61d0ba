// Shows Google Benchmark's usual console output and keeps the median of every case, then
// prints the table of medians and ratios and the one-line summary.
#pragma once

#include "BenchCase.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TSummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override;
    // Prints the table and the summary line for the cases that ran.
    void PrintSummary(const std::vector<TCaseInfo>& Cases) const;

private:
    // A's median time over B's; 0 when either did not run.
    double TimeRatio(const std::string& A, const std::string& B) const;
    // The sizes of the files the vector cases wrote.
    void PrintFiles(const std::vector<TCaseInfo>& Cases) const;

    // Process CPU time (every thread of the process, so a peer that draws on helper threads
    // is charged for them), and wall-clock time for reference.
    struct TMedian {
        double Seconds = 0;
        double RealSeconds = 0;
        std::map<std::string, double> Counters;
    };
    std::map<std::string, TMedian> FMedians;
};
