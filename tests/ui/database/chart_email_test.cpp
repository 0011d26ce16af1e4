// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "chart_db_window_fixture.h"
#include "core/shell/outside_programs.h"
#include "core/text/trim.h"
#include "data/chartfiles/record_comments.h"
#include "platform/process_runner.h"
#include "ui/database/chart_email.h"
#include "ui/database/chart_email_dialog.h"
#include "ui/shell/qt_process_runner.h"
#include "ui/ui_pictures.h"

namespace zn::test {
namespace {

namespace fs = std::filesystem;

// Calculated charts in slots 1..n of the chart list, with ids 1..n.
class ChartEmail : public ChartDbWindow {
  protected:
    // Fills the slots from 1 upwards and returns the ids to mail. The comments may be fewer than
    // the charts; a chart without one gets an empty text.
    std::vector<int> PutCharts(const std::vector<ChartRecord>& list,
                               const std::vector<std::string>& comments = {})
    {
        std::vector<int> ids;
        for (size_t i = 0; i < list.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            PutChart(n, list[i], n);
            // Comment and events are set for every slot used, even when empty, so nothing left in
            // a slot can slip into the mail.
            ChartSlotComment(n) = i < comments.size() ? comments[i] : "";
            ChartSlotEvents(n) = {};
            ids.push_back(n);
        }
        return ids;
    }

    // EmailAs[0] stands for the attachment and EmailAs[1] for the text in the body. Comments and
    // Events use the same two indexes, and tests that need them switch them on afterwards.
    static EmailOptions Options(bool attach, int format, bool inBody)
    {
        EmailOptions o;
        o.EmailAs = {attach, inBody};
        o.FileVer = format;
        o.PromptEachTime = true;
        return o;
    }

    // Builds a mail from calculated charts without showing the dialog. The fixed stamp 0x1A2B
    // makes the file names predictable: C1A2B with the extension of the format.
    ChartMail Build(const EmailOptions& options, const std::vector<int>& ids)
    {
        CalculatedMailedCharts charts(ids);
        ChartMail mail;
        // This cannot be an ASSERT, since those return without a value and this method has to
        // return the mail.
        EXPECT_TRUE(
            BuildChartMail(options, charts, MailAttachmentFolder(), 0x1A2B, "Credit", mail));
        return mail;
    }

    // The attachments that exist, by file name.
    static std::vector<std::string> Existing(const ChartMail& mail)
    {
        // Empty entries and paths with no file behind them are left out, and the order of the rest
        // is kept, so a test can compare names and order in one step.
        std::vector<std::string> names;
        for (const std::string& a : mail.Attachments)
            if (!a.empty() && fs::exists(a))
                names.push_back(fs::path(a).filename().string());
        return names;
    }

