// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <memory>
#include <vector>

#include "calc/aspects/aspect_manager.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "pages/fonts/font_manager.h"
#include "pages/model/page_file.h"
#include "pages/model/page_object_classes.h"
#include "pages/print/print_queue.h"
#include "pages/print/print_state.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/queue_print_host.h"
#include "ui/print/queue_run.h"
#include "ui/ui_pictures.h"

namespace zn::test {
namespace {

// Gives each test a fresh state and its own empty queue. Message boxes are recorded, and a test
// sets the answer before the step that asks.
class QueueRun : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        // Made after the reset, so the reset cannot act on the new queue.
        ThePrintQueue = std::make_unique<PrintQueue>();
    }
    void TearDown() override { ResetProgramState(); }
    ScopedRecordingMessages messages;
};

TEST_F(QueueRun, ClosingWithQueuedJobsAsksAndClearAsksFirst)
{
    EXPECT_TRUE(MayDropPrintQueue()) << "an empty queue closes without a question";
    EXPECT_TRUE(messages->shown.empty());
    QueuePrintHost settingsOnly;
    // One job of three copies. The queue size counts copies and not jobs, so the question speaks
    // of 3 items.
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settingsOnly, "report3", {1}, 0, 0, 3, false));
    messages->Answer(msg::Cancel);
    EXPECT_FALSE(MayDropPrintQueue());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("There are 3 items on the print queue."),
              std::string::npos);
    messages->Answer(msg::Cancel);
    ClearPrintQueue();
    // Cancel keeps all three items; the same call removes them once the answer is OK.
    EXPECT_EQ(ThePrintQueue->QueueSize(), 3);
    EXPECT_EQ(messages->Last().title, "Clear Print Queue");
    messages->Answer(msg::OK);
    ClearPrintQueue();
    EXPECT_EQ(ThePrintQueue->QueueSize(), 0);
}

TEST_F(QueueRun, SettingsOfAJobComeBackWhileItPrintsAndAfterTheRun)
{
    ProgramSettings.RepModulus = 45;
    ProgramSettings.RepOrb = 1.5;
    ProgramSettings.WheelFile[3] = "Three.whl";
    ProgramSettings.PointFileName = "Mine.pnt";
    ColourSchemeTable[1].Points = "print points";
    ColourSchemeTable[1].NakshatraFill = "print fills";
    TheAspectManager.SetAspectFile("my stars", aftStars, false);
    // The snapshot takes its colour files from scheme 1, the one used for printing: its Points
    // entry lands in slot 0 and its NakshatraFill entry in slot 5. The star aspect file lands in
    // slot 2.
    const QueueSavedSettings queued = QueueSettingsNow();
    EXPECT_EQ(queued.ColourFiles[0], "print points");
    EXPECT_EQ(queued.ColourFiles[5], "print fills");
    EXPECT_EQ(queued.AspectFiles[2], "my stars");
    QueuePrintHost host;
    ProgramSettings.RepModulus = 90;
    ProgramSettings.WheelFile[3] = "Other.whl";
    ColourSchemeTable[1].Points = "screen points";
    TheAspectManager.SetAspectFile("other stars", aftStars, false);
    // A second snapshot, of the changed settings, plays the part of what the user has on screen
    // when a run starts.
    const QueueSavedSettings now = QueueSettingsNow();
    host.RestoreSettings(queued);
    // Comparing a new snapshot with the queued one covers every field the comparison knows, and
    // the three checks after it look at the live settings directly.
    EXPECT_EQ(QueueSettingsNow(), queued);
    EXPECT_EQ(ProgramSettings.WheelFile[3], "Three.whl");
    EXPECT_EQ(ColourSchemeTable[1].Points, "print points");
    EXPECT_EQ(TheAspectManager.StarFile(), "my stars");
    // Restoring works in both directions with the same call, so a run can put the user's settings
    // back when it is done.
    host.RestoreSettings(now);
    EXPECT_EQ(QueueSettingsNow(), now);
    EXPECT_EQ(ProgramSettings.RepModulus, 90);
}

TEST_F(QueueRun, AJobKeepsTheDesignsForOneToFiveCharts)
{
    // The slot is the number of charts less one: slot 0 is the design for a single chart and slot
    // 4 the one for five. Slot 5 lies beyond what a job keeps.
    ProgramSettings.WheelFile[0] = "single.wh1";
    ProgramSettings.DialFile[0] = "single.di1";
    ProgramSettings.WheelFile[4] = "five.wh5";
    ProgramSettings.WheelFile[5] = "further.wh1";
    const QueueSavedSettings queued = QueueSettingsNow();
    EXPECT_EQ(queued.WheelFiles[0], "single.wh1");
    EXPECT_EQ(queued.DialFiles[0], "single.di1");
    EXPECT_EQ(queued.WheelFiles[4], "five.wh5");
    ProgramSettings.WheelFile[0] = "other.wh1";
    ProgramSettings.DialFile[0] = "other.di1";
    ProgramSettings.WheelFile[4] = "other.wh5";
    ProgramSettings.WheelFile[5] = "other further.wh1";
    QueuePrintHost host;
    // Slots 0 and 4 return to their queued names, while slot 5 keeps the later one.
    host.RestoreSettings(queued);
    EXPECT_EQ(ProgramSettings.WheelFile[0], "single.wh1");
    EXPECT_EQ(ProgramSettings.DialFile[0], "single.di1");
    EXPECT_EQ(ProgramSettings.WheelFile[4], "five.wh5");
    // The further slots are no chart count's design and stay as they are.
    EXPECT_EQ(ProgramSettings.WheelFile[5], "other further.wh1");
}

