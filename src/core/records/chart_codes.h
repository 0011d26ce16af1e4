// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zn {

// The codes a chart record holds for its class, type and event type. Chart
// files store these numbers, so each value stays exactly as it is.

// ChartRecord::ChartClass; names in the built-in name table (group 470).
enum ChartClassCode : std::uint8_t {
    ChartClassNone = 0, // an empty slot
    ChartClassNatal = 1,
    ChartClassSecondaryProgressed = 2,
    ChartClassDirected = 3,
    ChartClassReturn = 4,
    ChartClassCombined = 5,
    ChartClassHarmonic = 6,
    ChartClassAntiscia = 7,
    ChartClassPreNatal = 8,
    ChartClassRiseSet = 9,
    ChartClassLunarPhase = 10,
    ChartClassTertiaryProgressed = 11,
    ChartClassMinorProgressed = 12,
    ChartClassUserProgressed = 13,
    ChartClassLocality = 14,
    ChartClassTrueTertiaryProgressed = 15,
    ChartClassVedic = 16,
    ChartClassTransits = 17,
    ChartClassVanDam = 18,
    ChartClassFirst = ChartClassNatal,
    ChartClassLast = ChartClassVanDam,
};

// ChartRecord::ChartType, the type within the class; names in the built-in
// name table (group 490). A few numbers mean something else in some classes:
// those meanings have their own names below the table's.
enum ChartTypeCode : std::uint8_t {
    ChartTypeChart = 1,
    ChartTypeMidpoints = 2,
    ChartTypeDerivedAsc = 3,
    ChartTypeDerivedMC = 4,
    ChartTypeSolar = 5,
    ChartTypeLunar = 6,
    ChartTypeAdvanced = 7,
    ChartTypeSolarArc = 8,
    ChartTypeAscArc = 9,
    ChartTypeVertexArc = 10,
    ChartTypeUserArcRate = 11, // directed by a user arc per year
    ChartTypeZeroCapricorn = 12,
    ChartTypeZeroAries = 13,
    ChartTypeGroupDerivedAsc = 14,
    ChartTypeDavison = 15,
    ChartTypeBaileyConception = 16,
    ChartTypeBaileyQuickening = 17,
    ChartTypeBaileyBirthC = 18,
    ChartTypeBaileyBirthQ = 19,
    ChartTypeJayneVulcan = 20,
    ChartTypeJayneUranusC = 21,
    ChartTypeCoalescent = 37,
    ChartTypeArcTransform = 38,
    ChartTypeJohndroRA = 39,
    ChartTypeJohndroLongitude = 40,
    ChartTypeGeodeticRA = 41,
    ChartTypeGeodeticLongitude = 42,
    ChartTypeRelocated = 43,
    ChartTypeWynnKey = 44,
    ChartTypeProgressedSolar = 45,
    ChartTypeUserArc = 46, // directed by one user arc
    ChartTypeProfection = 47,
    ChartTypeAge = 48,
    ChartTypeAgePlus1 = 49,
    ChartTypeFirstVarga = 50, // D2 Hora .. D11 Iyers
    ChartTypeLastVarga = 69,
    ChartTypeLongitudeEquivalent = 70,
    ChartTypeLongitudeEquivalentAntiscia = 71,
    ChartTypeFirstAnalogue = 72, // the Z-Analogue types
    ChartTypeLast = 80,
    ChartTypeFirst = ChartTypeChart,

    // Progression classes: types 1..5 are the progression methods of the
    // rate name table (group 600), the last one the mean quotidian.
    ChartTypeLastProgressionMethod = 5,
    ChartTypeMeanQuotidian = 5,
    // Return class: a return of a point or a phase pair (TypeParam1/2).
    ChartTypePointReturn = 7,
    // Lunar phase class: the eclipse and syzygy kinds.
    ChartTypeEclipse = 7,
    ChartTypeSolarEclipse = 8,
    ChartTypeLunarEclipse = 9,
    ChartTypeNewMoon = 10,
    ChartTypeFullMoon = 11,
    ChartTypeSyzygyMoon = 12,
    // Antiscia class: contrascia.
    ChartTypeContrascia = 13,
};

// ChartRecord::EventType; names in the built-in name table (group 200).
enum EventTypeCode : std::uint8_t {
    EventTypeUnspecified = 0,
    EventTypeMale = 1,
    EventTypeFemale = 2,
    EventTypeEvent = 3,
    EventTypeHorary = 4,
};

constexpr bool IsChartClassInRange(int chartClass)
{
    return chartClass >= ChartClassFirst && chartClass <= ChartClassLast;
}

constexpr bool IsChartTypeInRange(int chartType)
{
    return chartType >= ChartTypeFirst && chartType <= ChartTypeLast;
}

// The kinds with birth or event data of their own: classes 1 and 8, class 4
// except types 44 and 45, class 5 type 15, class 16 type 1.
constexpr bool IsRadixChartKind(int chartClass, int chartType)
{
    switch (chartClass) {
    case ChartClassNatal:
    case ChartClassPreNatal:
        return true;
    case ChartClassReturn:
        return chartType != ChartTypeWynnKey && chartType != ChartTypeProgressedSolar;
    case ChartClassCombined:
        return chartType == ChartTypeDavison;
    case ChartClassVedic:
        return chartType == ChartTypeChart;
    default:
        return false;
    }
}

} // namespace zn