    // An event carries the same kind of details as a chart, so they are borrowed from a person of
    // that name.
    static EventRecord Event(const std::string& name)
    {
        EventRecord e;
        e.Details = Person(name).Details;
        e.Text = "memo of " + name;
        return e;
    }
};

TEST_F(ChartEmail, TimeStampAndFileNames)
{
    // 31 Dec 2004, 23:59:59: ((11 * 31 + 31) * 86400 + 86399) * 5.
    EXPECT_EQ(EmailTimeStamp(2004, 12, 31, 23, 59, 59), 161135995u);
    // The stamp is written in upper-case hexadecimal without leading zeros: 255 becomes FF. Format
    // 3 gives .ZNcht and format 2 gives .cht.
    EXPECT_EQ(EmailChartFileName(0xABCDEF, 3), "CABCDEF.ZNcht");
    EXPECT_EQ(EmailChartFileName(255, 2), "CFF.cht");
}

// One set of options with the attachments and the piece of body text it should lead to.
struct AttachmentCase {
    // This also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool attach;
    // -1 asks for a plain text file, 2 for the older chart file and 3 for the current one.
    int format;
    bool inBody;
    // Comments for the attached file, not for the body.
    bool comments;
    // The expected file names, in the order in which they are attached.
    std::vector<std::string> files;
    const char* bodyHas;
};

// Joins the slot helpers of the fixture with the parameter, so that each case runs with a fixture
// of its own.
class ChartEmailAttachments : public ChartEmail,
                              public ::testing::WithParamInterface<AttachmentCase> {};

TEST_P(ChartEmailAttachments, AttachmentSetFollowsTheOptions)
{
    const AttachmentCase& c = GetParam();
    EmailOptions o = Options(c.attach, c.format, c.inBody);
    o.Comments[0] = c.comments;
    // Just the first chart has a comment; the second slot gets an empty one.
    const ChartMail mail = Build(o, PutCharts({Person("Ann Lee"), Person("Bo Ek")}, {"Note"}));
    EXPECT_EQ(mail.Subject, "Zenthra Charts");
    EXPECT_EQ(Existing(mail), c.files);
    EXPECT_NE(mail.Body.find(c.bodyHas), std::string::npos) << mail.Body;
    // Position 0 means the body has to start with this heading, not merely contain it.
    EXPECT_EQ(mail.Body.find("\r\nCharts from Zenthra v9\r\nCredit"), 0u);
    EXPECT_EQ(mail.ChartsSent, 2);
}

// The two older-file cases differ in the comments option alone: the first chart has a comment in
// both, yet the .chm file may appear only when the option is on. In BodyOnly a format is set but
// nothing is attached, so it must have no effect.
INSTANTIATE_TEST_SUITE_P(
    Options, ChartEmailAttachments,
    ::testing::Values(
        AttachmentCase{"TextFileOnly",
                       true,
                       -1,
                       false,
                       false,
                       {"Charts.txt"},
                       "Look in the attached text file (*.txt)"},
        AttachmentCase{"CurrentChartFile",
                       true,
                       3,
                       false,
                       true,
                       {"C1A2B.ZNcht"},
                       "activate the attached chart file (*.ZNcht)"},
        AttachmentCase{"OlderChartFileWithComments",
                       true,
                       2,
                       false,
                       true,
                       {"C1A2B.cht", "C1A2B.chm"},
                       "Zenthra v5 or higher installed"},
        AttachmentCase{"OlderChartFileNoComments", true, 2, false, false, {"C1A2B.cht"}, "(*.cht)"},
        AttachmentCase{"BodyOnly", false, 3, true, false, {}, "Ann Lee"},
        AttachmentCase{"ChartFileAndList",
                       true,
                       3,
                       true,
                       false,
                       {"C1A2B.ZNcht"},
                       "(*.ZNcht) to open the charts in Zenthra. A list of chart details"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartEmail, CurrentKindAttachmentReadsBackInOrder)
{
    ChartRecord b = Person("Bo Ek");
    // The second chart has an empty comment, so this link must not bring any text along into the
    // new file.
    b.CommentLink = 7; // a link of the file it came from
    const std::vector<int> ids =
        PutCharts({Person("Ann Lee"), b, Person("Cy Orr")}, {"First note", "", "Third note"});
    // The events go on the last chart alone, so that events stored under the wrong record would be
    // noticed.
    ChartSlotEvents(3).Events = {Event("Wedding"), Event("Move")};
    EmailOptions o = Options(true, 3, false);
    // Index 0 is the attached file; the body options stay as they were.
    o.Comments[0] = true;
    o.Events[0] = true;
    const ChartMail mail = Build(o, ids);
    ASSERT_FALSE(mail.Attachments.empty());
    const std::string path = mail.Attachments[0];

    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ASSERT_NE(file, 0);
    // The kind is kept in a local copy because the current one is program-wide and changes with
    // the file that is opened.
    const int kind = CurrentChartFileKind;
    EXPECT_EQ(kind, ChartFileV67);
    ASSERT_EQ(count, 3);
    const char* names[] = {"Ann Lee", "Bo Ek", "Cy Orr"};
    const char* comments[] = {"First note", "", "Third note"};
    // Records count from 1 while the arrays of expected texts count from 0, hence k - 1.
    for (int k = 1; k <= 3; ++k) {
        ChartRecord chart;
        ASSERT_TRUE(ReadChartFileRecord(kind, file, k, chart));
        EXPECT_EQ(TrimBlanks(chart.Details.Name), names[k - 1]);
        EXPECT_EQ(RecordComment(kind, file, path, k, chart.CommentLink), comments[k - 1]) << k;
        EventList events;
        ReadChartEvents(kind, file, k, events);
        // Two events are expected for the third chart and none for the others.
        EXPECT_EQ(events.Count(), k == 3 ? 2 : 0);
    }
    EventList events;
    ReadChartEvents(kind, file, 3, events);
    // Events are counted from 1 as well, so At(2) is the second one put in.
    EXPECT_EQ(TrimBlanks(events.At(2).Details.Name), "Move");
    CloseChartFile(kind, file);
}

TEST_F(ChartEmail, OlderKindCarriesItsCommentFileAndNoEvents)
{
    const std::vector<int> ids = PutCharts({Person("Ann Lee"), Person("Bo Ek")}, {"", "Kept"});
    // An event is present and its option is on, so it is the older file kind alone that keeps
    // events out of the mail.
    ChartSlotEvents(2).Events = {Event("Wedding")};
    EmailOptions o = Options(true, 2, false);
    o.Comments[0] = true;
    o.Events[0] = true;
    const ChartMail mail = Build(o, ids);
    // Exactly two files: the chart file first, then the comment file that goes with it. A third
    // one for events would fail here.
    ASSERT_EQ(mail.Attachments.size(), 2u);
    EXPECT_TRUE(mail.Attachments[1].ends_with(".chm"));
    const std::string path = mail.Attachments[0];
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ASSERT_NE(file, 0);
    const int kind = CurrentChartFileKind;
    EXPECT_EQ(kind, ChartFileV5);
    ASSERT_EQ(count, 2);
    ChartRecord chart;
    ASSERT_TRUE(ReadChartFileRecord(kind, file, 1, chart));
    // A chart without a comment is written with link 0.
    EXPECT_EQ(chart.CommentLink, 0);
    ASSERT_TRUE(ReadChartFileRecord(kind, file, 2, chart));
    // The path is passed along with the open file because the comment text lies in the .chm file
    // beside it.
    EXPECT_EQ(RecordComment(kind, file, path, 2, chart.CommentLink), "Kept");
    CloseChartFile(kind, file);
}

TEST_F(ChartEmail, BodyLimitStopsAfterTheChartBeingHandled)
{
    // Ten charts with 10,000 characters of comment each. Six comments make 60,000, still under the
    // limit; the seventh takes the body to 70,000 and over it.
    std::vector<ChartRecord> list(10, Person("Ann Lee"));
    const std::vector<int> ids =
        PutCharts(list, std::vector<std::string>(10, std::string(10000, 'w')));
    EmailOptions o = Options(true, 3, true);
    // Index 1 puts the comments into the body, which is where the limit applies.
    o.Comments[1] = true;
    const ChartMail mail = Build(o, ids);
    // Seven comments pass 64,000 characters: the eighth chart still goes
    // into the attachment, no later one.
    EXPECT_EQ(mail.ChartsSent, 8);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().text,
              "The limit of 64000 bytes has been reached. Only the first 7 chart were "
              "included.\r\n\r\nTo overcome this limit, send the charts as an attached file "
              "instead.");
    std::int32_t count = 0;
    int file = OpenChartFile(mail.Attachments[0], count);
    // The file is counted too, so that ChartsSent cannot differ from what was really written.
    EXPECT_EQ(count, 8);
    CloseChartFile(CurrentChartFileKind, file);
}

TEST_F(ChartEmail, AttachmentFolderIsPrivateAndClearedAtStart)
{
    const std::string folder = MailAttachmentFolder();
    ASSERT_FALSE(folder.empty());
    // The word struct is needed, because stat is also the name of a function.
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    // The mask drops the file type bits. What remains must be 0700: full rights for the owner and
    // none for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The name is joined straight on, so the folder's path has to end in a slash.
    WriteFileBytes(folder + "left.txt", "x");
    // Clearing removes what is in the folder but leaves the folder itself in place.
    ClearMailAttachmentFolder();
    EXPECT_FALSE(fs::exists(folder + "left.txt"));
    EXPECT_TRUE(fs::exists(folder));
}

TEST_F(ChartEmail, UnreadableChartFileHandsNothingOver)
{
    // Records start requests for as long as it is in scope, so the test can see that no program
    // was asked for.
    ScopedRecordingProcessRunner runner;
    MakeCurrentChartFile("Missing", ".ZNcht");
    // The model is pointed by hand at a file that was never made, so reading its charts has to
    // fail.
    ChartDbModel model;
    model.FileName = "Missing";
    model.FileExt = ".ZNcht";
    ChartDbMailedCharts charts(model, {}, false);
    // EmailCharts does not return until its dialog is closed, so the click is queued beforehand
    // and runs once the dialog's event loop starts.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmEmail" && w->isVisible())
                w->findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_FALSE(EmailCharts(charts));
    EXPECT_TRUE(runner->started.empty());
    ASSERT_FALSE(messages->shown.empty());
    // The message has to name the file that could not be read.
    EXPECT_NE(messages->Last().text.find("Missing.ZNcht"), std::string::npos);
}

TEST_F(ChartEmail, CancelSendsNothingAndKeepsTheOptions)
{
    ScopedRecordingProcessRunner runner;
    // These are the stored options the dialog starts from; they must come out of a cancelled
    // dialog unchanged.
    ProgramSettings.Email = Options(true, 3, false);
    const std::vector<int> ids = PutCharts({Person("Ann Lee")});
    CalculatedMailedCharts charts(ids);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<EmailOptionsDialog*>(w); d && d->isVisible()) {
                // An option is changed before cancelling. Without this click the check on FileVer
                // below would prove nothing.
                d->findChild<QAbstractButton*>("chkFormat2")->click();
                d->findChild<QPushButton*>("btnCancel")->click();
            }
    });
    EXPECT_FALSE(EmailCharts(charts));
    EXPECT_TRUE(runner->started.empty());
    EXPECT_EQ(ProgramSettings.Email.FileVer, 3);
    const std::string folder = FolderPaths[fpTemporary] + "Mail/";
    // The folder may not exist at all, and is_empty throws for a missing path, so existence is
    // tested first.
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
}

