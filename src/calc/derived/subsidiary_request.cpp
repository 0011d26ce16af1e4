// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/subsidiary_request.h"

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/records/chart_codes.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/resource_strings.h"
#include "core/text/entry_text.h"
#include "core/text/name_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "platform/program_state.h"

namespace zn {

// Holds the program-wide request for a derived chart and turns it into what a chart calculation
// needs. A row of the method list becomes a class and type, the base chart is tested against that
// pair, and the request is then copied into a chart record. Titles are built separately, from
// chart ids looked up in the calculated chart list. The base test only reads the chart it is
// given, so it must run again for each new base or type.
SubsidiaryRequestRecord SubsidiaryRequest;
bool SubsidiaryCancelFlag = false;

namespace {

// Pre-natal types that build on another pre-natal chart.
constexpr int kJayneSigma = 22;
constexpr int kJayneNeptuneA = 25;
constexpr int kJayneRex = 26;
constexpr int kJayneMars = 28;
constexpr int kJayneMorya = 29;
constexpr int kJaynePluto = 30;
constexpr int kJayneVenus = 34;
constexpr int kJayneJupiter = 35;
constexpr int kJayneBirthC = 36;
// Pre-natal types in this range are tested against the base chart's class and type; those outside
// it need only a geocentric base.
constexpr int kFirstBuiltPreNatal = ChartTypeBaileyConception; // 16
constexpr int kLastBuiltPreNatal = kJayneBirthC;               // 36

constexpr int kGeocentricNameId = 436;

// The pre-natal base types a pre-natal type of 16..36 accepts besides a
// natal chart; empty: a natal base only.
std::vector<int> PreNatalBaseTypes(int chartType)
{
    // Type 36, for example, accepts a pre-natal base of type ChartTypeJayneUranusC or
    // ChartTypeBaileyConception, while type 16 falls to the default and accepts only a natal
    // chart.
    switch (chartType) {
    case ChartTypeBaileyBirthC:
    case kJayneBirthC:
        return {ChartTypeJayneUranusC, ChartTypeBaileyConception};
    case ChartTypeBaileyBirthQ:
        return {ChartTypeBaileyQuickening};
    case kJayneSigma:
    case kJayneNeptuneA:
    case kJayneRex:
    case kJayneMars:
        return {ChartTypeJayneUranusC};
    case kJayneVenus:
        return {kJaynePluto};
    case kJayneJupiter:
        return {kJayneMorya};
    default:
        return {};
    }
}

std::string ClassNameOf(const CalcChartSlot& slot)
{
    const int chartClass = slot.Chart.ChartClass;
    // Antiscia and contrascia share one class, so the type has to be tested before the table is
    // indexed by class.
    if (chartClass == ChartClassAntiscia && slot.Chart.ChartType == ChartTypeContrascia)
        return "Contrascia";
    if (chartClass < 0 || chartClass >= static_cast<int>(ChartClassNames.size()))
        return "";
    return ChartClassNames[static_cast<size_t>(chartClass)];
}

} // namespace

// Leaves SubsidiaryCancelFlag alone, so the result of the last run can still be read after the
// request is cleared.
void ClearSubsidiaryRequest()
{
    SubsidiaryRequest = SubsidiaryRequestRecord{};
}

bool SubsidiaryMethodChartType(int method, int progressedAngles, int& chartClass, int& chartType)
{
    struct Row {
        int chartClass, chartType; // type 0 in rows 1..5: the angle method
    };
    static constexpr Row kRows[] = {
        {ChartClassSecondaryProgressed, 0},
        {ChartClassTertiaryProgressed, 0},
        {ChartClassMinorProgressed, 0},
        {ChartClassUserProgressed, 0},
        {ChartClassTrueTertiaryProgressed, 0},
        {ChartClassDirected, ChartTypeSolarArc},
        {ChartClassDirected, ChartTypeAscArc},
        {ChartClassDirected, ChartTypeVertexArc},
        {ChartClassDirected, ChartTypeUserArcRate},
        {ChartClassDirected, ChartTypeUserArc},
        {ChartClassDirected, ChartTypeProfection},
        {ChartClassTransits, 0},
        {ChartClassHarmonic, ChartTypeAge},
        {ChartClassHarmonic, ChartTypeAgePlus1},
        {ChartClassVanDam, ChartTypeChart},
    };
    if (method < 1 || method > 15)
        return false;
    // Methods count from 1 and rows from 0: method 6 reads kRows[5], a directed chart of type
    // ChartTypeSolarArc. Reordering the rows changes what each method number means.
    const Row& row = kRows[method - 1];
    chartClass = row.chartClass;
    // The test is on the method, not on a type of 0, because transits in row 12 really have type
    // 0. Method 3 with progressedAngles 2 gives the minor progressed class with type 2.
    chartType = method <= 5 ? progressedAngles : row.chartType;
    return true;
}

bool CheckSubsidiaryBase(const CalcChartSlot& base, int chartClass, int chartType,
                         std::string& text)
{
    const std::string start =
        "The subsidiary chart cannot be calculated because the base chart is ";
    const int baseClass = base.Chart.ChartClass;
    // The cases are classes of the wanted chart, not of the base. A combined, harmonic or antiscia
    // chart cannot be built on a base of its own class; classes without a case pass this stage
    // with any base.
    switch (chartClass) {
    case ChartClassSecondaryProgressed:
    case ChartClassReturn:
    case ChartClassVedic:
        if (!IsRadixChartKind(baseClass, base.Chart.ChartType)) {
            text = start + "not of a natal type.";
            return false;
        }
        break;
    case ChartClassCombined:
    case ChartClassHarmonic:
    case ChartClassAntiscia:
        if (baseClass == chartClass) {
            text = start + "not of the correct type.";
            return false;
        }
        break;
    case ChartClassPreNatal:
    case ChartClassLocality:
        if (base.Chart.Coordinates != CoordinatesGeocentric) {
            text = start + "not " + GetResourceText(kGeocentricNameId, 0) + ".";
            return false;
        }
        break;
    default:
        break;
    }

    // Set before the outcome is known, so text is filled even when the result is true; callers
    // should read it only after false.
    text = "Subsidiary chart cannot be calculated because the base chart is "
           "not of the correct type.";
    if (chartClass != ChartClassPreNatal || chartType < kFirstBuiltPreNatal ||
        chartType > kLastBuiltPreNatal)
        return true;
    if (baseClass == ChartClassNatal)
        return true;
    if (baseClass != ChartClassPreNatal)
        return false;
    // An empty list runs no pass and ends in false, which is how types that need a natal base
    // refuse every pre-natal one.
    for (int accepted : PreNatalBaseTypes(chartType))
        if (base.Chart.ChartType == accepted)
            return true;
    return false;
}

bool CheckSubsidiaryBase(int baseSlot, int chartClass, int chartType, std::string& text)
{
    return CheckSubsidiaryBase(ChartSlot(baseSlot), chartClass, chartType, text);
}

void ChartRecordFromRequest(const SubsidiaryRequestRecord& request, ChartRecord& record,
                            const CalcSettings& options)
{
    record.ChartClass = request.ChartClass;
    record.ChartType = request.ChartType;
    record.Details = request.Details;
    record.EventType = EventTypeEvent;
    record.Rating.clear();
    record.Source.clear();
    // The defaults are worked out on a copy that already carries the request's class, type and
    // details. Only the four fields below are taken back, so anything else InitChartRecord sets
    // does not reach the caller's record.
    ChartRecord fresh = record;
    InitChartRecord(fresh, options);
    record.HouseSystem = fresh.HouseSystem;
    record.Zodiac = fresh.Zodiac;
    record.UserSVP = fresh.UserSVP;
    record.Coordinates = fresh.Coordinates;
    record.TypeParam1 = request.ParamA;
    record.TypeParam2 = request.ParamB;
    record.OptionBits = request.OptionFlags;
    record.TypeParam3 = request.ParamC;
}

void SubsidiaryChartTitle(const std::vector<std::int16_t>& ids, int count, std::string& title1,
                          std::string& title2)
{
    title1.clear();
    title2.clear();
    // Element 0 is skipped and the size test stops a count larger than the list. An id with no
    // slot in the list adds nothing to the titles.
    for (int i = 1; i <= count && i < static_cast<int>(ids.size()); ++i) {
        const int slot = ChartSlotOfId(ids[static_cast<size_t>(i)]);
        if (slot < 1)
            continue;
        const CalcChartSlot& chart = ChartSlot(slot);
        const std::string className = ClassNameOf(chart);
        // Two charts fill title1 and title2 by position. With three whose surnames are A, B and C,
        // title1 grows to "A/B/C" and title2 keeps the class of the first.
        if (count <= 2) {
            std::string& title = i == 1 ? title1 : title2;
            title = ChartSlotTitle(slot) + " - " + TrimTrailingBlanks(className);
        } else if (i == 1) {
            title2 = className;
            title1 = SurnameOf(ChartSlotTitle(slot));
        } else {
            title1 += "/" + SurnameOf(TrimBlanks(StripAtNull(chart.Chart.Details.Name)));
        }
    }
}

// Unlike ClearSubsidiaryRequest, this also lowers the cancel flag, so both globals return to their
// starting values.
void ResetSubsidiaryRequest()
{
    ClearSubsidiaryRequest();
    SubsidiaryCancelFlag = false;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 14, SubsidiaryRequest, ResetSubsidiaryRequest);

} // namespace zn
