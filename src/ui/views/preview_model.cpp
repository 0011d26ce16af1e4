// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/preview_model.h"

#include <algorithm>
#include <utility>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "core/values/zodiac_text.h"
#include "ui/common/user_input_model.h"

namespace zn {

// Draws chart previews through a PreviewDrawer and remembers enough of the last one to repeat it.
// Each drawing method records its source in last_ together with the aspect filter then in the
// settings; DoReDraw puts that filter back into the shared settings, draws, and restores both the
// settings and last_. A chart owned by the window has no slot of its own, so WithChartSlots lends
// it one for each use. The free functions at the end handle the window's placement, on-top switch
// and dial orb.
PreviewAspectFilter PreviewAspectFilterOf(const ProgramSettingsData& s)
{
    return {s.FilterAlgorithm, s.FilterPercent,       s.FilterMaxOrb, s.FilterHarmonic,
            s.FilterAspect,    s.FilterAspectPattern, s.FilterPoint,  s.FilterAppSep,
            s.FilterAutoApply, s.FilterAutoReset};
}

void PutPreviewAspectFilter(const PreviewAspectFilter& f, ProgramSettingsData& s)
{
    s.FilterAlgorithm = f.algorithm;
    s.FilterPercent = f.percent;
    s.FilterMaxOrb = f.maxOrb;
    s.FilterHarmonic = f.harmonic;
    s.FilterAspect = f.aspect;
    s.FilterAspectPattern = f.aspectPattern;
    s.FilterPoint = f.point;
    s.FilterAppSep = f.appSep;
    s.FilterAutoApply = f.autoApply;
    s.FilterAutoReset = f.autoReset;
}

PreviewModel::PreviewModel(PreviewDrawer& drawer, ProgramSettingsData& settings)
    : drawer_(drawer), settings_(settings)
{
}

// Resets every field to a plain drawing, so nothing of an earlier source survives. Callers add
// their own details afterwards; set before this call, they would be lost.
void PreviewModel::Remember(int previewChart, const std::string& wheelFile)
{
    last_.previewChart = previewChart;
    last_.wheelFile = wheelFile;
    last_.chartFile.clear();
    last_.recordNumber = 0;
    last_.filter = PreviewAspectFilterOf(settings_);
    last_.multi = false;
    last_.chartList.clear();
    last_.captions = false;
    last_.ownChart.reset();
}

void PreviewModel::DrawPreview(int slot, const std::string& wheelFile)
{
    drawer_.Single(slot, wheelFile);
    Remember(slot, wheelFile);
    last_.chartList = {slot};
}

void PreviewModel::DrawMultiPreview(const std::vector<int>& slots, const std::string& wheelFile,
                                    bool captions)
{
    drawer_.Multi(slots, wheelFile, captions);
    // An empty list is remembered as preview chart 0, which a redraw skips.
    Remember(slots.empty() ? 0 : slots.front(), wheelFile);
    last_.multi = true;
    last_.chartList = slots;
    last_.captions = captions;
}

void PreviewModel::DrawPreviewFromFile(const std::string& chartFile, std::int32_t record,
                                       const std::string& wheelFile)
{
    // A failed read leaves last_ alone, so a redraw repeats the picture still on show.
    if (record == 0 || !drawer_.FromFile(chartFile, record, wheelFile))
        return;
    Remember(0, wheelFile);
    last_.chartFile = chartFile;
    last_.recordNumber = record;
}

void PreviewModel::DrawOwnChart(std::shared_ptr<const CalcChartSlot> chart,
                                const std::string& wheelFile)
{
    // WithChartSlots takes the chart from last_, so it has to be stored before drawing.
    last_.ownChart = std::move(chart);
    WithChartSlots(
        [&](const std::vector<int>& slots) { drawer_.Single(slots.front(), wheelFile); });
    // Moved aside because Remember resets the own chart. This also happens when no temporary slot
    // was free and nothing was drawn, so a later redraw can still show the chart.
    auto kept = std::move(last_.ownChart);
    Remember(0, wheelFile);
    last_.ownChart = std::move(kept);
}

void PreviewModel::WithChartSlots(const std::function<void(const std::vector<int>& slots)>& work)
{
    // The own chart takes precedence over the slot list. After a drawing from a file both are
    // empty and work is not called.
    if (last_.ownChart) {
        TempChartSlot lent("Preview");
        if (!lent)
            return;
        ChartSlot(lent.number()) = *last_.ownChart;
        work({lent.number()});
        return;
    }
    if (!last_.chartList.empty() && last_.chartList.front() > 0)
        work(last_.chartList);
}

// The copy in before also protects the arguments: the drawing methods take references and clear
// fields of last_ while still using them, so passing last_.chartFile directly would remember an
// empty name.
void PreviewModel::DoReDraw()
{
    const PreviewAspectFilter now = PreviewAspectFilterOf(settings_);
    PutPreviewAspectFilter(last_.filter, settings_);
    // The drawing methods remember what they draw; a redraw must not change
    // the remembered filter, which is the one in force while it draws.
    const PreviewDrawing before = last_;
    // The source is told by what is set: a record number means a file, then comes an own chart,
    // then a slot. The first two have preview chart 0, and before any drawing no branch runs.
    if (before.recordNumber >= 1) {
        DrawPreviewFromFile(before.chartFile, before.recordNumber, before.wheelFile);
    } else if (before.ownChart) {
        WithChartSlots([&](const std::vector<int>& slots) {
            drawer_.Single(slots.front(), before.wheelFile);
        });
    } else if (before.previewChart > 0) {
        if (before.multi)
            DrawMultiPreview(before.chartList, before.wheelFile, before.captions);
        else
            DrawPreview(before.previewChart, before.wheelFile);
    }
    last_ = before;
    PutPreviewAspectFilter(now, settings_);
}

PreviewInstanceKeys PreviewKeysOf(bool isInst, const std::string& caption)
{
    // With writeOnTop false, closing a separate instance leaves the ordinary window's OnTop value
    // as it was.
    if (isInst)
        return {"_Inst", "_" + caption, "OnTop_Inst", false};
    return {"", "", "OnTop", true};
}

PixelArea RestoredPreviewGeometry(const std::string& suffix, const PixelArea& current,
                                  int screenWidth, int screenHeight, int screenCount)
{
    // Placements are kept in twips, so pixels are converted on the way in and back on the way out,
    // dropping fractions. The least size is applied last: a restored width of 200 pixels becomes
    // 300.
    const FormPlacement placed = RestoreFormPlacement(
        kPreviewFormName, suffix, 0, PlacementOfWindow(0, current), true,
        screenWidth * kTwipsPerPixel, screenHeight * kTwipsPerPixel, screenCount);
    return {static_cast<int>(placed.left / kTwipsPerPixel),
            static_cast<int>(placed.top / kTwipsPerPixel),
            std::max(kPreviewMinWidth, static_cast<int>(placed.width / kTwipsPerPixel)),
            std::max(kPreviewMinHeight, static_cast<int>(placed.height / kTwipsPerPixel))};
}

void StorePreviewPlacement(const PreviewInstanceKeys& keys, int state, const PixelArea& normal,
                           bool onTop)
{
    SaveFormPlacement(kPreviewFormName, PlacementOfWindow(state, normal), true, keys.unloadSuffix);
    if (keys.writeOnTop)
        WriteFormSettingValue(kPreviewFormName, "OnTop", onTop ? 1 : 0);
}

bool PreviewOnTopAtLoad(const PreviewInstanceKeys& keys)
{
    return ReadFormSettingValue(kPreviewFormName, keys.onTopKey, {}, 0) != 0;
}

std::string PreviewDialOrbText()
{
    // The added 0.00007° is about a quarter of an arc second (0.00007 × 3600 = 0.252). It affects
    // the text only; DialOrb itself is not changed.
    return FormatSignedDMS(ProgramSettings.DialOrb + 0.00007, 0, 1, VbTrue, VbTrue, VbFalse,
                           VbFalse, VbFalse, VbFalse);
}

// Call this right after the question, since it relies on the shared UserInputResult. The orb is
// written with six decimals.
bool KeepPreviewDialOrb()
{
    if (UserInputResult != "OK")
        return false;
    WriteIniString(kMainSection, "DialOrb", std::to_string(ProgramSettings.DialOrb));
    return true;
}

} // namespace zn