// Waits up to 20 seconds for the program and returns what it wrote to standard output; the text is
// empty if it could not be started.
std::string QueueOutputOf(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(20000);
    return p.readAllStandardOutput().toStdString();
}

// A printer page that shows only its description line.
std::string WriteDescribedPage(const std::string& name, const std::string& description)
{
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 0;
    page.Description = description;
    // Formats are counted from 1. This is a reference into the page, so the settings below change
    // the page that is written.
    PageFormat& f = *page.GetFormat(1);
    f.ForPrinter = true;
    // 850 by 1100 pixels at 100 pixels to the inch make a page of 8.5 by 11 inches.
    f.XPixels = 850;
    f.YPixels = 1100;
    f.LogPixels = 100;
    // The object list is emptied first, so the description line added below is the single object
    // on the page.
    f.SetNumObjects(0, false);
    auto line = std::make_shared<PageObject>();
    line->ObjectClassID = 48; // the page description line
    line->SetOrigin(1, 0.1f);
    line->SetOrigin(2, 0.1f);
    line->SetLength(1, 0.8f);
    line->SetLength(2, 0.05f);
    f.AddObject(line);
    // The temporary folder has to be set already, so this is called from tests whose fixture has
    // made a home. Writing the same name again replaces the page, which one test uses to bring a
    // deleted file back.
    const std::string file = FolderPaths[fpTemporary] + name;
    EXPECT_TRUE(WritePageFile(file, page));
    return file;
}

// Page jobs run into a PDF file with the print dialog as the progress
// window, as the main window's Start Print Queue runs them.
class QueueRunIntoPdf : public QueueRun {
  protected:
    // The base comes first because it resets the program state, and the folders, object kinds and
    // fonts set here would be lost to a later reset. The home must exist before the PDF path is
    // built from its temporary folder.
    void SetUp() override
    {
        QueueRun::SetUp();
        home = std::make_unique<TempHome>(ZN_RESOURCES_DIR);
        // The user's files as a new user has them.
        FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        FolderPaths[fpAspects] = std::string(ZN_RESOURCES_DIR) + "User Files/Aspects/";
        PageObjectKinds = std::make_unique<PageObjectClasses>();
        // The object kinds must be registered before a test builds or prints a page with objects
        // on it.
        PageObjectKinds->CreateTypes(kStandardKindNameLengths);
        CreateFontManager();
        pdf = FolderPaths[fpTemporary] + "queue.pdf";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
    }
    void TearDown() override
    {
        // The temporary home is removed before the base resets the state, the reverse of the order
        // in SetUp.
        home.reset();
        QueueRun::TearDown();
    }
    // Runs the whole queue with a new progress dialog and returns when the run has ended. Each
    // prompt is stored with the window title of that moment and then handed to the test's hook,
    // which can change things before that copy is drawn.
    void Run()
    {
        PrintJobRequest request;
        request.Source = "PrintQueue";
        PrintWaitDialog dialog(request);
        dialog.OnPrompt = [this, &dialog](const std::string& prompt) {
            prompts.push_back(prompt);
            titles.push_back(dialog.windowTitle().toStdString());
            // The hook is optional, and calling an empty std::function would throw.
            if (onPrompt)
                onPrompt(prompt);
        };
        RunPrintQueue(printer, dialog);
        EXPECT_FALSE(dialog.isVisible());
    }
    std::string PdfText() const
    {
        return QueueOutputOf(QStandardPaths::findExecutable("pdftotext"),
                             {"-layout", QString::fromStdString(pdf), "-"});
    }
    std::string PdfInfo() const
    {
        return QueueOutputOf(QStandardPaths::findExecutable("pdfinfo"),
                             {QString::fromStdString(pdf)});
    }
    // Both tools are needed, so the tests that read the PDF ask for the pair together.
    bool HavePoppler() const
    {
        return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
               !QStandardPaths::findExecutable("pdftotext").isEmpty();
    }

    std::unique_ptr<TempHome> home;
    std::string pdf;
    QPrinter printer{QPrinter::HighResolution};
    // Prompts and titles gather over all runs of a test, in the order they appeared.
    std::vector<std::string> prompts, titles;
    // May capture locals of the test, so it is valid just as long as they are; a test clears it to
    // run without it.
    std::function<void(const std::string&)> onPrompt;
};

