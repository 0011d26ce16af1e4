// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../ui_pictures.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/time/zone_text.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/qt_font.h"
#include "pages/model/page_file.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_renderer.h"
#include "pages/render/tabulation_page.h"
#include "pages/text/page_report_list.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/database/new_chart.h"
#include "ui/main/main_window.h"
#include "ui/main/startup.h"

namespace zn {
namespace {

// One text as it landed on the page: its ink (the pixels its glyphs cover),
// the pixel size of the face it was drawn in, the clip it was drawn under
// and the page object that drew it.
struct LandedText {
    QString text;
    QRectF ink;
    double pixelSize = 0;
    std::optional<DeviceBox> clip;
    int object = 0;
    bool turned = false;
};

// Draws on a painter as the page contexts do and keeps every text written:
// with the object that wrote it (`object`, or the page object being drawn
// when that is below 0).
class TextKeepingContext final : public PainterDrawContext {
  public:
    TextKeepingContext(QPainter& painter, const DeviceCaps& caps, std::vector<LandedText>& kept,
                       int object = -1)
        : PainterDrawContext(painter, caps), kept_(kept), object_(object)
    {
    }

  protected:
    void DoText(QPoint at, const QString& text) override
    {
        PainterDrawContext::DoText(at, text);
        if (text.trimmed().isEmpty())
            return;
        const FontRequest& request = State().Font;
        const QFont font = FontForText(ContextFont(request), text);
        const QFontMetricsF metrics(font, Painter().device());
        const double scale = FontWidthScale(request);
        // Aligned by the advance of the laid-out line, as the text is drawn:
        // blanks at its end take no room.
        QTextLayout layout(text, font, Painter().device());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const double advance = (line.isValid() ? line.horizontalAdvance() : 0) * scale;
        double dx = 0;
        if ((State().TextAlign & kTaHorizontalMask) == taRight)
            dx = -advance;
        else if ((State().TextAlign & kTaHorizontalMask) == taCenter)
            dx = -advance / 2;
        double baseline = at.y() + metrics.ascent();
        if ((State().TextAlign & kTaVerticalMask) == taBottom)
            baseline = at.y() - metrics.descent();
        else if ((State().TextAlign & kTaVerticalMask) == taBaseline)
            baseline = at.y();
        const QRectF tight = metrics.tightBoundingRect(text);
        LandedText landed;
        landed.text = text;
        landed.ink = QRectF(at.x() + dx + tight.left() * scale, baseline + tight.top(),
                            tight.width() * scale, tight.height());
        landed.pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        landed.clip = State().Clip;
        landed.object = object_ >= 0 ? object_ : PageWindows.DrawingObjectIndex;
        landed.turned = request.Escapement != 0;
        kept_.push_back(landed);
    }

