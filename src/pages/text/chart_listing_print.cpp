// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/text/chart_listing_print.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "pages/drawing/qt_text.h"

namespace zn {

namespace {

// Prints a list of charts on a paged device, with a header on each page and one framed entry per
// chart, followed by its comment if the job's level asks for it. PrintChartListing creates a
// ListingPrinter, whose Run writes the title and then the entries in order. Two values track the
// position: y_ in device units, and counter_ in lines, which decides when an entry needs a new
// page. Comments are split by measured height instead, through FitTextInHeight, after which
// counter_ is worked out again from y_.
std::string NameAt(const auto& names, int index)
{
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)]
                                                                : std::string();
}

// Testing single bytes is sound for UTF-8 text, since no byte of a multi-byte character equals one
// of these.
bool IsBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Lays out `text` in the width of `area` with word wrap (a word wider than
// the line is broken where it must be) and draws it there when asked. The
// height it takes.
double WrappedText(QPainter& painter, const QRectF& area, const std::string& text, bool draw)
{
    if (text.empty())
        return 0;
    QTextLayout layout(Q(text), painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the height is read, because setting it is what lays out
        // the line.
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    if (draw)
        layout.draw(&painter, area.topLeft());
    return height;
}

double TextHeight(QPainter& painter, const QRectF& area, const std::string& text)
{
    return WrappedText(painter, area, text, false);
}

// The longest prefix length among `candidates` (ascending) whose height fits;
// the heights grow with the prefix, so a binary search finds the same part
// as trying them from the longest down. -1 when none fits.
long LongestFitting(QPainter& painter, const QRectF& area, const std::string& text,
                    const std::vector<std::size_t>& candidates, double height)
{
    // With candidates 5, 9, 14 and 20 of which the first two fit, the search tries 9, which fits,
    // then 14, which does not, and returns 9. An empty list skips the loop and gives -1.
    long low = 0, high = static_cast<long>(candidates.size()) - 1, found = -1;
    while (low <= high) {
        const long mid = (low + high) / 2;
        const std::size_t n = candidates[static_cast<size_t>(mid)];
        if (TextHeight(painter, area, text.substr(0, n)) <= height) {
            found = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found < 0 ? -1 : static_cast<long>(candidates[static_cast<size_t>(found)]);
}

// Page by page drawing of the listing, in device units with the origin at
// the printable area's top left corner.
class ListingPrinter {
  public:
    // Painting on the device begins here and lasts until Run ends it, so a printer serves for one
    // Run. The job, device and status function are kept by reference and must outlive the object.
    ListingPrinter(QPagedPaintDevice& device, const ChartListingJob& job,
                   const std::function<void(const std::string&)>& status)
        : device_(device), job_(job), status_(status), painter_(&device)
    {
        const double pageW = device.width(), pageH = device.height();
        const double left = pageW * job.Margins[0], top = pageH * job.Margins[1];
        // Margins are fractions of the page in the order left, top, right, bottom.
        width_ = pageW * (1 - job.Margins[0] - job.Margins[2]);
        height_ = pageH * (1 - job.Margins[1] - job.Margins[3]);
        painter_.translate(left, top);
        font_ = QFont(Q(job.FontName.empty() ? "DejaVu Sans" : job.FontName));
        font_.setPointSizeF(job.FontSize);
        bold_ = font_;
        bold_.setBold(true);
        painter_.setFont(font_);
        painter_.setPen(Qt::black);
        // The metrics are taken for the device, so the line height is in its resolution and not
        // the screen's.
        line_ = QFontMetricsF(font_, &device).height();
        // Three lines are held back because an entry is checked just once but may take two lines.
        // On a page of 60 lines the limit is 57, the last entry starts with the counter at 56, and
        // its second line still fits.
        perPage_ = static_cast<int>(std::floor(height_ / line_)) - 3;
    }

    void Run(const std::vector<ChartListingEntry>& entries)
    {
        StartPage();
        TextLine(0.5, "CHART LISTING - " + UpperCaseAscii(job_.ChartFile), font_, true);
        // Counts the two lines of the page header and the title; a subtitle makes it four.
        counter_ = 3;
        if (!job_.Subtitle.empty()) {
            TextLine(0.5, job_.Subtitle, font_, true);
            counter_ = 4;
        }
        y_ += line_;
        for (const ChartListingEntry& e : entries)
            Entry(e);
        painter_.end();
    }

  private:
    // Changes only the bytes a to z, so other UTF-8 characters stay intact.
    static std::string UpperCaseAscii(std::string text)
    {
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return text;
    }

    void StartPage()
    {
        // The painter already stands on the first page, so a new one is requested from the second
        // call on.
        if (page_ > 0)
            device_.newPage();
        ++page_;
        if (status_)
            status_("Printing page " + std::to_string(page_) + "...");
        y_ = 0;
        painter_.setFont(bold_);
        const QRectF row(0, 0, width_, line_);
        painter_.drawText(row, Qt::AlignLeft | Qt::AlignTop, Q(job_.Date));
        painter_.drawText(row, Qt::AlignHCenter | Qt::AlignTop, Q(job_.Product));
        painter_.drawText(row, Qt::AlignRight | Qt::AlignTop, Q("Page " + std::to_string(page_)));
        // Text measuring relies on the painter's current font, so the normal font is put back
        // after the bold header.
        painter_.setFont(font_);
        y_ = 2 * line_;
    }

    // Text at a fraction of the width (or centred); the line ends.
    void TextLine(double x, const std::string& text, const QFont& font, bool centred = false)
    {
        painter_.setFont(font);
        // Drawing into a rectangle starts from its top, but drawing at a point places the baseline
        // there, hence the added ascent. When centred, x is ignored.
        if (centred)
            painter_.drawText(QRectF(0, y_, width_, line_), Qt::AlignHCenter | Qt::AlignTop,
                              Q(text));
        else
            painter_.drawText(QPointF(x * width_, y_ + QFontMetricsF(font, &device_).ascent()),
                              Q(text));
        painter_.setFont(font_);
        y_ += line_;
    }

    // Leaves y_ alone so that several texts can share a line; a TextLine call has to finish it.
    void TextAt(double x, const std::string& text, const QFont& font)
    {
        painter_.setFont(font);
        painter_.drawText(QPointF(x * width_, y_ + QFontMetricsF(font, &device_).ascent()),
                          Q(text));
        painter_.setFont(font_);
    }

    void Entry(const ChartListingEntry& e)
    {
        ++counter_;
        // Checked before anything of the entry is drawn, so its frame is not divided between
        // pages.
        if (counter_ + 1 > perPage_) {
            counter_ = 1;
            StartPage();
        }
        const double top = y_;
        const ChartRecord& c = e.Chart;
        const ChartDetails& d = c.Details;
        std::string name = std::to_string(e.Position) + ". " + TrimBlanks(StripAtNull(d.Name));
        // Whatever follows the first tab in the name is cut off; the tab itself stays.
        if (const auto tab = name.find('\t'); tab != std::string::npos)
            name.resize(tab + 1);
        TextAt(0.005, name, bold_);
        TextLine(
            0.33,
            ChartTypeShortName(c.ChartClass, c.ChartType, c.EventType) + ", " +
                DateRecordText(d.DateTime, d.CalendarStyle) + ", " + TimeRecordText(d.DateTime) +
                ", " +
                TrimBlanks(StripAtNull(d.Zone.abbreviation) + " " + ZoneHoursText(d.Zone.hours)) +
                ", " + LatitudeText(d.Latitude) + ", " + LongitudeText(d.Longitude),
            font_);
        if (job_.Level >= 2) {
            ++counter_;
            TextAt(0.03,
                   NameAt(CoordinateSystemNames, c.Coordinates <= 1 ? 1 : 2) + " " +
                       NameAt(ZodiacNames, c.Zodiac) + " Zodiac",
                   font_);
            TextAt(0.37, NameAt(HouseSystemNames, c.HouseSystem) + " Houses", font_);
            const std::string country = TrimBlanks(StripAtNull(d.Country));
            TextLine(0.6,
                     TrimBlanks(StripAtNull(d.Place)) + (country.empty() ? "" : ", " + country),
                     font_);
        }
        QPen thin(Qt::black);
        // A width of 0 gives Qt's cosmetic pen, one device pixel wide at whatever resolution.
        thin.setWidthF(0);
        painter_.setPen(thin);
        // Without a fill, the frame can be drawn over the finished text, once y_ shows whether the
        // entry took one line or two.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRectF(0, top, width_, y_ - top));
        if (job_.Level >= 3 && c.CommentLink > 0)
            Comment(e.Comment);
    }

    void Comment(const std::string& comment)
    {
        std::string text = TrimBlanks(StripAtNull(comment));
        // Line breaks of the comment as the wrapping sees them.
        for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;)
            text.replace(p, 2, "\n");
        // Pairs were reduced first; in the reverse order each one would become two line breaks.
        std::replace(text.begin(), text.end(), '\r', '\n');
        bool atTop = false;
        while (!text.empty()) {
            const QRectF area(0, y_, width_, height_ - y_);
            double drawn = height_ - y_;
            std::size_t cut = 0;
            // drawn goes in as the room left on the page and comes back as the height used. A cut
            // of 0 means that nothing was drawn and the whole text moves to the next page.
            FitTextInHeight(painter_, text, area, drawn, cut, atTop);
            y_ += drawn;
            // Brings the line count back in step with the measured height, so that the next entry
            // breaks correctly: 10.4 lines down the page gives 9.
            counter_ = static_cast<int>(std::floor(y_ / line_)) - 1;
            if (cut >= text.size())
                return;
            text.erase(0, cut);
            StartPage();
            // At the top of a page nothing fits better further on: a part
            // without a break that fits is split wherever it must be.
            atTop = true;
            counter_ = static_cast<int>(std::floor(y_ / line_)) - 1;
        }
    }

    QPagedPaintDevice& device_;
    const ChartListingJob& job_;
    const std::function<void(const std::string&)>& status_;
    QPainter painter_;
    QFont font_, bold_;
    double width_ = 0, height_ = 0, line_ = 1, y_ = 0;
    int perPage_ = 1, counter_ = 0, page_ = 0;
};

} // namespace

// Draws as much of the text as fits and reports through cut how many bytes that was. It first
// tries to end at a blank or line break, and splits inside a word only if splitAnywhere is set.
void FitTextInHeight(QPainter& painter, const std::string& text, const QRectF& area, double& height,
                     std::size_t& cut, bool splitAnywhere)
{
    cut = text.size();
    if (TextHeight(painter, area, text) > height) {
        std::vector<std::size_t> breaks;
        for (std::size_t p = 1; p < text.size(); ++p)
            if (IsBreak(text[p]))
                breaks.push_back(p);
        long fit = LongestFitting(painter, area, text, breaks, height);
        if (fit < 0 && splitAnywhere) {
            std::vector<std::size_t> any;
            // Skips UTF-8 continuation bytes, whose top two bits are 10, so a character is never
            // divided: of the pair C3 A9 only the position of C3 is a candidate.
            for (std::size_t p = 1; p < text.size(); ++p)
                if ((static_cast<unsigned char>(text[p]) & 0xC0) != 0x80)
                    any.push_back(p);
            fit = LongestFitting(painter, area, text, any, height);
        }
        if (fit < 0) {
            cut = 0;
            height = 0;
            return;
        }
        cut = static_cast<std::size_t>(fit);
    }
    height = WrappedText(painter, area, text.substr(0, cut), true);
}

// An empty status function is accepted, and an empty list still prints a page with the title.
void PrintChartListing(QPagedPaintDevice& device, const ChartListingJob& job,
                       const std::vector<ChartListingEntry>& entries,
                       const std::function<void(const std::string&)>& status)
{
    ListingPrinter printer(device, job, status);
    printer.Run(entries);
}

} // namespace zn
