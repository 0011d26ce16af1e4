#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <string>

#include "pages/print/print_routines.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "support/program_state.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/ui_pictures.h"

namespace zn::test {
namespace {

QPushButton* Button(QWidget& w, const QString& text)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

PrintJobRequest ReportRequest(int* queued = nullptr)
{
    PrintJobRequest request;
    request.Source = "ReportView";
    request.Caption = "Print Current Report";
    request.Prompt = "Send 1 pages to printer? (Last page has 4 lines)";
    request.PrintCopy = [](PrinterPort& port, float colours, std::string& error) {
        PrintOptions options;
        options.ColourCount = static_cast<int>(colours);
        options.VersionText = "v9.0.8";
        const PrintResult r = PrintTextReport(port, TheReportBuffer(), options, "Zenthra Report");
        error = r.Error;
        return r.Ok;
    };
    if (queued)
        request.Queue = [queued](int copies) {
            *queued += copies;
            return true;
        };
    return request;
}

TEST(PrintWait, CopiesAsTyped)
{
    struct Case {
        const char* text;
        int copies;
    };
    for (const Case& c : {Case{"0", 1}, Case{"ab", 1}, Case{"150", 99}, Case{"2.6", 3}, Case{"", 1},
                          Case{"-4", 1}, Case{"7", 7}})
        EXPECT_EQ(CopiesFromText(c.text), c.copies) << c.text;
}

TEST(PrintWait, QueueButtonFollowsTheRequestNotThePreviousUse)
{
    ScopedRecordingMessages messages;
    int queued = 0;
    {
        PrintWaitDialog dialog(ReportRequest(&queued));
        ASSERT_NE(Button(dialog, "&Queue..."), nullptr);
        EXPECT_TRUE(Button(dialog, "&Queue...")->isEnabled());
        dialog.findChild<QLineEdit*>()->setText("3");
        dialog.QueueNow();
        EXPECT_EQ(queued, 3);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    PrintWaitDialog unqueueable(ReportRequest());
    EXPECT_FALSE(Button(unqueueable, "&Queue...")->isEnabled());
}

TEST(PrintWait, WithoutAPrinterTheReportGoesIntoAPdf)
{
    ScopedRecordingMessages messages;
    ReportClear();
    ReportAddPlainText(true, "Sun in Leo", 0);
    ReportEnd();
    PrintWaitDialog dialog(ReportRequest());
    dialog.resize(dialog.sizeHint());
    dialog.grab().save(QString::fromStdString(ArtifactPath("print_wait.png")));
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    if (!noPrinter)
        dialog.findChild<QComboBox*>()->setCurrentIndex(dialog.findChild<QComboBox*>()->count() -
                                                        1);
    EXPECT_TRUE(dialog.ChosenPrinter().isEmpty());
    bool saysSo = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        saysSo =
            saysSo || (label->text().startsWith("No printer is installed") && !label->isHidden());
    EXPECT_EQ(saysSo, noPrinter);
    const std::string pdf = ArtifactPath("print_wait_report.pdf");
    dialog.PdfPath = QString::fromStdString(pdf);
    dialog.findChild<QLineEdit*>()->setText("2.6");
    dialog.PrintNow();
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(dialog.CopiesPrinted(), 1) << "a PDF file holds one copy";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    p.start(pdftotext, {QString::fromStdString(pdf), "-"});
    p.waitForFinished(20000);
    const std::string text = p.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("Sun in Leo"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1"), std::string::npos);
}

} // namespace
} // namespace zn::test
