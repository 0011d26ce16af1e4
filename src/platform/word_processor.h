#pragma once

#include <string>
#include <vector>

namespace zn {

// How a saved report reaches the user's word processor: the desktop's
// program for the file's type, or a program the user named. Started with
// argument lists only, never through a shell.
class DocumentLauncher {
  public:
    virtual ~DocumentLauncher() = default;
    // True when the desktop has a program for the file's type.
    virtual bool HasAssociation(const std::string& file) = 0;
    // Opens the file with that program; false (error filled) when it cannot.
    virtual bool OpenWithAssociation(const std::string& file, std::string& error) = 0;
    // Starts `program` with the file as its one argument: 0 when it started,
    // kWordProcessorNotFound when the program is missing or cannot be run,
    // another error number (error filled) for any other failure.
    virtual int StartProgram(const std::string& program, const std::string& file,
                             std::string& error) = 0;
};

// The error number of a word processor that cannot be found.
constexpr int kWordProcessorNotFound = 53;
// The stored name meaning "the system's plain word processor".
inline constexpr char kDefaultWordProcessorName[] = "WRITE.EXE";

// The launcher of the desktop, over the installed process runner:
// "xdg-mime query filetype" and "xdg-mime query default" (an empty answer is
// no association), "xdg-open" for the association, and for "WRITE.EXE" the
// first installed of `lowriter` and `abiword`.
class DesktopDocumentLauncher : public DocumentLauncher {
  public:
    bool HasAssociation(const std::string& file) override;
    bool OpenWithAssociation(const std::string& file, std::string& error) override;
    int StartProgram(const std::string& program, const std::string& file,
                     std::string& error) override;
};

// The programs tried, in order, for "WRITE.EXE".
const std::vector<std::string>& PlainWordProcessors();
// The program's full path: a path naming a folder as it is when it is an
// executable file, a bare name looked up on PATH; empty when not found.
std::string FindExecutable(const std::string& program);

// The settings that choose how a report opens ("UseDefaultWP",
// "WordProcessor"); OpenInWordProcessor changes them as it goes and the
// caller keeps the changes for the rest of the run.
struct WordProcessorChoice {
    bool UseDefaultWP = true;
    std::string WordProcessor;
};

// Shows a saved report, at most two attempts: through the association while
// UseDefaultWP is on (no association: UseDefaultWP off, WordProcessor
// "WRITE.EXE" when empty, next attempt); else the word processor (not found:
// the "Invalid Word Processor" message, WordProcessor "WRITE.EXE",
// UseDefaultWP on, next attempt; any other failure: "Cannot View Report").
// Messages go to the message sink.
void OpenInWordProcessor(const std::string& file, WordProcessorChoice& choice,
                         DocumentLauncher& launcher);
void OpenInWordProcessor(const std::string& file, WordProcessorChoice& choice);

} // namespace zn
