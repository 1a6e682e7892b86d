// The fast evaluator's meetings: what a changed game's rows add and take away (meetings, and the
// teams' opponents, colours and games, which the teams take up afterwards), and the meeting
// counts and their terms.
#include <bit>

#include "fast_score.h"
#include "fast_score_inline.h"

namespace partial {

using namespace fast;

namespace {

// Whether a row holds some team twice (only asked of short rows).
bool HoldsATeamTwice(const int32_t* row, int32_t slots) {
    for (int32_t j = 0; j < slots; ++j)
        for (int32_t k = j + 1; k < slots; ++k)
            if (row[j] != 0 && row[j] == row[k]) return true;
    return false;
}

// Rows up to this long are checked for a team held twice.
constexpr int32_t kShortRow = 8;

}  // namespace

// Teams a and b (from 0) met once more (sign 1) or once less (sign -1) in a changed game. The
// count of a pair is kept once, at [lower][higher]; a team twice in a game meets itself both
// ways. The terms' sums telescope, so the order in which a trial's meetings change is free.
[[gnu::always_inline]] inline void TFastScore::Meet(int32_t a, int32_t b, int sign, MeetingChange& change) {
    int32_t& plays = plays_[PairAt(a, b)];
    const int32_t before = plays;
    if (a == b) {
        undo_.Set(plays, before + 2 * sign);
        const TMeetingTerm was = model_->SelfTerm(before), now = model_->SelfTerm(plays);
        change.playSelf += now.value - was.value;
        change.badSelf += int(!now.ok) - int(!was.ok);
        return;
    }
    undo_.Set(plays, before + sign);
    const TMeetingTerm was = model_->RepeatTerm(before), now = model_->RepeatTerm(plays);
    change.timesPlayed += now.value - was.value;
    change.badPairs += int(!now.ok) - int(!was.ok);
}

// A team of a changed game gave up (sign -1) or took (sign 1) its place there, with `sum` the
// sum of its opponents in the game.
[[gnu::always_inline]] inline void TFastScore::Opponents(int32_t team, int64_t sum, int sign, int32_t game) {
    const auto t = static_cast<std::size_t>(team - 1);
    MarkTeam(team - 1);
    sumDelta_[t] += sign * sum;
    slotsDelta_[t] += sign * (perGame_ - 1);
    if (game >= scoreFrom_) {
        presentDelta_[t * words_ + static_cast<std::size_t>(game >> 6)] ^= uint64_t{1} << (game & 63);
        if (!sessions_) SiteDelta(game, sign);
    }
}

// Takes away what a changed game contributed with its old row and adds what it contributes
// with its new one, as changes that the teams take up afterwards (ApplyTeam). Meetings between
// two slots that kept their teams, and the colours of such slots, stay as they were.
void TFastScore::Game(const int32_t* before, const int32_t* row, int32_t game) {
    uint64_t same = 0;  // the slots that kept their team (the first 64)
    for (int32_t j = 0; j < slots_ && j < 64; ++j) same |= uint64_t(before[j] == row[j]) << j;
    const bool once = slots_ <= kShortRow && !HoldsATeamTwice(before, slots_) && !HoldsATeamTwice(row, slots_);
    const uint64_t slots = slots_ < 64 ? (uint64_t{1} << slots_) - 1 : ~uint64_t{0};
    if (once && std::has_single_bit(~same & slots)) {
        OneSlot(before, row, game, std::countr_zero(~same & slots), same & slots);
        return;
    }
    auto kept = [&](int32_t j, int32_t k) { return k < 64 && ((same >> j) & (same >> k) & 1u); };
    rules::ForEachPairOfSlots(before, slots_, [&](int32_t a, int32_t b, int32_t j, int32_t k) {
        if (!kept(j, k)) meetings_.push_back({a - 1, b - 1, -1});
    });
    rules::ForEachPairOfSlots(row, slots_, [&](int32_t a, int32_t b, int32_t j, int32_t k) {
        if (!kept(j, k)) meetings_.push_back({a - 1, b - 1, 1});
    });
    for (int32_t j = 0; j < perGame_; ++j) {
        if (before[j] == row[j]) continue;
        if (before[j] != 0) {
            MarkTeam(before[j] - 1);
            --colourDelta_[static_cast<std::size_t>(before[j] - 1) * perGame_ + j];
        }
        if (row[j] != 0) {
            MarkTeam(row[j] - 1);
            ++colourDelta_[static_cast<std::size_t>(row[j] - 1) * perGame_ + j];
        }
    }
    if (once) {
        // Each team held once: its opponents add up to the row's sum less itself, so a team
        // that kept its slot gains what the row's sum gained, and only the teams that came or
        // went are taken away and added.
        int64_t was = 0, now = 0;
        for (int32_t j = 0; j < slots_; ++j) {
            was += before[j];
            now += row[j];
        }
        for (int32_t j = 0; j < slots_; ++j) {
            if (before[j] == row[j]) {
                if (row[j] != 0 && now != was) {
                    MarkTeam(row[j] - 1);
                    sumDelta_[static_cast<std::size_t>(row[j] - 1)] += now - was;
                }
                continue;
            }
            if (before[j] != 0) Opponents(before[j], was - before[j], -1, game);
            if (row[j] != 0) Opponents(row[j], now - row[j], 1, game);
        }
        return;
    }
    for (int sign : {-1, 1})
        rules::ForEachOpponentSum(sign < 0 ? before : row, slots_,
                                  [&](int32_t team, int64_t sum) { Opponents(team, sum, sign, game); });
}

// The usual change of a game: slot j takes another team, and no team is held twice. The team
// that went and the team that came meet the teams of the other slots (`kept`), whose opponents
// change by the difference of the two.
void TFastScore::OneSlot(const int32_t* before, const int32_t* row, int32_t game, int32_t j, uint64_t kept) {
    const int32_t gone = before[j], come = row[j];
    int64_t others = 0;
    for (; kept != 0; kept &= kept - 1) {
        const int32_t other = row[std::countr_zero(kept)];
        if (other == 0) continue;
        others += other;
        if (gone != 0) meetings_.push_back({gone - 1, other - 1, -1});
        if (come != 0) meetings_.push_back({come - 1, other - 1, 1});
        MarkTeam(other - 1);
        sumDelta_[static_cast<std::size_t>(other - 1)] += come - gone;
    }
    if (j < perGame_) {
        if (gone != 0) {
            MarkTeam(gone - 1);
            --colourDelta_[static_cast<std::size_t>(gone - 1) * perGame_ + j];
        }
        if (come != 0) {
            MarkTeam(come - 1);
            ++colourDelta_[static_cast<std::size_t>(come - 1) * perGame_ + j];
        }
    }
    if (gone != 0) Opponents(gone, others, -1, game);
    if (come != 0) Opponents(come, others, 1, game);
}

// The gathered meetings taken up by the counts, and their terms by the totals.
void TFastScore::ApplyMeetings() {
    MeetingChange change;
    for (const MeetingMove& m : meetings_) Meet(m.a, m.b, m.sign, change);
    totals_.timesPlayed += change.timesPlayed;
    totals_.badPairs += change.badPairs;
    totals_.playSelf += change.playSelf;
    totals_.badSelf += change.badSelf;
}

}  // namespace partial
