#include "burst_score.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "common/errors.h"
#include "common/text.h"
#include "game_bits.h"
#include "scoring_rules.h"

namespace partial {

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// The most meeting counts and colour counts whose costs are worked out at Reset.
constexpr int32_t kTermTable = 4096;
constexpr int64_t kPenaltyTable = 1 << 16;
// Parts this far from zero are left to the full scoring (a total of them could not fit 32 bits).
constexpr int64_t kFarBeyond32 = int64_t{1} << 40;

// What a team's day walk leaves here: its costs summed in order, the waits it spends on site,
// and whether the report's count of a long day would overflow in the full rescore. The sum and
// the word of marks being filled are kept in the sink, so that they can stay in registers.
struct WalkSink {
    double cost;
    uint64_t* marks;
    bool show;
    bool overflow = false;
    int32_t word = 0;
    uint64_t bits = 0;
    void Cost(double c) { cost += c; }
    void Mark(int32_t g) {
        if (g >> 6 != word) {
            marks[word] |= bits;
            word = g >> 6;
            bits = 0;
        }
        bits |= uint64_t{1} << (g & 63);
    }
    void Flush() { marks[word] |= bits; }
    void ShortNight(int32_t, int32_t, int32_t, int32_t) {}
    void LongDay(int32_t, int32_t, int32_t, int32_t length, double longDay) {
        if (longDay >= 1 && show && length == kInt32Max) overflow = true;
    }
};

}  // namespace

