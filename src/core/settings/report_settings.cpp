// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/report_settings.h"

#include "core/settings/program_settings.h"

namespace zn {

// Copies the report options out of the given program settings into a ReportSettings value, field
// by field, so a report works on one fixed state even if the settings change later.
// ReportSettingsNow does the same with the global ProgramSettings. RulershipSystem,
// ReportZodiacSort, AshtkootFromChartWindow and the glyph functions are not filled here: they keep
// their defaults until the caller sets them.
ReportSettings ReportSettingsOf(const ProgramSettingsData& s)
{
    ReportSettings r;
    r.calc = CalcSettingsOf(s);
    r.SuperType = s.SuperType;
    r.SuperPoint = s.SuperPoint;
    r.SuperPoint2 = s.SuperPoint2;
    r.SuperShowImposed = s.SuperShowImposed;
    r.SuperUseRadixPoint = s.SuperUseRadixPoint;
    r.PointFileName = s.PointFileName;
    r.AstFileName = s.AstFileName;
    r.ElemFileName = s.ElemFileName;
    r.ExtraFileName = s.ExtraFileName;
    r.PartsFileName = s.PartsFileName;
    // The settings keep the vernal point switch under the name of the menu
    // caption; on means the vernal point takes part (as the dial pointer
    // reads it).
    r.RepVPOn = s.VernalPointOff;
    r.RepModulus = s.RepModulus;
    r.RepOrb = s.RepOrb;
    r.RulershipLevel = s.RulershipLevel;
    r.AllowOwnTreeMPs = s.AllowOwnTreeMPs;
    r.TreeMPOrderUseSign = s.TreeMPOrderUseSign;
    r.StationMethod = s.StationMethod;
    r.StationTimeOrbDays = s.StationTimeOrbDays;
    r.StationAngleOrbDegs = s.StationAngleOrbDegs;
    r.StationMinAbsDailyRate = s.StationMinAbsDailyRate;
    r.StationRatioOfAvgSpeed = s.StationRatioOfAvgSpeed;
    r.HighlightOOBPoints = s.HighlightOOBPoints;
    r.HighlightOOBColor = s.HighlightOOBColor;
    r.StarFileName = s.StarFileName;
    r.ParanFlag = s.ParanFlag;
    r.ParansAsLST = s.ParansAsLST;
    r.ParansLSTAsTime = s.ParansLSTAsTime;
    r.DarkBackground = s.Reverse;
    // The settings keep this switch as a number: 0 keeps the title line, and every other value
    // drops it.
    r.SkipPointsListHeader = s.SkipPointsListHeader != 0;
    r.ChineseMansions = s.ChineseMansions;
    return r;
}

ReportSettings ReportSettingsNow()
{
    return ReportSettingsOf(ProgramSettings);
}

} // namespace zn
