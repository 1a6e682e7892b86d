/*
 * Lays out a schedule printout on a paged paint device. It draws a heading, a span note when times
 * exist and a table of all games, then starts a new page for each team with its heading, summary
 * line and table of games. Book tracks the vertical position on the current page, moves to a new
 * page before a heading or table that would overflow, and draws the footer when a page ends.
 * Tables measure their column widths and wrapped row heights first, then PageStarts splits the
 * rows into pages, and the header is repeated on each page. PrintoutPdf uses this to build a PDF
 * in memory.
 */
#include "schedule_printout.h"

#include <algorithm>

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include "common/schedule_text.h"

namespace gui {

// Returns the index of each page's first row. The first page holds firstPage and later pages hold
// fullPage. Example: heights {10,10,10,10} with 25 and 30 give {0,2}: row 2 would bring the first
// page to 30 (> 25), so it starts page two, which then holds 20. A page's first row is always
// placed even if it alone overflows, so a too-tall row takes its own page rather than looping.
// Empty heights give {0}.
std::vector<std::size_t> PageStarts(const std::vector<double>& heights, double firstPage, double fullPage) {
    std::vector<std::size_t> starts{0};
    double capacity = firstPage, used = 0;
    for (std::size_t row = 0; row < heights.size(); ++row) {
        if (row != starts.back() && used + heights[row] > capacity) {
            starts.push_back(row);
            capacity = fullPage;
            used = 0;
        }
        used += heights[row];
    }
    return starts;
}

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A slot's colour, lightened so black text on it stays readable.
QColor Tint(uint32_t rgb) {
    // Setting the top byte makes the colour opaque, whatever the input's high bits are.
    const QColor colour(QRgb(rgb | 0xFF000000u));
    // Each channel moves two thirds of the way toward white. Example: pure red becomes (255, 170,
    // 170).
    return QColor((colour.red() + 2 * 255) / 3, (colour.green() + 2 * 255) / 3, (colour.blue() + 2 * 255) / 3);
}

// Text wraps at word boundaries, and inside a word only where the word alone is wider than
// its column.
QTextOption Wrapping(Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    QTextOption option(alignment);
    // A long word that fits nowhere is broken mid-word instead of running past its column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The height `text` takes wrapped to `width` on the device.
double WrappedHeight(const QString& text, const QFont& font, QPaintDevice* device, double width) {
    QTextLayout layout(text, font, device);
    layout.setTextOption(Wrapping());
    const QFontMetricsF metrics(font, device);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    // Even empty text takes one line height, so an empty cell or note still takes up space.
    return std::max(height, metrics.height());
}

struct Table {
    QStringList headers;
    // The three per-column vectors must have one entry for each header, because ColumnWidths
    // indexes flexible by column.
    std::vector<bool> flexible;      // columns that share the width left over and wrap
    std::vector<QColor> headerFill;  // per column; invalid: the plain header grey
    std::vector<QStringList> rows;
    std::vector<std::vector<QColor>> cellFill;  // per row and column; may be empty
};

// Pages with a footer, and the tables and headings laid on them from the top down.
class Book {
public:
    Book(QPagedPaintDevice& device, QPainter& painter, const QString& planner)
        : device_(device), painter_(painter), planner_(planner) {
        // The fonts are 9 pt body, bold body for table headers and 14 pt bold headings, measured
        // on the device, so their sizes follow its resolution.
        body_.setPointSizeF(9);
        bold_ = body_;
        bold_.setBold(true);
        heading_ = bold_;
        heading_.setPointSizeF(14);
        const QFontMetricsF metrics(body_, &device_);
        // Cell padding is a quarter of a body line on each side.
        pad_ = metrics.height() * 0.25;
        const double footer = metrics.height() * 1.8;
        // The footer's 1.8 body lines are kept out of the drawing area, so page breaks leave room
        // for it.
        area_ = QRectF(0, 0, device_.width(), device_.height() - footer);
        // The constructor starts page 1. Finish must be called so that the last page gets its
        // footer.
        StartPage();
    }

    void NewPage() {
        // The footer is drawn before the device moves on, because it belongs to the page being
        // left.
        EndPage();
        device_.newPage();
        StartPage();
    }

    void Heading(const QString& text) { Line(text, heading_, 0.4); }
    void Note(const QString& text) { Line(text, body_, 0.6); }

    void DrawTable(const Table& table) {
        const std::vector<double> widths = ColumnWidths(table);
        const double headerHeight = RowHeight(table.headers, widths, bold_);
        std::vector<double> heights;
        for (const QStringList& row : table.rows) heights.push_back(RowHeight(row, widths, body_));
        // The header and the first row start the table together.
        if (!table.rows.empty() && y_ > area_.top() && y_ + headerHeight + heights.front() > area_.bottom()) NewPage();
        const std::vector<std::size_t> starts =
            PageStarts(heights, area_.bottom() - y_ - headerHeight, area_.height() - headerHeight);
        for (std::size_t page = 0; page < starts.size(); ++page) {
            if (page > 0) NewPage();
            DrawRow(table.headers, widths, headerHeight, bold_, table.headerFill, QColor(0xE0, 0xE0, 0xE0));
            const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : table.rows.size();
            for (std::size_t r = starts[page]; r < end; ++r) {
                const std::vector<QColor> none;
                DrawRow(table.rows[r], widths, heights[r], body_, r < table.cellFill.size() ? table.cellFill[r] : none,
                        r % 2 ? QColor(0xF4, 0xF4, 0xF4) : QColor(Qt::white));
            }
        }
    }

    void Finish() { EndPage(); }

private:
    void StartPage() {
        ++page_;
        y_ = area_.top();
    }

    void EndPage() {
        painter_.setFont(body_);
        painter_.setPen(Qt::darkGray);
        const QRectF footer(0, area_.bottom(), area_.width(), device_.height() - area_.bottom());
        painter_.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, planner_);
        painter_.drawText(footer, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Page %1").arg(page_));
        painter_.setPen(Qt::black);
    }

    void Line(const QString& text, const QFont& font, double spaceAfter) {
        const QFontMetricsF metrics(font, &device_);
        const double height = WrappedHeight(text, font, &device_, area_.width());
        // A line that does not fit moves to a new page, unless it is already at the top, where
        // even an overlong line is drawn.
        if (y_ > area_.top() && y_ + height > area_.bottom()) NewPage();
        painter_.setFont(font);
        painter_.drawText(QRectF(0, y_, area_.width(), height), text, Wrapping());
        y_ += height + metrics.height() * spaceAfter;
    }

    std::vector<double> ColumnWidths(const Table& table) const {
        const QFontMetricsF body(body_, &device_), bold(bold_, &device_);
        std::vector<double> widths;
        for (int c = 0; c < table.headers.size(); ++c) {
            double width = bold.horizontalAdvance(table.headers[c]);
            for (const QStringList& row : table.rows)
                if (c < row.size()) width = std::max(width, body.horizontalAdvance(row[c]));
            // Natural width is the widest cell or bold header, plus padding on both sides and 1
            // for the border.
            widths.push_back(width + 2 * pad_ + 1);
        }
        // The fixed columns keep their width; the flexible ones share what is left alike, and
        // wrap. When even that leaves them too little, every column shrinks alike.
        double fixed = 0, flexible = 0;
        int shares = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            (table.flexible[c] ? flexible : fixed) += widths[c];
            shares += table.flexible[c] ? 1 : 0;
        }
        const double left = area_.width() - fixed;
        // Example: on a 1000-wide area with 600 of fixed columns and two flexible ones, 400 > 300
        // is left, so each flexible column gets 200 whatever its natural width.
        if (shares > 0 && left > area_.width() * 0.3) {
            for (std::size_t c = 0; c < widths.size(); ++c)
                if (table.flexible[c]) widths[c] = left / shares;
        } else {
            const double total = fixed + flexible;
            // Otherwise every column is scaled by the same factor, and only when the total exceeds
            // the area. If there are no flexible columns and the table fits, the widths stay as
            // they are.
            for (double& width : widths) width *= std::min(1.0, area_.width() / total);
        }
        return widths;
    }

    double RowHeight(const QStringList& cells, const std::vector<double>& widths, const QFont& font) const {
        double height = QFontMetricsF(font, &device_).height();
        for (int c = 0; c < cells.size() && c < static_cast<int>(widths.size()); ++c)
            height = std::max(height, WrappedHeight(cells[c], font, &device_, std::max(1.0, widths[c] - 2 * pad_)));
        return height + 2 * pad_;
    }

    void DrawRow(const QStringList& cells, const std::vector<double>& widths, double height, const QFont& font,
                 const std::vector<QColor>& fills, const QColor& background) {
        painter_.setFont(font);
        double x = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, y_, widths[c], height);
            // An invalid or missing fill falls back to the row's stripe or header grey.
            const QColor fill = c < fills.size() && fills[c].isValid() ? fills[c] : background;
            painter_.fillRect(cell, fill);
            // A zero-width pen draws the thinnest line the device can show, whatever its
            // resolution.
            painter_.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0));
            painter_.drawRect(cell);
            painter_.setPen(Qt::black);
            if (static_cast<int>(c) < cells.size()) {
                painter_.save();
                painter_.setClipRect(cell);  // a row taller than a page is cut, never spilled
                painter_.drawText(cell.adjusted(pad_, pad_, -pad_, -pad_), cells[static_cast<int>(c)], Wrapping());
                painter_.restore();
            }
            x += widths[c];
        }
        y_ += height;
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    QString planner_;
    QFont body_, bold_, heading_;
    QRectF area_;
    double pad_ = 0;
    double y_ = 0;
    int page_ = 0;
};

