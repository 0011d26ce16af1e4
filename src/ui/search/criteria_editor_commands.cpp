// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/criteria_editor_commands.h"

#include <algorithm>
#include <utility>

#include "calc/search/search_criteria.h"
#include "ui/search/search_window_doors.h"

namespace zn {

// Turns the criteria editor's clicks into calls on model_, then redraws the parts of the window
// that may have changed. The handlers hold little logic of their own: they ask for a file or set
// where one is needed, stop if the answer is empty, and use the model's result to decide on
// redrawing or focus. The constructor supplies default choosers; the one for aspect sets captures
// this object, to read the current aspect file at the time of the click.
CriteriaEditorCommands::CriteriaEditorCommands(BuilderEnvironment environment)
    : model_(TheSearchCriteria, TheElectionalSearchSpec, std::move(environment))
{
    chooseAspectSet = [this] { return FileManagerAspectSet(model_.Criteria().AspectFile); };
    choosePatternPoints = [] { return FileManagerPatternPoints(); };
    currentChartRow = [] { return -1; };
}

void CriteriaEditorCommands::btnAdd_Click()
{
    if (model_.Add()) {
        ShowList();
        // Quantity and chart field conditions use a typed value, so a refused add puts the focus
        // back in the value box. Other types leave the focus alone.
        ShowBuilder();
    } else if (model_.builder.ConditionType() == sctQuantity ||
               model_.builder.ConditionType() == sctChartField) {
        FocusValueBox();
    }
}

void CriteriaEditorCommands::btnReplace_Click()
{
    // A refused replacement leaves the list as drawn.
    if (model_.Replace())
        ShowList();
}

void CriteriaEditorCommands::btnAndOr_Click()
{
    model_.FlipJoiners();
    ShowList();
}

void CriteriaEditorCommands::btnNot_Click()
{
    model_.FlipNegation();
    ShowList();
}

void CriteriaEditorCommands::btnBrackets_Click()
{
    model_.ToggleBracketsOfSelection();
    ShowList();
}

void CriteriaEditorCommands::btnDelete_Click()
{
    model_.Delete();
    ShowList();
}

void CriteriaEditorCommands::btnClear_Click()
{
    model_.Clear();
    ShowList();
}

void CriteriaEditorCommands::btnCritOpen_Click()
{
    // The flag tells the chooser whether the file is to be saved (true) or opened (false).
    const std::string path = chooseCriteriaFile(false);
    if (path.empty())
        return;
    model_.AddFromFile(path);
    ShowList();
    ShowBuilder();
}

void CriteriaEditorCommands::btnCritSave_Click()
{
    const std::string path = chooseCriteriaFile(true);
    if (!path.empty())
        model_.SaveToFile(path);
}

void CriteriaEditorCommands::btnFileAdd_Click()
{
    model_.AddChartFiles(chooseChartFiles());
    ShowFiles();
}

void CriteriaEditorCommands::btnFileDel_Click()
{
    const int row = CurrentFileRow();
    if (row < 0)
        return;
    model_.RemoveChartFile(row);
    ShowFiles();
    // Selects after ShowFiles has redrawn the rows. Removing row 3 selects row 2; removing row 0
    // asks for row 0 again.
    SelectFileRow(std::max(row - 1, 0));
}

void CriteriaEditorCommands::btnFileClear_Click()
{
    model_.ClearChartFiles();
    ShowFiles();
}

void CriteriaEditorCommands::optFiles_Click(int index)
{
    model_.SetFileOption(index);
    ShowFiles();
}

void CriteriaEditorCommands::txtAspectSet_Click()
{
    const std::string chosen = chooseAspectSet();
    if (chosen.empty())
        return;
    // The model may refuse the new set, and then nothing is redrawn.
    if (model_.ChangeAspectSet(chosen)) {
        ShowList();
        ShowBuilder();
    }
}

void CriteriaEditorCommands::txtPatternPoints_Click()
{
    const std::string chosen = choosePatternPoints();
    if (chosen.empty())
        return;
    model_.SetPatternPoints(chosen);
    ShowPatternPoints(chosen);
}

void CriteriaEditorCommands::btnPatterns_Click()
{
    CurrentSearchWindowDoors().ShowPatterns(model_.PatternToShow());
}

void CriteriaEditorCommands::btnOK_Click()
{
    // The period boxes must be taken in before the search starts, or it would run without the
    // latest entries.
    TakePeriodBoxes();
    int focus = -1;
    const SearchStart start = model_.Search(BaseChartIndex(), &focus);
    ShowList();
    // Search reports the faulty period box through focus. The -1 set beforehand means none, and
    // only 0..3 are passed on.
    if (start == SearchStart::BadMoment && focus >= 0 && focus < 4)
        FocusPeriodBox(focus);
}

void CriteriaEditorCommands::btnCancel_Click()
{
    // The editor stays open when the model declines to quit.
    if (model_.Quit())
        HideEditor();
}

} // namespace zn
