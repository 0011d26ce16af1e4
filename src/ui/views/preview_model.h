// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "ui/common/control_table.h"
#include "ui/common/window_placement_rules.h"

namespace zn {

struct ProgramSettingsData;

// The rules of the chart preview window that need no window: what it
// remembers of its last drawing so that a redraw repeats it, the settings
// keys of its two kinds of instance and its smallest size.

// The smallest size the window can be given, pixels.
inline constexpr int kPreviewMinWidth = 300;
inline constexpr int kPreviewMinHeight = 325;
// The text size of every preview drawing.
inline constexpr double kPreviewFontSize = 8.25;

// The aspect display filter (section "AspectFilter") as it stood when a
// drawing was made; a redraw draws with it again, whatever the filter is now.
struct PreviewAspectFilter {
    std::int32_t algorithm = 0;
    std::uint8_t percent = 0;
    float maxOrb = 0;
    std::uint8_t harmonic = 0, aspect = 0, aspectPattern = 0, point = 0, appSep = 0;
    bool autoApply = false, autoReset = false;
    bool operator==(const PreviewAspectFilter&) const = default;
};
PreviewAspectFilter PreviewAspectFilterOf(const ProgramSettingsData& settings);
void PutPreviewAspectFilter(const PreviewAspectFilter& filter, ProgramSettingsData& settings);

// The three drawings the window makes, on its picture. The window draws
// through the page previews; tests record the calls.
class PreviewDrawer {
  public:
    virtual ~PreviewDrawer() = default;
    virtual void Single(int slot, const std::string& wheelFile) = 0;
    virtual void Multi(const std::vector<int>& slots, const std::string& wheelFile,
                       bool captions) = 0;
    // False when the record could not be read or calculated; the picture is
    // then left as it was.
    virtual bool FromFile(const std::string& chartFile, std::int32_t record,
                          const std::string& wheelFile) = 0;
};

// What the window remembers of its last drawing.
struct PreviewDrawing {
    int previewChart = 0; // slot drawn; the first of a multi drawing; 0 from a file
    std::string wheelFile;
    std::string chartFile;
    std::int32_t recordNumber = 0; // of the chart file; 0 otherwise
    bool multi = false;
    std::vector<int> chartList; // the multi drawing's slots
    bool captions = false;
    PreviewAspectFilter filter;
    // The window's own copy of a chart (a separate instance keeps it, so the
    // chart list may change meanwhile); lent a temporary slot while drawn.
    std::shared_ptr<const CalcChartSlot> ownChart;
};

class PreviewModel {
  public:
    // The settings are the program's (the filter is read from and put back
    // into them).
    PreviewModel(PreviewDrawer& drawer, ProgramSettingsData& settings);

    // One chart slot as a single wheel or dial.
    void DrawPreview(int slot, const std::string& wheelFile);
    // The slots in one wheel design; the first is the preview chart.
    void DrawMultiPreview(const std::vector<int>& slots, const std::string& wheelFile,
                          bool captions);
    // Record `record` of a chart file; remembered only when drawn. Record 0
    // draws nothing.
    void DrawPreviewFromFile(const std::string& chartFile, std::int32_t record,
                             const std::string& wheelFile);
    // A copy of a chart, drawn and kept by the window.
    void DrawOwnChart(std::shared_ptr<const CalcChartSlot> chart, const std::string& wheelFile);
    // The last drawing again, with the aspect filter it was made with; the
    // filter of the settings is put back afterwards.
    void DoReDraw();

    // Runs `work` with the slots of the drawing's charts (the own chart lent
    // a temporary slot for the time of the call); nothing without charts or
    // when no temporary slot is free.
    void WithChartSlots(const std::function<void(const std::vector<int>& slots)>& work);

    const PreviewDrawing& Last() const { return last_; }

  private:
    void Remember(int previewChart, const std::string& wheelFile);
    PreviewDrawer& drawer_;
    ProgramSettingsData& settings_;
    PreviewDrawing last_;
};

// The settings names of an instance: the ordinary window (the one the chart
// lists preview in) and a separate instance (a clone of the current chart).
struct PreviewInstanceKeys {
    std::string loadSuffix;   // placement suffix when the window loads
    std::string unloadSuffix; // placement suffix when it unloads
    std::string onTopKey;     // the on-top key read at load
    bool writeOnTop = false;  // whether "OnTop" is written at unload
};
PreviewInstanceKeys PreviewKeysOf(bool isInst, const std::string& caption);

// The window's form name, under which its settings are kept.
inline constexpr const char* kPreviewFormName = "frmPreview";
// The pointer panel over a dial, in one row: the "Pointer" menu's button,
// then Spin1, whose left half steps the pointer one way, its right half
// the other.
inline constexpr ControlCell kPreviewPointerCells[] = {
    {"btnPtrOptions", ControlKind::Button, "Options..."},
    {.name = "Spin1Left", .kind = ControlKind::ToolButton, .arrow = ControlArrow::Left},
    {.name = "Spin1Right", .kind = ControlKind::ToolButton, .arrow = ControlArrow::Right},
};
// Where the window goes under its placement `suffix`: `current` is where it
// stands now, the screen's size that of the primary screen; never smaller
// than the window's least size.
PixelArea RestoredPreviewGeometry(const std::string& suffix, const PixelArea& current,
                                  int screenWidth, int screenHeight, int screenCount);
// What the window keeps when it unloads: its placement (`state` 0 normal,
// 1 minimized, 2 maximized; `normal` its normal geometry) under the unload
// suffix, and the on-top switch where its kind of instance writes it.
void StorePreviewPlacement(const PreviewInstanceKeys& keys, int state, const PixelArea& normal,
                           bool onTop);
// The on-top switch as the window loads.
bool PreviewOnTopAtLoad(const PreviewInstanceKeys& keys);

// "Pointer" > "Change Orb": the question's caption and prompt, the dial orb
// as the box shows it, and an answer taken: the orb (which the question has
// set) kept in the settings file; false when the question was cancelled.
inline constexpr const char* kPreviewDialOrbCaption = "Midpoint Orb";
inline constexpr const char* kPreviewDialOrbPrompt =
    "Enter the maximum orb within which midpoints may be found.";
std::string PreviewDialOrbText();
bool KeepPreviewDialOrb();

} // namespace zn
