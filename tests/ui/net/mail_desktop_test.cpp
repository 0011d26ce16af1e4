// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/mail_desktop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "core/settings/program_settings.h"
#include "platform/clipboard.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "support/program_state.h"
#include "support/test_env.h"
#include "ui/shell/qt_process_runner.h"

namespace zn {
namespace {

// A stand-in xdg-email first on PATH that writes its arguments, each ended
// by a NUL, and ends with the given exit code.
class FakeMailProgramTest : public ::testing::Test {
  protected:
    // The process runner is a real one, so the script is started as a child process with real
    // arguments; only the opening of links is replaced.
    void SetUp() override
    {
        test::ResetProgramState();
        // getenv gives null when the variable is not set, and a std::string must not be built from
        // null.
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        bin = test::MakeTempFolder("mailbin");
        argvFile = bin + "argv";
        InstallProcessRunner(std::make_shared<QtProcessRunner>());
        // Records the link and reports success, so no mail program of the desktop opens.
        DesktopMailLinkOpener = [this](const std::string& link) {
            links.push_back(link);
            return true;
        };
        ProgramSettings.ForceWebEmail = 0;
    }
    // The callback above holds `this`, so it has to be removed before the fixture goes. PATH
    // belongs to the whole test process and is put back for the tests that follow.
    void TearDown() override
    {
        ::setenv("PATH", oldPath.c_str(), 1);
        InstallProcessRunner(nullptr);
        DesktopMailLinkOpener = nullptr;
        test::ResetProgramState();
    }
    void WriteMailProgram(int exitCode)
    {
        // Arguments can hold line breaks but never a NUL, so a NUL after each one marks its end
        // beyond doubt. The doubled backslash leaves \0 for the shell's printf to turn into that
        // byte.
        test::WriteFileBytes(bin + "xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' "
                                                "\"$a\"; done > '" +
                                                    argvFile + "'\nexit " +
                                                    std::to_string(exitCode) + "\n");
        ::chmod((bin + "xdg-email").c_str(), 0755);
        ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    }
    // Lets the event loop run until `done` or 10 seconds have passed.
    template <class Done> bool WaitFor(Done done)
    {
        // The end of a child process is reported through the event loop, so a plain sleep would
        // never see it. The condition is asked once more at the end, so one met at the last moment
        // still counts.
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    std::vector<std::string> Arguments() const
    {
        // Cuts the file at each NUL, so an empty argument stays as an empty text. Bytes after the
        // last NUL belong to an argument still being written and are left out.
        std::vector<std::string> out;
        const std::string bytes = test::ReadFileBytes(argvFile);
        size_t from = 0;
        for (size_t nul; (nul = bytes.find('\0', from)) != std::string::npos; from = nul + 1)
            out.push_back(bytes.substr(from, nul - from));
        return out;
    }

    std::string oldPath, bin, argvFile;
    std::vector<std::string> links;
    ScopedRecordingMessages messages;
};

TEST_F(FakeMailProgramTest, ArgumentsArriveUnchangedAndNoLinkOpens)
{
    WriteMailProgram(0);
    // The recipients come in one text split by semicolons, and the "bcc:" prefix turns the second
    // into a --bcc argument of its own.
    SendEmail("a;b $(x)", "Hello\r\n`id` & 'q'", "", "to@x.example;bcc:hidden@x.example");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(argvFile); }));
    // The shell creates the file before it writes to it, so its existence is not enough. The nine
    // are --utf8 and four pairs of option and value.
    ASSERT_TRUE(WaitFor([&] { return Arguments().size() == 9; })) << Arguments().size();
    // Shell characters arrive as given; the CR LF line break as LF, the
    // only break xdg-email hands on as one.
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"--utf8", "--subject", "a;b $(x)", "--body",
                                                     "Hello\n`id` & 'q'", "--bcc",
                                                     "hidden@x.example", "--to", "to@x.example"}));
    // Time for the program's end to arrive, and a fallback that must not come.
    QElapsedTimer settle;
    settle.start();
    // The condition is only the passing of time; what matters is that the event loop keeps
    // running, so that a late fallback would show up in the checks below.
    WaitFor([&] { return settle.elapsed() > 500; });
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(FakeMailProgramTest, FailingMailProgramFallsBackToTheLink)
{
    WriteMailProgram(3);
    SendEmail("Hi", "Text", "", "to@x.example");
    // Exit code 3 is only known once the process has ended, so the link comes later and has to be
    // waited for.
    ASSERT_TRUE(WaitFor([&] { return !links.empty(); }));
    EXPECT_EQ(links[0], "mailto:to@x.example?Subject=Hi&Body=Text");
    EXPECT_EQ(Arguments().front(), "--utf8") << "the mail program did run";

    links.clear();
    ProgramSettings.ForceWebEmail = -1;
    // Removed so that its absence below proves that the mail program was not started again.
    std::filesystem::remove(argvFile);
    SendEmail("Hi", "Text", "", "to@x.example");
    ASSERT_EQ(links.size(), 1u) << "forced links open at once";
    EXPECT_FALSE(std::filesystem::exists(argvFile));
}

// A mail program that does not return: after the patience the user is
// asked, and Yes leaves the mail's text on the clipboard.
TEST_F(FakeMailProgramTest, MailProgramThatDoesNotReturnOffersTheTextOnTheClipboard)
{
    // Sleeps for 2 seconds, well past the 100 ms set below. WriteMailProgram is not used because
    // its script ends at once.
    test::WriteFileBytes(bin + "xdg-email", "#!/bin/sh\nsleep 2\n");
    ::chmod((bin + "xdg-email").c_str(), 0755);
    ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    // The test keeps its own pointer, so it can read the recorded text after the program has
    // written to it.
    auto clipboard = std::make_shared<RecordingClipboard>();
    InstallClipboard(clipboard);
    // The patience is a global value, so the old one is kept here and put back at the end.
    const int kept = MailProgramPatienceMs;
    MailProgramPatienceMs = 100;
    // The answer has to be ready in advance, because the question is asked from inside the event
    // loop that WaitFor runs.
    messages->Answer(msg::Yes);
    SendEmail("Reminder", "See you at ten.", "", "client@x.example");
    EXPECT_TRUE(messages->shown.empty()) << "nothing is said before the patience runs out";
    ASSERT_TRUE(WaitFor([this] { return !messages->shown.empty(); }));
    EXPECT_NE(messages->Last().text.find("has not opened the e-mail"), std::string::npos);
    // The copy is laid out like a mail: the To and Subject lines, an empty line, then the body,
    // with CR LF between them.
    EXPECT_EQ(clipboard->text, "To: client@x.example\r\nSubject: Reminder\r\n\r\nSee you at ten.");
    EXPECT_TRUE(links.empty());
    MailProgramPatienceMs = kept;
    InstallClipboard(nullptr);
}

} // namespace
} // namespace zn
