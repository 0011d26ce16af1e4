// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <string>

#include "pages/print/print_routines.h"
#include "reports/buffer/report_line_buffer.h"
#include "ui/print/qprinter_port.h"
#include "ui/ui_pictures.h"

namespace zn::test {
namespace {

// Runs a program to its end, waiting up to 20 seconds, and returns its standard output. A program
// that cannot start gives an empty text, which then fails the searches made in it.
std::string OutputOf(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(20000);
    return p.readAllStandardOutput().toStdString();
}

TEST(QPrinterPort, AReportOfTwoAndAHalfPagesPrintsIntoAPdf)
{
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // Most of what is checked can only be seen in the finished file, so the test is skipped before
    // it prints anything.
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) not installed";
    const std::string path = ArtifactPath("text_report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    QPrinterPort port(printer);

    PrintOptions options;
    options.PrinterFont = "DejaVu Sans";
    options.DateText = "Saturday, 19 December 2026";
    options.VersionText = "7.2.1";
    // The lines a page holds come from the font's own height on this
    // printer; fill two and a half pages.
    port.SetFont(options.PrinterFont, options.FontSize, false, false);
    const int perPage = ReportLinesPerPage(port.PageHeight(), port.TextHeight());
    // A minimum page size keeps the sums below meaningful; a wrong font height would show here
    // first.
    ASSERT_GT(perPage, 20);
    ReportClear({});
    // With 60 lines to a page this is 150 lines: two full pages and 30 lines on the third. An odd
    // page size rounds down, so 61 gives 152.
    const int lines = perPage * 5 / 2;
    // Two lines are left out because the report's own clear and end calls account for them, which
    // the line count below confirms.
    for (int n = 1; n <= lines - 2; ++n)
        ReportAddPlainText(true, "Report line " + std::to_string(n), 0.1F);
    ReportEnd();
    ASSERT_EQ(TheReportBuffer().LineCount, lines);

    const PrintResult result = PrintTextReport(port, TheReportBuffer(), options, "Zenthra Report");
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.Pages, 3);
    // A PDF file is written whole once its last document is in.
    ASSERT_TRUE(port.Finish());

    const std::string info = OutputOf(pdfinfo, {QString::fromStdString(path)});
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("Zenthra Report"), std::string::npos) << info;
    // The "-layout" option keeps the text placed as on the page, and "-" sends it to standard
    // output.
    const std::string text = OutputOf(pdftotext, {"-layout", QString::fromStdString(path), "-"});
    EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 3"), std::string::npos);
    EXPECT_NE(text.find("Saturday, 19 December 2026"), std::string::npos);
    EXPECT_NE(text.find("Zenthra 7.2.1"), std::string::npos);
    EXPECT_NE(text.find("Report line " + std::to_string(perPage + 1)), std::string::npos);
    EXPECT_NE(text.find("*** END REPORT ***"), std::string::npos);
    // The last line of page 1 is the last that fits under the header.
    const std::size_t page2 = text.find('\f');
    // pdftotext puts a form feed after each page, so the first one marks the end of page 1.
    ASSERT_NE(page2, std::string::npos);
    EXPECT_NE(text.rfind("Report line " + std::to_string(perPage) + "\n", page2),
              std::string::npos);
    // The next line must start behind that form feed. Its presence was checked above, which
    // matters because a failed find would also compare as greater.
    EXPECT_EQ(text.find("Report line " + std::to_string(perPage + 1)) > page2, true);
}

} // namespace
} // namespace zn::test
