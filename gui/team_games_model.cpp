/*
 * Feeds a table view the games of one team in a shared schedule snapshot. Show summarises the
 * chosen team with common::SummariseTeam and stores the snapshot, the team and the summary.
 * rowCount, data, headerData and SummaryText read only those stored members. Show decides between
 * a full model reset, when the row count or the presence of times changes, and a repaint of every
 * cell, when only something shown has changed.
 */
#include "team_games_model.h"

#include <algorithm>

#include <QBrush>
#include <QStringList>

namespace gui {

namespace {

// Titles in the order of the Column enum, indexed by section in headerData, so kColumns must equal
// their count.
constexpr const char* kTitles[] = {"Game", "Place", "Start", "Colour", "Opponents"};

// Plural(1, "wait", "waits") gives "1 wait", and Plural(12, ...) gives "12 waits"; zero takes the
// plural form.
QString Plural(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

}  // namespace

// data_ starts as a default-constructed ScheduleData, so Show and HasPlaces can dereference it
// before any schedule has been shown.
TeamGamesModel::TeamGamesModel(QObject* parent) : QAbstractTableModel(parent), data_(std::make_shared<ScheduleData>()) {}

void TeamGamesModel::Show(ScheduleSnapshot data, int32_t team) {
    common::TeamSummary summary;
    // A team of 0, or one past Teams(), leaves the summary default-constructed and never reaches
    // SummariseTeam.
    if (team >= 1 && team <= data->Teams()) summary = common::SummariseTeam(data->Schedule(), team);
    // The rows may be kept in place only when their count and the HasTimes answer both match;
    // otherwise views must drop their indexes.
    const bool sameShape = summary.games.size() == summary_.games.size() && data->HasTimes() == data_->HasTimes();
    // The rows show the team's games and, through the names and times, the inputs besides.
    const bool same = sameShape && team == team_ && data->Inputs().names == data_->Inputs().names &&
                      data->Inputs().eventTexts == data_->Inputs().eventTexts &&
                      std::equal(summary.games.begin(), summary.games.end(), summary_.games.begin(),
                                 [&](const common::TeamGame& a, const common::TeamGame& b) {
                                     // The three-iterator std::equal needs both ranges to be the
                                     // same length; the && evaluates sameShape first, so this runs
                                     // only when the sizes match.
                                     return a.game == b.game && a.slot == b.slot && a.opponents == b.opponents &&
                                            data->Schedule().games[static_cast<std::size_t>(a.game)] ==
                                                data_->Schedule().games[static_cast<std::size_t>(b.game)];
                                 });
    // beginResetModel has to come before the members change, so attached views never read the new
    // rows through old indexes.
    if (!sameShape) beginResetModel();
    data_ = std::move(data);
    team_ = team;
    summary_ = std::move(summary);
    // In place, only a real difference repaints, and only with rows present, because
    // index(rowCount() - 1, ...) with no rows would be invalid.
    if (!sameShape) endResetModel();
    else if (!same && rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

// A flat table: every valid parent has no children.
int TeamGamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(summary_.games.size());
}

int TeamGamesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// The text follows the schedule's time shape; a game on day 2, session 3 reads "Day 2, session 3".
QString TeamGamesModel::PlaceOf(int game) const {
    const common::ScheduledGame& g = data_->Schedule().games[static_cast<std::size_t>(game)];
    switch (data_->Schedule().shape) {
    case common::TimeShape::kDaysAndSessions: return QStringLiteral("Day %1, session %2").arg(g.day).arg(g.session);
    case common::TimeShape::kBreaks: return QStringLiteral("Part %1").arg(g.stretch);
    case common::TimeShape::kRoundsOnRings: return QStringLiteral("Round %1, ring %2").arg(g.round).arg(g.ring);
    case common::TimeShape::kOneAfterAnother: break;
    }
    // Reached for kOneAfterAnother and for any shape value outside the cases.
    return {};
}

bool TeamGamesModel::HasPlaces() const {
    const common::Schedule& schedule = data_->Schedule();
    switch (schedule.shape) {
    case common::TimeShape::kOneAfterAnother: return false;
    // Under breaks, the stretch of the last game alone decides: stretch 1 means there is only one
    // part, and the column has nothing to say.
    case common::TimeShape::kBreaks: return !schedule.games.empty() && schedule.games.back().stretch > 1;
    default: return true;
    }
}

QString TeamGamesModel::OpponentsOf(const common::TeamGame& entry) const {
    QStringList names;
    for (int32_t opponent : entry.opponents) names << data_->Name(opponent);
    return names.join(QStringLiteral(", "));
}

QVariant TeamGamesModel::data(const QModelIndex& index, int role) const {
    // Rows past the summary are rejected before summary_ is indexed.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns) return {};
    const common::TeamGame& entry = summary_.games[static_cast<std::size_t>(index.row())];
    // at() throws for a slot outside the schedule's slots; it runs for every role, not just the
    // colour column.
    const common::SlotColour& colour = data_->Schedule().slots.at(static_cast<std::size_t>(entry.slot));
    if (index.column() == kColour) {
        switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(colour.name);
        // The background is the slot's own colour, and ReadableText picks a text colour against
        // it.
        case Qt::BackgroundRole: return QBrush(SlotColour(colour.rgb));
        case Qt::ForegroundRole: return QBrush(ReadableText(SlotColour(colour.rgb)));
        default: return {};
        }
    }
    // One line per occupied slot, as "slot name: label", leaving out empty slots and the shown
    // team itself.
    if (role == Qt::ToolTipRole && index.column() == kOpponents) {
        QStringList lines;
        const common::ScheduledGame& g = data_->Schedule().games[static_cast<std::size_t>(entry.game)];
        for (std::size_t s = 0; s < g.teams.size(); ++s)
            if (g.teams[s] != common::kEmptySlot && g.teams[s] != team_)
                lines << QStringLiteral("%1: %2").arg(QString::fromStdString(data_->Schedule().slots.at(s).name),
                                                      data_->Label(g.teams[s]));
        return lines.join(QLatin1Char('\n'));
    }
    if (role == Qt::TextAlignmentRole && index.column() == kGame) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    // Shows the game's number field, not its index in games.
    case kGame: return data_->Schedule().games[static_cast<std::size_t>(entry.game)].number;
    case kPlace: return PlaceOf(entry.game);
    case kStart: return data_->StartText(entry.game);
    case kOpponents: return OpponentsOf(entry);
    default: return {};
    }
}

QVariant TeamGamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
    return QString::fromLatin1(kTitles[section]);
}

