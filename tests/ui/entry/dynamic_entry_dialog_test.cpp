// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "support/swiss_ephemeris.h"

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/dynamic_setups.h"
#include "core/settings/file_kinds.h"
#include "core/values/chart_points.h"
#include "entry_test_env.h"
#include "pages/print/print_queue.h"
#include "pages/text/dynamic_report_copy.h"
#include "platform/record_io.h"
#include "ui/database/new_chart.h"
#include "ui/main/queue_dynamic_jobs.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/queue_print_host.h"
#include "ui/print/queue_run.h"
#include "ui/ui_pictures.h"

namespace zn::test {
namespace {

// Drives the dynamic entry window from its fields to what its buttons bring about: a call to a
// runner, a computed report or a job in the print queue. A test fills the model, lets FromModel
// carry it into the widgets and clicks a button; computed reports are then read from the global
// DynamicReport. The fixture supplies the one radix chart that the runs use. Results are held
// against direct Swiss Ephemeris calls, report texts kept on disk and the text of a printed PDF,
// while a runner that only notes row numbers serves where no calculation is wanted.
class NullRunner : public DynamicEntryRunner {
  public:
    void RunReport(int radixRow, int, bool) override { rows.push_back(radixRow); }
    void RunEphemeris(int radixRow, int) override { rows.push_back(radixRow); }
    std::vector<int> rows;
};

class DynamicEntryDialogTest : public EntryTest {
  protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        MakeFolderPath(FolderPaths[fpSettings]);
        ChartDetails d;
        d.Name = "Ann Example";
        d.Place = "Paris";
        d.Country = "France";
        d.DateTime.year = 1985;
        d.DateTime.month = 6;
        d.DateTime.day = 14;
        d.DateTime.hour = 9;
        d.DateTime.minute = 30;
        // East counts as negative here: CET, an hour ahead of UT, is zone -1, and Paris, 2.35
        // degrees east, has the longitude -2.35.
        d.Zone = MakeZoneRecord(-1, "CET");
        d.Longitude = -2.35f;
        d.Latitude = 48.85f;
        ChartRecord record;
        record.Details = d;
        record.HouseSystem = 1;
        record.Zodiac = 1;
        record.EventType = 1;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        // A result under 1 ends the set-up here, so KeepNewChart is reached only with a usable
        // slot.
        ASSERT_GE(slot, 1);
        KeepNewChart(slot, 0, false);
    }

    // The shipped point and aspect files, the transiting Sun alone, no
    // stored setups.
    void WriteRunFiles()
    {
        // Each pair gives a file's path under the shipped User Files and the folder it goes to.
        // Only the file name is kept in the copy, and the folder is made first because copy_file
        // does not create it.
        for (const auto& [from, folder] :
             {std::pair{"Points & Colors/allpoint.trp", fpPointsColors},
              std::pair{"Points & Colors/plan&ch.pts", fpPointsColors},
              std::pair{"Aspects/standard.asp", fpAspects}}) {
            MakeFolderPath(FolderPaths[folder]);
            const std::string source = std::string(ZN_RESOURCES_DIR) + "User Files/" + from;
            std::filesystem::copy_file(
                source, FolderPaths[folder] + std::filesystem::path(source).filename().string(),
                std::filesystem::copy_options::overwrite_existing);
        }
        // A single transiting point keeps the number of events small. The file is saved as
        // sun.trp, which the run finds by the bare name "sun".
        PointSelection sun;
        sun.Select(ptSun, 1, true);
        ASSERT_TRUE(
            WriteFileAtomically(FolderPaths[fpPointsColors] + "sun.trp", PointFileBytes(sun)));
        for (int kind : {dskReport, dskEphemeris})
            ASSERT_TRUE(WriteFileAtomically(DynamicSetupPath(kind), {}));
    }