// Game, date, start, end and the planner's places in time: the first columns of both tables.
QStringList TimeCells(const common::ScheduledGame& game, const common::GameTime& time,
                      const std::vector<common::PlaceColumn>& places) {
    QStringList cells{QString::number(game.number), Text(time.start.DateText()), Text(time.start.TimeText()),
                      Text(time.end.TimeText())};
    // Each place column names a member of ScheduledGame, read through its member pointer.
    for (const common::PlaceColumn& place : places) cells << QString::number(game.*place.field);
    return cells;
}

QStringList TimeHeaders(const std::vector<common::PlaceColumn>& places) {
    QStringList headers{QStringLiteral("Game"), QStringLiteral("Date"), QStringLiteral("Start"), QStringLiteral("End")};
    for (const common::PlaceColumn& place : places) headers << QString::fromLatin1(place.title);
    return headers;
}

Table GamesTable(const PrintoutContent& content, const std::vector<common::GameTime>& times) {
    const common::Schedule& schedule = content.schedule;
    const auto& places = common::PlaceColumns(schedule.shape);
    Table table;
    table.headers = TimeHeaders(places);
    table.flexible.assign(static_cast<std::size_t>(table.headers.size()), false);
    table.headerFill.assign(table.flexible.size(), QColor());
    for (const common::SlotColour& colour : schedule.slots) {
        table.headers << Text(common::ColourTitle(colour));
        table.flexible.push_back(true);
        table.headerFill.push_back(Tint(colour.rgb));
    }
    for (std::size_t g = 0; g < schedule.games.size(); ++g) {
        const common::ScheduledGame& game = schedule.games[g];
        QStringList row = TimeCells(game, times[g], places);
        for (std::size_t s = 0; s < schedule.slots.size(); ++s)
            row << (s < game.teams.size() ? Text(common::SlotHolder(schedule, content.names, game.teams[s])) : QString());
        table.rows.push_back(row);
    }
    return table;
}

