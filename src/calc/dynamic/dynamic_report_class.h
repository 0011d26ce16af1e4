// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/dynamic/dynamic_points.h"

namespace zn {

struct DynamicRequestBlock;
struct DynamicReportZoneRecord;
struct DynamicSettings;

// Technique codes of a hit (TrType).
enum DynamicEventType : std::int16_t {
    detTransitToRadix = 1,
    detTransitToTransit = 2,
    detTransitToProgressed = 3,
    detTransitToDirected = 4,
    detProgressedToRadix = 5,
    detProgressedToProgressed = 6,
    detDirectedToRadix = 7,
    detTransitEvent = 8,
    detDynamicEvent = 9,
};

// Sort orders of Sort (DynSort).
enum DynamicSortOrder : int {
    dsoDate = 0,
    dsoTransit = 1,
    dsoMovingPoint = 2,
    dsoSecondPoint = 3,
    dsoWeight = 4,
    dsoKind = 5,
    dsoAspect = 6,
    dsoMovingPosition = 7,
    dsoSecondPosition = 8,
};

// The store holds at most this many events.
constexpr int kMaxDynamicEvents = 30001;
// TrRaPoint offsets of house and sign ingresses, and RaPos of a line
// without a second position.
constexpr int kHouseIngressOffset = 100;
constexpr int kSignIngressOffset = 200;
constexpr double kNoSecondPosition = -999;

// One hit of a dynamic run. Positions in degrees (declination for
// parallels); TrJulDay a Julian day in universal time.
struct DynamicEvent {
    std::int16_t TranPoint = 0;
    char TrEventSym = ' ';
    std::int16_t TrAspect = 0;
    std::int16_t TrRaPoint = 0;
    double TranPos = 0;
    bool TranRetro = false;
    bool TranShowSign = false;
    double TrRaPos = 0;
    bool TrRaRetro = false;
    bool RadixShowSign = false;
    double TrJulDay = 0;
    std::int16_t TranHouse = 0;
    std::int16_t TrRaHouse = 0;
    std::int16_t TrType = 0;
    bool TrTime = false;
    float TrWeight = 0;
    std::int16_t TrHitNo = 0;
    bool TrDeleted = false;
    bool TrFiltered = false;
    std::int16_t TrDynRepSettingsID = 0;
};

// The results of one dynamic run: the events in the order found (1-based)
// and the report lines built from them (1-based; event number or -1 for a
// blank separator). An event or line number outside the arrays throws
// VbError(SubscriptOutOfRange); counts past the limits VbError(Overflow).
class DynamicReportClass {
  public:
    std::int16_t TranEvents() const { return tranEvents_; }
    std::int16_t TranLines() const { return tranLines_; }
    std::int16_t RadixDynChartID() const { return radixDynChartID_; }
    std::int16_t RadixDynChart() const { return radixDynChart_; }
    std::int16_t RadixPosChartID() const { return radixPosChartID_; }
    std::int16_t RadixPosChart() const { return radixPosChart_; }
    double Duration() const { return julDayEnd_ - julDayStart_; }
    double JulDayStart() const { return julDayStart_; }
    double JulDayEnd() const { return julDayEnd_; }
    double JulDayTrOffSet() const { return julDayTrOffSet_; }
    const std::string& StartDate() const { return startDate_; }
    const std::string& EndDate() const { return endDate_; }
    bool EnterLeave() const { return enterLeave_; }
    void SetEnterLeave(bool on) { enterLeave_ = on; }
    bool WriteTime() const { return writeTime_; }
    void SetWriteTime(bool on) { writeTime_ = on; }
    void PushWriteTime(bool value);
    void PopWriteTime();
    bool TransitTimes() const { return transitTimes_; }
    void SetTransitTimes(bool on) { transitTimes_ = on; }
    std::int16_t TranRadType() const { return tranRadType_; }
    std::int16_t CurrentPoint() const;
    std::string CurrentEventSymbol() const;
    std::int16_t endyear() const { return endYear_; }
    std::int16_t EndMonth() const { return endMonth_; }
    std::int16_t EndDay() const { return endDay_; }
    DynamicPointSet& PointSet();

    // posChartID below 1 becomes dynChartID (handed back changed).
    void SetCharts(int dynChartID, int& posChartID);
    // Dates of the block: start at local midnight of the start date, end
    // after the period (a day beyond a month's length runs on).
    void SetDatesFromDynRequest(const DynamicRequestBlock& request);
    void ApplyTimeZone(double zoneOffsetDays);
    void Clear();
    void SetNumLines(int numLines, int allocation, bool keepOld);
    void DeleteLine(int line);

