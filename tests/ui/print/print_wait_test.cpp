// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

#include "pages/print/print_routines.h"
#include "pages/print/print_state.h"
#include "pages/print/recording_printer_port.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "support/program_state.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/ui_pictures.h"

namespace zn::test {
namespace {

// Finds a button by its exact text, including the "&" of the shortcut, and returns null when none
// matches. Callers that use the result directly depend on the caption being unchanged.
QPushButton* Button(QWidget& w, const QString& text)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Builds a request that prints whatever the shared report buffer holds at the time of printing, so
// a test must fill the buffer before it calls PrintNow. The counter, if given, has to outlive the
// dialog because the Queue callback keeps its address.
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
    // Without a counter the Queue callback stays empty, and that is what makes the dialog disable
    // its Queue button.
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
    // The result stays between 1 and 99: "150" is cut to 99, while "0" and "-4" are raised to 1.
    // Text that is no number, or is empty, counts as one copy, and 2.6 rounds to 3.
    for (const Case& c : {Case{"0", 1}, Case{"ab", 1}, Case{"150", 99}, Case{"2.6", 3}, Case{"", 1},
                          Case{"-4", 1}, Case{"7", 7}})
        EXPECT_EQ(CopiesFromText(c.text), c.copies) << c.text;
}

TEST(PrintWait, QueueButtonFollowsTheRequestNotThePreviousUse)
{
    ScopedRecordingMessages messages;
    int queued = 0;
    {
        // The inner block destroys this dialog before the next one is made, so the second starts
        // with nothing left over but whatever is shared between dialogs.
        PrintWaitDialog dialog(ReportRequest(&queued));
        ASSERT_NE(Button(dialog, "&Queue..."), nullptr);
        EXPECT_TRUE(Button(dialog, "&Queue...")->isEnabled());
        dialog.findChild<QLineEdit*>()->setText("3");
        // Cancel at the question keeps the dialog and queues nothing.
        messages->Answer(msg::Cancel);
        dialog.QueueNow();
        EXPECT_EQ(messages->Last().title, "Add to Print Queue?");
        EXPECT_NE(messages->Last().text.find("Do you wish to add this print job to the print "
                                             "queue, for printing at a later time instead of now?"),
                  std::string::npos);
        EXPECT_EQ(queued, 0);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // The Cancel answer was used up by the first question, so this one is accepted. The
        // counter then reads exactly 3: the callback ran once, with the typed number of copies.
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
    ReportClear({});
    ReportAddPlainText(true, "Sun in Leo", 0);
    ReportEnd();
    PrintWaitDialog dialog(ReportRequest());
    dialog.resize(dialog.sizeHint());
    dialog.grab().save(QString::fromStdString(ArtifactPath("print_wait.png")));
    // The outcome depends on the machine, so the test handles both cases. Where printers exist,
    // the last entry of the list is the one that prints into a file, and it is reported as an
    // empty printer name.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    if (!noPrinter)
        dialog.findChild<QComboBox*>()->setCurrentIndex(dialog.findChild<QComboBox*>()->count() -
                                                        1);
    EXPECT_TRUE(dialog.ChosenPrinter().isEmpty());
    bool saysSo = false;
    // The dialog is never shown here, so isVisible would be false for every label. Asking isHidden
    // tells whether the label itself was switched off.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        saysSo =
            saysSo || (label->text().startsWith("No printer is installed") && !label->isHidden());
    EXPECT_EQ(saysSo, noPrinter);
    const std::string pdf = ArtifactPath("print_wait_report.pdf");
    // Set before printing, so that the output goes to a known file which the checks below can
    // read.
    dialog.PdfPath = QString::fromStdString(pdf);
    dialog.findChild<QLineEdit*>()->setText("2.6");
    dialog.PrintNow();
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    EXPECT_EQ(dialog.CopiesPrinted(), 3) << "the copies follow each other in the one file";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The skip comes after the dialog's own checks, so those run on machines without the tools as
    // well.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    p.start(pdftotext, {QString::fromStdString(pdf), "-"});
    p.waitForFinished(20000);
    const std::string text = p.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("Sun in Leo"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1"), std::string::npos);
    p.start(QStandardPaths::findExecutable("pdfinfo"), {QString::fromStdString(pdf)});
    p.waitForFinished(20000);
    const std::string info = p.readAllStandardOutput().toStdString();
    // One page printed three times gives three pages in the one file. The run of spaces belongs to
    // the column layout of pdfinfo's output.
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
}

TEST(PrintWait, CopiesPrintBetweenOneSwitchToThePrinterColoursAndOneBack)
{
    ResetProgramState();
    PrintWaitModel model;
    std::vector<std::string> steps;
    // Records each scheme switch in the same list as the copies, so their order can be compared:
    // slot 1 is loaded for printing and slot 0 brings the screen colours back.
    model.LoadScheme = [&](int slot) { steps.push_back("scheme " + std::to_string(slot)); };
    model.Request.Source = "ReportView  ";
    model.Request.PrintCopy = [&](PrinterPort&, float colours, std::string&) {
        steps.push_back("copy " + std::to_string(static_cast<int>(colours)));
        return true;
    };
    // Black only reaches the copy as a colour count of 2.
    model.BlackOnly = true;
    model.Copies = 3;
    RecordingPrinterPort port;
    EXPECT_EQ(model.PrintAll([&] { return &port; }), 3);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"scheme 1", "copy 2", "copy 2", "copy 2", "scheme 0"}));
    // The source name is passed on unchanged, with its trailing blanks.
    EXPECT_EQ(PrintSourceName, "ReportView  ");
    EXPECT_EQ(PrintColourCount, 2.0F);

