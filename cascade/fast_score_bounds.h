// Small pieces the fast evaluator's files share: how it bounds the terms of the difficulty
// penalty, and the width of its table of pair costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scoring_rules.h"

namespace cascade {

// The index of "more than kMostMeetings" in a row of the evaluator's pair costs.
inline constexpr int32_t kOverMet = kMostMeetings + 1;

// A penalty term below this is bounded by its floor and ceiling, and the sums of those stay far
// inside 64 bits.
inline constexpr double kBoundable = 1099511627776.0;  // 2^40

// Adds a term of the difficulty penalty to the sums of floors and ceilings, or counts it wild.
inline void BoundTerm(double term, int64_t& low, int64_t& high, int64_t& wild) {
    if (term < kBoundable) {
        const int64_t whole = static_cast<int64_t>(term);  // the term is at least 0
        low += whole;
        high += whole + (static_cast<double>(whole) < term);
    } else {
        ++wild;
    }
}

// A rounding allowance for a sum of at most 3 × 4096 terms summed in doubles: far more than the
// relative error such a sum can gather, plus the halves of rounding.
inline int64_t Slack(int64_t sum) { return (sum >> 30) + 2; }

// A list a trial fills and Accept or Reject empties. Room is made before a pass, so that adding
// an item is a store.
template <class T>
class TrialList {
public:
    void MakeRoom(std::size_t more) {
        if (size_ + more > items_.size()) items_.resize((size_ + more) * 2);
    }
    void Push(const T& item) { items_[size_++] = item; }
    // Writes the item past the end, and keeps it only where `keep`.
    void PushIf(const T& item, bool keep) {
        items_[size_] = item;
        size_ += keep;
    }
    T& Add() { return items_[size_++]; }
    // Where the next item goes, and the end after a pass wrote items there itself.
    T* Tail() { return items_.data() + size_; }
    void EndAt(const T* end) { size_ = static_cast<std::size_t>(end - items_.data()); }
    void Clear() { size_ = 0; }
    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }
    T& operator[](std::size_t i) { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::vector<T> items_;
    std::size_t size_ = 0;
};

}  // namespace cascade