  private:
    std::vector<LandedText>& kept_;
    int object_;
};

// What makes a page hard to read: texts under the legibility floor, texts
// out of their object or cut by their clip, texts over one another.
struct PageFaults {
    std::vector<std::string> small, outside, clipped, overlapping;
    int Count() const
    {
        return static_cast<int>(small.size() + outside.size() + clipped.size() +
                                overlapping.size());
    }
};

std::string Said(const LandedText& t)
{
    return "\"" + t.text.toStdString() + "\" (object " + std::to_string(t.object) + ")";
}

// The boxes of the page's objects as drawn (a table shrunk to its lines, a
// grid's cells, a wheel's circle), each joined with the box its design
// gives it on the drawing area (a grid's labels stand beside its cells).
std::map<int, QRectF> ObjectBoxes(const std::string& page,
                                  const std::vector<DrawnWheelRecord>& objects)
{
    std::map<int, QRectF> boxes;
    const PagePtr design = ReadPageFile(page, -1, false);
    const PageDevice& d = CurrentPageDevice;
    for (const DrawnWheelRecord& o : objects) {
        if (o.ObjectClassID < 0)
            continue;
        QRectF box(o.Left, o.Top, o.Right - o.Left, o.Bottom - o.Top);
        const PageFormatPtr& format =
            design ? design->GetFormat(PageWindows.WindowDrawnObjects[3].FormatIndex) : nullptr;
        if (format && o.ObjectIndex >= 1 && o.ObjectIndex <= format->NumObjects()) {
            const PageObject& object = *format->Object(o.ObjectIndex);
            const auto left = static_cast<float>(d.Left);
            const auto top = static_cast<float>(d.Top);
            const auto width = static_cast<float>(d.Width);
            const auto height = static_cast<float>(d.Height);
            box |= QRectF(left + object.Origin(1) * width, top + object.Origin(2) * height,
                          object.Length(1) * width, object.Length(2) * height);
        }
        boxes[o.ObjectIndex] = box;
    }
    return boxes;
}

PageFaults FindFaults(const std::vector<LandedText>& texts, const std::map<int, QRectF>& boxes,
                      double ratio)
{
    PageFaults faults;
    const double floor = 9 * ratio;
    const double slack = ratio; // antialiased edges
    for (const LandedText& t : texts) {
        if (t.pixelSize + 0.01 < floor)
            faults.small.push_back(Said(t) + " " + std::to_string(t.pixelSize / ratio) + " px");
        if (const auto box = boxes.find(t.object); box != boxes.end())
            if (!box->second.adjusted(-slack, -slack, slack, slack).contains(t.ink))
                faults.outside.push_back(Said(t));
        if (t.clip) {
            const QRectF clip(t.clip->Left - slack, t.clip->Top - slack,
                              t.clip->Width() + 2 * slack, t.clip->Height() + 2 * slack);
            if (!clip.contains(t.ink))
                faults.clipped.push_back(Said(t));
        }
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].ink.intersected(texts[j].ink);
            if (both.width() > slack && both.height() > slack)
                faults.overlapping.push_back(Said(texts[i]) + " over " + Said(texts[j]));
        }
    return faults;
}

// The shipped page designs: the system folder's and the user template's.
std::vector<std::string> ShippedPages()
{
    std::vector<std::string> pages;
    for (const QString& folder :
         {QString(ZN_RESOURCES_DIR), QString(ZN_RESOURCES_DIR) + "User Files/Pages/"}) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({"*.pag"}, QDir::Files, QDir::Name))
            pages.push_back((folder + name).toStdString());
    }
    return pages;
}

// A chart as crowded as charts come: on 4 February 1962 the Sun, Moon,
// Mercury, Venus, Mars, Jupiter and Saturn stood in Aquarius.
ChartRecord CrowdedChart()
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Stellium 1962";
    r.Details.DateTime.year = 1962;
    r.Details.DateTime.month = 2;
    r.Details.DateTime.day = 4;
    r.Details.DateTime.hour = 23;
    r.Details.DateTime.minute = 30;
    r.Details.Zone = MakeZoneRecord(0, "UT");
    r.Details.Latitude = 51.5074f;
    r.Details.Longitude = 0.1278f;
    r.HouseSystem = 1;
    return r;
}

// The most bodies (the Moon, the Sun, the planets, Chiron and the nodes)
// that lie within `span` degrees of one another.
int MostWithin(const CalcChartSlot& chart, double span)
{
    std::vector<double> at;
    for (int p : {ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus,
                  ptNeptune, ptPluto, ptChiron, ptNorthNode, ptSouthNode})
        at.push_back(chart.Longitude[static_cast<size_t>(p)]);
    int most = 0;
    for (double from : at) {
        int n = 0;
        for (double l : at)
            n += std::fmod(l - from + 360.0, 360.0) <= span ? 1 : 0;
        most = std::max(most, n);
    }
    return most;
}

class PageLegibilityTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        test::WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                             "[Zenthra]\r\nBypassINIRepair=2\r\nFirstRun=0\r\n");
        startup = std::make_unique<Startup>(test::MakeTempFolder("runtime"));
        ASSERT_EQ(startup->Run("", false), StartupOutcome::Running);
        const int slot = CalcRadixChart(CrowdedChart(), "", EventList{}, "", 0, 0, CalcOptions());
        ASSERT_GE(slot, 1);
        KeepNewChart(slot, 0, false);
        chartId = ChartSlot(slot).ChartId;
        ASSERT_GE(MostWithin(ChartSlot(slot), 20), 8);
        ASSERT_GE(MostWithin(ChartSlot(slot), 4), 6);
    }
    void TearDown() override
    {
        startup.reset();
        test::ResetProgramState();
        home.reset();
    }

    // Draws a page at a device pixel ratio as a chart window of 1200 by 900
    // logical pixels shows it; its faults.
    PageFaults Draw(const std::string& page, int ratio)
    {
        std::vector<LandedText> texts;
        return Draw(page, ratio, texts);
    }
    PageFaults Draw(const std::string& page, int ratio, std::vector<LandedText>& texts)
    {
        texts.clear();
        QImage image(1200 * ratio, 900 * ratio, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TextKeepingContext dc(
                painter, CapsForSize(image.width(), image.height(), 96 * ratio, 96 * ratio, 24),
                texts);
            PageTarget target;
            target.Context = &dc;
            RenderOptions options;
            options.Settings = PageSettingsNow();
            std::vector<std::int16_t> ids(13, chartId);
            ids[0] = 0;
            const RenderResult drawn =
                RenderPage({pdkScreen, target, 3, page, 0, ids, false, true, 0, options});
            EXPECT_FALSE(drawn.Failed) << page;
        }
        ExpectOnlyTheEphemerisNote(page);
        const std::string name = QFileInfo(QString::fromStdString(page)).baseName().toStdString();
        image.save(QString::fromStdString(
            test::ArtifactPath("page_" + name + "_x" + std::to_string(ratio) + ".png")));
        return FindFaults(texts, ObjectBoxes(page, PageWindows.WindowDrawnObjects[3].Objects),
                          ratio);
    }
    // Draws a tabulation of the report window (an entry of the page report
    // list) as the window draws it, a logical area of 1000 by 800 on an
    // image of the device pixel ratio; its faults, in logical pixels.
    PageFaults DrawTabulationEntry(int entry, int ratio, std::vector<LandedText>& texts,
                                   QImage& image)
    {
        const PageReportEntry& e = PageReportList[static_cast<size_t>(entry) - 1];
        bool found = false;
        const int slot = startup->Main()->GetChartIndex(found);
        EXPECT_TRUE(found);
        const QSizeF area(1000, 800);
        image = QImage(static_cast<int>(area.width() * ratio),
                       static_cast<int>(area.height() * ratio), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        texts.clear();
        std::vector<QRectF> rects;
        {
            QPainter painter(&image);
            TabulationDrawing drawing;
            drawing.ChartSlot = slot;
            drawing.Rulerships = ProgramSettings.RulershipLevel;
            drawing.Modulus = ProgramSettings.RepModulus;
            drawing.Orb = ProgramSettings.RepOrb;
            drawing.Settings = PageSettingsNow();
            int made = 0;
            drawing.MakeContext = [&texts, &made](QPainter& p) {
                return std::make_unique<TextKeepingContext>(p, LogicalCaps(*p.device()), texts,
                                                            ++made);
            };
            rects = DrawTabulation(painter, entry, QRectF(QPointF(), area), drawing);
        }
        ExpectOnlyTheEphemerisNote(e.ShortName);
        image.save(QString::fromStdString(test::ArtifactPath(
            "tabulation_" + std::to_string(entry) + "_x" + std::to_string(ratio) + ".png")));
        // The objects drawn, in the order their contexts were made.
        std::map<int, QRectF> boxes;
        int drawn = 0;
        for (size_t i = 0; i < e.Items.size() && i < rects.size(); ++i) {
            const int type = PageObjectKindOf(e.Items[i].ClassId)->ObjectType;
            if (type != 0 && type != 6)
                boxes[++drawn] = rects[i];
        }
        return FindFaults(texts, boxes, 1);
    }
    // The system's ephemeris package lacks some asteroid files: the
    // calculation says so, and that is all it may say.
    void ExpectOnlyTheEphemerisNote(const std::string& what)
    {
        for (const MessageRequest& shown : messages->shown)
            if (shown.text.rfind("Swiss Ephemeris file/s missing", 0) != 0)
                ADD_FAILURE() << what << ": " << shown.title << ": " << shown.text;
        messages->Clear();
    }

    ScopedRecordingMessages messages;
    std::optional<test::TempHome> home;
    std::unique_ptr<Startup> startup;
    std::int16_t chartId = 0;
};

