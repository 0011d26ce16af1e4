// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/asp_high_model.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/tables/planet_order.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/text_case.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Holds the rules behind the aspect highlighting and filtering window, free of any widget code.
// LoadAspHigh copies the settings into an AspHighModel and brings numbers into range; the setters
// change that copy, and ApplyAspHigh or ConfirmAspHigh writes it back. The orbs and widths of the
// bands are two parallel lists that must keep equal length, at least one entry and rising orbs.
// Chart windows are known only through a shared list of callbacks, used to ask whether they are
// visible and to redraw them.
template <typename T> T Within(T value, T low, T high)
{
    return std::min(std::max(value, low), high);
}

// Limits before narrowing, so 300 with a high of 10 gives 10 and does not wrap to 44 as a plain
// cast to a byte would.
std::uint8_t ClampByte(int value, int low, int high)
{
    return static_cast<std::uint8_t>(Within(value, low, high));
}

int RoundedWithin(double value, int low, int high)
{
    // Infinity and NaN have no usable whole number and take the low end. The limit of a million
    // below keeps huge input within int before rounding: 1e12 becomes 1e6 and then the high end.
    if (!std::isfinite(value))
        return low;
    return Within(RoundEven(Within(value, -1e6, 1e6)), low, high);
}

void Redraw(const AspHighWindows& windows)
{
    // Either callback may be unset and is tested before it is called. A window without a `visible`
    // callback counts as not showing.
    for (const AspHighWindow& window : windows)
        if (window.visible && window.visible() && window.redraw)
            window.redraw();
}

// With coordinates 2 the Sun and the points reported by NeverHeliocentric drop out; with any other
// value only the Earth does.
bool ExistsIn(int point, int coordinates)
{
    if (coordinates == 2)
        return point != ptSun && !NeverHeliocentric(point);
    return point != ptEarth;
}

// The two band lists are replaced together, so their entries stay paired in the settings too.
void CopyHighlight(const AspectHighlightRule& h, ProgramSettingsData& s)
{
    s.HighlightAlgorithm = h.Algorithm;
    s.HighlightMultiplier = h.Multiplier;
    s.HighlightMaxOrb = h.MaxOrb;
    s.HighlightMultipliers = h.Multipliers;
    s.HighlightDrawConjunction = h.DrawConjunction;
    s.HighlightUseAppSepLineStyle = h.UseAppSepLineStyle;
}

// Writes the same ten fields that LoadAspHigh reads; a new filter field needs a line in both, or
// it is lost between sessions of the dialog.
void CopyFilter(const AspectFilterRule& f, ProgramSettingsData& s)
{
    s.FilterAlgorithm = f.Algorithm;
    s.FilterPercent = f.Percent;
    s.FilterMaxOrb = f.MaxOrb;
    s.FilterHarmonic = f.Harmonic;
    s.FilterAspect = f.Aspect;
    s.FilterAspectPattern = f.AspectPattern;
    s.FilterPoint = f.Point;
    s.FilterAppSep = f.AppSep;
    s.FilterAutoApply = f.AutoApply;
    s.FilterAutoReset = f.AutoReset;
}

AspHighWindows& AspHighWindowList()
{
    // A local static is created on first use, so the list exists whenever it is first installed or
    // asked for.
    static AspHighWindows windows;
    return windows;
}

} // namespace