bool TBurstScore::Reset(const TGrid& grid, std::shared_ptr<const TScoreModel> model, int32_t full) {
    usable_ = scored_ = false;
    disagreed_.clear();
    model_ = std::move(model);
    if (!model_ || !model_->ok) return false;
    const TScoreModel& m = *model_;
    const TScoreSettings& settings = m.settings;
    teams_ = settings.teams;
    perGame_ = settings.perGame;
    gamesPerTeam_ = settings.gamesPerTeam;
    scoreFrom_ = settings.scoreFrom - 1;
    show_ = settings.show;
    games_ = grid.Games();
    slots_ = grid.Slots();
    sessions_ = m.sessions;
    const int64_t teams = teams_, games = games_, slots = slots_;
    // Counts the full rescore sums with checks (meetings, back-to-backs, opponent slots and
    // sums) stay far inside their range for grids of this size.
    if (teams < 2 || games < 1 || teams * teams > (int64_t{1} << 28) || perGame_ < 1 || perGame_ > slots_ ||
        scoreFrom_ < 0 || games * slots * slots > kInt32Max || games * (perGame_ - 1) > kInt32Max ||
        games * slots * teams > (int64_t{1} << 61) || (sessions_ && m.Sessions.empty()) ||
        (m.Difficulty2Weight != 0 && m.TargetDifficulties.Size() < teams))
        return false;
    // Every cell names a team or is empty, so the tables below are indexed without checks. The
    // moves keep each team's number of cells, which bounds its colour counts and its meetings
    // with any other team (the tables of their costs cover those; larger counts are worked out).
    int64_t most = 0;
    try {
        std::vector<int32_t> cellsOf(static_cast<std::size_t>(teams) + 1, 0);
        for (int32_t g = 0; g < games_; ++g) {
            const int32_t* row = grid.Row(g);
            for (int32_t j = 0; j < slots_; ++j) {
                if (row[j] < 0 || row[j] > teams_) return false;
                if (row[j] > 0) most = std::max<int64_t>(most, ++cellsOf[static_cast<std::size_t>(row[j])]);
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    words_ = static_cast<int32_t>((games + 63) / 64);
    try {
        termsTabled_ = static_cast<int32_t>(std::min<int64_t>(kTermTable, most * most + 1));
        plays_.assign(static_cast<std::size_t>(teams * teams), 0);
        met_.resize(static_cast<std::size_t>(std::min(teams * teams, games * slots * slots)) + 1);
        selfMet_.clear();
        selfMet_.reserve(static_cast<std::size_t>(teams));
        team_.assign(static_cast<std::size_t>(teams), Team{});
        colour_.assign(static_cast<std::size_t>(teams * perGame_), 0);
        difficulty_.assign(static_cast<std::size_t>(teams), -1.0);
        siteCount_.assign(static_cast<std::size_t>(games), 0);
        present_.assign(sessions_ ? static_cast<std::size_t>(teams * words_) : 0, 0);
        marks_.assign(static_cast<std::size_t>(words_), 0);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const common::RuntimeError&) {
        return false;
    }
    BoundMeetingsAndColours(most);
    usable_ = true;
    // The two must agree on the grid they both scored; where they do not, bursts go to the full
    // rescore, and the check says so.
    if (int32_t score = 0; Score(grid, score) && score != full) {
        usable_ = false;
        disagreed_ = common::Sprintf(
            "on the grid it started from, the score of whole trials gives %d, the full rescore %d", score, full);
    }
    scored_ = false;
    return usable_;
}

// The walk of team t's days over its scored games: its costs added to `onSiteCost` in order and
// its waits counted on site. False where a checked step of the full rescore's walk might fail.
// Leaves the team's game bits and the marks at rest.
bool TBurstScore::Walk(int32_t t, double& onSiteCost) {
    uint64_t* bits = present_.data() + static_cast<std::size_t>(t) * words_;
    uint64_t* marks = marks_.data();
    WalkSink sink{onSiteCost, marks, show_};
    bool ok = true;
    try {
        GameBits games{bits};
        rules::WalkDays(*model_, t + 1, scoreFrom_, games_, gamesPerTeam_, games, sink);
    } catch (const common::RuntimeError&) {
        ok = false;
    }
    sink.Flush();
    onSiteCost = sink.cost;
    // The waits in games the team does not play put it on site there too.
    for (int32_t w = 0; w < words_; ++w) {
        for (uint64_t wait = marks[w] & ~bits[w]; wait != 0; wait &= wait - 1)
            ++siteCount_[static_cast<std::size_t>((w << 6) + std::countr_zero(wait))];
        marks[w] = 0;
        bits[w] = 0;
    }
    return ok && !sink.overflow;
}

// Every game in order: each team's games, opponents, first scored game and, with sessions, its
// scored games as bits; the back-to-backs and, without sessions, the teams on site.
template <int kSlots, bool kSessions>
void TBurstScore::ScanTeams(const int32_t* cells, Scan& scan) {
    const int32_t slots = kSlots > 0 ? kSlots : slots_;
    const int32_t scoreFrom = scoreFrom_, games = games_, words = words_;
    Team* const team = team_.data();
    uint64_t* const present = present_.data();
    int32_t* const siteCount = siteCount_.data();
    const uint8_t* const pairScored = model_->pairScored.data();
    int64_t backToBack = 0, onSiteTotal = 0, maxOnSite = 0;
    bool dupBefore = false;
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = cells + static_cast<std::size_t>(g) * slots;
        bool dup = false;
        int64_t rowSum = 0;
#pragma GCC unroll 8
        for (int32_t j = 0; j < slots; ++j) {
            const int32_t a = row[j];
            rowSum += a;
#pragma GCC unroll 8
            for (int32_t k = j + 1; k < slots; ++k) dup |= a != 0 && a == row[k];
        }
        // Each team of the game once: its games, opponents, first scored game, and whether it
        // played the game before too.
        const bool scored = g >= scoreFrom;
        int32_t distinct = 0, together = 0;
#pragma GCC unroll 8
        for (int32_t j = 0; j < slots; ++j) {
            const int32_t x = row[j];
            if (x == 0) continue;
            Team& t = team[x - 1];
            const int32_t last = t.last;
            if (last == g) continue;
            together += last == g - 1;
            t.last = g;
            ++t.games;
            ++distinct;
            if (!dup) t.opponentSum += rowSum - x;
            if (scored) {
                // -1 becomes g; without a branch, as a team's first game comes at a place no
                // predictor can learn.
                t.first += (g + 1) & -int32_t{t.first < 0};
                if constexpr (kSessions)
                    present[static_cast<std::size_t>(x - 1) * words + (g >> 6)] |= uint64_t{1} << (g & 63);
            }
        }
        if (dup) [[unlikely]]
            rules::ForEachOpponentSum(row, slots, [&](int32_t x, int64_t sum) { team[x - 1].opponentSum += sum; });
        if (scored) {
            // Without a team twice in either game, the pairs of slots holding one team are the
            // teams the two games share.
            if (g > 0 && pairScored[g - 1])
                backToBack += dup || dupBefore ? rules::CountBackToBack(row - slots, row, slots) : together;
            if constexpr (kSessions) {
                siteCount[g] = distinct;
            } else {
                onSiteTotal += distinct;
                maxOnSite = std::max<int64_t>(maxOnSite, distinct);
            }
        }
        dupBefore = dup;
    }
    scan.backToBack = backToBack;
    scan.onSiteTotal = onSiteTotal;
    scan.maxOnSite = maxOnSite;
}

// Every game in order: the meetings counted (plays_, the entries made non-zero listed in met_,
// the diagonal's in selfMet_), and each team's colours.
template <int kSlots>
void TBurstScore::ScanMeetings(const int32_t* cells, Scan& scan) {
    const int32_t slots = kSlots > 0 ? kSlots : slots_;
    const int32_t perGame = perGame_, teams = teams_, games = games_;
    int32_t* const plays = plays_.data();
    int32_t* metEnd = met_.data();
    int32_t* const colour = colour_.data();
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = cells + static_cast<std::size_t>(g) * slots;
        // Every pair of slots; a team twice in the game meets itself, both ways.
#pragma GCC unroll 8
        for (int32_t j = 0; j < slots; ++j) {
            const int32_t a = row[j];
            if (a != 0 && j < perGame) ++colour[static_cast<std::size_t>(a - 1) * perGame + j];
#pragma GCC unroll 8
            for (int32_t k = j + 1; k < slots; ++k) {
                const int32_t b = row[k];
                if (a == 0 || b == 0) continue;
                if (a == b) [[unlikely]] {
                    const int32_t at = (a - 1) * (teams + 1);
                    if (plays[at] == 0) selfMet_.push_back(at);
                    plays[at] += 2;
                    continue;
                }
                // The lower team first, without a branch to mispredict.
                const int32_t lower = a < b ? a : b, higher = a ^ b ^ lower;
                const int32_t at = (lower - 1) * teams + higher - 1;
                *metEnd = at;
                metEnd += ++plays[at] == 1;
            }
        }
    }
    scan.metEnd = metEnd;
}

bool TBurstScore::Score(const TGrid& trial, int32_t& score, int32_t cutoff) {
    scored_ = above_ = false;
    if (!usable_ || trial.Games() != games_ || trial.Slots() != slots_) return false;
    const int32_t perGame = perGame_, teams = teams_, scoreFrom = scoreFrom_;
    const TScoreModel& model = *model_;
    Scan scan;
    const int32_t* cells = trial.Row(0);
    switch (slots_ * 2 + int(sessions_)) {
        case 4: ScanTeams<2, false>(cells, scan); break;
        case 5: ScanTeams<2, true>(cells, scan); break;
        case 6: ScanTeams<3, false>(cells, scan); break;
        case 7: ScanTeams<3, true>(cells, scan); break;
        case 8: ScanTeams<4, false>(cells, scan); break;
        case 9: ScanTeams<4, true>(cells, scan); break;
        default: sessions_ ? ScanTeams<0, true>(cells, scan) : ScanTeams<0, false>(cells, scan); break;
    }
    int64_t onSiteTotal = scan.onSiteTotal, maxOnSite = scan.maxOnSite;
    const int64_t backToBack = scan.backToBack;

    // Every team in order: its time on site and difficulty, each summed as the full rescore sums
    // them; the teams go back to rest.
    Team* team = team_.data();
    bool ok = true;
    double onSiteCost = 0.0, difficultyCost = 0.0;
    const int32_t dayLengthWeight = model.DayLengthWeight, difficultyWeight = model.DifficultyWeight;
    for (int32_t t = 0; t < teams; ++t) {
        Team& m = team[t];
        if (!sessions_)
            onSiteCost += rules::SpanCost(m.first, m.first < 0 ? -1 : m.last, gamesPerTeam_, dayLengthWeight, games_);
        else if (ok)
            ok = Walk(t, onSiteCost);
        else
            std::fill_n(present_.data() + static_cast<std::size_t>(t) * words_, words_, 0);

        const int32_t opponentSlots = m.games * (perGame - 1);
        if (opponentSlots == 0) {
            difficulty_[static_cast<std::size_t>(t)] = -1.0;
        } else {
            const double mean = rules::MeanOpponent(m.opponentSum, opponentSlots);
            difficulty_[static_cast<std::size_t>(t)] = mean;
            difficultyCost += rules::EvenDifficultyCost(mean, model.middle, difficultyWeight);
        }
        m = Team{};
    }
    if (sessions_) {
        for (int32_t g = scoreFrom; g < games_; ++g) {
            const int32_t count = siteCount_[static_cast<std::size_t>(g)];
            onSiteTotal += count;
            maxOnSite = std::max<int64_t>(maxOnSite, count);
        }
    }
    if (model.Difficulty2Weight != 0) {
        for (int32_t i = 0; i + 1 < teams; ++i)
            rules::CascadeCosts(difficulty_[static_cast<std::size_t>(i)], model.TargetDifficulties[i],
                                difficulty_[static_cast<std::size_t>(i) + 1], model.TargetDifficulties[i + 1],
                                model.Difficulty2Weight, [&](double c) { difficultyCost += c; });
    }

    // These parts as the full rescore checks them: each of one sign fails only where its total
    // does not fit.
    rules::Parts parts{};
    if (!ok || !rules::TryRound(onSiteCost, parts.timeOnSite) || !rules::Fits32(parts.timeOnSite)) return false;
    if (!rules::Fits32(onSiteTotal) || !rules::Fits32(onSiteTotal * model.TeamsOnSiteWeight)) return false;
    parts.teamsOnSite = onSiteTotal * model.TeamsOnSiteWeight / 10;
    parts.maxOnSite = maxOnSite;
    parts.backToBack = backToBack * model.BackToBackWeight;
    if (!rules::Fits32(parts.backToBack) || !rules::TryRound(difficultyCost, parts.difficulty)) return false;

    // The rest of the score lies within known bounds and cannot fail: where even its least keeps
    // the score above the cutoff, that is all the search needs to know.
    if (bounded_ && cutoff < kNoCutoff && parts.difficulty > -kFarBeyond32 && parts.difficulty < kFarBeyond32) {
        const int64_t known = parts.timeOnSite + parts.teamsOnSite + parts.maxOnSite + parts.backToBack + parts.difficulty;
        if (known + meetingsAndColoursLeast_ > cutoff && rules::Fits32(known + meetingsAndColoursLeast_) &&
            rules::Fits32(known + meetingsAndColoursMost_)) {
            score = cutoff + 1;
            above_ = true;
            return true;
        }
    }

    switch (slots_) {
        case 2: ScanMeetings<2>(cells, scan); break;
        case 3: ScanMeetings<3>(cells, scan); break;
        case 4: ScanMeetings<4>(cells, scan); break;
        default: ScanMeetings<0>(cells, scan); break;
    }
    // The meetings' terms, pair by pair, each entry put back to rest.
    int64_t timesPlayed = 0, playSelf = 0, badTerms = 0;
    int32_t* plays = plays_.data();
    const TMeetingTerm* terms = model.repeatTerms.Data();
    const int32_t tabled = termsTabled_;
    for (const int32_t* at = met_.data(); at != scan.metEnd; ++at) {
        const int32_t count = plays[*at];
        plays[*at] = 0;
        const TMeetingTerm term = count < tabled ? terms[count] : model.RepeatTerm(count);
        timesPlayed += term.value;
        badTerms += !term.ok;
    }
    for (const int32_t at : selfMet_) {
        const TMeetingTerm term = model.SelfTerm(plays[at]);
        plays[at] = 0;
        playSelf += term.value;
        badTerms += !term.ok;
    }
    selfMet_.clear();

    // Every team's colours in order, the counts put back to rest.
    int32_t* colour = colour_.data();
    double colourCost = 0.0;
    const int32_t perfectColourWeight = model.PerfectColourWeight;
    for (int32_t t = 0; t < teams; ++t) {
        int32_t* counts = colour + static_cast<std::size_t>(t) * perGame;
        rules::ColourCosts(
            perGame, perfectColourWeight, [&](int32_t k) { return counts[k]; },
            [&](int32_t c) { return model.Penalty(c); }, [&](double c) { colourCost += c; });
        std::fill_n(counts, perGame, 0);
    }

    if (badTerms != 0 || !rules::Fits32(timesPlayed) || !rules::Fits32(playSelf)) return false;
    parts.timesPlayed = timesPlayed;
    parts.playSelf = playSelf;
    if (!rules::TryRound(colourCost, parts.colour)) return false;
    if (!rules::TryTotal(parts, score)) return false;
    timesPlayed_ = parts.timesPlayed;
    playSelf_ = parts.playSelf;
    timeOnSite_ = parts.timeOnSite;
    teamsOnSite_ = parts.teamsOnSite;
    maxOnSite_ = parts.maxOnSite;
    backToBack_ = backToBack;
    scored_ = true;
    return true;
}

// The bounds of the meetings, team-with-itself and colour parts over every arrangement of cells
// in which no team holds more than `most` cells.
void TBurstScore::BoundMeetingsAndColours(int64_t most) {
    bounded_ = false;
    // In a game where a team holds n of the slots another team holds at most the other slots,
    // so a pair meets at most most × min(most, slots - 1) times. The pairs of slots bound the
    // meetings of all pairs together (one each), and those of teams with themselves (two each);
    // the costs of all pairs are at most their meetings times the dearest cost per meeting.
    const int64_t count = most * std::min<int64_t>(most, slots_ - 1);
    const TScoreModel& model = *model_;
    // The model's penalties reach mostCells, the most any team holds (here `most`).
    if (count >= termsTabled_ || most > kPenaltyTable) return;
    double leastPerMeeting = 0, mostPerMeeting = 0;
    for (int64_t c = 1; c <= count; ++c) {
        const TMeetingTerm& term = model.repeatTerms.Data()[c];
        if (!term.ok) return;
        leastPerMeeting = std::min(leastPerMeeting, double(term.value) / double(c));
        mostPerMeeting = std::max(mostPerMeeting, double(term.value) / double(c));
    }
    const int64_t pairsOfSlots = int64_t{games_} * slots_ * (slots_ - 1) / 2;
    const int64_t selfMost = 2 * pairsOfSlots * model.PlaySelfWeight;
    const double timesLeast = std::floor(leastPerMeeting * double(pairsOfSlots) * (1 + 1e-9)) - 1;
    const double timesMost = std::ceil(mostPerMeeting * double(pairsOfSlots) * (1 + 1e-9)) + 1;
    if (!(timesLeast > -kFarBeyond32 && timesMost < kFarBeyond32) || !rules::Fits32(selfMost)) return;
    const auto meetingsLeast = static_cast<int64_t>(timesLeast), meetingsMost = static_cast<int64_t>(timesMost);
    if (!rules::Fits32(meetingsLeast) || !rules::Fits32(meetingsMost)) return;

    // Each team's colour counts lie in 0 … most; a team whose counts are all equal takes the
    // perfect-colour weight off. The bounds leave room for the rounding of the sum in order.
    const rules::ColourBounds team = rules::TeamColourBounds(
        perGame_, model.PerfectColourWeight, static_cast<int32_t>(most),
        [&](int32_t c) { return model.penalties.Data()[c]; });
    const double slack = 2.0 + 1e-9 * teams_ * team.magnitude;
    const double least = std::floor(teams_ * team.least - slack), highest = std::ceil(teams_ * team.most + slack);
    if (!(least > -kFarBeyond32 && highest < kFarBeyond32)) return;

    meetingsAndColoursLeast_ = meetingsLeast + std::min<int64_t>(selfMost, 0) + static_cast<int64_t>(least);
    meetingsAndColoursMost_ = meetingsMost + std::max<int64_t>(selfMost, 0) + static_cast<int64_t>(highest);
    bounded_ = true;
}

std::string TBurstScore::Difference(const TMainForm& rescored, bool lastTrial) const {
    if (!disagreed_.empty()) return disagreed_;
    if (!lastTrial || !scored_) return "";
    const TMainForm& f = rescored;
    auto differ = [](const char* what, int64_t here, int64_t full) {
        return common::Sprintf("%s is %lld in the score of whole trials but %lld in the full rescore", what,
                               static_cast<long long>(here), static_cast<long long>(full));
    };
    if (timesPlayed_ != f.TimesPlayedScore) return differ("TimesPlayed", timesPlayed_, f.TimesPlayedScore);
    if (playSelf_ != f.PlaySelfScore) return differ("PlaySelf", playSelf_, f.PlaySelfScore);
    if (timeOnSite_ != f.TimeOnSiteScore) return differ("TimeOnSite", timeOnSite_, f.TimeOnSiteScore);
    if (teamsOnSite_ != f.TeamsOnSiteScore) return differ("TeamsOnSite", teamsOnSite_, f.TeamsOnSiteScore);
    if (maxOnSite_ != f.MaxOnSite) return differ("MaxOnSite", maxOnSite_, f.MaxOnSite);
    int64_t backToBack = 0;
    const std::string& listed = f.BackToBackText;
    for (std::size_t at = listed.find(", "); at != std::string::npos; at = listed.find(", ", at + 2)) ++backToBack;
    if (backToBack_ != backToBack) return differ("the number of back-to-backs", backToBack_, backToBack);
    for (int32_t t = 0; t < teams_; ++t) {
        const double here = difficulty_[static_cast<std::size_t>(t)];
        if (std::memcmp(&here, &f.Difficulties[t], sizeof here) != 0)
            return common::Sprintf(
                "team %d has difficulty %.17g in the score of whole trials but %.17g in the full rescore", t + 1, here,
                f.Difficulties[t]);
    }
    return "";
}

}  // namespace partial
