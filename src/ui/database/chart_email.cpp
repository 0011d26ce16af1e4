// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_email.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/messages/event_pump.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/shell/outside_programs.h"
#include "core/shell/startup_command_line.h"
#include "core/text/path_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/record_comments.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "reports/text/report_headings.h"
#include "ui/database/chart_db_model.h"
#include "ui/database/new_chart.h"

namespace zn {

// Turns a list of charts into one mail and passes it to the desktop's mail program. EmailCharts
// gets the options, the attachment folder and a time stamp, and BuildChartMail then walks a
// MailedCharts source row by row, adding to the body, the text file and the chart file image in
// the same pass. The source is either charts that already have slots, or records of a chart file
// calculated one after another into a temporary slot. BuildChartMail needs Open first, then
// Included and Load for a row, then Close once the loop is over. The details text passes through
// the shared ChartDetailsText, so it has to be taken before the next chart is built.
std::string MailCreditLine;
ZN_PROGRAM_STATE_RESET(kResetUi + 10, MailCreditLine, [] { MailCreditLine.clear(); });

namespace {

namespace fs = std::filesystem;

constexpr char kCrLf[] = "\r\n";
// The EmailOptions::FileVer value that asks for a text file; other values are passed on as a chart
// file format.
constexpr int kFormatText = -1;

// Cutting at the null comes first, so that blanks standing before it become trailing blanks and
// are trimmed too.
std::string Field(const std::string& text)
{
    return TrimBlanks(StripAtNull(text));
}

std::string DetailsText(const MailedChart& chart)
{
    // BuildChartDetailsText leaves its result in this shared string, so it is emptied before and
    // after use to keep one chart's text out of the next.
    ChartDetailsText.clear();
    BuildChartDetailsText(chart.Slot, kDetailsWithBase);
    // The first three characters of the built text are dropped and a line break takes their place:
    // 10 characters leave 7, and 3 or fewer leave only the line break.
    std::string text = kCrLf + (ChartDetailsText.size() > 3 ? ChartDetailsText.substr(3) : "");
    ChartDetailsText.clear();
    if (const std::string rating = Field(chart.Chart.Rating); !rating.empty())
        text += kCrLf + std::string("Rating: ") + rating;
    if (const std::string source = Field(chart.Chart.Source); !source.empty())
        text += kCrLf + std::string("Source: ") + source;
    return text;
}

// Gives "Events: " followed by one numbered line per event, counted from 1 as EventList is.
// Without events the result is empty, which the caller tests before adding it.
std::string EventsText(const EventList& events)
{
    std::string text = events.Count() > 0 ? "Events: " : "";
    for (int j = 1; j <= events.Count(); ++j) {
        const ChartDetails& d = events.At(j).Details;
        text += kCrLf + std::to_string(j) + ". " + Field(d.Name) + " - " +
                DateRecordText(d.DateTime, d.CalendarStyle) + ", " + TimeRecordText(d.DateTime) +
                ", " + TimeZoneRecordText(d.Zone) + ", " +
                TrimTrailingBlanks(TrimTrailingBlanks(StripAtNull(d.Place)) + ", " +
                                   TrimTrailingBlanks(StripAtNull(d.Country))) +
                ", " + LatitudeText(d.Latitude) + ", " + LongitudeText(d.Longitude);
    }
    return text;
}

void CantWrite(const std::string& path)
{
    ShowMessage("Unable to write the e-mail attachment:\r\n\r\n" + path, msg::Exclamation,
                "Zenthra");
}

// Lines of the attached text file, written whole when the mail is complete.
class TextAttachment {
  public:
    void Line(const std::string& text) { text_ += text + kCrLf; }
    bool Write(const std::string& path) const
    {
        // Binary mode writes the "\r\n" line ends exactly as they were collected.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text_;
        // Closing before the test flushes the buffer, so a write that fails only then, as on a
        // full disk, still makes the result false.
        out.close();
        return static_cast<bool>(out);
    }