// Builds a working copy whose algorithms, widths, percent, harmonic and AppSep are in range
// whatever the settings hold. Aspect, pattern and point are taken as they are, since their valid
// values depend on lists built later.
AspHighModel LoadAspHigh(const ProgramSettingsData& s)
{
    AspHighModel m;
    AspectHighlightRule& h = m.highlight;
    h.Algorithm = Within<std::int32_t>(s.HighlightAlgorithm, haNone, haOrbTable);
    h.Multiplier = ClampByte(s.HighlightMultiplier, 1, 10);
    const size_t bands = std::min<size_t>(s.HighlightMaxOrb.size(), kMaxOrbBands);
    h.MaxOrb.assign(bands, 1.0f);
    for (size_t i = 0; i < bands; ++i)
        h.MaxOrb[i] = s.HighlightMaxOrb[i];
    h.Multipliers.assign(bands, 1);
    // The orb list sets the number of bands and the widths follow it. Orbs 1, 2, 3 with widths 6,
    // 4 give widths 6, 4, 1; surplus widths are dropped.
    for (size_t i = 0; i < bands && i < s.HighlightMultipliers.size(); ++i)
        h.Multipliers[i] = ClampByte(s.HighlightMultipliers[i], 1, 10);
    // With no stored bands a default table is used, so that there is a last band for AddOrbBand to
    // continue from and one that DeleteOrbBand leaves.
    if (h.MaxOrb.empty()) {
        h.MaxOrb = {1, 2, 3};
        h.Multipliers = {6, 4, 2};
    }
    h.DrawConjunction = s.HighlightDrawConjunction;
    h.UseAppSepLineStyle = s.HighlightUseAppSepLineStyle;

    AspectFilterRule& f = m.filter;
    f.Algorithm = Within<std::int32_t>(s.FilterAlgorithm, afNone, afChartPoint);
    f.Percent = ClampByte(s.FilterPercent, 5, 100);
    f.MaxOrb = std::isfinite(s.FilterMaxOrb) ? s.FilterMaxOrb : 3.0f;
    f.Harmonic = ClampByte(s.FilterHarmonic, 1, 12);
    f.Aspect = s.FilterAspect;
    f.AspectPattern = s.FilterAspectPattern;
    f.Point = s.FilterPoint;
    f.AppSep = ClampByte(s.FilterAppSep, asAll, asSeparatingOnly);
    f.AutoApply = s.FilterAutoApply;
    f.AutoReset = s.FilterAutoReset;
    m.harmonics = HarmonicItems();
    return m;
}

// Gives the text shown in the orb boxes, which SetBandOrb and SetFilterMaxOrb later read back
// through ParseAngle.
std::string OrbText(double orb)
{
    return FormatSignedDMS(orb, 0, 1, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse);
}

// `at` throws on a band outside the lists, so callers check the index first.
std::string OrbBandLine(const AspHighModel& model, int band)
{
    const auto i = static_cast<size_t>(band);
    return "Orb < " + DegMinText(model.highlight.MaxOrb.at(i)) +
           "     LineWidth = " + std::to_string(model.highlight.Multipliers.at(i));
}

// Answers which controls make sense for the chosen algorithms; the highlight and filter halves do
// not affect each other. Add stops at kMaxOrbBands, and Delete needs a second band so that one
// always remains.
AspHighEnabling AspHighEnabled(const AspHighModel& model)
{
    AspHighEnabling e;
    const int t = model.highlight.Algorithm;
    e.multiplier = t != haNone;
    e.bands = t == haOrbTable;
    e.add = e.bands && model.BandCount() < kMaxOrbBands;
    e.del = e.bands && model.BandCount() > 1;
    const int f = model.filter.Algorithm;
    e.percent = f == afPercentOfOrb;
    e.maxOrb = f == afAbsoluteOrb;
    e.harmonic = f == afHarmonic;
    e.aspect = f == afOneAspect;
    e.pattern = f == afPattern;
    e.point = f == afChartPoint;
    e.appSep = f != afNone;
    return e;
}

void ChooseHighlightType(AspHighModel& model, int type)
{
    model.highlight.Algorithm =
        Within(type, static_cast<int>(haNone), static_cast<int>(haOrbTable));
    // Choosing the table selects its first band, even if it was already in use, so that the orb
    // and thickness boxes have a band to show.
    if (model.highlight.Algorithm == haOrbTable && model.BandCount() > 0)
        model.selectedBand = 0;
}

// Shows the band's width in the orb table and the common width otherwise. The test must match the
// one in SetThickness, or the box would show one value and change another.
int ThicknessShown(const AspHighModel& model)
{
    if (model.highlight.Algorithm == haOrbTable && model.selectedBand >= 0 &&
        model.selectedBand < model.BandCount())
        return model.highlight.Multipliers[static_cast<size_t>(model.selectedBand)];
    return model.highlight.Multiplier;
}

void AddOrbBand(AspHighModel& model)
{
    AspectHighlightRule& h = model.highlight;
    if (model.BandCount() >= kMaxOrbBands || h.MaxOrb.empty())
        return;
    // The new band continues the last one: after orb 3 with width 2 comes orb 4 with width 1, and
    // the next is orb 5, still with width 1. Adding at the end keeps the orbs rising.
    const std::uint8_t width = h.Multipliers.back();
    h.MaxOrb.push_back(h.MaxOrb.back() + 1);
    h.Multipliers.push_back(width > 1 ? static_cast<std::uint8_t>(width - 1) : 1);
    model.selectedBand = model.BandCount() - 1;
}

