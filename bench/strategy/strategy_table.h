// The table of the strategy bench: one row per strategy and number of threads, the medians
// over the seeds' runs at each mark, and one verdict line per size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "marked_run.h"

namespace bench::strategy {

// The medians of one strategy on one number of threads over the seeds' runs.
struct Row {
    std::string strategy;
    int threads = 1;
    // A median over runs of which some did not reach the mark is none.
    std::vector<std::optional<int64_t>> atTrials, atTimes;
    int seeds = 0, atBest = 0, atTarget = 0, failed = 0;
    std::optional<double> toTarget;  // median seconds, when most runs reached the target
    int64_t rounds = 0;              // median trials per thread
    std::vector<std::string> messages;  // the distinct messages of the failed runs
    std::vector<double> failedAt;       // seconds into each failed run
};

Row Summarize(const std::string& strategy, int threads, const std::vector<Run>& runs);

void PrintHeader(const Marks& marks);
void PrintRow(const std::string& size, const Row& row, const Goal& goal);
// Which rows are best at each mark (lowest median score), and whether the better of late
// acceptance and annealing is at least as good as the improvement search at every time mark,
// for each number of threads; names every strategy worse than improve at a time mark.
void PrintVerdict(const std::string& size, const std::vector<Row>& rows, const Marks& marks);

}  // namespace bench::strategy
