// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/print/print_queue.h"

namespace zn {

class PrinterPort;
struct ReportGlyphs;
struct WheelLayoutRecord;

// A queued report job's charts as the report charts, and its report made
// into the report store with the program's settings and `glyphs`; false
// with the reason when a chart is no longer loaded or the report is unknown.
bool MakeQueuedReport(const QueueItem& job, const ReportGlyphs& glyphs, std::string& error);

// The chart ids a queued page job is drawn with: a leading 0, then its
// charts (ids of 0 and less left out).
std::vector<std::int16_t> QueuedPageChartIds(const QueueItem& job);

// The dial pointer of the first chart window as the page job was queued,
// while the object lives: the window's own pointer comes back after the
// copy.
class QueuedDialPointer {
  public:
    explicit QueuedDialPointer(const QueueItem& job);
    ~QueuedDialPointer();
    QueuedDialPointer(const QueuedDialPointer&) = delete;
    QueuedDialPointer& operator=(const QueuedDialPointer&) = delete;

  private:
    WheelLayoutRecord* layout_ = nullptr;
    float savedPosition_ = 0;
    std::int16_t savedChart_ = 0;
};

// One copy of a queued page job on the port, with the charts and the dial
// pointer it was queued with.
bool PrintQueuedPageCopy(PrinterPort& port, const QueueItem& job, std::string& error);

} // namespace zn
