// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <vector>

namespace zn {

class PreviewWindow;

// The preview windows open: the ordinary one, made on first use, and the
// separate instances; and which of them drew chart window 17 last, whose
// wheel layout the mouse reads.

// A window made (every one, the ordinary one too).
void AddOpenPreview(PreviewWindow* window);
// The ordinary window, once it has been made.
void SetOrdinaryPreview(PreviewWindow* window);
// A window going: it leaves the list and is no longer the ordinary window
// nor the layout's owner.
void ForgetOpenPreview(const PreviewWindow* window);
// The ordinary window when it has been made, else nullptr.
PreviewWindow* LoadedPreviewWindow();
// Every preview window that is open, the ordinary one first.
std::vector<PreviewWindow*> OpenPreviewWindows();

// Makes `window`'s drawing the one chart window 17's layout records; true
// when another window drew there last, so the layout must be recorded anew.
bool ClaimPreviewLayout(const PreviewWindow* window);
// Whether `window` drew chart window 17 last.
bool OwnsPreviewLayout(const PreviewWindow* window);
// No window's drawing is recorded.
void ForgetPreviewLayoutOwner();

} // namespace zn