Table TeamTable(const PrintoutContent& content, const std::vector<common::GameTime>& times,
                const common::TeamSummary& summary) {
    const common::Schedule& schedule = content.schedule;
    const auto& places = common::PlaceColumns(schedule.shape);
    Table table;
    table.headers = TimeHeaders(places) << QStringLiteral("Colour") << QStringLiteral("Opponents");
    table.flexible.assign(static_cast<std::size_t>(table.headers.size()), false);
    // Only the Opponents column is flexible, so it takes the leftover width and wraps.
    table.flexible.back() = true;
    table.headerFill.assign(table.flexible.size(), QColor());
    for (const common::TeamGame& entry : summary.games) {
        const auto g = static_cast<std::size_t>(entry.game);
        const auto slot = static_cast<std::size_t>(entry.slot);
        // A slot beyond the schedule's slots gets no colour name and no tint.
        const bool known = slot < schedule.slots.size();
        table.rows.push_back(TimeCells(schedule.games[g], times[g], places)
                             << (known ? Text(schedule.slots[slot].name) : QString())
                             << Text(common::OpponentsText(schedule, content.names, entry)));
        std::vector<QColor> fills(table.flexible.size());
        // Colour is the second-to-last column, just before Opponents, so it is the only cell given
        // a tint.
        if (known) fills[fills.size() - 2] = Tint(schedule.slots[slot].rgb);
        table.cellFill.push_back(fills);
    }
    return table;
}