void Report(const std::string& what, const std::vector<std::string>& found)
{
    for (size_t i = 0; i < found.size() && i < 6; ++i)
        std::printf("    %s: %s\n", what.c_str(), found[i].c_str());
}

// Every shipped page for the crowded chart, at device pixel ratios 1 and 2:
// no text under 9 px at 96 dpi, none out of its object or cut by its clip,
// none over another.
TEST_F(PageLegibilityTest, EveryShippedPageReadsWellForACrowdedChart)
{
    int total = 0;
    for (const std::string& page : ShippedPages()) {
        const std::string name = QFileInfo(QString::fromStdString(page)).baseName().toStdString();
        int faults = 0;
        for (int ratio : {1, 2}) {
            const PageFaults f = Draw(page, ratio);
            faults += f.Count();
            std::printf("%s x%d: %d faults (small %zu, outside %zu, clipped %zu, overlapping "
                        "%zu)\n",
                        name.c_str(), ratio, f.Count(), f.small.size(), f.outside.size(),
                        f.clipped.size(), f.overlapping.size());
            Report("small", f.small);
            Report("outside", f.outside);
            Report("clipped", f.clipped);
            Report("overlapping", f.overlapping);
        }
        total += faults;
        EXPECT_EQ(faults, 0) << name;
    }
    std::printf("faults on all shipped pages: %d\n", total);
}

// Every tabulation of the report window for the crowded chart, drawn as the
// window draws it (a logical area on an image of the device pixel ratio):
// the same faults as on the pages, in the window's logical pixels.
TEST_F(PageLegibilityTest, EveryTabulationReadsWellForACrowdedChart)
{
    BuildPageReportList();
    int total = 0;
    for (int entry = 1; entry <= static_cast<int>(PageReportList.size()); ++entry) {
        const PageReportEntry& e = PageReportList[static_cast<size_t>(entry) - 1];
        int faults = 0;
        for (int ratio : {1, 2}) {
            std::vector<LandedText> texts;
            QImage image;
            const PageFaults f = DrawTabulationEntry(entry, ratio, texts, image);
            faults += f.Count();
            std::printf("tabulation %d %s x%d: %d faults (small %zu, outside %zu, clipped %zu, "
                        "overlapping %zu)\n",
                        entry, e.ShortName.c_str(), ratio, f.Count(), f.small.size(),
                        f.outside.size(), f.clipped.size(), f.overlapping.size());
            Report("small", f.small);
            Report("outside", f.outside);
            Report("clipped", f.clipped);
            Report("overlapping", f.overlapping);
        }
        total += faults;
        EXPECT_EQ(faults, 0) << e.ShortName;
    }
    std::printf("faults on all tabulations: %d\n", total);
}

// The white between a text's ink and the first ink beside it on the row
// through the text's middle, in logical pixels: to its left (`step` -1) or
// its right (+1).
double ClearRun(const QImage& image, const QRectF& ink, int step)
{
    const double ratio = image.devicePixelRatio();
    const int y = static_cast<int>((ink.top() + ink.height() / 2) * ratio);
    int x = static_cast<int>(step < 0 ? std::floor(ink.left() * ratio) - 1
                                      : std::ceil(ink.right() * ratio));
    int run = 0;
    for (; x >= 0 && x < image.width(); x += step, ++run)
        if (qGray(image.pixel(x, y)) < 160)
            break;
    return run / ratio;
}

// The planetary hours' column headings stand clear of the rules between
// their columns and of the frame, as a reader needs them to.
TEST_F(PageLegibilityTest, PlanetaryHoursHeadingsStandClearOfTheirRules)
{
    BuildPageReportList();
    int entry = 0;
    for (size_t i = 0; i < PageReportList.size(); ++i)
        if (PageReportList[i].ShortName == "Planetary Hours")
            entry = static_cast<int>(i) + 1;
    ASSERT_GT(entry, 0);
    for (int ratio : {1, 2}) {
        std::vector<LandedText> texts;
        QImage image;
        DrawTabulationEntry(entry, ratio, texts, image);
        int headings = 0;
        for (const LandedText& t : texts) {
            if (t.text != "Time" && t.text != "Hr" && t.text != "Dy")
                continue;
            ++headings;
            EXPECT_GE(ClearRun(image, t.ink, -1), 2.0) << t.text.toStdString() << " x" << ratio;
            EXPECT_GE(ClearRun(image, t.ink, 1), 2.0) << t.text.toStdString() << " x" << ratio;
        }
        // Both blocks' three headings.
        EXPECT_EQ(headings, 6) << "x" << ratio;
    }
}

