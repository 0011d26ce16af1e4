// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/editor_registry.h"

#include "core/settings/file_kinds.h"
#include "ui/common/extra_points_editor.h"
#include "ui/database/merge_charts_window.h"
#include "ui/files/aspect_edit_window.h"
#include "ui/files/asteroid_editor_window.h"
#include "ui/files/colour_file_editor_window.h"
#include "ui/files/companion_programs.h"
#include "ui/files/point_selection_editor_window.h"

namespace zn {

namespace {

// Fills the registry of file editors, so that opening a file of a given kind reaches the right
// window or program. InstallFileEditors empties the registry first and then adds the editors, some
// through Register functions declared elsewhere and some as lambdas built here. The six kinds
// listed below go to a companion program, started with an argument made from the request's folder
// and entry. The lambdas only run when a request is opened, so registering starts nothing.
void RegisterCompanionEditors()
{
    for (int16_t kind : {fkWheelDesign, fkDialDesign, fkPageLayout, fkInterpretations,
                         fkArabicParts, fkFixedStars}) {
        RegisterFileEditor(kind, kAnySubkind, [](const FileEditRequest& request) {
            // CompanionProgramOfKind fills this in, and when it returns false nothing is started.
            CompanionProgram program{};
            if (CompanionProgramOfKind(request.kind, program))
                StartCompanionProgram(program,
                                      CompanionArgument(program, request.folder, request.entry));
        });
    }
}

} // namespace

void InstallFileEditors()
{
    // Starting from an empty registry keeps a repeated call from building on earlier
    // registrations.
    ClearFileEditors();
    RegisterCompanionEditors();
    RegisterAspectSetEditor();
    RegisterPointSelectionEditor();
    RegisterColourFileEditor();
    // Extra ring points and user-defined points share one editor.
    for (const auto& [kind, mode] : {std::pair{fkExtraRingPoints, 0}, std::pair{fkUserPoints, 1}})
        RegisterFileEditor(kind, kAnySubkind, [mode = mode](const FileEditRequest& request) {
            // The hook is tested when a file is opened, not at registration, so it may be set
            // later; while it is unset, opening does nothing.
            if (ShowExtraPointsEditor)
                ShowExtraPointsEditor(static_cast<int16_t>(mode), request.Path(), request.parent);
        });
    RegisterAsteroidEditor();
    // Chart files "edit" by merging other chart files into them.
    RegisterFileEditor(fkCharts, kAnySubkind, [](const FileEditRequest& request) {
        ShowMergeChartsWindow(request.parent, request.Path());
    });
}

} // namespace zn
