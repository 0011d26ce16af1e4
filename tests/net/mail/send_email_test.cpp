// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/mail/send_email.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "net/mail/mail_link.h"
#include "platform/clipboard.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Records the starts and ends each one with the exit code it is given;
// `refuse` makes the start itself fail, as a missing program does.
class ExitCodeRunner : public ProcessRunner {
  public:
    // The callback runs before Start returns, so a test can check the outcome right after sending,
    // without an event loop. The request is recorded ahead of the refusal, which is why a program
    // that cannot start still counts as one start.
    bool Start(const ProcessRequest& request, std::function<void(int)> finished,
               std::string& error) override
    {
        started.push_back(request);
        if (refuse) {
            error = "not found";
            return false;
        }
        if (finished)
            finished(exitCode);
        return true;
    }
    int RunAndWait(const ProcessRequest&, std::string&) override { return -1; }

    std::vector<ProcessRequest> started;
    int exitCode = 0;
    bool refuse = false;
};

class SendEmailTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // getenv returns null for an unset variable, and a std::string may not be built from null.
        // The value is copied because the setenv below may invalidate the pointer.
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        // A folder holding an executable xdg-email stands first on PATH.
        bin = test::MakeTempFolder("bin");
        // The script is there to be found on PATH and is not run, as the recording runner takes
        // the requests. It needs the execute bit set below to count as a program.
        test::WriteFileBytes(bin + "xdg-email", "#!/bin/sh\nexit 0\n");
        ::chmod((bin + "xdg-email").c_str(), 0755);
        ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
        InstallProcessRunner(runner);
        InstallClipboard(clipboard);
        // The lambda reads `opens` when it is called, so a test can make links fail after SetUp
        // has run.
        delivery.openLink = [this](const std::string& link) {
            links.push_back(link);
            return opens;
        };
    }
    void TearDown() override
    {
        ::setenv("PATH", oldPath.c_str(), 1);
        // Takes the doubles out again, so that later tests do not send through this test's runner
        // and clipboard.
        InstallProcessRunner(nullptr);
        InstallClipboard(nullptr);
        test::ResetProgramState();
    }

    std::string oldPath, bin;
    std::shared_ptr<ExitCodeRunner> runner = std::make_shared<ExitCodeRunner>();
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    ScopedRecordingMessages messages;
    MailDelivery delivery;
    std::vector<std::string> links;
    bool opens = true;
};

TEST_F(SendEmailTest, MailProgramIsUsedWhenOnPathAndNotForcedAway)
{
    EXPECT_TRUE(IsMapiAvailable(false));
    EXPECT_FALSE(IsMapiAvailable(true));
    ::setenv("PATH", test::MakeTempFolder("empty").c_str(), 1);
    EXPECT_FALSE(IsMapiAvailable(false));
}

TEST_F(SendEmailTest, EveryTextIsOneArgumentBehindItsOption)
{
    const ProcessRequest request =
        MapiMailRequest("a;b $(x)", "line 1\r\n`rm -rf ~`", "/tmp/a b.pdf; /tmp/c.pdf",
                        "-x@y.example;cc:c@y.example;BCC:d@y.example;mailto:e@y.example");
    EXPECT_EQ(request.program, "xdg-email");
    EXPECT_EQ(request.arguments,
              (std::vector<std::string>{
                  "--utf8", "--subject", "a;b $(x)", "--body", "line 1\n`rm -rf ~`", "--cc",
                  "c@y.example", "--bcc", "d@y.example", "--attach", "/tmp/a b.pdf", "--attach",
                  "/tmp/c.pdf", "--to", "-x@y.example", "--to", "mailto:e@y.example"}));
    // Line breaks reach xdg-email as LF only, whatever the text held.
    EXPECT_EQ(MapiMailRequest("s", "a\r\nb\rc\nd\r\n\r\n", "", "").arguments,
              (std::vector<std::string>{"--utf8", "--subject", "s", "--body", "a\nb\nc\nd\n\n"}));
    // xdg-email refuses an empty subject or body after its option.
    EXPECT_EQ(MapiMailRequest("", "", "", "").arguments, std::vector<std::string>{"--utf8"});
}

