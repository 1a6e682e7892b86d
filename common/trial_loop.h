// The improvement search every planner runs: make a trial from the grid by a burst of random
// moves, score it, keep it when it meets the acceptance threshold, report a new best, pump the
// messages. A planner supplies only what is its own: its moves and move-count schedule, its
// evaluator, and what a new best writes.
//
// The contract a search keeps with whoever drives it: it stops at the first trial after the stop
// flag is set (the pump runs after every trial), every trial's score comes from the planner's own
// rules, and the sequence of trials is the one the random generator dictates, whichever
// evaluator scores them.
#pragma once

#include <concepts>
#include <exception>
#include <cstdint>
#include <type_traits>

#include "acceptance.h"
#include "errors.h"
#include "grid.h"
#include "host.h"
#include "planner_form.h"

namespace common {

// What a score offers a search. The trial grid is the grid the moves change; the evaluator keeps
// it equal to the grid between trials, follows the moves through Touch, and either accepts the
// trial into the grid or puts it back.
template <class E>
concept TrialEvaluator = requires(E e, Grid& grid, Grid& trial, int64_t game, int32_t cutoff) {
    // Brings the evaluator and the trial grid in step with the grid.
    e.Reset(grid, trial);
    // Whether nothing changed the grid (or what the score reads) since the evaluator last saw it.
    { e.InStep(grid) } -> std::same_as<bool>;
    // A move is about to change game `game` of the trial grid.
    e.Touch(trial, game);
    // The trial's score: exact when it is at most `cutoff`, otherwise any value above `cutoff`.
    { e.Score(trial, cutoff) } -> std::same_as<int32_t>;
    // The trial becomes the grid; or the trial grid is put back to equal the grid.
    e.Accept(trial, grid);
    e.Reject(trial, grid);
};

// The evaluator that rescores the whole trial grid: each trial starts from a fresh copy of the
// grid, and a kept trial is copied back whole. `ScoreFn` is the planner's full score,
// int32_t(const Grid&).
template <class ScoreFn>
class FullRescore {
public:
    explicit FullRescore(ScoreFn score) : score_(std::move(score)) {}

