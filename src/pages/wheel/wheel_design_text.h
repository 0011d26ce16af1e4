// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "pages/wheel/wheel_design.h"

namespace zn {

// The readable text form of the wheel and dial designs that ship with the
// program, from which tools/gen_wheel_files writes the design files. One
// statement a line; '#' starts a comment; blank lines are ignored. A
// statement names a part of the design, its indexes, then pairs of field
// and value:
//   Description <text>                       (80 characters at most)
//   Design  NumCircles 5 NumCharts 1 DesignRadius 221 RotationChart 1
//           ThinLines off DialDegrees 360 FixedRotation off RotationAngle 0
//           SwapRightHalfLabels off
//   Circle <n>  Radius Visible PenStyle PenWidth Colour Filled FillColour
//   CuspLines <chart> <instance>  InnerCircle OuterCircle PenStyle1 PenStyle2
//           PenWidth1 PenWidth2 Colour1 Colour2 ArrowMidheaven ArrowAscendant
//           ArrowAngle ArrowLength
//   CuspTexts <chart> <instance>  InnerCircle OuterCircle TextStyle
//           InterceptedSigns TickLength1 TickLength2 SignText SignFontSize
//           SignBold SignItalic ShowDegrees DegreeFontSize DegreeBold
//           ShowMinutes MinuteFontSize MinuteBold
//   HouseNumbers <chart> <instance>  InnerCircle OuterCircle Position FontSize Bold
//   ZodiacBands <chart> <instance>  InnerCircle OuterCircle Style Show Position1
//           FontSize Flag1 Flag2 Scale Divisions TickWidth Flag3 BandColour
//           Length1 Length2 Interval1 Interval2 Interval3 Length3 ZodiacKind
//   PlanetRing <chart> / SecondPointRing <chart>  InnerCircle OuterCircle
//           Position1..Position5 GlyphFontSize GlyphBold GlyphItalic
//           DegreeFontSize DegreeBold MinuteFontSize Connector1Length
//           Connector2Length ConnectorWidth SignFontSize Connector1Bent
//           Connector2Bent AbbreviatePoints AbbreviateSigns
//   AspectLines  InnerCircle OuterCircle Chart1 Chart2 MarkLength1 MarkLength2
//           MarkWidth1 MarkWidth2
// Values: whole numbers, decimals, "on"/"off" for flags and #RRGGBB for
// colours. A field not named stays 0; a statement may be split over several
// lines by repeating its head. The result is a version 2 record held in the
// ranges that loading enforces, so that a shipped design loads unchanged; a
// design without a radius, charts or dial degrees is refused.
bool ParseWheelDesignText(const std::string& text, WheelDesignRecord& design, std::string& error);

} // namespace zn
