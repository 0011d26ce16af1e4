#include "platform/word_processor.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/message_service.h"
#include "platform/process_runner.h"

namespace zn {

namespace {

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

bool IsRunnableFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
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

std::string FindExecutable(const std::string& program)
{
    if (program.empty())
        return {};
    if (program.find('/') != std::string::npos)
        return IsRunnableFile(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + program;
        if (IsRunnableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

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

bool DesktopDocumentLauncher::OpenWithAssociation(const std::string& file, std::string& error)
{
    return CurrentProcessRunner().Start({"xdg-open", {file}, {}}, {}, error);
}

int DesktopDocumentLauncher::StartProgram(const std::string& program, const std::string& file,
                                          std::string& error)
{
    std::string found;
    if (Upper(program) == kDefaultWordProcessorName) {
        for (const std::string& candidate : PlainWordProcessors()) {
            found = FindExecutable(candidate);
            if (!found.empty())
                break;
        }
    } else {
        found = FindExecutable(program);
    }
    if (found.empty()) {
        error = "File not found";
        return kWordProcessorNotFound;
    }
    if (!CurrentProcessRunner().Start({found, {file}, {}}, {}, error))
        return kWordProcessorNotFound;
    return 0;
}

void OpenInWordProcessor(const std::string& file, WordProcessorChoice& choice,
                         DocumentLauncher& launcher)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        if (choice.UseDefaultWP) {
            if (!launcher.HasAssociation(file)) {
                choice.UseDefaultWP = false;
                if (choice.WordProcessor.empty())
                    choice.WordProcessor = kDefaultWordProcessorName;
                continue;
            }
            if (!launcher.OpenWithAssociation(file, error))
                Tell("An error occurred whilst attempting to start the Word Processor: xdg-open\r\n"
                     "\r\nError: " +
                         std::to_string(kWordProcessorNotFound) + "\r\n" + error,
                     "Cannot View Report");
            return;
        }
        const int result = launcher.StartProgram(choice.WordProcessor, file, error);
        if (result == 0)
            return;
        if (result == kWordProcessorNotFound) {
            Tell("The file " + Upper(choice.WordProcessor) +
                     " was not found.\r\n\r\n"
                     "The default word processor will be tried instead.\r\n\r\n"
                     "You may use the Word Processor menu item to specify the correct path and "
                     "name of another word processor if you wish.",
                 "Invalid Word Processor");
            choice.WordProcessor = kDefaultWordProcessorName;
            choice.UseDefaultWP = true;
            continue;
        }
        Tell("An error occurred whilst attempting to start the Word Processor: " +
                 choice.WordProcessor + "\r\n\r\nError: " + std::to_string(result) + "\r\n" + error,
             "Cannot View Report");
        return;
    }
}

void OpenInWordProcessor(const std::string& file, WordProcessorChoice& choice)
{
    DesktopDocumentLauncher launcher;
    OpenInWordProcessor(file, choice, launcher);
}

} // namespace zn