  private:
    std::string text_;
};

} // namespace

std::uint32_t EmailTimeStamp(int year, int month, int day, int hour, int minute, int second)
{
    // Counting every month as 31 days keeps the dates of a year distinct without a calendar. For
    // 2024-03-15 10:30:00 this is (2 x 31 + 15) x 86400 + 37800 = 6690600; 2024 mod 5 + 1 is 5, so
    // the stamp is 33453000. The largest result is about 161 million, which fits in 32 bits. The
    // same moment five years later gives the same stamp.
    const std::int64_t inYear = (static_cast<std::int64_t>(month - 1) * 31 + day) * 86400 +
                                (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
    return static_cast<std::uint32_t>(inYear * ((year % 5) + 1));
}

std::string EmailChartFileName(std::uint32_t stamp, int fileFormat)
{
    // A 32-bit stamp needs at most 8 hexadecimal digits and the closing null. The stamp 33453000
    // becomes "1FE73C8", so the name is "C1FE73C8.cht" or "C1FE73C8.ZNcht".
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", stamp);
    return std::string("C") + hex + (fileFormat == ChartFileV67 ? ".ZNcht" : ".cht");
}

std::string MailAttachmentFolder()
{
    const fs::path path(JoinPath(FolderPaths[fpTemporary], "Mail"));
    // The closing slash is part of the result, because callers append file names to it directly.
    const std::string folder = path.string() + "/";
    std::error_code error;
    // A symbolic link is refused before anything is created, since chmod follows links and would
    // change the mode of the directory behind it.
    if (fs::is_symlink(fs::symlink_status(path, error)))
        return {};
    fs::create_directories(path, error);
    struct stat info {};
    // Errors of create_directories are not looked at, because these checks decide: the path must
    // be a real directory (lstat does not follow a link), belong to this user and have no
    // permission bit for group or others.
    if (::chmod(path.c_str(), 0700) != 0 || ::lstat(path.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        return {};
    return folder;
}

void ClearMailAttachmentFolder()
{
    const std::string folder = JoinPath(FolderPaths[fpTemporary], "Mail");
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(folder, error)))
        return;
    // Only the contents go and the folder stays. When the folder is missing, the iterator reports
    // through `error` and the loop has nothing to visit.
    for (const auto& entry : fs::directory_iterator(folder, error))
        fs::remove_all(entry.path(), error);
}

std::string NewMailAttachmentPath(const std::string& stem, const std::string& extension)
{
    const std::string folder = MailAttachmentFolder();
    if (folder.empty())
        return {};
    // mkstemps reserves the name; the picture is then written over the
    // empty file by the usual writers.
    std::string name = folder + stem + "-XXXXXX" + extension;
    // mkstemps replaces the six X's inside `name` itself; the suffix length tells it where they
    // end. With ".jpg" that is 4, so the extension is kept.
    const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
    if (fd < 0)
        return {};
    ::close(fd);
    std::error_code error;
    fs::remove(name, error);
    return name;
}

bool EmailPicture(const std::string& path)
{
    return EmailFiles("Zenthra Graphic",
                      "Output from Zenthra " + VersionText + "\n" + MailCreditLine, {path});
}

bool BuildChartMail(const EmailOptions& options, MailedCharts& charts, const std::string& folder,
                    std::uint32_t stamp, const std::string& creditLine, ChartMail& mail)
{
    // EmailAs[0] asks for an attachment and EmailAs[1] for details in the body; both may be set.
    // FileVer makes the attachment either a chart file or a text file, not both. In Events and
    // Comments, too, index 0 is for the attachment and 1 for the body.
    const int format = options.FileVer;
    const bool attach = options.EmailAs[0];
    const bool chartFile = attach && format != kFormatText;
    const bool textFile = attach && format == kFormatText;
    const bool inBody = options.EmailAs[1];

    // Starting from an empty mail keeps text and attachments of an earlier use out of this one.
    mail = ChartMail{};
    mail.Subject = "Zenthra Charts";
    std::string& body = mail.Body;
    body = std::string(kCrLf) + "Charts from Zenthra v9" + kCrLf + creditLine;
    const std::string listSentence = " A list of chart details included in this file follows:";
    if (chartFile) {
        body += std::string(kCrLf) + kCrLf;
        body += format == ChartFileV67
                    ? "If you have Zenthra v9 installed, then activate the attached chart file "
                      "(*.ZNcht) to open the charts in Zenthra."
                    : "If you have Zenthra v5 or higher installed, then activate the attached "
                      "chart file (*.cht) to open the charts in Zenthra.";
        if (inBody)
            body += listSentence;
    } else if (textFile) {
        body += std::string(kCrLf) + kCrLf +
                "Look in the attached text file (*.txt) to see the chart details as text.";
        if (inBody)
            body += listSentence;
    }
    body += std::string(kCrLf) + kCrLf;

    int rows = 0;
    // The folder is tested first, so the list is not opened when there is nowhere to write. Open
    // tells the user of its own failure, which leaves only the folder's to be told here.
    if (folder.empty() || !charts.Open(rows)) {
        if (folder.empty())
            CantWrite(FolderPaths[fpTemporary] + "Mail/");
        return false;
    }
    TextAttachment text;
    if (textFile) {
        // The text file takes the body now, while it holds just the introduction; the charts'
        // details are added to the two separately, each by its own options.
        text.Line(body);
        text.Line("");
    }
    HeldChartFile image;
    image.Header.Title = "Zenthra";

    TempChartSlot temp("Email");
    bool ended = false;
    int inBodyCount = 0;
    for (int i = 1; i <= rows && !ended; ++i) {
        LetEventsRun();
        if (!charts.Included(i))
            continue;
        MailedChart chart;
        // Without a temporary slot the number passed is 0. CalcMailedChart refuses that, so
        // records of a chart file are passed over, while charts that have their own slot still
        // load.
        if (!charts.Load(i, temp ? temp.number() : 0, chart))
            continue;
        std::string details, events, comment;
        // The chart file takes the record itself, so the texts are made only when the body or the
        // text file will use them.
        if (textFile || inBody) {
            details = DetailsText(chart);
            if (options.Events[0] || options.Events[1])
                events = EventsText(chart.Events);
            comment = Field(chart.Comment);
        }
        if (inBody) {
            // The length is tested before a chart is added, so the last one may carry the body
            // past the limit: at 63990 characters a chart of 900 is still taken, and the next one
            // gets the message. The introduction counts towards the length.
            if (body.size() > kEmailBodyLimit) {
                ShowMessage("The limit of " + std::to_string(kEmailBodyLimit) +
                                " bytes has been reached. Only the first " +
                                std::to_string(inBodyCount) +
                                " chart were included.\r\n\r\nTo overcome this limit, send the "
                                "charts as an attached file instead.",
                            msg::Exclamation, "Zenthra");
                ended = true;
            } else {
                body += details;
                if (!events.empty() && options.Events[1])
                    body += kCrLf + events;
                if (!comment.empty() && options.Comments[1])
                    body += kCrLf + std::string("Comments: ") + comment;
                ++inBodyCount;
            }
            body += kCrLf;
        }
        if (textFile) {
            text.Line(details);
            if (!events.empty() && options.Events[0])
                text.Line(events);
            if (!comment.empty() && options.Comments[0])
                text.Line("Comments: " + comment);
        }
        if (chartFile) {
            HeldChartEntry entry;
            entry.Chart = chart.Chart;
            // A link of the file the chart came from means nothing in the
            // attached file: the chart has the comment sent with it or none.
            entry.Chart.CommentLink = 0;
            const std::string sentComment = Field(chart.Comment);
            if (options.Comments[0] && !sentComment.empty()) {
                entry.Comment = sentComment;
                // The link is the entry's own position counted from 1, worked out before the entry
                // is added: with two entries in the image, the third chart gets link 3. In the
                // other formats the link stays 0.
                if (format == ChartFileV67)
                    entry.Chart.CommentLink = static_cast<std::int32_t>(image.Entries.size()) + 1;
            }
            if (options.Events[0] && format == ChartFileV67)
                entry.Events = chart.Events;
            image.Entries.push_back(std::move(entry));
        }
        ++mail.ChartsSent;
    }
    // The loop has no return in it, so a list that was opened always gets here to be closed.
    charts.Close();

    if (chartFile) {
        const std::string path = folder + EmailChartFileName(stamp, format);
        // Stamps can repeat, so a chart file or comment file left under this name is removed
        // first; otherwise an old ".chm" could end up beside the new charts.
        std::error_code error;
        fs::remove(path, error);
        fs::remove(NameWithoutExtension(path) + ".chm", error);
        // The count is known only now, as rows that were not included or could not be loaded have
        // no entry.
        image.Header.Count = static_cast<std::int32_t>(image.Entries.size());
        image.Header.Kind = static_cast<std::int16_t>(format);
        if (!WriteChartFileImage(path, format, image))
            return false;
        fs::remove(path + ".bak", error);
        mail.Attachments.push_back(path);
        if (format != ChartFileV67)
            mail.Attachments.push_back(NameWithoutExtension(path) + ".chm");
    }
    if (textFile) {
        // The name is the same for every mail, and writing replaces what the file held before.
        const std::string path = folder + "Charts.txt";
        if (!text.Write(path)) {
            CantWrite(path);
            return false;
        }
        mail.Attachments.push_back(path);
    }
    return true;
}

bool CalcMailedChart(MailedChart& chart, int tempSlot)
{
    if (tempSlot < 1)
        return false;
    // The slot that CalcStoredChart returns is the one kept, not tempSlot itself. A result below 1
    // means failure and leaves chart.Slot as it was.
    const int slot =
        CalcStoredChart(chart.Chart, chart.Comment, chart.Events, "", 0, tempSlot, CalcOptions());
    if (slot < 1)
        return false;
    chart.Slot = slot;
    return true;
}

bool EmailCharts(MailedCharts& charts)
{
    // The window works on a copy, so Cancel leaves the settings untouched. Once accepted, the
    // options are stored before the mail is built and stay stored even if building or sending
    // fails.
    EmailOptions options = ProgramSettings.Email;
    if (!ShowEmailOptions(options))
        return false;
    ProgramSettings.Email = options;
    const std::string folder = MailAttachmentFolder();
    const LocalTime now = CurrentClock().Now();
    const std::uint32_t stamp =
        EmailTimeStamp(now.year, now.month, now.day, now.hour, now.minute, now.second);
    ChartMail mail;
    if (!BuildChartMail(options, charts, folder, stamp, MailCreditLine, mail))
        return false;
    return EmailFiles(mail.Subject, mail.Body, mail.Attachments);
}

bool CalculatedMailedCharts::Open(int& rows)
{
    rows = static_cast<int>(ids_.size());
    return true;
}

bool CalculatedMailedCharts::Load(int row, int, MailedChart& chart)
{
    // The id is looked up only when its row is reached, since events run between rows; a chart
    // without a slot by then is passed over. Rows count from 1, the ids from 0.
    const int slot = ChartSlotOfId(ids_[static_cast<size_t>(row - 1)]);
    if (slot < 1)
        return false;
    chart.Slot = slot;
    chart.Chart = ChartSlot(slot).Chart;
    chart.Comment = ChartSlotComment(slot);
    chart.Events = ChartSlotEvents(slot);
    return true;
}

// The model is held by reference, so it must outlive this object.
ChartDbMailedCharts::ChartDbMailedCharts(const ChartDbModel& model, std::vector<int> selectedRows,
                                         bool selectedOnly)
    : model_(model), selected_(std::move(selectedRows)), selectedOnly_(selectedOnly)
{
}

bool ChartDbMailedCharts::Open(int& rows)
{
    path_ = model_.FilePath();
    std::int32_t count = 0;
    file_ = OpenChartFile(path_, count);
    if (file_ == 0) {
        ShowMessage("Unable to open the chart file:\r\n\r\n" + path_, msg::Exclamation, "Zenthra");
        return false;
    }
    // CurrentChartFileKind is shared state, so the kind is copied right after opening; reading and
    // closing then use the kind that belongs to this file.
    kind_ = CurrentChartFileKind;
    // The rows are those of the window's listing, not the record count that OpenChartFile
    // returned.
    rows = static_cast<int>(model_.Listing.Rows.size());
    return true;
}

bool ChartDbMailedCharts::Included(int row)
{
    if (!selectedOnly_)
        return true;
    // Selected rows count from 0 and mail rows from 1: a selection of 0 and 4 includes rows 1 and
    // 5.
    for (int r : selected_)
        if (r == row - 1)
            return true;
    return false;
}

bool ChartDbMailedCharts::Load(int row, int tempSlot, MailedChart& chart)
{
    // A row's place in the list is not its record number in the file, so the model translates it;
    // a result below 1 means there is no record to read.
    const std::int32_t n = model_.RecordOfRow(row - 1);
    if (n < 1 || !ReadChartFileRecord(kind_, file_, n, chart.Chart,
                                      static_cast<float>(ProgramSettings.UserSVP)))
        return false;
    ReadChartEvents(kind_, file_, n, chart.Events);
    if (chart.Chart.CommentLink > 0)
        chart.Comment = RecordComment(kind_, file_, path_, n, chart.Chart.CommentLink);
    return CalcMailedChart(chart, tempSlot);
}

void ChartDbMailedCharts::Close()
{
    // A file number of 0 means that no file was opened, so there is nothing to close.
    if (file_ != 0)
        CloseChartFile(kind_, file_);
}

} // namespace zn