TEST_F(ChartEmail, OkHandsTheDatabaseListToTheMailProgram)
{
    ScopedRecordingProcessRunner runner;
    FileOf("Family.ZNcht", ChartFileV67, {Person("Ann Lee"), Person("Bo Ek")});
    ChartDB& w = Window();
    ProgramSettings.Email = Options(true, 3, false);
    ChartDbMailedCharts charts(w.Model(), {}, false);
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<EmailOptionsDialog*>(top); d && d->isVisible()) {
                d->grab().save(QString::fromStdString(ArtifactPath("email_options.png")));
                // The options start with the body text off, so this click turns it on. That OK was
                // honoured shows in EmailAs[1] and in the --body argument below.
                d->findChild<QAbstractButton*>("chkEmailText")->click();
                d->findChild<QPushButton*>("btnOK")->click();
            }
    });
    ASSERT_TRUE(EmailCharts(charts));
    ASSERT_EQ(runner->started.size(), 1u);
    const ProcessRequest& r = runner->started[0];
    EXPECT_EQ(r.program, "xdg-email");
    EXPECT_TRUE(ProgramSettings.Email.EmailAs[1]);
    // Each option is followed by its value as the next argument, so the position after it is read
    // once the option is known to be there.
    const auto body = std::find(r.arguments.begin(), r.arguments.end(), "--body");
    ASSERT_NE(body, r.arguments.end());
    EXPECT_NE((body + 1)->find("Bo Ek"), std::string::npos);
    const auto attach = std::find(r.arguments.begin(), r.arguments.end(), "--attach");
    ASSERT_NE(attach, r.arguments.end());
    std::int32_t count = 0;
    // The attached file is opened again to show that it holds both charts of the list, not just
    // that it was named.
    int file = OpenChartFile(*(attach + 1), count);
    EXPECT_EQ(count, 2);
    CloseChartFile(CurrentChartFileKind, file);
}

