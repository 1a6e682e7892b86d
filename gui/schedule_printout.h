// The schedule on paper or in a PDF: the games table under the planner's title, then one page
// per team with its games, names and times. Landscape; a page breaks only between rows, and a
// table that goes on repeats its header row.
#pragma once

#include <cstddef>
#include <vector>

#include <QByteArray>
#include <QString>

#include "common/schedule.h"

class QPagedPaintDevice;

namespace gui {

struct PrintoutContent {
    common::Schedule schedule;
    common::TeamNames names;
    common::EventTimes times;
    QString planner;  // "PartialPlanner"
};

// Paints the printout on a device set up by the caller (a printer from the print dialog).
// Returns false when painting could not start.
bool PaintPrintout(QPagedPaintDevice& device, const PrintoutContent& content);

// The printout as a PDF document: landscape, A4 or Letter as the locale measures paper.
QByteArray PrintoutPdf(const PrintoutContent& content);

// The first row of each page: rows fill a page while they fit (`firstPage` is the height left
// on the page the table starts on, `fullPage` that of each further page, both below the
// header row); a row taller than a whole page has a page of its own.
std::vector<std::size_t> PageStarts(const std::vector<double>& heights, double firstPage, double fullPage);

}  // namespace gui
