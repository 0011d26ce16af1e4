// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/companion_programs.h"

#include <vector>

#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "core/shell/outside_programs.h"

namespace zn {

namespace {

// Finds the outside program that edits a file kind, builds its path and argument, and starts it. A
// caller turns the kind into a program, gets the argument for the file, then passes both to
// StartCompanionProgram, which looks the path up in the table. A new companion needs an enum
// value, a table row and a case in the switch.
struct CompanionRow {
    CompanionProgram program;
    const char* fileName;
};

constexpr CompanionRow kCompanions[] = {
    {CompanionProgram::WheelDesigner, "zenthra-wheel-designer"},
    {CompanionProgram::PageDesigner, "zenthra-page-designer"},
    {CompanionProgram::InterpEditor, "zenthra-interp-editor"},
    {CompanionProgram::PartsEditor, "zenthra-parts-editor"},
    {CompanionProgram::StarEditor, "zenthra-star-editor"},
};

} // namespace

// On false `program` is not written, so test the result before using it.
bool CompanionProgramOfKind(int16_t kind, CompanionProgram& program)
{
    switch (kind) {
    case fkWheelDesign:
    case fkDialDesign:
        program = CompanionProgram::WheelDesigner;
        return true;
    case fkPageLayout:
        program = CompanionProgram::PageDesigner;
        return true;
    case fkInterpretations:
        program = CompanionProgram::InterpEditor;
        return true;
    case fkArabicParts:
        program = CompanionProgram::PartsEditor;
        return true;
    case fkFixedStars:
        program = CompanionProgram::StarEditor;
        return true;
    default:
        return false;
    }
}

// The folder and name are joined as they are, so the folder must end in its separator. A program
// without a row gives "".
std::string CompanionProgramPath(CompanionProgram program)
{
    for (const CompanionRow& row : kCompanions)
        if (row.program == program)
            return FolderPaths[fpProgram] + row.fileName;
    return {};
}

std::string CompanionArgument(CompanionProgram program, const std::string& folder,
                              const std::string& entry)
{
    if (entry.empty())
        return {};
    return program == CompanionProgram::StarEditor ? entry : folder + entry;
}

bool StartCompanionProgram(CompanionProgram program, const std::string& argument)
{
    std::vector<std::string> arguments;
    // An empty argument is left out altogether; pushed, it would reach the program as a real but
    // empty argument.
    if (!argument.empty())
        arguments.push_back(argument);
    return LaunchDocument(CompanionProgramPath(program), arguments);
}

} // namespace zn
