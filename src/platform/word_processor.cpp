// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/word_processor.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/message_service.h"
#include "platform/process_runner.h"

namespace zn {

namespace {

// Opens a saved report by working through a list of attempts until one succeeds.
// OpenInWordProcessor builds the list from the user's settings, and TryNextOpening walks it,
// starting programs through a DocumentLauncher. A word processor's result is known at once, but
// the desktop handler answers through a callback, so the list and its position live in a shared
// ReportOpening that survives the first call. Failures reach the user through the message sink,
// not through a return value.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void Tell(const std::string& text, const std::string& title)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.style = msg::Critical;
    CurrentMessageSink().Show(request);
}

} // namespace

const std::vector<std::string>& PlainWordProcessors()
{
    static const std::vector<std::string> programs = {"lowriter", "abiword"};
    return programs;
}

// Asks in two steps, first the file's MIME type and then the default program for that type. A
// failed command or a blank answer in either step counts as no association.
bool DesktopDocumentLauncher::HasAssociation(const std::string& file)
{
    ProcessRunner& runner = CurrentProcessRunner();
    std::string mime, program, error;
    if (runner.RunAndCapture({"xdg-mime", {"query", "filetype", file}, {}}, mime, error) != 0)
        return false;
    mime = Trimmed(mime);
    if (mime.empty())
        return false;
    if (runner.RunAndCapture({"xdg-mime", {"query", "default", mime}, {}}, program, error) != 0)
        return false;
    return !Trimmed(program).empty();
}

void DesktopDocumentLauncher::OpenWithAssociation(const std::string& file,
                                                  std::function<void(bool opened)> done)
{
    // xdg-open ends with 0 once the file is handed over, 3 or 4 when the
    // desktop has nothing for it; some desktops run the program in its
    // place, and the answer then comes when that program ends.
    std::string error;
    // A failed start is reported through done as well, so the caller has one path for failure. In
    // that case done runs before this method returns.
    if (!CurrentProcessRunner().Start(
            {"xdg-open", {file}, {}}, [done](int exitCode) { done(exitCode == 0); }, error))
        done(false);
}

int DesktopDocumentLauncher::StartProgram(const std::string& program, const std::string& file,
                                          std::string& error)
{
    const std::string found = FindExecutable(program);
    if (found.empty()) {
        error = "File not found";
        return kWordProcessorNotFound;
    }
    // A program that is found but fails to start gives the same number as a missing one, so a word
    // processor the user named leads to the same message in both cases. The empty callback means
    // that its exit code is not looked at.
    if (!CurrentProcessRunner().Start({found, {file}, {}}, {}, error))
        return kWordProcessorNotFound;
    return 0;
}

std::string ReportNotOpenedText(const std::string& fullPath)
{
    return "The report could not be opened: no word processor was found, and the desktop has "
           "no program for this kind of file.\r\n\r\nThe report is saved as:\r\n" +
           fullPath;
}

namespace {

struct OpeningAttempt {
    bool desktop = false; // the desktop's handler
    std::string program;  // else this word processor
    bool chosen = false;  // the one the user named
};

// One report's attempts, carried on from the desktop handler's answer.
struct ReportOpening {
    std::string path; // full
    std::vector<OpeningAttempt> attempts;
    // Index of the attempt to make next. It is moved on before an attempt starts, so a callback
    // resumes with the one after it.
    std::size_t next = 0;
    DocumentLauncher* launcher = nullptr;
};

// A stored name that cannot name a program of this system.
bool NamesWindowsProgram(const std::string& name)
{
    const std::string upper = Upper(name);
    return upper == kDefaultWordProcessorName ||
           (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".EXE") == 0);
}

// `choice` is null once the attempts go on from the event loop: only the
// first attempt (the named word processor) changes it.
void TryNextOpening(const std::shared_ptr<ReportOpening>& run, WordProcessorChoice* choice)
{
    // Each pass makes one attempt. Leaving the loop by its condition means that the whole list has
    // failed, and only then is the final message shown.
    while (run->next < run->attempts.size()) {
        const OpeningAttempt attempt = run->attempts[run->next++];
        if (attempt.desktop) {
            // The callback holds its own reference to run, which keeps the path and the remaining
            // attempts alive after OpenInWordProcessor has returned. It passes null for choice
            // because the caller's settings may be gone by then.
            run->launcher->OpenWithAssociation(run->path, [run](bool opened) {
                if (!opened)
                    TryNextOpening(run, nullptr);
            });
            // The handler's answer decides what follows. Going on with the loop here would start
            // another program while that answer is still open.
            return;
        }
        std::string error;
        const int result = run->launcher->StartProgram(attempt.program, run->path, error);
        if (result == 0)
            return;
        // Only the program the user named is worth a message; the built-in ones fail silently. Any
        // other error number also moves on to the next attempt without a message.
        if (attempt.chosen && result == kWordProcessorNotFound) {
            Tell("The file " + attempt.program +
                     " was not found.\r\n\r\n"
                     "The default word processor will be tried instead.\r\n\r\n"
                     "You may use the Word Processor menu item to specify the correct path and "
                     "name of another word processor if you wish.",
                 "Invalid Word Processor");
            if (choice)
                choice->UseDefaultWP = true;
        }
    }
    Tell(ReportNotOpenedText(run->path), "Cannot View Report");
}

} // namespace

void OpenInWordProcessor(const std::string& file, WordProcessorChoice& choice,
                         DocumentLauncher& launcher)
{
    auto run = std::make_shared<ReportOpening>();
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    // Programs get a full path, so the file does not depend on their working directory, and the
    // messages can show where it lies. If the path cannot be made absolute, the name is used as
    // given.
    run->path = ec ? file : full.lexically_normal().string();
    run->launcher = &launcher;
    const std::string named = Trimmed(choice.WordProcessor);
    // Decides whether the desktop handler comes before the plain word processors or after them.
    // With UseDefaultWP off and WRITE.EXE stored, neither branch below applies: no named program
    // is tried and the handler comes last.
    bool desktopFirst = false;
    if (!choice.UseDefaultWP && !named.empty() && !NamesWindowsProgram(named))
        run->attempts.push_back({false, named, true});
    else if (choice.UseDefaultWP && launcher.HasAssociation(run->path))
        desktopFirst = true;
    if (desktopFirst)
        run->attempts.push_back({true, {}, false});
    for (const std::string& program : PlainWordProcessors())
        if (program != named)
            run->attempts.push_back({false, program, false});
    // The handler is listed once in either order. Here it is the last resort, even when
    // HasAssociation found nothing.
    if (!desktopFirst)
        run->attempts.push_back({true, {}, false});
    TryNextOpening(run, &choice);
}

void OpenInWordProcessor(const std::string& file, WordProcessorChoice& choice)
{
    // Static because a pending callback may still use the launcher after this call has ended.
    static DesktopDocumentLauncher launcher;
    OpenInWordProcessor(file, choice, launcher);
}

} // namespace zn