TEST_F(ChartEmail, MailProgramGetsAnOddPathAsOneArgument)
{
    // A stub xdg-email on PATH writes each argument it gets on a line.
    const std::string bin = MakeTempFolder("bin");
    const std::string log = bin + "args.log";
    // The stub writes to a .part file and renames it at the end, so the log appears under its
    // final name only when complete. The wait below relies on that.
    WriteFileBytes(bin + "xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                          log + ".part'; done\nmv '" + log + ".part' '" + log +
                                          "'\n");
    // The system will not start the script without the execute right, which owner_all includes.
    fs::permissions(bin + "xdg-email", fs::perms::owner_all);
    // getenv gives null when the variable is not set, which a string cannot be built from. The
    // value is kept to put PATH back afterwards.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    // The real runner is needed here, since the point is what arrives at another process.
    InstallProcessRunner(std::make_shared<QtProcessRunner>());

    // The name has blanks and a command substitution in it. Had a shell read the line, the blanks
    // would split it and the touch would leave a file called pwned behind.
    const std::string odd = MakeTempFolder("odd") + "My Charts $(touch " + bin + "pwned).ZNcht";
    WriteFileBytes(odd, "x");
    EXPECT_TRUE(EmailFiles("Zenthra Charts", "Body; rm -rf ~", {odd}));
    QElapsedTimer timer;
    timer.start();
    // The program runs on its own, so events are handled in steps of up to 50 ms until the log is
    // there, for ten seconds at most.
    while (!fs::exists(log) && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    InstallProcessRunner(nullptr);
    ::setenv("PATH", oldPath.c_str(), 1);

    const std::string args = ReadFileBytes(log);
    // One argument stands on each line, so this fixes the order and shows that the text with the
    // semicolon and the odd path each arrived whole.
    EXPECT_EQ(args, "--subject\nZenthra Charts\n--body\nBody; rm -rf ~\n--attach\n" + odd + "\n");
    EXPECT_FALSE(fs::exists(bin + "pwned"));
}

// Every plain box of the dialog, clicked as a user would, flips its own
// option and no other.
TEST(EmailOptionsDialogTest, EachBoxSetsItsOwnOption)
{
    using Read = bool (*)(const EmailOptions&);
    // The lambdas capture nothing, so they convert to plain function pointers and each box name
    // can stand beside the option it should change.
    const std::pair<const char*, Read> boxes[] = {
        {"chkAttach", [](const EmailOptions& o) { return o.EmailAs[0]; }},
        {"chkEmailText", [](const EmailOptions& o) { return o.EmailAs[1]; }},
        {"chkPrompt", [](const EmailOptions& o) { return o.PromptEachTime; }},
        {"chkEmailComments0", [](const EmailOptions& o) { return o.Comments[0]; }},
        {"chkEmailEvents0", [](const EmailOptions& o) { return o.Events[0]; }},
        {"chkEmailComments1", [](const EmailOptions& o) { return o.Comments[1]; }},
        {"chkEmailEvents1", [](const EmailOptions& o) { return o.Events[1]; }},
    };
    // Both ways of sending and the current file kind are chosen so that none of the boxes is
    // greyed out; the isEnabled check below guards this.
    EmailOptions start;
    start.EmailAs = {true, true};
    start.FileVer = ChartFileV67;
    for (const auto& [clicked, read] : boxes) {
        // A new dialog for each box starts from the same options, so one click cannot affect the
        // next case.
        EmailOptionsDialog dialog(start);
        auto* box = dialog.findChild<QAbstractButton*>(clicked);
        ASSERT_NE(box, nullptr) << clicked;
        ASSERT_TRUE(box->isEnabled()) << clicked;
        box->click();
        for (const auto& [name, value] : boxes) {
            const bool flipped = std::string(name) == clicked;
            // The inequality inverts the start value for the clicked box and keeps it for the
            // rest. With chkAttach clicked, EmailAs[0] goes from true to false, while the other
            // six must read as they did in start.
            EXPECT_EQ(value(dialog.Model().Options), value(start) != flipped)
                << clicked << " clicked, " << name << " read";
        }
    }
}

} // namespace
} // namespace zn::test
