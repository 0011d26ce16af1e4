// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_record.h"
#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "pages/fonts/font_manager.h"
#include "pages/print/print_queue.h"
#include "pages/print/print_routines.h"
#include "pages/text/report_lines.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/database/new_chart.h"
#include "ui/main/startup.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/qprinter_port.h"
#include "ui/print/queue_print_host.h"
#include "ui/print/queue_run.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// How often each symbol occurs in a text: every character from U+2000 on
// (the astrological glyphs, arrows, the replacement character), variation
// selectors left out, since they only choose a glyph's form.
std::map<char32_t, int> SymbolCounts(const QString& text)
{
    std::map<char32_t, int> counts;
    for (const char32_t c : text.toUcs4())
        if (c >= 0x2000 && !(c >= 0xFE00 && c <= 0xFE0F))
            ++counts[c];
    return counts;
}

std::string PdfText(const std::string& pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdftotext"), {QString::fromStdString(pdf), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

// A text report with glyphs from the program's own start (glyph set, glyph
// map, report fonts and switches as a first run sets them), printed into a
// PDF file straight from the report window's print and through the print
// queue: the PDF holds every glyph the screen draws.
class ReportGlyphPrint : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        test::WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                             "[Zenthra]\r\nSystemDataPath=/opt/zenthra\r\n"
                             "BypassINIRepair=2\r\nFromInstallation=1\r\n");
        messages->Answer(msg::No); // the first run's news question
        startup = std::make_unique<Startup>(test::MakeTempFolder("runtime"));
        ASSERT_EQ(startup->Run("", false), StartupOutcome::Running);
        messages->Clear();
        ChartRecord natal;
        InitChartRecord(natal, CalcOptions());
        natal.Details.Name = "Test Chart";
        natal.Details.Place = "Paris";
        natal.Details.Country = "France";
        natal.Details.DateTime.year = 1950;
        natal.Details.DateTime.month = 3;
        natal.Details.DateTime.day = 21;
        natal.Details.DateTime.hour = 14;
        natal.Details.DateTime.minute = 30;
        natal.Details.Zone = MakeZoneRecord(-1.0F, "CET");
        natal.Details.Latitude = 48.8667F;
        natal.Details.Longitude = -2.3333F;
        slot = CalcRadixChart(natal, "", EventList{}, "", 0, 0, CalcOptions());
        ASSERT_GE(slot, 1);
        KeepNewChart(slot, 0, false);
        ReportChartSlot = static_cast<std::int16_t>(slot);
        ReportSecondSlot = 0;
    }
    void TearDown() override
    {
        startup.reset();
        test::ResetProgramState();
        home.reset();
    }
    // The screen's drawn text of the whole report buffer.
    static QString ScreenText(int& glyphSegments)
    {
        const ReportLineBuffer& b = TheReportBuffer();
        QString text;
        glyphSegments = 0;
        for (int line = 1; line <= b.LineCount; ++line)
            for (std::int32_t s = b.FirstSegment(line); s < b.EndSegment(line); ++s) {
                const auto i = static_cast<std::size_t>(s);
                if (b.SegFont[i] == rfkGlyph || b.SegFont[i] == rfkAstro)
                    ++glyphSegments;
                text += ReportSegmentText(b.SegText[i], b.SegFont[i]);
            }
        return text;
    }

    ScopedRecordingMessages messages;
    std::optional<test::TempHome> home;
    std::unique_ptr<Startup> startup;
    int slot = 0;
};

TEST_F(ReportGlyphPrint, PrintedGlyphsAreTheScreensDirectlyAndThroughTheQueue)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    ASSERT_TRUE(ProgramSettings.RepGlyphsOn) << "a first run shows glyphs";
    // The program's glyphs, as the report window's command hands them in.
    ReportSettings reportSettings = ReportSettingsOf(ProgramSettings);
    reportSettings.glyphs = ProgramReportGlyphs();
    ASSERT_TRUE(GenerateTextReport(trkChartAnalysis, reportSettings));
    int glyphSegments = 0;
    const std::map<char32_t, int> screen = SymbolCounts(ScreenText(glyphSegments));
    ASSERT_GT(glyphSegments, 20);
    ASSERT_GE(screen.size(), 10u) << "planets and signs";
    EXPECT_EQ(screen.count(U'\uFFFD'), 0u);

    // Kept for a person to look at.
    const std::string direct = test::ArtifactPath("report_glyphs.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(direct));
        QPrinterPort port(printer);
        const PrintResult printed =
            PrintTextReport(port, TheReportBuffer(), PrintOptionsNow(), "Zenthra Report");
        ASSERT_TRUE(printed.Ok) << printed.Error;
        ASSERT_TRUE(port.Finish());
    }
    const std::string directText = PdfText(direct);
    EXPECT_EQ(SymbolCounts(QString::fromStdString(directText)), screen) << directText;

    // The queue makes the report again from its chart and prints it.
    const std::string queued = FolderPaths[fpTemporary] + "queued.pdf";
    QueuePrintHost settings;
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, "report" + std::to_string(trkChartAnalysis),
                                          {ChartSlot(slot).ChartId}, 0, 0, 1, false));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(queued));
        PrintJobRequest request;
        request.Source = "PrintQueue";
        PrintWaitDialog dialog(request);
        RunPrintQueue(printer, dialog);
    }
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    const std::string queuedText = PdfText(queued);
    EXPECT_EQ(SymbolCounts(QString::fromStdString(queuedText)), screen) << queuedText;
}

} // namespace
} // namespace zn