TEST_F(QueueRunIntoPdf, TwoJobsOfThreeCopiesCountSixItemsIntoOneFile)
{
    QueuePrintHost settings;
    const std::string first = WriteDescribedPage("first.pag", "First queued page");
    const std::string second = WriteDescribedPage("Second.pag", "Second queued page");
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, first, {7}, 0, 0, 3, false));
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, second, {8}, 0, 0, 3, false));
    EXPECT_EQ(ThePrintQueue->QueueDescription(), "There are 6 items on the print queue.");
    // Taken before the run, to show later that the jobs' own settings did not stay behind.
    const QueueSavedSettings before = QueueSettingsNow();
    Run();
    // There is one prompt per copy: two jobs of three copies give six, and index 5 is item 6. The
    // prompt shows the file name without its folder and with a capital first letter, so
    // "first.pag" reads "First.pag".
    ASSERT_EQ(prompts.size(), 6u);
    EXPECT_EQ(prompts[0], "Item 1 of 6 : First.pag - Chart 7");
    EXPECT_EQ(prompts[5], "Item 6 of 6 : Second.pag - Chart 8");
    EXPECT_EQ(titles[0], kQueueRunCaption);
    EXPECT_EQ(ThePrintQueue->QueueSize(), 0);
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    EXPECT_EQ(QueueSettingsNow(), before);
    // The checks on the queue and the settings are done by now; what follows needs the tools.
    if (!HavePoppler())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) not installed";
    // All copies share one file: 2 jobs times 3 copies of a single page make 6 pages.
    EXPECT_NE(PdfInfo().find("Pages:           6"), std::string::npos) << PdfInfo();
    const std::string text = PdfText();
    EXPECT_NE(text.find("First queued page"), std::string::npos) << text;
    EXPECT_NE(text.find("Second queued page"), std::string::npos);
}

TEST_F(QueueRunIntoPdf, AJobWhosePageIsGoneIsAskedAboutOkGoesOnCancelKeepsTheRest)
{
    QueuePrintHost settings;
    const std::string one = WriteDescribedPage("one.pag", "Job one page");
    const std::string two = WriteDescribedPage("two.pag", "Job two page");
    const std::string three = WriteDescribedPage("three.pag", "Job three page");
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, one, {1}, 0, 0, 1, false));
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, two, {2}, 0, 0, 3, false));
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, three, {3}, 0, 0, 1, false));
    // Job two's page goes before its second copy; Cancel at the question.
    onPrompt = [&](const std::string& prompt) {
        // Tests for a prefix. The items are 1 for job one, 2 to 4 for job two and 5 for job three,
        // so item 3 is job two's second copy and its first has already printed.
        if (prompt.rfind("Item 3 of 5", 0) == 0)
            std::filesystem::remove(two);
    };
    messages->Answer(msg::Cancel);
    Run();
    std::string question;
    // The question is not the last message, because the notice about the halt follows it, so it is
    // looked up by title.
    for (const MessageRequest& m : messages->shown)
        if (m.title == "Corrupt Print Queue")
            question = m.text;
    EXPECT_EQ(question.rfind("Corrupt entry in print queue:\n\n" + two + " 2 0 0 0", 0), 0u)
        << question;
    ASSERT_EQ(ThePrintQueue->JobCount(), 2);
    EXPECT_EQ(ThePrintQueue->Jobs()[0].JobName, two);
    // One of job two's three copies was printed and comes off the count. The two left and the
    // single copy of job three make the queue size of 3.
    EXPECT_EQ(ThePrintQueue->Jobs()[0].NumCopies, 2);
    EXPECT_EQ(ThePrintQueue->QueueSize(), 3);
    EXPECT_EQ(messages->Last().title, "Printing Halted");
    EXPECT_EQ(messages->Last().text,
              "The print queue has been halted. There are now 3 items remaining on the queue.");

    // The page is back but job one's is gone now: OK goes on without it.
    ThePrintQueue->Clear();
    WriteDescribedPage("two.pag", "Job two page");
    std::filesystem::remove(one);
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, one, {1}, 0, 0, 1, false));
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, two, {2}, 0, 0, 1, false));
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settings, three, {3}, 0, 0, 1, false));
    messages->Clear();
    // The hook would delete job two's page, so the second run goes without it.
    onPrompt = nullptr;
    Run();
    // A job passed over with OK leaves the queue as a printed one does.
    EXPECT_EQ(ThePrintQueue->QueueSize(), 0);
    if (!HavePoppler())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) not installed";
    // The second run writes the same file anew, so it holds the pages of jobs two and three and
    // none from the first run.
    EXPECT_NE(PdfInfo().find("Pages:           2"), std::string::npos) << PdfInfo();
    const std::string text = PdfText();
    EXPECT_EQ(text.find("Job one page"), std::string::npos);
    EXPECT_NE(text.find("Job two page"), std::string::npos) << text;
    EXPECT_NE(text.find("Job three page"), std::string::npos);
}

} // namespace
} // namespace zn::test
