// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/preview_windows_open.h"

#include <algorithm>

namespace zn {

namespace {

// Keeps track of the preview windows and of which one the shared wheel layout describes. The
// pointers are not owned: a window must be forgotten here when it is destroyed, which also clears
// its ordinary and owner roles.
PreviewWindow* g_ordinaryPreview = nullptr;
std::vector<PreviewWindow*> g_openPreviews;
const PreviewWindow* g_previewLayoutOwner = nullptr;

} // namespace

void AddOpenPreview(PreviewWindow* window)
{
    g_openPreviews.push_back(window);
}

void SetOrdinaryPreview(PreviewWindow* window)
{
    g_ordinaryPreview = window;
}

void ForgetOpenPreview(const PreviewWindow* window)
{
    std::erase(g_openPreviews, window);
    if (g_ordinaryPreview == window)
        g_ordinaryPreview = nullptr;
    if (g_previewLayoutOwner == window)
        g_previewLayoutOwner = nullptr;
}

PreviewWindow* LoadedPreviewWindow()
{
    return g_ordinaryPreview;
}

// Returns a copy with the ordinary window first and listed once, so callers may delete windows
// while looping.
std::vector<PreviewWindow*> OpenPreviewWindows()
{
    std::vector<PreviewWindow*> out;
    if (g_ordinaryPreview)
        out.push_back(g_ordinaryPreview);
    for (PreviewWindow* w : g_openPreviews)
        if (w != g_ordinaryPreview)
            out.push_back(w);
    return out;
}

bool ClaimPreviewLayout(const PreviewWindow* window)
{
    // Compared before the owner changes; a repeated claim by the same window returns false.
    const bool another = g_previewLayoutOwner != window;
    g_previewLayoutOwner = window;
    return another;
}

bool OwnsPreviewLayout(const PreviewWindow* window)
{
    return g_previewLayoutOwner == window;
}

void ForgetPreviewLayoutOwner()
{
    g_previewLayoutOwner = nullptr;
}

} // namespace zn