TEST_F(SendEmailTest, FallsBackToTheLinkUnlessTheMailProgramTookTheMail)
{
    // The last two columns are the expected number of program starts and opened links. Exit code 0
    // alone counts as taken: codes 1 and 4 and a failed start lead to one link, and forcing links
    // skips the program altogether.
    struct Case {
        const char* name;
        bool forced, refuse;
        int exitCode;
        size_t starts, links;
    } cases[] = {
        {"taken", false, false, 0, 1, 0},       {"exit 1", false, false, 1, 1, 1},
        {"exit 4", false, false, 4, 1, 1},      {"cannot start", false, true, 0, 1, 1},
        {"links forced", true, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // The rows share one fixture, so the records of the row before have to go first.
        runner->started.clear();
        links.clear();
        runner->refuse = c.refuse;
        runner->exitCode = c.exitCode;
        delivery.forceWebEmail = c.forced;
        SendEmail("Hi", "Text", "", "a@x.example", delivery);
        EXPECT_EQ(runner->started.size(), c.starts) << c.name;
        // This has to be an ASSERT, because the lines below index the first link.
        ASSERT_EQ(links.size(), c.links) << c.name;
        if (c.links) {
            EXPECT_EQ(links[0], "mailto:a@x.example?Subject=Hi&Body=Text") << c.name;
        }
    }
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(SendEmailTest, LongBodyGoesToTheClipboardAndAFailedLinkIsSaid)
{
    delivery.forceWebEmail = true;
    // Above the 1500-character limit, so the body goes to the clipboard whether or not the link
    // opens.
    const std::string body(2000, 'b');
    opens = false;
    EXPECT_FALSE(SendEmailByMailto("Big", body, "", "a@x.example;cc:b@x.example", delivery));
    EXPECT_EQ(clipboard->text, body);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("a@x.example;cc:b@x.example"), std::string::npos);
    EXPECT_NE(messages->Last().text.find("on the clipboard"), std::string::npos);

    // Counting the calls, not comparing the text, also catches a short body that clears or
    // rewrites the clipboard.
    clipboard->sets = 0;
    opens = true;
    EXPECT_TRUE(SendEmailByMailto("Small", "short", "", "a@x.example", delivery));
    EXPECT_EQ(clipboard->sets, 0) << "a short body leaves the clipboard alone";
}

// A mail program that has not ended when the patience runs out: the user is
// asked, and Yes puts the mail on the clipboard; one that ended in time, or
// a No, leaves the clipboard alone.
TEST_F(SendEmailTest, AMailProgramThatHangsIsSaidAndTheTextOffered)
{
    // Keeps the callback without calling it, so the mail program seems to run on until the test
    // decides to end it.
    class HangingRunner : public ProcessRunner {
      public:
        bool Start(const ProcessRequest&, std::function<void(int)> finished, std::string&) override
        {
            held = std::move(finished);
            return true;
        }
        int RunAndWait(const ProcessRequest&, std::string&) override { return -1; }
        std::function<void(int)> held;
    };
    auto hanging = std::make_shared<HangingRunner>();
    InstallProcessRunner(hanging);
    std::vector<std::pair<int, std::function<void()>>> checks;
    // Catches the delayed check together with its delay, so the test can run it at once and need
    // not wait four seconds.
    delivery.later = [&checks](int ms, std::function<void()> check) {
        checks.emplace_back(ms, std::move(check));
    };
    delivery.patienceMs = 4000;
    struct Case {
        const char* name;
        bool endsInTime;
        int answer;
        bool onClipboard;
    } cases[] = {
        {"hangs, Yes", false, msg::Yes, true},
        {"hangs, No", false, msg::No, false},
        {"ends in time", true, msg::Yes, false},
    };
    for (const Case& c : cases) {
        checks.clear();
        messages->Clear();
        clipboard->text.clear();
        // The answer has to be set beforehand, because the question is asked and answered inside
        // the check called below.
        messages->Answer(c.answer);
        SendEmail("Hi", "Line one\r\nLine two", "", "a@x.example", delivery);
        ASSERT_EQ(checks.size(), 1u) << c.name;
        EXPECT_EQ(checks[0].first, 4000) << c.name;
        // Reports a clean exit before the check runs; the check must then stay silent, although it
        // had already been scheduled.
        if (c.endsInTime)
            hanging->held(0);
        checks[0].second();
        // A program that hangs may still open the mail, so no link is opened as well, unlike after
        // a failed exit.
        EXPECT_TRUE(links.empty()) << c.name;
        if (c.endsInTime) {
            EXPECT_TRUE(messages->shown.empty()) << c.name;
        } else {
            ASSERT_EQ(messages->shown.size(), 1u) << c.name;
            EXPECT_NE(messages->Last().text.find("has not opened the e-mail after 4 seconds"),
                      std::string::npos)
                << messages->Last().text;
        }
        // The offered text starts with the recipient and the subject and keeps the CR LF breaks,
        // whereas the request to the mail program turns them into LF.
        EXPECT_EQ(clipboard->text, c.onClipboard ? "To: a@x.example\r\nSubject: Hi\r\n\r\n"
                                                   "Line one\r\nLine two"
                                                 : "")
            << c.name;
    }
}

// A mail program that fails and a link that opens nothing: the mail is on
// the clipboard and the message says so.
TEST_F(SendEmailTest, AFailedMailProgramAndLinkLeaveTheTextOnTheClipboard)
{
    // Both routes fail in turn: exit code 3 leads to the link, and the link opens nothing.
    runner->exitCode = 3;
    opens = false;
    SendEmail("Hi", "Short", "", "a@x.example", delivery);
    ASSERT_EQ(links.size(), 1u);
    // The short body is on the clipboard because the link failed, not because of its length, and
    // it comes with the To and Subject lines. A body that is too long for a link is placed there
    // without them.
    EXPECT_EQ(clipboard->text, "To: a@x.example\r\nSubject: Hi\r\n\r\nShort");
    // One message has to cover both failures, so the user is not told twice.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("on the clipboard"), std::string::npos);
}

} // namespace
} // namespace zn
