/*
 * Builds the Schedule view's table from a shared ScheduleData snapshot. PlacesOf picks the leading
 * place columns from the schedule's time shape and from whether times exist, and one slot column
 * per slot colour follows them. SetData swaps in a new snapshot. It resets the model when the
 * columns, game count or slots differ; otherwise it emits dataChanged only over runs of changed
 * rows. data sends each cell to PlaceData or SlotData by its column, and headerData titles place
 * columns from kPlaceColumns and slot columns by their colour.
 */
#include "schedule_table_model.h"

#include <QBrush>
#include <QFont>

#include <utility>

namespace gui {

namespace {

// headerData finds a title by the Place stored in places_, so the column order comes from PlacesOf
// and not from this table.
struct PlaceColumn {
    ScheduleTableModel::Place place;
    const char* title;
};
constexpr PlaceColumn kPlaceColumns[] = {
    {ScheduleTableModel::Place::kGame, "Game"},  {ScheduleTableModel::Place::kDay, "Day"},
    {ScheduleTableModel::Place::kSession, "Session"}, {ScheduleTableModel::Place::kPart, "Part"},
    {ScheduleTableModel::Place::kRound, "Round"}, {ScheduleTableModel::Place::kRing, "Ring"},
    {ScheduleTableModel::Place::kStart, "Start"},
};

// Only the first character is upper-cased ("red" gives "Red"), and an empty word stays empty.
QString Capitalised(const std::string& word) {
    QString text = QString::fromStdString(word);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

}  // namespace

// Starting with an empty ScheduleData keeps data_ non-null and places_ in step with it before the
// first SetData.
ScheduleTableModel::ScheduleTableModel(QObject* parent)
    : QAbstractTableModel(parent), data_(std::make_shared<ScheduleData>()), places_(PlacesOf(*data_)) {}

// Game always comes first. For example, days and sessions with valid times give Game, Day,
// Session, Start.
std::vector<ScheduleTableModel::Place> ScheduleTableModel::PlacesOf(const ScheduleData& data) {
    std::vector<Place> places{Place::kGame};
    switch (data.Schedule().shape) {
    case common::TimeShape::kDaysAndSessions: places.insert(places.end(), {Place::kDay, Place::kSession}); break;
    // Only the last game's stretch is checked, and with no games there is no Part column.
    case common::TimeShape::kBreaks:
        // Without breaks every game is in the one part.
        if (!data.Schedule().games.empty() && data.Schedule().games.back().stretch > 1) places.push_back(Place::kPart);
        break;
    case common::TimeShape::kRoundsOnRings: places.insert(places.end(), {Place::kRound, Place::kRing}); break;
    case common::TimeShape::kOneAfterAnother: break;
    }
    // Start is always the last place column and appears only when the snapshot has times.
    if (data.HasTimes()) places.push_back(Place::kStart);
    return places;
}

// The shape is the same only when the place columns, the game count and the slots all match; any
// difference resets the whole model.
void ScheduleTableModel::SetData(ScheduleSnapshot data) {
    std::vector<Place> places = PlacesOf(*data);
    const bool sameShape = places == places_ && data->Games() == data_->Games() &&
                           data->Schedule().slots == data_->Schedule().slots;
    if (!sameShape) {
        beginResetModel();
        data_ = std::move(data);
        places_ = std::move(places);
        endResetModel();
        return;
    }
    // New names or times change every row; a search's new best grid only the games it moved,
    // and only those rows are painted again.
    const bool everyRow = data->Inputs().names != data_->Inputs().names ||
                          data->Inputs().eventTexts != data_->Inputs().eventTexts;
    // The old snapshot is kept alive so that its games can be compared with the new ones row by
    // row.
    const ScheduleSnapshot old = std::exchange(data_, std::move(data));
    const auto& before = old->Schedule().games;
    const auto& after = data_->Schedule().games;
    // rowCount now reads the new snapshot, which has the same game count as the old one here.
    const int rows = rowCount();
    // Consecutive changed rows are grouped into one range across all columns. If rows 2 to 4 and
    // row 7 changed, two signals are emitted, 2..4 and 7..7; with everyRow there is a single range
    // from 0 to rows-1.
    for (int row = 0; row < rows;) {
        if (!everyRow && before[static_cast<std::size_t>(row)] == after[static_cast<std::size_t>(row)]) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < rows && (everyRow || before[static_cast<std::size_t>(last + 1)] != after[static_cast<std::size_t>(last + 1)]))
            ++last;
        Q_EMIT dataChanged(index(row, 0), index(last, columnCount() - 1));
        row = last + 1;
    }
}

// The table is flat, so any valid parent has no rows.
int ScheduleTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : data_->Games(); }

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PlaceColumns() + static_cast<int>(data_->Schedule().slots.size());
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
    // Indexes outside the current table get an empty value rather than indexing past the games or
    // places.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    if (index.column() < PlaceColumns())
        return PlaceData(index.row(), places_[static_cast<std::size_t>(index.column())], role);
    return SlotData(index.row(), index.column() - PlaceColumns(), role);
}

