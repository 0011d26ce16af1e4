// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace zn {

// How a saved report reaches a program that shows it: the desktop's program
// for the file's type, or a word processor by name. Started with argument
// lists only, never through a shell.
class DocumentLauncher {
  public:
    virtual ~DocumentLauncher() = default;
    // True when the desktop names a program for the file's type.
    virtual bool HasAssociation(const std::string& file) = 0;
    // Hands the file to the desktop's own handler; `done` is told, perhaps
    // later from the event loop, whether the handler opened it.
    virtual void OpenWithAssociation(const std::string& file,
                                     std::function<void(bool opened)> done) = 0;
    // Starts `program` with the file as its one argument: 0 when it started,
    // kWordProcessorNotFound when the program is missing or cannot be run,
    // another error number (error filled) for any other failure.
    virtual int StartProgram(const std::string& program, const std::string& file,
                             std::string& error) = 0;
};

// The error number of a word processor that cannot be found.
constexpr int kWordProcessorNotFound = 53;
// The name settings of older installations store for "the system's plain
// word processor"; it names no program here.
inline constexpr char kDefaultWordProcessorName[] = "WRITE.EXE";

// The launcher of the desktop, over the installed process runner:
// "xdg-mime query filetype" and "xdg-mime query default" (an empty answer is
// no association); "xdg-open" as the desktop's handler, which has opened the
// file when it ends with exit code 0.
class DesktopDocumentLauncher : public DocumentLauncher {
  public:
    bool HasAssociation(const std::string& file) override;
    void OpenWithAssociation(const std::string& file,
                             std::function<void(bool opened)> done) override;
    int StartProgram(const std::string& program, const std::string& file,
                     std::string& error) override;
};

// The word processors looked for on PATH, in order: LibreOffice Writer,
// AbiWord.
const std::vector<std::string>& PlainWordProcessors();
// FindExecutable, the PATH search, is in platform/paths.h.

// The settings that choose how a report opens ("UseDefaultWP",
// "WordProcessor"); OpenInWordProcessor changes them as it goes and the
// caller keeps the changes for the rest of the run.
struct WordProcessorChoice {
    bool UseDefaultWP = true;
    std::string WordProcessor;
};

// Shows a saved report with the first of these that opens it:
// 1. the user's choice: with UseDefaultWP the desktop's program for the
//    file's type, when the desktop names one; else the word processor the
//    user named (missing: the "Invalid Word Processor" message, UseDefaultWP
//    on for the next report);
// 2. the word processors found on PATH (PlainWordProcessors);
// 3. the desktop's own handler, whatever it names for the type.
// A word processor has opened the file when it starts; the desktop's handler
// says so when it ends, so the attempts after it go on from the event loop.
// When nothing opens the file, one "Cannot View Report" message names its
// full path. A stored name of a Windows program (WRITE.EXE, any ".exe")
// names nothing that runs here and is passed over without a word. Messages
// go to the message sink. The launcher must outlive the attempts.
void OpenInWordProcessor(const std::string& file, WordProcessorChoice& choice,
                         DocumentLauncher& launcher);
void OpenInWordProcessor(const std::string& file, WordProcessorChoice& choice);

// The message of a report that nothing could open.
std::string ReportNotOpenedText(const std::string& fullPath);

} // namespace zn