QString TeamSummaryLine(const common::Schedule& schedule, const common::TeamSummary& summary) {
    QStringList colours;
    // Colour counts are listed only for slots that have both a name and a count.
    for (std::size_t s = 0; s < schedule.slots.size() && s < summary.colourCounts.size(); ++s)
        colours << QStringLiteral("%1 %2").arg(Text(schedule.slots[s].name)).arg(summary.colourCounts[s]);
    if (summary.games.empty()) return QStringLiteral("No games.");
    return QStringLiteral("%1 games (%2); first game %3, last game %4; %5 back to back; %6 waits.")
        .arg(summary.games.size())
        .arg(colours.join(QStringLiteral(", ")))
        .arg(summary.firstGame)
        .arg(summary.lastGame)
        .arg(summary.backToBacks)
        .arg(summary.waits);
}

}  // namespace

bool PaintPrintout(QPagedPaintDevice& device, const PrintoutContent& content) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const common::Schedule& schedule = content.schedule;
    const std::vector<common::GameTime> times = common::ScheduleTimes(schedule, content.times);
    Book book(device, painter, content.planner);

    book.Heading(content.planner + QStringLiteral(": schedule"));
    // The span note is drawn only when times exist; it runs from the first game's start to the
    // last game's end.
    if (!times.empty())
        book.Note(QStringLiteral("%1 games, %2 %3s, from %4 %5 to %6 %7.")
                      .arg(schedule.games.size())
                      .arg(schedule.teams)
                      .arg(Text(schedule.teamWord).toLower())
                      .arg(Text(times.front().start.DateText()), Text(times.front().start.TimeText()),
                           Text(times.back().end.DateText()), Text(times.back().end.TimeText())));
    book.DrawTable(GamesTable(content, times));

    // Each team starts on a new page, even when the games table left room.
    for (int32_t team = 1; team <= schedule.teams; ++team) {
        book.NewPage();
        const common::TeamSummary summary = common::SummariseTeam(schedule, team);
        QString title = Text(content.names.Name(team, schedule.teamWord));
        // A named team also shows its team word and number, for example "Eagles (Team 7)".
        if (content.names.HasName(team)) title += QStringLiteral(" (%1 %2)").arg(Text(schedule.teamWord)).arg(team);
        book.Heading(title);
        book.Note(TeamSummaryLine(schedule, summary));
        // A team without games gets its heading and "No games." but no table.
        if (!summary.games.empty()) book.DrawTable(TeamTable(content, times, summary));
    }
    book.Finish();
    // The result of end() is returned, so a failure to finish painting reaches the caller.
    return painter.end();
}

QByteArray PrintoutPdf(const PrintoutContent& content) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(content.planner + QStringLiteral(" schedule"));
        pdf.setCreator(content.planner);
        // US imperial locales get Letter paper; all others get A4.
        pdf.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                              : QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        // At 300 dpi, device units are dots, so Book's measurements are in dots too.
        pdf.setResolution(300);
        // A device that cannot be painted gives an empty byte array.
        if (!PaintPrintout(pdf, content)) return {};
    }
    return bytes;
}

}  // namespace gui