// Place cells are right-aligned except Start. The tooltip gives the place text and adds the time
// span when one exists.
QVariant ScheduleTableModel::PlaceData(int game, Place place, int role) const {
    const common::ScheduledGame& g = data_->Schedule().games[static_cast<std::size_t>(game)];
    if (role == Qt::TextAlignmentRole)
        return place == Place::kStart ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (role == Qt::ToolTipRole) {
        const QString time = data_->TimeSpanText(game);
        return time.isEmpty() ? data_->PlaceText(game) : data_->PlaceText(game) + QStringLiteral(": ") + time;
    }
    if (role != Qt::DisplayRole) return {};
    switch (place) {
    case Place::kGame: return g.number;
    case Place::kDay: return g.day;
    case Place::kSession: return g.session;
    case Place::kPart: return g.stretch;
    case Place::kRound: return g.round;
    case Place::kRing: return g.ring;
    case Place::kStart: return data_->StartText(game);
    }
    return {};
}

QVariant ScheduleTableModel::SlotData(int game, int slot, int role) const {
    const common::Schedule& schedule = data_->Schedule();
    const common::ScheduledGame& g = schedule.games[static_cast<std::size_t>(game)];
    // A game may hold fewer teams than there are slots, and the cells past its teams stay empty.
    if (slot >= static_cast<int>(g.teams.size())) return {};
    const int32_t team = g.teams[static_cast<std::size_t>(slot)];
    const common::SlotColour& colour = schedule.slots[static_cast<std::size_t>(slot)];
    // An empty slot returns nothing in every role, background included, so it shows no slot
    // colour.
    if (team == common::kEmptySlot) return {};
    switch (role) {
    case Qt::DisplayRole: return data_->Name(team);
    case Qt::BackgroundRole: return QBrush(SlotColour(colour.rgb));
    case Qt::ForegroundRole: return QBrush(ReadableText(SlotColour(colour.rgb)));
    case Qt::FontRole:
        // A bye shows its name in italics on the slot's colours.
        if (team == common::kByeSlot) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        return QStringLiteral("%1, %2: %3").arg(data_->PlaceText(game), QString::fromStdString(colour.name),
                                               data_->Label(team));
    default: return {};
    }
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers are supplied.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (section < PlaceColumns()) {
        if (role != Qt::DisplayRole) return {};
        for (const PlaceColumn& column : kPlaceColumns)
            if (column.place == places_[static_cast<std::size_t>(section)]) return QString::fromLatin1(column.title);
        return {};
    }
    const common::SlotColour& colour = data_->Schedule().slots[static_cast<std::size_t>(section - PlaceColumns())];
    switch (role) {
    case Qt::DisplayRole: return Capitalised(colour.name);
    case Qt::ToolTipRole:
        // The tooltip names the slot's colour and the letter the report uses for it.
        return QStringLiteral("The %1 slot (%2 in the report)").arg(QString::fromStdString(colour.name)).arg(QChar::fromLatin1(colour.letter));
    case Qt::BackgroundRole: return QBrush(SlotColour(colour.rgb));
    case Qt::ForegroundRole: return QBrush(ReadableText(SlotColour(colour.rgb)));
    default: return {};
    }
}

}  // namespace gui
