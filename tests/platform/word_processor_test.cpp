// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/word_processor.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "platform/process_runner.h"

namespace zn {
namespace {

// Answers as told and records every attempt. The desktop's handler answers
// at once unless `holdDesktop`; then `Answer` gives its answer later, as the
// event loop would.
class FakeLauncher : public DocumentLauncher {
  public:
    bool HasAssociation(const std::string& file) override
    {
        calls.push_back("association? " + file);
        return association;
    }
    void OpenWithAssociation(const std::string& file, std::function<void(bool)> done) override
    {
        // Recorded before the answer is given, because done may run the next attempts at once and
        // their calls must come after this one.
        calls.push_back("desktop " + file);
        // The callback is kept unanswered, so the caller gets control back with the outcome still
        // open.
        if (holdDesktop)
            held = std::move(done);
        else
            done(desktopOpens);
    }
    int StartProgram(const std::string& program, const std::string& file,
                     std::string& error) override
    {
        calls.push_back("start " + program + " " + file);
        // Set on success too, so only the return value tells whether the program started.
        error = "boom";
        // Any code other than 0 and kWordProcessorNotFound will do: it stands for a program that
        // is there but fails to start.
        if (program == "broken")
            return 5;
        // 0 means started; a name that is not in the installed list counts as not found.
        return std::count(installed.begin(), installed.end(), program) ? 0 : kWordProcessorNotFound;
    }
    bool association = true;
    bool desktopOpens = true;
    bool holdDesktop = false;
    std::function<void(bool)> held;
    std::vector<std::string> installed = {"kwrite"};
    std::vector<std::string> calls;
};

const std::string kReport = "/home/u/Reports/r.rtf";

TEST(WordProcessor, AttemptSequences)
{
    // One row gives the user's setting, how the fake desktop and programs behave, and what must
    // follow: the attempts in order, the message titles in order and the setting afterwards.
    struct Case {
        const char* name;
        bool useDefault;
        const char* wordProcessor;
        bool association;
        bool desktopOpens;
        std::vector<std::string> installed;
        std::vector<std::string> calls; // after "start ", "desktop ": the report
        std::vector<std::string> titles;
        // Differs from useDefault only where the configured program was not found; a program that
        // fails to start or a passed-over .exe name leaves the setting alone.
        bool useDefaultAfter;
    };
    // With the default setting the association is asked first, then lowriter, then abiword, and
    // the desktop's handler comes last if it has not been tried yet. A configured program replaces
    // the association question. For example, "/opt/missing/wp" is not found, so one message
    // appears, the setting turns to the default, lowriter is not found either and abiword opens
    // the report.
    const Case cases[] = {
        {"association", true, "", true, true, {}, {"association?", "desktop"}, {}, true},
        {"association that fails, Writer found",
         true,
         "",
         true,
         false,
         {"lowriter"},
         {"association?", "desktop", "start lowriter"},
         {},
         true},
        {"no association, Writer found",
         true,
         "",
         false,
         true,
         {"lowriter", "abiword"},
         {"association?", "start lowriter"},
         {},
         true},
        {"no association, AbiWord found",
         true,
         "",
         false,
         true,
         {"abiword"},
         {"association?", "start lowriter", "start abiword"},
         {},
         true},
        {"nothing found: the desktop's handler last",
         true,
         "",
         false,
         true,
         {},
         {"association?", "start lowriter", "start abiword", "desktop"},
         {},
         true},
        {"nothing opens it",
         true,
         "",
         false,
         false,
         {},
         {"association?", "start lowriter", "start abiword", "desktop"},
         {"Cannot View Report"},
         true},
        {"configured word processor",
         false,
         "kwrite",
         true,
         true,
         {"kwrite"},
         {"start kwrite"},
         {},
         false},
        {"configured word processor missing",
         false,
         "/opt/missing/wp",
         true,
         true,
         {"abiword"},
         {"start /opt/missing/wp", "start lowriter", "start abiword"},
         {"Invalid Word Processor"},
         true},
        {"configured word processor fails to start",
         false,
         "broken",
         true,
         true,
         {},
         {"start broken", "start lowriter", "start abiword", "desktop"},
         {},
         false},
        {"a Windows name of older settings is passed over",
         false,
         "WRITE.EXE",
         true,
         false,
         {},
         {"start lowriter", "start abiword", "desktop"},
         {"Cannot View Report"},
         false},
        {"so is any .exe",
         false,
         "C:/Program Files/Office/WINWORD.EXE",
         true,
         true,
         {"lowriter"},
         {"start lowriter"},
         {},
         false},
    };
    // Messages, launcher and choice are new for each row, so nothing carries over from one row to
    // the next.
    for (const Case& c : cases) {
        ScopedRecordingMessages messages;
        FakeLauncher launcher;
        launcher.association = c.association;
        launcher.desktopOpens = c.desktopOpens;
        launcher.installed = c.installed;
        WordProcessorChoice choice{c.useDefault, c.wordProcessor};
        OpenInWordProcessor(kReport, choice, launcher);
        // The table leaves out the path to stay readable; "start lowriter" becomes "start lowriter
        // /home/u/Reports/r.rtf" here.
        std::vector<std::string> calls;
        for (const std::string& call : c.calls)
            calls.push_back(call + " " + kReport);
        EXPECT_EQ(launcher.calls, calls) << c.name;
        std::vector<std::string> titles;
        for (const MessageRequest& m : messages->shown) {
            titles.push_back(m.title);
            // A passed-over Windows name must not turn up in a message either.
            EXPECT_EQ(m.text.find(".EXE"), std::string::npos) << c.name;
        }
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(choice.UseDefaultWP, c.useDefaultAfter) << c.name;
        EXPECT_EQ(choice.WordProcessor, c.wordProcessor) << c.name << ": the user's entry is kept";
    }
}

TEST(WordProcessor, MessagesNameTheProgramAndTheReportAsTheyAre)
{
    ScopedRecordingMessages messages;
    FakeLauncher launcher;
    // With no program installed and a desktop that opens nothing, both messages come: first the
    // missing program, then the report that could not be opened.
    launcher.installed.clear();
    launcher.desktopOpens = false;
    WordProcessorChoice choice{false, "/opt/Missing/wp"};
    OpenInWordProcessor(kReport, choice, launcher);
    // Asserted, since the lines below index both messages.
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[0].text,
              "The file /opt/Missing/wp was not found.\r\n\r\nThe default word processor will be "
              "tried instead.\r\n\r\nYou may use the Word Processor menu item to specify the "
              "correct path and name of another word processor if you wish.");
    EXPECT_EQ(messages->shown[1].text, ReportNotOpenedText(kReport));
    EXPECT_NE(messages->shown[1].text.find("saved as:\r\n" + kReport), std::string::npos);
    // The next report goes straight to the desktop and says nothing of the
    // missing program again.
    launcher.calls.clear();
    // The first call has switched choice to the default, so this one starts with the association,
    // which the fake has by default, and never reaches the configured name.
    launcher.desktopOpens = true;
    OpenInWordProcessor("/home/u/Reports/s.rtf", choice, launcher);
    EXPECT_EQ(launcher.calls, (std::vector<std::string>{"association? /home/u/Reports/s.rtf",
                                                        "desktop /home/u/Reports/s.rtf"}));
    EXPECT_EQ(messages->shown.size(), 2u);
}

TEST(WordProcessor, ARelativeReportPathIsMadeWholeBeforeAnythingSeesIt)
{
    ScopedRecordingMessages messages;
    FakeLauncher launcher;
    // Without an association the first program tried is lowriter, which is installed, so its call
    // is the last one recorded.
    launcher.association = false;
    launcher.installed = {"lowriter"};
    WordProcessorChoice choice;
    OpenInWordProcessor("Reports/../r.rtf", choice, launcher);
    // The ".." is resolved as well as the current folder put in front: "Reports/../r.rtf" becomes
    // r.rtf directly in the current folder.
    const std::string whole = (std::filesystem::current_path() / "r.rtf").string();
    EXPECT_EQ(launcher.calls.back(), "start lowriter " + whole);
}

TEST(WordProcessor, AttemptsGoOnWhenTheDesktopAnswersLater)
{
    ScopedRecordingMessages messages;
    FakeLauncher launcher;
    launcher.association = true;
    launcher.holdDesktop = true;
    launcher.installed.clear();
    WordProcessorChoice choice;
    OpenInWordProcessor(kReport, choice, launcher);
    // OpenInWordProcessor has returned with the desktop's answer outstanding, so it is too early
    // to report a failure.
    EXPECT_TRUE(messages->shown.empty());
    ASSERT_TRUE(launcher.held);
    // The desktop's program was missing after all: the word processors are
    // looked for, the desktop is not asked a second time, and the one
    // message comes.
    auto answer = std::move(launcher.held);
    // The callback was moved out of the launcher first, so a further desktop attempt could fill
    // held without replacing the function that is running. The remaining attempts run inside this
    // call.
    answer(false);
    EXPECT_EQ(launcher.calls.back(), "start abiword " + kReport);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Cannot View Report");
}

TEST(WordProcessor, DesktopLauncherUsesArgumentListsOnly)
{
    ScopedRecordingProcessRunner runner;
    // Answers the two queries in turn: the file type of the path, then the default program for
    // that type. The type comes with a line feed, as a command prints it, and the second query
    // must pass it on without one; only an exact "text/rtf" gets the empty answer.
    runner->output = [](const ProcessRequest& r) -> std::string {
        if (r.arguments.at(1) == "filetype")
            return "text/rtf\n";
        return r.arguments.at(2) == "text/rtf" ? "" : "x.desktop\n";
    };
    DesktopDocumentLauncher launcher;
    // Blanks, quotes and a command substitution would be split or run by a shell, so finding the
    // path unchanged as one argument shows that none is involved.
    const std::string path = "/tmp/a b/$(touch x) 'q\".rtf";
    EXPECT_FALSE(launcher.HasAssociation(path)); // empty default: no association
    ASSERT_EQ(runner->started.size(), 2u);
    EXPECT_EQ(runner->started[0].program, "xdg-mime");
    EXPECT_EQ(runner->started[0].arguments, (std::vector<std::string>{"query", "filetype", path}));
    EXPECT_EQ(runner->started[1].arguments,
              (std::vector<std::string>{"query", "default", "text/rtf"}));
    std::vector<bool> answers;
    launcher.OpenWithAssociation(path, [&answers](bool opened) { answers.push_back(opened); });
    EXPECT_EQ(runner->started[2].program, "xdg-open");
    EXPECT_EQ(runner->started[2].arguments, (std::vector<std::string>{path}));
    EXPECT_EQ(answers, (std::vector<bool>{true})) << "exit code 0: opened";
    // A launch that is refused must still call the callback, with false, or the attempts after it
    // would never go on.
    runner->refuse = true;
    launcher.OpenWithAssociation(path, [&answers](bool opened) { answers.push_back(opened); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "xdg-open missing";
    // The runner accepts again, so the not-found result below comes from looking for the program
    // and not from a refused start.
    runner->refuse = false;
    std::string error;
    EXPECT_EQ(launcher.StartProgram("/nonexistent/wp", path, error), kWordProcessorNotFound);
    EXPECT_EQ(launcher.StartProgram("sh", path, error), 0);
    // The program gets the report as its only argument.
    EXPECT_EQ(runner->started.back().arguments, (std::vector<std::string>{path}));
    EXPECT_EQ(FindExecutable("sh").empty(), false);
}

} // namespace
} // namespace zn