    const DynamicEvent& Event(int evnt) const;
    std::int16_t TranPoint(int e) const { return Event(e).TranPoint; }
    std::string TrEventSym(int e) const { return std::string(1, Event(e).TrEventSym); }
    std::int16_t TrAspect(int e) const { return Event(e).TrAspect; }
    std::int16_t TrRaPoint(int e) const { return Event(e).TrRaPoint; }
    double TranPos(int e) const { return Event(e).TranPos; }
    bool TranRetro(int e) const { return Event(e).TranRetro; }
    bool TranShowSign(int e) const { return Event(e).TranShowSign; }
    double TrRaPos(int e) const { return Event(e).TrRaPos; }
    bool TrRaRetro(int e) const { return Event(e).TrRaRetro; }
    bool RadixShowSign(int e) const { return Event(e).RadixShowSign; }
    double TrJulDay(int e) const { return Event(e).TrJulDay; }
    std::int16_t TranHouse(int e) const { return Event(e).TranHouse; }
    std::int16_t TrRaHouse(int e) const { return Event(e).TrRaHouse; }
    std::int16_t TrType(int e) const { return Event(e).TrType; }
    void SetTrType(int e, int value);
    bool TrTime(int e) const { return Event(e).TrTime; }
    float TrWeight(int e) const { return Event(e).TrWeight; }
    std::int16_t TrHitNo(int e) const { return Event(e).TrHitNo; }
    void SetTrHitNo(int e, int value);
    bool TrDeleted(int e) const { return Event(e).TrDeleted; }
    bool TrFiltered(int e) const { return Event(e).TrFiltered; }
    std::int16_t TrDynRepSettingsID(int e) const { return Event(e).TrDynRepSettingsID; }
    std::int16_t TrIndex(int line) const;
    void SetTrIndex(int line, int value);
    void InitTranUsed();
    bool TranUsed(int n) const;
    void SetTranUsed(int n);
    void ClearTranUsed(int n);

    void CopyFrom(const DynamicReportClass& source);
    // Orders the events (DynamicSortOrder) and rebuilds the lines, leaving
    // filtered and deleted events out. duration in the unit dmy.
    void Sort(int dynSort, int duration, int dmy);
    // Lines from the ordered event numbers order[1..TranEvents].
    void InsertBlankLines(int sortType, const std::vector<std::int16_t>& order, int duration,
                          int dmy);
    // Marks events hidden: outside [julDay1, julDay2) when both are non-zero,
    // symbol not in eventSyms when that is not empty, another type when
    // trType > 0, another aspect when aspectID > 0. Marks are only added.
    void FilterDynamicRep(double julDay1, double julDay2, const std::string& eventSyms, int trType,
                          int aspectID, bool resetFirst);
    void SetEarlyExitDate(const std::string& dateString) { endDate_ = dateString; }

    // Appends one event and its line. Throws VbError(Overflow) when the store
    // is full and VbError(DivisionByZero) when the event's weight cannot be
    // formed; in both cases nothing is stored.
    void StoreTransits(int trPoint, int aspect, int raPoint, const std::string& eventSym,
                       double trPos, bool trRetro, bool trShowSign, double raPos, bool raRetro,
                       bool raShowSign, int trHouse, int raHouse, double julDay, int trTyp);

    void EphemerisHack1(int chart1, int chart2);
    void EphemerisHack2(int chart1) { radixDynChart_ = static_cast<std::int16_t>(chart1); }

    // Shown a stored event at once (the report window's line writer); called
    // for runs of callers 0 and 1.
    std::function<void(const DynamicReportClass&, int event)> OnEventStored;
    // The dynamic settings whose requests the events belong to: a stored
    // event carries the number of their last request, and the lines read
    // their request list, report zone, display switches, header and columns.
    // The program's reports are made over the program's settings; without
    // any, a report reads default settings (no request, a fixed zone).
    const DynamicSettings* Settings = nullptr;
    const DynamicSettings& RequestSettings() const;
    // The zone of the report place for the calendar grouping; the settings'
    // DynamicReportZone when null.
    const DynamicReportZoneRecord* Zone = nullptr;

  private:
    void SetNumEvents(int n, int allocation, bool keepOld);
    float EventWeight(const DynamicEvent& e) const;
    int EventPeriodNumber(int g, int e) const;
    void AddReportLine(int e);
    DynamicEvent& MutableEvent(int evnt);

    std::int16_t tranEvents_ = 0;
    std::int16_t tranLines_ = 0;
    std::vector<DynamicEvent> events_{1};
    std::vector<std::int16_t> trIndex_{0};
    std::vector<bool> tranUsed_{false};
    std::int16_t radixDynChartID_ = 0;
    std::int16_t radixDynChart_ = 0;
    std::int16_t radixPosChartID_ = 0;
    std::int16_t radixPosChart_ = 0;
    double julDayStart_ = 0;
    double julDayEnd_ = 0;
    double julDayTrOffSet_ = 0;
    std::string startDate_;
    std::string endDate_;
    bool enterLeave_ = false;
    bool transitTimes_ = false;
    std::int16_t tranRadType_ = 0;
    bool writeTime_ = false;
    bool savedWriteTime_ = false;
    std::int16_t endMonth_ = 0;
    std::int16_t endYear_ = 0;
    std::int16_t endDay_ = 0;
    std::unique_ptr<DynamicPointSet> pointSet_;
};

extern std::unique_ptr<DynamicReportClass> DynamicReport;          // the dynamic report
extern std::unique_ptr<DynamicReportClass> GraphicEphemerisReport; // the graphic ephemeris
extern std::unique_ptr<DynamicReportClass> CalendarReport;         // the astro-calendar

} // namespace zn
