// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/page_settings.h"

#include "core/settings/program_settings.h"

namespace zn {

// Copies the options that drawing a page needs out of the full program settings into a separate
// PageSettings value. PageSettingsOf takes plain fields one by one from the settings it is given
// and leaves the calculation and report groups to CalcSettingsOf and ReportSettingsOf;
// PageSettingsNow applies it to the global ProgramSettings. The plain fields, with their strings,
// arrays and vectors, are held by value, so a later change of the settings does not reach a
// snapshot already taken.
PageSettings PageSettingsOf(const ProgramSettingsData& s)
{
    PageSettings p;
    p.calc = CalcSettingsOf(s);
    p.reports = ReportSettingsOf(s);
    // The copy is made by hand: a field added to PageSettings but not here would silently keep the
    // default of its declaration, such as 1 for RulershipLevel.
    p.VoidOfCourseType = s.VoidOfCourseType;
    p.EclipsePhaseTimes = s.EclipsePhaseTimes;
    p.FilterAlgorithm = s.FilterAlgorithm;
    p.FilterPercent = s.FilterPercent;
    p.FilterMaxOrb = s.FilterMaxOrb;
    p.FilterHarmonic = s.FilterHarmonic;
    p.FilterAspect = s.FilterAspect;
    p.FilterAspectPattern = s.FilterAspectPattern;
    p.FilterPoint = s.FilterPoint;
    p.FilterAppSep = s.FilterAppSep;
    p.FilterAutoApply = s.FilterAutoApply;
    p.FilterAutoReset = s.FilterAutoReset;
    p.HighlightAlgorithm = s.HighlightAlgorithm;
    p.HighlightMultiplier = s.HighlightMultiplier;
    p.HighlightMaxOrb = s.HighlightMaxOrb;
    p.HighlightMultipliers = s.HighlightMultipliers;
    p.HighlightDrawConjunction = s.HighlightDrawConjunction;
    p.HighlightUseAppSepLineStyle = s.HighlightUseAppSepLineStyle;
    p.SuperType = s.SuperType;
    p.SuperPoint = s.SuperPoint;
    p.SuperShowImposed = s.SuperShowImposed;
    p.ShowAnglesInGrid = s.ShowAnglesInGrid;
    p.AngleInDMS = s.AngleInDMS;
    p.AngleBaseTo180 = s.AngleBaseTo180;
    p.UseTranOrbsForTranCharts = s.UseTranOrbsForTranCharts;
    p.WheelFile = s.WheelFile;
    p.DialFile = s.DialFile;
    p.PointFileName = s.PointFileName;
    p.ExtraFileName = s.ExtraFileName;
    p.StarFileName = s.StarFileName;
    p.PartsFileName = s.PartsFileName;
    p.AstFileName = s.AstFileName;
    p.ElemFileName = s.ElemFileName;
    p.UDPFileName = s.UDPFileName;
    p.UserSVP = s.UserSVP;
    p.RulershipLevel = s.RulershipLevel;
    p.DialOrb = s.DialOrb;
    p.VernalPointOff = s.VernalPointOff;
    p.ShowInWheels = s.ShowInWheels;
    p.StationMethod = s.StationMethod;
    p.StationTimeOrbDays = s.StationTimeOrbDays;
    p.StationAngleOrbDegs = s.StationAngleOrbDegs;
    p.StationMinAbsDailyRate = s.StationMinAbsDailyRate;
    p.StationRatioOfAvgSpeed = s.StationRatioOfAvgSpeed;
    p.CaptionDateFormat = s.CaptionDateFormat;
    p.DoCompliments = s.DoCompliments;
    p.Compliments = s.Compliments;
    p.LMargin = s.LMargin;
    p.TMargin = s.TMargin;
    p.RMargin = s.RMargin;
    p.BMargin = s.BMargin;
    p.MFCaptions = s.MFCaptions;
    p.MFMonochrome = s.MFMonochrome;
    p.BackColor = s.BackColor;
    // Reverse is worked out from BackColor by ApplySettingsToMenus, not here. After a change of
    // BackColor that has to run before the snapshot, or the two disagree.
    p.Reverse = s.Reverse;
    p.BackGraphic = s.BackGraphic;
    p.TileBackGraphic = s.TileBackGraphic;
    return p;
}

PageSettings PageSettingsNow()
{
    return PageSettingsOf(ProgramSettings);
}

} // namespace zn