    void Reset(const Grid& grid, Grid& trial) { CopyGrid(grid, trial); }
    // Every trial starts from a copy, so whatever changed the grid in between is seen.
    bool InStep(const Grid&) const { return false; }
    void Touch(const Grid&, int64_t) {}
    int32_t Score(const Grid& trial, int32_t /*cutoff*/) { return score_(trial); }
    void Accept(const Grid& trial, Grid& grid) { CopyGrid(trial, grid); }
    void Reject(const Grid&, const Grid&) {}

private:
    ScoreFn score_;
};

// The specified rule: a trial is kept when it scores no worse than the grid, so a search drifts
// across equal grids and reports only strictly better ones. The threshold is known before the
// trial is scored, so it is also the evaluator's cutoff.
struct NoWorse {
    int32_t Threshold(int32_t current) const { return current; }
};

// What a trial loop counts: the best score (the current grid's, under NoWorse) and the trials
// since the last improvement, which the move-count schedule reads. Both belong to the planner,
// which may carry them between runs.
struct TrialCounts {
    int32_t& best;
    int64_t& sinceBest;
};

// A rule that may keep a trial worse than the best (acceptance.h): it decides with the score of
// the grid the search holds now, which the search keeps apart from its best.
template <class R>
concept CurrentRule = requires(R r, int32_t score) {
    { r.Before(score) } -> std::same_as<Verdict>;
    r.After(score, score);
};

// What a trial under a CurrentRule did.
struct TrialStep {
    int32_t moves;
    bool newBest;  // the current grid is a new best; counts.best holds its score
};

// One trial of a search that holds `current` (scored `currentScore`) apart from its best grid
// `best`: the evaluator follows `current` and never sees the best grid. counts.best and
// counts.sinceBest are the best's, as under NoWorse; `inStep` is false until the evaluator was
// first reset.
//
// A grid the search drifted to, worse than its best, may lie next to grids the rules refuse to
// score (a pair that meets too often to be costed, a sum past 32 bits) that the best never
// neared: such a trial is turned down and the search takes up its best grid again. An error of
// a trial from a grid as good as the best stands, as it does in the planner's own search, so an
// error that every grid meets (a field typed during the run) ends the search at the next trial.
template <TrialEvaluator E, CurrentRule Rule, class ApplyMoves>
TrialStep StepFromCurrent(Grid& current, int32_t& currentScore, const Grid& best, Grid& trial, E& eval, Rule& rule,
                          TrialCounts counts, ApplyMoves& applyMoves, bool& inStep) {
    if (!inStep || !eval.InStep(current)) {
        eval.Reset(current, trial);
        inStep = true;
    }
    const auto moves = applyMoves(trial, counts.sinceBest);
    if constexpr (requires { rule.Moves(int64_t{}); }) rule.Moves(static_cast<int64_t>(moves));
    const Verdict verdict = rule.Before(currentScore);
    int32_t score;
    try {
        score = eval.Score(trial, verdict.cutoff);
    } catch (const ScoringCheckFailure&) {
        throw;
    } catch (const std::exception&) {
        if (currentScore <= counts.best) throw;
        ++counts.sinceBest;
        CopyGrid(best, current);
        currentScore = counts.best;
        inStep = false;  // the evaluator stopped inside the trial
        return {static_cast<int32_t>(moves), false};
    }
    ++counts.sinceBest;
    bool newBest = false;
    if (score <= verdict.threshold) {
        eval.Accept(trial, current);
        currentScore = score;
        if (score < counts.best) {
            counts.best = score;
            newBest = true;
        }
    } else {
        eval.Reject(trial, current);
    }
    rule.After(score, currentScore);
    return {static_cast<int32_t>(moves), newBest};
}

// Runs trials until `stop` is set. `applyMoves(trial, sinceBest)` applies a trial's moves to the
// trial grid (calling eval.Touch before each game it changes) and returns how many it made;
// `onBest(score, sinceBest, moves)` reports a strictly better grid, which is then in `grid`.
// A score of 0 ends the search: nothing improves on it.
//
// Under NoWorse the grid the search holds is always its best: the evaluator follows `grid`
// itself and the loop is the specified search, call for call. Under a CurrentRule the search
// holds a current grid of its own, which the evaluator follows (Reset, Accept and Reject see
// only it); `grid` stays the best found and is overwritten by a copy of the current grid at
// each new best, just before onBest. Such a search starts from `grid` with counts.best as the
// current score; whatever a handler run from the pump does to `grid` is not seen by the
// current grid (every planner's nested search ends the outer one with its Stop).
template <TrialEvaluator E, class Accept, class ApplyMoves, class OnBest>
void RunTrials(Grid& grid, Grid& trial, E& eval, Accept& accept, TrialCounts counts, ApplyMoves&& applyMoves,
               OnBest&& onBest, bool& stop, SearchProgress& progress, Host& host) {
    if constexpr (CurrentRule<Accept>) {
        Grid current;
        CopyGrid(grid, current);
        int32_t currentScore = counts.best;
        bool inStep = false;
        while (!stop) {
            const TrialStep step =
                StepFromCurrent(current, currentScore, grid, trial, eval, accept, counts, applyMoves, inStep);
            if (step.newBest) {
                CopyGrid(current, grid);
                onBest(counts.best, counts.sinceBest, step.moves);
                counts.sinceBest = 0;
                if (counts.best == 0) stop = true;
            }
            ++progress.trials;
            progress.bestScore = counts.best;
            host.ProcessMessages();
        }
        return;
    } else {
        bool inStep = false;
        while (!stop) {
            if (!inStep || !eval.InStep(grid)) {
                eval.Reset(grid, trial);
                inStep = true;
            }
            const auto moves = applyMoves(trial, counts.sinceBest);
            const int32_t threshold = accept.Threshold(counts.best);
            const int32_t score = eval.Score(trial, threshold);
            ++counts.sinceBest;
            if (score <= threshold) {
                eval.Accept(trial, grid);
                if (score < counts.best) {
                    counts.best = score;
                    onBest(score, counts.sinceBest, moves);
                    counts.sinceBest = 0;
                    if (score == 0) stop = true;
                }
            } else {
                eval.Reject(trial, grid);
            }
            ++progress.trials;
            progress.bestScore = counts.best;
            host.ProcessMessages();
        }
    }
}

}  // namespace common