    // A copy that fails ends the copies, and the screen colours still come
    // back; an exception is the print's draw error.
    steps.clear();
    int copies = 0;
    model.Request.PrintCopy = [&](PrinterPort&, float, std::string& error) {
        if (++copies == 2) {
            error = "The printer refused a line of text.";
            return false;
        }
        return true;
    };
    // PrintAll returns the number of copies that succeeded. The first returns true, the second
    // sets the error and returns false, and the third is not tried, so the result is 1.
    EXPECT_EQ(model.PrintAll([&] { return &port; }), 1);
    EXPECT_EQ(model.Error, "The printer refused a line of text.");
    // This callback records no steps of its own, so the list holds just the two scheme switches
    // around the copies.
    EXPECT_EQ(steps, (std::vector<std::string>{"scheme 1", "scheme 0"}));
    model.Request.PrintCopy = [](PrinterPort&, float, std::string&) -> bool {
        throw std::runtime_error("Division by zero");
    };
    EXPECT_EQ(model.PrintAll([&] { return &port; }), 0);
    EXPECT_EQ(model.Error, "Error whilst in Print\n\nDivision by zero");
    // The flag must be cleared after an exception too, or the model would still count as printing.
    EXPECT_FALSE(model.Printing);
}

TEST(PrintWait, DuringAQueueRunCancelAsksForAHaltAndTheDialogStays)
{
    ResetProgramState();
    ScopedRecordingMessages messages;
    PrintJobRequest request;
    request.Source = "PrintQueue";
    PrintWaitDialog dialog(request);
    dialog.BeginQueueRun();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Print Queue Items");
    // During a run the buttons that could start or change a job are disabled, and Cancel stays
    // enabled as the way to stop.
    for (const char* button : {"&Print", "&Queue...", "&Setup...", "Pre&view..."})
        EXPECT_FALSE(Button(dialog, button)->isEnabled()) << button;
    ASSERT_TRUE(Button(dialog, "&Cancel")->isEnabled());
    EXPECT_FALSE(CancelRequest);
    Button(dialog, "&Cancel")->click();
    EXPECT_TRUE(CancelRequest);
    EXPECT_TRUE(dialog.isVisible());
    // Cleared by hand so that the next check sees the effect of Escape and not of the click before
    // it.
    CancelRequest = false;
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(CancelRequest) << "Escape acts as Cancel";
    EXPECT_TRUE(dialog.isVisible());
    dialog.SetPrompt("Item 1 of 6 : Transits - Chart 12");
    dialog.resize(dialog.sizeHint());
    dialog.grab().save(QString::fromStdString(ArtifactPath("print_wait_queue_run.png")));
    // Cancel merely raised the flag; the window goes away when the run is ended.
    dialog.EndQueueRun();
    EXPECT_FALSE(dialog.isVisible());

    // Outside a run Escape closes the dialog.
    PrintWaitDialog idle(ReportRequest());
    idle.show();
    CancelRequest = false;
    QTest::keyClick(&idle, Qt::Key_Escape);
    EXPECT_FALSE(idle.isVisible());
    EXPECT_EQ(idle.result(), QDialog::Rejected);
    // Closing an idle dialog must leave the halt flag alone, since the flag is shared program
    // state.
    EXPECT_FALSE(CancelRequest);
}

} // namespace
} // namespace zn::test
