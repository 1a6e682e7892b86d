/*
 * Turns the runs of each strategy and thread count into a row of medians and prints the table:
 * PrintHeader labels the columns from the marks, PrintRow writes one Summarize result per line,
 * and PrintVerdict compares the rows of one size. A row's mark columns come from its runs, so the
 * runs and the marks passed to the printers must have the same counts of trial and time marks.
 */
#include "strategy_table.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace bench::strategy {

namespace {

// Upper median of a copy: for {3, 5, 7, 9} it sorts and takes index 2, giving 7; values must not
// be empty.
template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A single run that missed mark i (score -1) makes the whole median none, so a cell shows a score
// only when every seed reached that mark.
std::optional<int64_t> MedianAt(const std::vector<Run>& runs, std::size_t i, bool trials) {
    std::vector<int64_t> values;
    for (const Run& run : runs) {
        const int64_t score = trials ? run.atTrials[i] : run.atTimes[i];
        if (score < 0) return std::nullopt;
        values.push_back(score);
    }
    return Median(values);
}

// Whole millions and thousands are shortened: 2000000 gives "2M", 50000 gives "50k", 1500 stays
// "1500".
std::string TrialLabel(int64_t trials) {
    if (trials % 1000000 == 0) return std::to_string(trials / 1000000) + "M";
    if (trials % 1000 == 0) return std::to_string(trials / 1000) + "k";
    return std::to_string(trials);
}

// %g drops trailing zeros: 0.5 gives "0.5 s", 10 gives "10 s".
std::string TimeLabel(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

std::string Name(const Row& row) { return row.strategy + "/" + std::to_string(row.threads); }

std::string Value(const std::optional<int64_t>& value) { return value ? std::to_string(*value) : "-"; }

// The rows with the lowest median at one mark, joined by "=", or "-" when no row reached it.
std::string BestAt(const std::vector<Row>& rows, std::size_t i, bool trials) {
    std::optional<int64_t> best;
    for (const Row& row : rows)
        if (const auto& v = trials ? row.atTrials[i] : row.atTimes[i]; v && (!best || *v < *best)) best = v;
    if (!best) return "-";
    // Comparing with the optional best means a row with no median never matches, so "all" needs
    // every row at the same score; rows improve/1, late/1, anneal/1 at 38, 40, 38 give
    // "improve/1=anneal/1 38".
    const bool all = std::all_of(rows.begin(), rows.end(),
                                 [&](const Row& row) { return (trials ? row.atTrials[i] : row.atTimes[i]) == best; });
    if (all) return "all " + std::to_string(*best);
    std::string names;
    for (const Row& row : rows)
        if ((trials ? row.atTrials[i] : row.atTimes[i]) == best) names += (names.empty() ? "" : "=") + Name(row);
    return names + " " + std::to_string(*best);
}

// Returns the first row with that strategy and thread count, or nullptr, which PrintVerdict treats
// as that strategy not having been run.
const Row* Find(const std::vector<Row>& rows, const std::string& strategy, int threads) {
    for (const Row& row : rows)
        if (row.strategy == strategy && row.threads == threads) return &row;
    return nullptr;
}

}  // namespace

Row Summarize(const std::string& strategy, int threads, const std::vector<Run>& runs) {
    Row row;
    row.strategy = strategy;
    row.threads = threads;
    row.seeds = int(runs.size());
    // With no runs, seeds stays 0 and the mark columns stay empty.
    if (runs.empty()) return row;
    // The column counts come from the first run, so every run must carry as many marks.
    for (std::size_t i = 0; i < runs.front().atTrials.size(); ++i) row.atTrials.push_back(MedianAt(runs, i, true));
    for (std::size_t i = 0; i < runs.front().atTimes.size(); ++i) row.atTimes.push_back(MedianAt(runs, i, false));
    std::vector<double> toTarget;
    std::vector<int64_t> rounds;
    std::set<std::string> messages;
    for (const Run& run : runs) {
        row.atBest += run.toBest >= 0;
        row.atTarget += run.toTarget >= 0;
        // A run that missed the target sorts last as 1e300, so the median is a real time only when
        // more than half the runs reached it, e.g. 3 of 4 or 3 of 5.
        toTarget.push_back(run.toTarget >= 0 ? run.toTarget : 1e300);
        rounds.push_back(run.rounds);
        if (!run.message.empty()) {
            ++row.failed;
            row.failedAt.push_back(run.seconds);
            messages.insert(run.message);
        }
    }
    if (const double median = Median(toTarget); median < 1e300) row.toTarget = median;
    row.rounds = Median(rounds);
    row.messages.assign(messages.begin(), messages.end());
    return row;
}

void PrintHeader(const Marks& marks) {
    // The first two columns span 24 characters, the width PrintRow gives the size alone, so the
    // columns after them line up.
    std::printf("%-8s %-15s %-7s %2s |", "planner", "size", "search", "th");
    for (const int64_t trials : marks.trials) std::printf(" %9s", (TrialLabel(trials) + " tr").c_str());
    std::printf(" |");
    for (const double seconds : marks.seconds) std::printf(" %9s", TimeLabel(seconds).c_str());
    std::printf(" | %9s | %s\n", "trials/th", "seeds at best / at target within the time (median s)");
}

void PrintRow(const std::string& size, const Row& row, const Goal& goal) {
    std::printf("%-24s %-7s %2d |", size.c_str(), row.strategy.c_str(), row.threads);
    for (const auto& v : row.atTrials) std::printf(" %9s", Value(v).c_str());
    std::printf(" |");
    for (const auto& v : row.atTimes) std::printf(" %9s", Value(v).c_str());
    std::printf(" | %9lld |", static_cast<long long>(row.rounds));
    // Sizes with the default Goal (best 0, target -1) print no best or target counts.
    if (goal.best > 0 || goal.target >= 0) {
        std::printf(" %d/%d best, %d/%d target", row.atBest, row.seeds, row.atTarget, row.seeds);
        if (row.toTarget) std::printf(" (%.1f s)", *row.toTarget);
    }
    if (row.failed > 0) {
        std::printf(" %d/%d failed (at", row.failed, row.seeds);
        for (const double seconds : row.failedAt) std::printf(" %.1f s", seconds);
        std::printf("):");
    }
    for (const std::string& message : row.messages) std::printf(" [%s]", message.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

void PrintVerdict(const std::string& size, const std::vector<Row>& rows, const Marks& marks) {
    std::printf("  %s best:", size.c_str());
    for (std::size_t i = 0; i < marks.trials.size(); ++i)
        std::printf(" %s %s;", TrialLabel(marks.trials[i]).c_str(), BestAt(rows, i, true).c_str());
    for (std::size_t i = 0; i < marks.seconds.size(); ++i)
        std::printf(" %s %s%s", TimeLabel(marks.seconds[i]).c_str(), BestAt(rows, i, false).c_str(),
                    i + 1 < marks.seconds.size() ? ";" : "");
    std::printf("\n");

    std::set<int> threads;
    for (const Row& row : rows) threads.insert(row.threads);
    std::string verdicts, worse;
    for (const int n : threads) {
        const Row* improve = Find(rows, "improve", n);
        const Row* late = Find(rows, "late", n);
        const Row* anneal = Find(rows, "anneal", n);
        // A thread count is compared only when improve ran and at least one of late or anneal did.
        if (!improve || (!late && !anneal)) continue;
        std::string failures;
        for (std::size_t i = 0; i < marks.seconds.size(); ++i) {
            const auto& base = improve->atTimes[i];
            // A time mark where improve has no median gives nothing to compare against.
            if (!base) continue;
            std::optional<int64_t> better;
            for (const Row* other : {late, anneal}) {
                if (!other) continue;
                if (const auto& v = other->atTimes[i]; v && (!better || *v < *better)) better = v;
                // Each alternative with no median, or one higher than improve's, is listed in
                // worse even when the other alternative passes the mark; e.g. improve 40, late 42,
                // anneal 39 passes but lists late.
                if (const auto& v = other->atTimes[i]; !v || *v > *base)
                    worse += " " + Name(*other) + " at " + TimeLabel(marks.seconds[i]) + " (" + Value(v) + " vs " +
                             std::to_string(*base) + ");";
            }
            if (!better || *better > *base)
                failures += " " + TimeLabel(marks.seconds[i]) + ": improve " + std::to_string(*base) + ", late " +
                            (late ? Value(late->atTimes[i]) : "n/a") + ", anneal " +
                            (anneal ? Value(anneal->atTimes[i]) : "n/a") + ";";
        }
        // Each failure is " MARK: ...;": the list drops the first space and the last semicolon.
        const std::string verdict = failures.empty() ? "yes" : "NO (" + failures.substr(1, failures.size() - 2) + ")";
        verdicts += " " + std::to_string(n) + " th " + verdict + ";";
    }
    if (!verdicts.empty()) {
        verdicts.pop_back();
        std::printf("  %s better of late/anneal as good as improve at every time mark:%s\n", size.c_str(),
                    verdicts.c_str());
    }
    if (!worse.empty()) {
        worse.pop_back();
        std::printf("  %s worse than improve:%s\n", size.c_str(), worse.c_str());
    }
    std::fflush(stdout);
}

}  // namespace bench::strategy
