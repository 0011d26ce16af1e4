#include "platform/word_processor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "platform/process_runner.h"

namespace zn {
namespace {

// Answers as told and records every attempt.
class FakeLauncher : public DocumentLauncher {
  public:
    bool HasAssociation(const std::string& file) override
    {
        calls.push_back("association? " + file);
        return association;
    }
    bool OpenWithAssociation(const std::string& file, std::string&) override
    {
        calls.push_back("open " + file);
        return true;
    }
    int StartProgram(const std::string& program, const std::string& file,
                     std::string& error) override
    {
        calls.push_back("start " + program + " " + file);
        error = "boom";
        return program == "/opt/missing/wp" ? kWordProcessorNotFound : program == "broken" ? 5 : 0;
    }
    bool association = true;
    std::vector<std::string> calls;
};

TEST(WordProcessor, AttemptSequences)
{
    struct Case {
        const char* name;
        bool useDefault;
        const char* wordProcessor;
        bool association;
        std::vector<std::string> calls;
        std::vector<std::string> titles;
        bool useDefaultAfter;
        const char* wordProcessorAfter;
    };
    const Case cases[] = {
        {"association", true, "", true, {"association? r.rtf", "open r.rtf"}, {}, true, ""},
        {"no association, no word processor",
         true,
         "",
         false,
         {"association? r.rtf", "start WRITE.EXE r.rtf"},
         {},
         false,
         "WRITE.EXE"},
        {"configured word processor",
         false,
         "kwrite",
         true,
         {"start kwrite r.rtf"},
         {},
         false,
         "kwrite"},
        {"configured word processor missing",
         false,
         "/opt/missing/wp",
         true,
         {"start /opt/missing/wp r.rtf", "association? r.rtf", "open r.rtf"},
         {"Invalid Word Processor"},
         true,
         "WRITE.EXE"},
        {"another failure",
         false,
         "broken",
         true,
         {"start broken r.rtf"},
         {"Cannot View Report"},
         false,
         "broken"},
    };
    for (const Case& c : cases) {
        ScopedRecordingMessages messages;
        FakeLauncher launcher;
        launcher.association = c.association;
        WordProcessorChoice choice{c.useDefault, c.wordProcessor};
        OpenInWordProcessor("r.rtf", choice, launcher);
        EXPECT_EQ(launcher.calls, c.calls) << c.name;
        std::vector<std::string> titles;
        for (const MessageRequest& m : messages->shown)
            titles.push_back(m.title);
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(choice.UseDefaultWP, c.useDefaultAfter) << c.name;
        EXPECT_EQ(choice.WordProcessor, c.wordProcessorAfter) << c.name;
    }
}

TEST(WordProcessor, MissingProgramMessageText)
{
    ScopedRecordingMessages messages;
    FakeLauncher launcher;
    WordProcessorChoice choice{false, "/opt/missing/wp"};
    OpenInWordProcessor("r.rtf", choice, launcher);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text,
              "The file /OPT/MISSING/WP was not found.\r\n\r\nThe default word processor will be "
              "tried instead.\r\n\r\nYou may use the Word Processor menu item to specify the "
              "correct path and name of another word processor if you wish.");
    // The next report goes straight to the association.
    launcher.calls.clear();
    OpenInWordProcessor("s.rtf", choice, launcher);
    EXPECT_EQ(launcher.calls, (std::vector<std::string>{"association? s.rtf", "open s.rtf"}));
}

TEST(WordProcessor, DesktopLauncherUsesArgumentListsOnly)
{
    ScopedRecordingProcessRunner runner;
    runner->output = [](const ProcessRequest& r) -> std::string {
        if (r.arguments.at(1) == "filetype")
            return "text/rtf\n";
        return r.arguments.at(2) == "text/rtf" ? "" : "x.desktop\n";
    };
    DesktopDocumentLauncher launcher;
    const std::string path = "/tmp/a b/$(touch x) 'q\".rtf";
    EXPECT_FALSE(launcher.HasAssociation(path)); // empty default: no association
    ASSERT_EQ(runner->started.size(), 2u);
    EXPECT_EQ(runner->started[0].program, "xdg-mime");
    EXPECT_EQ(runner->started[0].arguments, (std::vector<std::string>{"query", "filetype", path}));
    EXPECT_EQ(runner->started[1].arguments,
              (std::vector<std::string>{"query", "default", "text/rtf"}));
    std::string error;
    EXPECT_TRUE(launcher.OpenWithAssociation(path, error));
    EXPECT_EQ(runner->started[2].program, "xdg-open");
    EXPECT_EQ(runner->started[2].arguments, (std::vector<std::string>{path}));
    EXPECT_EQ(launcher.StartProgram("/nonexistent/wp", path, error), kWordProcessorNotFound);
    EXPECT_EQ(launcher.StartProgram("sh", path, error), 0);
    EXPECT_EQ(runner->started.back().arguments, (std::vector<std::string>{path}));
    EXPECT_EQ(FindExecutable("sh").empty(), false);
}

} // namespace
} // namespace zn