void DeleteOrbBand(AspHighModel& model)
{
    AspectHighlightRule& h = model.highlight;
    const int n = model.selectedBand;
    if (model.BandCount() <= 1 || n < 0 || n >= model.BandCount())
        return;
    // Both lists lose the same index, otherwise every later orb would get its neighbour's width.
    // The selection returns to the first band, which still exists.
    h.MaxOrb.erase(h.MaxOrb.begin() + n);
    h.Multipliers.erase(h.Multipliers.begin() + n);
    model.selectedBand = 0;
}

// Returns false only for a text that is no angle, and the band is then unchanged. An orb that
// breaks the order is reported and moved beside its neighbour, which counts as success.
bool SetBandOrb(AspHighModel& model, int band, const std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    if (error != VbFalse)
        return false;
    std::vector<float>& orbs = model.highlight.MaxOrb;
    if (band < 0 || band >= model.BandCount())
        return true;
    const auto n = static_cast<size_t>(band);
    float orb = static_cast<float>(value);
    // With orbs 1, 2, 3, typing 0.5 for the second band gives 1.02, just above the first. The
    // first band has no lower neighbour and skips this test.
    if (n > 0 && orb <= orbs[n - 1]) {
        ShowMessage("Orb must be set to a value greater than the previous orb.",
                    msg::OKCancel | msg::Exclamation, "Zenthra");
        orb = orbs[n - 1] + 0.02f;
    }
    // In the same table, typing 5 for the second band gives 2.99, just below the third. The last
    // band has no upper limit here.
    if (n + 1 < orbs.size() && orb >= orbs[n + 1]) {
        ShowMessage("Orb must be set to a value less than than the next orb.",
                    msg::OKCancel | msg::Exclamation, "Zenthra");
        orb = orbs[n + 1] - 0.01f;
    }
    orbs[n] = orb;
    return true;
}

// Stores into the selected band in the orb table and into the common width otherwise, and returns
// the width kept so that the controls can show it.
int SetThickness(AspHighModel& model, double value)
{
    const int width = RoundedWithin(value, 1, 10);
    if (model.highlight.Algorithm == haOrbTable && model.selectedBand >= 0 &&
        model.selectedBand < model.BandCount())
        model.highlight.Multipliers[static_cast<size_t>(model.selectedBand)] =
            static_cast<std::uint8_t>(width);
    else
        model.highlight.Multiplier = static_cast<std::uint8_t>(width);
    return width;
}

bool AnyChartWindowVisible(const AspHighWindows& windows)
{
    return std::any_of(windows.begin(), windows.end(),
                       [](const AspHighWindow& w) { return w.visible && w.visible(); });
}

void ApplyAspHigh(const AspHighModel& model, ProgramSettingsData& s, const AspHighWindows& windows)
{
    // The constructor of the dialog sets this flag while it fills the controls; the settings must
    // not change then.
    if (model.loading)
        return;
    CopyHighlight(model.highlight, s);
    CopyFilter(model.filter, s);
    Redraw(windows);
}

void AutoApplyAspHigh(const AspHighModel& model, ProgramSettingsData& settings,
                      const AspHighWindows& windows)
{
    if (model.filter.AutoApply)
        ApplyAspHigh(model, settings, windows);
}

// Changes only the working copy unless AutoApply is on, in which case the settings follow and the
// visible windows redraw.
void ChooseFilterType(AspHighModel& model, int type, ProgramSettingsData& settings,
                      const AspHighWindows& windows)
{
    model.filter.Algorithm = Within(type, static_cast<int>(afNone), static_cast<int>(afChartPoint));
    AutoApplyAspHigh(model, settings, windows);
}

void ConfirmAspHigh(AspHighModel& model, ProgramSettingsData& s, const AspHighWindows& windows)
{
    CopyHighlight(model.highlight, s);
    // The reset comes before CopyFilter, so the settings receive the filter already switched off
    // along with its other values.
    if (model.filter.AutoReset)
        ChooseFilterType(model, afNone, s, windows);
    CopyFilter(model.filter, s);
}

