// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "core/settings/program_settings.h"

namespace zn {

// Sending charts by e-mail: the options window, then a mail with an
// explanation, optionally the charts' details as text, and up to three
// attachments (a chart file, its ".chm" comment file, a text file), handed to
// the desktop's mail program through EmailFiles.

// Where the charts of a mail come from.
enum EmailChartSource : int {
    ecsMainList = 0,    // the selected charts of the main window's chart list
    ecsChartDb = 1,     // the chart database window's list
    ecsFoundCharts = 2, // the found-charts list of a chart search
};

// The longest body (characters) that still takes another chart's details.
constexpr std::size_t kEmailBodyLimit = 64000;

// One chart as the mail takes it: the slot its details text is built from,
// and what goes into the attached chart file.
struct MailedChart {
    int Slot = 0;
    ChartRecord Chart;
    std::string Comment;
    EventList Events;
};

// The rows of a list the mail goes through.
class MailedCharts {
  public:
    virtual ~MailedCharts() = default;
    // The number of rows; false (told) when the list cannot be read at all.
    virtual bool Open(int& rows) = 0;
    virtual bool Included(int row) = 0; // 1..rows
    // Reads (and, when needed, calculates into tempSlot) the chart of the row;
    // false when it cannot be read, and the row is passed over.
    virtual bool Load(int row, int tempSlot, MailedChart& chart) = 0;
    virtual void Close() {}
};

// The mail as it is handed over.
struct ChartMail {
    std::string Subject, Body;
    std::vector<std::string> Attachments; // chart file, comment file, text file; "" when none
    int ChartsSent = 0;                   // charts that went into the attachments
};

// The time stamp of the attached chart file's name: (((month - 1) x 31 + day)
// x 86400 + (hour x 60 + minute) x 60 + second) x (year mod 5 + 1).
std::uint32_t EmailTimeStamp(int year, int month, int day, int hour, int minute, int second);
// "C" + the stamp in upper-case hexadecimal + ".ZNcht" (format 3) or ".cht".
std::string EmailChartFileName(std::uint32_t stamp, int fileFormat);

// The private folder the attachments are written to: the temporary folder +
// "Mail/", readable only by the user. Created (mode 0700) when missing; ""
// when it cannot be made private.
std::string MailAttachmentFolder();
// Removes what an earlier run left there (at start-up): the mail program may
// still have been reading the files when that run ended.
void ClearMailAttachmentFolder();
// A name for a new file there: `stem`, a part no other file of the folder
// has, then `extension` (".jpg"); "" when the folder cannot be made private.
std::string NewMailAttachmentPath(const std::string& stem, const std::string& extension);
// Hands a picture written for the purpose to the mail program: subject
// "Zenthra Graphic", body "Output from Zenthra " + the version and the
// credit line, no recipient. False (told) when the mail program cannot start.
bool EmailPicture(const std::string& path);

// Builds the mail of the charts into `folder`. False, with nothing to be
// handed over, when the list or an attachment cannot be opened or written
// (told).
// The body begins with the program's credit line.
bool BuildChartMail(const EmailOptions& options, MailedCharts& charts, const std::string& folder,
                    std::uint32_t stamp, const std::string& creditLine, ChartMail& mail);

// The program's credit line that mails of charts begin with; start-up sets
// it once the credit text is built.
extern std::string MailCreditLine;

// The whole command: the options window (Cancel sends nothing and keeps the
// options), the mail of the charts written into the attachment folder and
// handed to EmailFiles. True when the mail program took it.
bool EmailCharts(MailedCharts& charts);

// Shows the e-mail options window modal on the options. False when the
// user pressed Cancel; closing it another way keeps the options as they
// were and still goes on.
bool ShowEmailOptions(EmailOptions& options);

// A stored chart calculated into the slot for its details text (radix kinds
// directly, the others through the chart list's rebuild). False when it
// cannot be calculated.
bool CalcMailedChart(MailedChart& chart, int tempSlot);

// Calculated charts of the chart list (the main window's selected rows, by
// chart id, in list order): each from its own slot, with its comment and
// events.
class CalculatedMailedCharts : public MailedCharts {
  public:
    explicit CalculatedMailedCharts(std::vector<int> chartIds) : ids_(std::move(chartIds)) {}
    bool Open(int& rows) override;
    bool Included(int) override { return true; }
    bool Load(int row, int tempSlot, MailedChart& chart) override;

  private:
    std::vector<int> ids_;
};

class ChartDbModel;

// The chart database window's list: every row in list order, or the selected
// rows (0-based, as the window's selection gives them) only.
class ChartDbMailedCharts : public MailedCharts {
  public:
    ChartDbMailedCharts(const ChartDbModel& model, std::vector<int> selectedRows,
                        bool selectedOnly);
    bool Open(int& rows) override;
    bool Included(int row) override;
    bool Load(int row, int tempSlot, MailedChart& chart) override;
    void Close() override;

  private:
    const ChartDbModel& model_;
    std::vector<int> selected_;
    bool selectedOnly_;
    std::string path_;
    int file_ = 0;
    int kind_ = 0;
};

} // namespace zn