    // A month of transits of the Sun with the sign ingresses, from March 2024.
    void FillMonthOfTransits(DynamicEntryDialog& dialog)
    {
        dialog.ChartList->addItem("Ann Example");
        dialog.cmbAltRadix->addItem("Ann Example");
        // Set before the window is shown, so that it opens on a row: 0 is the chart just added to
        // both lists.
        dialog.mainCurrentRow = [] { return 0; };
        dialog.ShowForMode(0);
        DynamicEntryModel& m = dialog.Model();
        m.SetText("ChartDate", "1 Mar 2024");
        m.SetText("Period", "1");
        m.SetOption("OptionMonth", true);
        m.SetOption("OptionReloc", true);
        // Box 1 is transits to the radix and box 9 the sign ingresses. The other boxes are cleared
        // explicitly, so no earlier tick adds events to the report.
        for (int i = 1; i <= 17; ++i)
            m.SetCheck("CheckDyn" + std::to_string(i), i == 1 || i == 9 ? 1 : 0);
        // Names go without folder or ending, and the slot decides which file is meant: slot 0
        // holds the transiting points, slot 1 the progressed ones.
        DynamicState.DynamicPointFiles = {"sun",      "plan&ch", "plan&ch", "standard",
                                          "standard", "",        "",        ""};
        // The model is completed first and only then copied into the widgets, so FromModel has to
        // be the last step before a button is clicked.
        m.RefreshSelectionState();
        dialog.FromModel();
    }
};

TEST_F(DynamicEntryDialogTest, RendersBothModesAndViewRunsWithTheChosenRow)
{
    DynamicEntryDialog dialog(nullptr);
    NullRunner runner;
    // With this runner in place the OK button starts no calculation; it only leaves the row number
    // in rows.
    dialog.SetRunner(&runner);
    dialog.ChartList->addItem("Ann Example\t14 Jun 1985");
    dialog.cmbAltRadix->addItem("Ann Example");
    dialog.mainCurrentRow = [] { return 0; };
    DynamicState.DynamicPointFiles[0] = "a transiting points file with a very long name indeed";
    dialog.ShowForMode(0);
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Dynamic Reports Selection");
    EXPECT_TRUE(dialog.OKButton->isEnabled());
    EXPECT_EQ(dialog.ChartList->currentRow(), 0);
    const QImage report = dialog.grab().toImage();
    report.save(QString::fromStdString(ArtifactPath("dynamic_entry_report.png")));

    // The same window is switched to the other mode, not built anew, so the report frame has to be
    // hidden and the modulus field brought up on widgets already in use.
    dialog.ShowForMode(1);
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Graphic Ephemeris Selection");
    EXPECT_FALSE(dialog.findChild<QWidget*>("frmReport")->isVisible());
    EXPECT_TRUE(dialog.ModAng->isVisible());
    const QImage ephemeris = dialog.grab().toImage();
    ephemeris.save(QString::fromStdString(ArtifactPath("dynamic_entry_ephemeris.png")));
    EXPECT_NE(report, ephemeris);

    dialog.Model().SetText("ChartDate", "1 Jan 2024");
    dialog.FromModel();
    dialog.OKButton->click();
    // Both runner methods append to rows, so a single 0 means one run in all, for the first chart.
    EXPECT_EQ(runner.rows, (std::vector<int>{0}));
    dialog.CancelButton->click();
    EXPECT_FALSE(dialog.isVisible());
}

// The real engine from the window: a month of transits with the sign
// ingresses, the Sun's into Aries at the library's crossing.
TEST_F(DynamicEntryDialogTest, AMonthOfTransitsFromTheWindowListsTheSunsIngress)
{
    WriteRunFiles();
    DynamicEntryDialog dialog(nullptr);
    int ready = 0;
    // The counter is read right after the click, so the whole run has to finish inside the click
    // and announce its report just once.
    dialog.reportReady = [&ready] { ++ready; };
    FillMonthOfTransits(dialog);
    dialog.OKButton->click();
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(DynamicReport);
    const DynamicReportClass& r = *DynamicReport;
    char serr[256] = {};
    // The library gives the first moment after the start date at which the Sun reaches longitude
    // 0, the beginning of Aries. From 1 March 2024 that is the March equinox.
    const double library = swe_solcross_ut(0, swe_julday(2024, 3, 1, 0, SE_GREG_CAL), 0, serr);
    int found = 0;
    // Events count from 1. An ingress stores the sign's number on top of kSignIngressOffset in
    // place of a radix point, so + 1 is Aries. The time has to agree to within a second, 1/86400
    // of a day, and since matches are counted, a doubled event fails as well.
    for (int e = 1; e <= r.TranEvents(); ++e)
        if (r.TrRaPoint(e) == kSignIngressOffset + 1 &&
            std::fabs(r.TrJulDay(e) - library) < 1.0 / 86400)
            ++found;
    EXPECT_EQ(found, 1) << r.TranEvents() << " events";
    EXPECT_GT(r.TranLines(), 1);
}

// A month of transits and two years of secondary progressions to the radix,
// run from the window as the program starts, give the report texts kept
// beside the tests byte for byte (ZN_WRITE_GOLDENS writes them afresh).
TEST_F(DynamicEntryDialogTest, TransitAndProgressionReportsKeepTheirText)
{
    WriteRunFiles();
    DynamicEntryDialog dialog(nullptr);
    FillMonthOfTransits(dialog);
    // Runs the window as it stands and compares the complete report text with the kept file. When
    // ZN_WRITE_GOLDENS is set the file is written before the comparison, which then reads back the
    // new text.
    auto ranText = [&dialog](const std::string& fixture) {
        dialog.OKButton->click();
        std::string text, failure;
        EXPECT_FALSE(AppendDynamicReportText(*DynamicReport, text, failure)) << failure;
        const std::string path = FixturePath("reports/" + fixture);
        if (std::getenv("ZN_WRITE_GOLDENS"))
            WriteFileBytes(path, text);
        EXPECT_EQ(text, ReadFileBytes(path)) << fixture;
    };
    ranText("dynamic_transits_month.txt");

    PointSelection inner;
    for (int p : {ptSun, ptMoon, ptMercury, ptVenus, ptMars})
        inner.Select(p, 1, true);
    ASSERT_TRUE(
        WriteFileAtomically(FolderPaths[fpPointsColors] + "inner.prp", PointFileBytes(inner)));
    // Slot 1 names the progressed points, so "inner" stands for the inner.prp written above, with
    // the Sun, the Moon and three planets.
    DynamicState.DynamicPointFiles[1] = "inner";
    DynamicEntryModel& m = dialog.Model();
    m.SetText("Period", "2");
    // The units are separate options in the model, so the month is cleared as well as the year
    // set; the period of 2 then means two years.
    m.SetOption("OptionMonth", false);
    m.SetOption("OptionYear", true);
    // Box 5 is progressions to the radix. Clearing the rest removes the transits and ingresses
    // left from the first report.
    for (int i = 1; i <= 17; ++i)
        m.SetCheck("CheckDyn" + std::to_string(i), i == 5 ? 1 : 0);
    m.RefreshSelectionState();
    dialog.FromModel();
    ranText("dynamic_progressions_two_years.txt");
}

// "Parallels of Decl." ticked in the window: a year of the transiting Sun's
// parallels and contraparallels to the natal points, each at the moment the
// library's declination of the Sun reaches the natal one (or its negative),
// none left out.
TEST_F(DynamicEntryDialogTest, ParallelsOfDeclinationFromTheWindowFollowTheLibrary)
{
    WriteRunFiles();
    DynamicEntryDialog dialog(nullptr);
    FillMonthOfTransits(dialog);
    DynamicEntryModel& m = dialog.Model();
    // The unit is still the month from FillMonthOfTransits, so 12 makes the year that the scan
    // below covers.
    m.SetText("Period", "12");
    for (int i = 1; i <= 17; ++i)
        m.SetCheck("CheckDyn" + std::to_string(i), i == 1 || i == 10 ? 1 : 0);
    m.RefreshSelectionState();
    dialog.FromModel();
    dialog.OKButton->click();
    ASSERT_TRUE(DynamicReport);
    const DynamicReportClass& r = *DynamicReport;
    DynamicPointSet& set = DynamicReport->PointSet();

    // The Sun's apparent longitude and latitude by the library, turned to
    // declination on the obliquity the program's settings choose (the mean
    // one unless "UseTrueObliquity").
    auto sun = [](double ut) {
        double x[6] = {}, e[6] = {};
        char serr[256] = {};
        swe_calc_ut(ut, SE_SUN, SEFLG_SPEED, x, serr);
        swe_calc_ut(ut, SE_ECL_NUT, 0, e, serr);
        // For SE_ECL_NUT the library puts the true obliquity in element 0 and the mean one in
        // element 1. Its angles are in degrees, while the sine and cosine below need radians.
        const double eps = (ProgramSettings.UseTrueObliquity ? e[0] : e[1]) * M_PI / 180;
        const double lon = x[0] * M_PI / 180, lat = x[1] * M_PI / 180;
        // The usual turn from ecliptic to equator. At latitude 0 and longitude 0 it gives 0, and
        // at longitude 90 it gives the obliquity itself, about 23.4 degrees, the furthest north
        // the Sun gets.
        return std::asin(std::sin(lat) * std::cos(eps) +
                         std::cos(lat) * std::sin(eps) * std::sin(lon)) *
               180 / M_PI;
    };
    // 1 March 2024 to 1 March 2025, 0h of the chart's zone (CET).
    const double start = swe_julday(2024, 3, 1, 0, SE_GREG_CAL) - 1.0 / 24;
    // The scan runs in UT, and midnight in CET is 23h UT of the day before, so an hour is taken
    // off at both ends.
    const double end = swe_julday(2025, 3, 1, 0, SE_GREG_CAL) - 1.0 / 24;
    int expected = 0, matched = 0;
    for (int p = 1; p <= set.RadixPointCount(); ++p) {
        const double natal = set.RP(p)->Decl();
        for (int aspect : {kParallelNumber, kContraparallelNumber}) {
            const double target = aspect == kParallelNumber ? natal : -natal;
            for (double a = start; a < end; a += 0.5) {
                // The last step is cut at the end of the period, so that no crossing after it is
                // expected of the report.
                double lo = a, hi = std::min(a + 0.5, end);
                // A step holds a crossing when just one of its ends is below the target. A natal
                // point at 25 degrees lies beyond the Sun's reach, never passes this test and adds
                // nothing to the expected count.
                if ((sun(lo) < target) == (sun(hi) < target))
                    continue;
                // The halving needs the direction. While the declination rises, a middle value
                // below the target means the crossing is still to come, and lo moves up; while it
                // falls, the same value means the crossing is past, and hi moves down.
                const bool rising = sun(hi) > sun(lo);
                // Half a day shrinks below 1e-8 of a day, about a millisecond, in 26 halvings, far
                // finer than the two seconds allowed below.
                while (hi - lo > 1e-8) {
                    const double mid = (lo + hi) / 2;
                    ((sun(mid) < target) == rising ? lo : hi) = mid;
                }
                ++expected;
                const double moment = (lo + hi) / 2;
                // The search goes through all events without stopping at a match, so an event
                // listed twice would push matched above expected.
                for (int e = 1; e <= r.TranEvents(); ++e)
                    if (r.TrAspect(e) == aspect && r.TrRaPoint(e) == p &&
                        std::fabs(r.TrJulDay(e) - moment) < 2.0 / 86400)
                        ++matched;
            }
        }
    }
    // Counts the parallels in the report whether or not they matched. Together with the matched
    // count this shows that none is missing and none is listed beyond those the library gives.
    int listed = 0;
    for (int e = 1; e <= r.TranEvents(); ++e)
        listed += r.TrAspect(e) == kParallelNumber || r.TrAspect(e) == kContraparallelNumber;
    // Guards against an empty comparison, in which 0 would equal 0.
    EXPECT_GT(expected, 10);
    EXPECT_EQ(matched, expected);
    EXPECT_EQ(listed, expected);
}

// Queue from the window, then the queue run: the job's fields come back
// into the window while it prints unseen into the PDF file, and the window's
// own fields after the run. Refused settings print nothing.
TEST_F(DynamicEntryDialogTest, AQueuedMonthOfTransitsPrintsWithTheFieldsItWasQueuedWith)
{
    WriteRunFiles();
    DynamicEntryDialog dialog(nullptr);
    // Ties the queue to this window, through which the run later works each job: it puts the job's
    // fields in and afterwards brings the window's own back.
    InstallQueueDynamicJobs(dialog);
    ThePrintQueue = std::make_unique<PrintQueue>();
    FillMonthOfTransits(dialog);
    dialog.QueueButton->click();
    EXPECT_EQ(messages->Last().title, "Add to Print Queue?");
    ASSERT_EQ(ThePrintQueue->JobCount(), 1);
    // The chart and the alternate radix chart, here the same one.
    const std::string id = std::to_string(ChartListIds[1]);
    EXPECT_EQ(ThePrintQueue->Jobs()[0].StatusDescription(1, 1),
              "Item 1 of 1 : Transits - Charts " + id + ", " + id);
    // A second job whose period the collection refuses.
    dialog.Model().SetText("Period", "0");
    dialog.FromModel();
    dialog.QueueButton->click();
    // Queueing does not check the period, so the job with 0 is accepted here and refused only when
    // the queue runs.
    ASSERT_EQ(ThePrintQueue->JobCount(), 2);
    // Neither job carries this date, so finding it after the run proves that the window's own
    // fields came back.
    dialog.Model().SetText("ChartDate", "9 Sep 2029");
    dialog.FromModel();

    const std::string pdf = ArtifactPath("queued_dynamic_report.pdf");
    // A PDF left by an earlier run could otherwise pass for the output of this one.
    std::filesystem::remove(pdf);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    PrintJobRequest request;
    request.Source = "PrintQueue";
    PrintWaitDialog progress(request);
    messages->Clear();
    // The answer has to be lined up beforehand, because the question comes up inside
    // RunPrintQueue, which does not return until the run is over.
    messages->Answer(msg::Cancel); // at the corrupt second job
    RunPrintQueue(printer, progress);
    // The run may show several messages, so the two that matter are looked for among all of them,
    // in whatever order they came.
    bool refused = false, corrupt = false;
    for (const MessageRequest& m : messages->shown) {
        refused = refused || m.text.find("Period must be non-zero.") != std::string::npos;
        corrupt = corrupt || m.title == "Corrupt Print Queue";
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(corrupt);
    ASSERT_EQ(ThePrintQueue->JobCount(), 1) << "the refused job stays";
    // The period tells which job is left: the printed one had 1, the refused one 0.
    EXPECT_EQ(ThePrintQueue->Jobs()[0].Dynamic->Period, 0);
    EXPECT_EQ(dialog.Model().Text("ChartDate"), "9 Sep 2029") << "the window's own fields again";
    EXPECT_EQ(dialog.Model().Text("Period"), "0");

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // Only the check of the printed text needs this tool, so the checks of the queue and the
    // window come before it.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    // The final "-" sends the text to standard output, where it is read once the process has ended
    // or 20 seconds have passed.
    p.start(pdftotext, {"-layout", QString::fromStdString(pdf), "-"});
    p.waitForFinished(20000);
    const std::string text = p.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("DYNAMIC REPORT"), std::string::npos) << text;
    EXPECT_NE(text.find("Mar 2024"), std::string::npos) << text;
    InstallDynamicJobServices({});
    ThePrintQueue.reset();
}

} // namespace
} // namespace zn::test