// An empty string signals no games; below this point, front() and back() are therefore safe.
QString TeamGamesModel::SummaryText() const {
    if (summary_.games.empty()) return {};
    const common::Schedule& schedule = data_->Schedule();
    QStringList colours;
    // Bounded by both sizes, so a count list and a slot list of different lengths never read past
    // either one.
    for (std::size_t s = 0; s < summary_.colourCounts.size() && s < schedule.slots.size(); ++s)
        colours << QStringLiteral("%1 %2").arg(QString::fromStdString(schedule.slots[s].name)).arg(summary_.colourCounts[s]);
    // Leaves out " at …" when there is no start text, giving for example "first game 2, last game
    // 398".
    auto at = [this](int32_t gameIndex) {
        const QString start = data_->StartText(gameIndex);
        return start.isEmpty() ? QString() : QStringLiteral(" at ") + start;
    };
    // The two-argument arg calls fill the lowest remaining placeholders in order: %1 and %2 first,
    // then %5 and %6 with %7 and %8 left for the waits.
    return QStringLiteral("%1 (%2); first game %3%4, last game %5%6; %7; %8")
        .arg(Plural(static_cast<int>(summary_.games.size()), "game", "games"), colours.join(QStringLiteral(", ")))
        .arg(summary_.firstGame)
        .arg(at(summary_.games.front().game))
        .arg(summary_.lastGame)
        .arg(at(summary_.games.back().game), Plural(summary_.backToBacks, "back-to-back", "back-to-backs"),
             Plural(summary_.waits, "wait", "waits"));
}

}  // namespace gui