// Works on the settings alone, as the working copy is about to go. Only the algorithm is cleared;
// percent, orb and the other filter values stay for the next time.
void CloseAspHigh(ProgramSettingsData& settings, const AspHighWindows& windows)
{
    if (!settings.FilterAutoReset)
        return;
    settings.FilterAlgorithm = afNone;
    Redraw(windows);
}

int SetFilterPercent(AspHighModel& model, double value)
{
    const int percent = RoundedWithin(value, 5, 100);
    model.filter.Percent = static_cast<std::uint8_t>(percent);
    return percent;
}

// Unlike a band's orb this one has no neighbours to fit between, so any angle that parses is kept.
// On an error the old value stays.
bool SetFilterMaxOrb(AspHighModel& model, const std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    if (error != VbFalse)
        return false;
    model.filter.MaxOrb = static_cast<float>(value);
    return true;
}

std::vector<AspHighItem> HarmonicItems()
{
    std::vector<AspHighItem> items;
    for (int h = 1; h <= 12; ++h)
        items.push_back({OrdinalText(h) + " Harmonic", h});
    return items;
}

bool RefreshAspectList(AspHighModel& model, const AspectSet& set, const std::string& file)
{
    // The list is tied to the aspect set file, compared without regard to ASCII case. An empty
    // name means it has not been filled yet, so the first call always builds it.
    if (!model.aspectFile.empty() && SameTextAscii(model.aspectFile, file))
        return false;
    model.aspects.clear();
    // Takes aspects 2 to Count - 2, so a Count of 12 offers 2 to 10, and never reads past the
    // array. Names are cut to 20 bytes.
    for (int a = 2; a <= set.Count - 2 && a < static_cast<int>(set.Aspects.size()); ++a)
        model.aspects.push_back({set.Aspects[static_cast<size_t>(a)].Name.substr(0, 20), a});
    // An aspect that the new set does not offer is replaced by the first one listed; an empty list
    // leaves the choice alone.
    if (ItemIndexOf(model.aspects, model.filter.Aspect) < 0 && !model.aspects.empty())
        model.filter.Aspect = static_cast<std::uint8_t>(model.aspects.front().data);
    model.aspectFile = file;
    return true;
}

std::vector<AspHighItem> PatternItems()
{
    std::vector<AspHighItem> items;
    // Disabled patterns are skipped, so a row can differ from its pattern number; the item keeps
    // the number.
    for (int i = 1; i <= AspectPatternCount && i < static_cast<int>(AspectPatterns.size()); ++i)
        if (AspectPatterns[static_cast<size_t>(i)].Enabled)
            items.push_back({AspectPatterns[static_cast<size_t>(i)].Name, i});
    return items;
}

// Lists the points in planet order, leaving out those that do not exist in the given coordinates.
// The item carries the point number, not its place in that order.
std::vector<AspHighItem> PointItems(int coordinates)
{
    std::vector<AspHighItem> items;
    for (int n = 1; n <= PointCount && n <= kMaxPoints; ++n) {
        const int p = PointInPlanetOrder(n);
        if (p >= 1 && p <= kMaxPoints && ExistsIn(p, coordinates))
            items.push_back({PointNames[static_cast<size_t>(p)], p});
    }
    return items;
}

// The first match wins, and -1 means not found, which a combo box takes as no selection.
int ItemIndexOf(const std::vector<AspHighItem>& items, int data)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].data == data)
            return static_cast<int>(i);
    return -1;
}

int NextAspHighTab(int tag)
{
    return tag >= 1 ? 0 : 1;
}

int CurrentChartCoordinates()
{
    // Slots count from 1; a lower value means there is no current chart.
    if (CurrentChartSlot < 1)
        return CoordinatesGeocentric;
    try {
        const int c = ChartSlot(CurrentChartSlot).Chart.Coordinates;
        return c == CoordinatesHeliocentric ? c : CoordinatesGeocentric;
    } catch (const std::exception&) {
        return CoordinatesGeocentric;
    }
}

// Replaces the whole list, so the caller must pass every window at once. References from
// CurrentAspHighWindows then see the new content.
void InstallAspHighWindows(AspHighWindows windows)
{
    AspHighWindowList() = std::move(windows);
}

const AspHighWindows& CurrentAspHighWindows()
{
    return AspHighWindowList();
}

} // namespace zn