// The report window gives the midpoint trees the room below them: on the
// crowded chart its longest trees show nine rows before they are cut, where
// a page object's share of lines gave them six.
TEST_F(PageLegibilityTest, MidpointTreesTabulationShowsNineRowsATree)
{
    BuildPageReportList();
    int entry = 0;
    for (size_t i = 0; i < PageReportList.size(); ++i)
        if (PageReportList[i].ShortName == "Midpoint Trees")
            entry = static_cast<int>(i) + 1;
    ASSERT_GT(entry, 0);
    std::vector<LandedText> texts;
    QImage image;
    EXPECT_EQ(DrawTabulationEntry(entry, 1, texts, image).Count(), 0);
    // Each tree's orbs stand in its "Orb" heading's column, under it.
    std::vector<QRectF> headings;
    std::vector<QRectF> orbs;
    const QRegularExpression orb(QStringLiteral("^\\d+.\\d\\d'$"));
    for (const LandedText& t : texts) {
        if (t.text.trimmed() == "Orb")
            headings.push_back(t.ink);
        else if (orb.match(t.text.trimmed()).hasMatch())
            orbs.push_back(t.ink);
    }
    ASSERT_GE(headings.size(), 10u);
    int longest = 0;
    for (const QRectF& h : headings) {
        double below = 1e9;
        for (const QRectF& other : headings)
            if (std::abs(other.left() - h.left()) < 3 && other.top() > h.top())
                below = std::min(below, other.top());
        const auto rows = std::count_if(orbs.begin(), orbs.end(), [&](const QRectF& o) {
            return std::abs(o.left() - h.left()) < 3 && o.top() > h.top() && o.top() < below;
        });
        longest = std::max(longest, static_cast<int>(rows));
    }
    EXPECT_GE(longest, 9);
}

// On a fresh start, before any other object prepared a point selection, the
// tables that list the chart's points list them: the dignities, the
// receptions' scores and the three kinds of mansions.
TEST_F(PageLegibilityTest, TablesListTheirPointsOnAFreshStart)
{
    struct Table {
        const char* page;
        int object;
        const char* what;
    };
    for (const Table& t :
         {Table{"dignities", 3, "Essential Dignities"}, Table{"lunations", 7, "Arabic Mansions"},
          Table{"lunations", 8, "Nakshatras"}, Table{"lunations", 9, "Chinese Mansions"},
          Table{"chartables", 9, "Arabic Parts List"}}) {
        std::vector<LandedText> texts;
        Draw(std::string(ZN_RESOURCES_DIR) + t.page + ".pag", 1, texts);
        int written = 0;
        for (const LandedText& landed : texts)
            written += landed.object == t.object ? 1 : 0;
        // The heading and a row for each of the Moon, the Sun, the planets,
        // Chiron, the nodes and the angles.
        EXPECT_GE(written, 15) << t.what;
    }
}

// At a device pixel ratio of 2 the page is the same page on twice the
// pixels: the chart details' texts, sized in points, are twice as high, not
// four times.
TEST_F(PageLegibilityTest, PointSizedTextsFollowTheDevicePixelRatio)
{
    std::map<int, double> size;
    for (int ratio : {1, 2}) {
        std::vector<LandedText> texts;
        Draw(std::string(ZN_RESOURCES_DIR) + "uni.pag", ratio, texts);
        for (const LandedText& t : texts)
            if (t.text == QStringLiteral("Stellium 1962"))
                size[ratio] = t.pixelSize;
    }
    ASSERT_GT(size[1], 0);
    EXPECT_NEAR(size[2], 2 * size[1], 1.0);
}

} // namespace
} // namespace zn
