// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_report_class.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <span>
#include <tuple>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/vb.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"

namespace zn {

// Collects the hits of a dynamic run and turns them into report lines, in three independent stores
// that start out null. A run sets charts and dates, then StoreTransits appends each hit together
// with a line pointing at it. FilterDynamicRep and DeleteLine mark events as hidden, and Sort
// rebuilds the line table from the events not marked. Lines hold event numbers, so sorting leaves
// the events in their slots and a number stays valid across a sort.
std::unique_ptr<DynamicReportClass> DynamicReport;
std::unique_ptr<DynamicReportClass> GraphicEphemerisReport;
std::unique_ptr<DynamicReportClass> CalendarReport;

const DynamicSettings& DynamicReportClass::RequestSettings() const
{
    // The fallback is a function static, so the returned reference stays valid after the call and
    // reports without Settings share one default object.
    static const DynamicSettings startUp;
    return Settings ? *Settings : startUp;
}

namespace {
// Entry p of the point speed order (points outside the table count 0).
float Order(int p)
{
    // Entry 0 is rejected too, so point number 0 yields 0 just like a number past the end of the
    // table.
    if (p < 1 || p >= static_cast<int>(PointOrderTable.size()))
        return 0;
    return static_cast<float>(PointOrderTable[static_cast<std::size_t>(p)]);
}

float PointOrderTerm(const DynamicPoint* point)
{
    // 200 stands in for a missing point and for kinds without an entry in the order table. It goes
    // into the weight formula like a real order number.
    if (!point)
        return 200;
    if (point->PType() == dpkChartPoint)
        return Order(point->P1());
    // The second point only breaks ties: a midpoint whose points have orders 3 and 7 gives 3.007,
    // directly after a single point of order 3.
    if (point->PType() == dpkMidpoint)
        return Order(point->P1()) + Order(point->P2()) / 1000.0f;
    return 200;
}

// Sort key of a point by kind: P1 plus a block per kind.
float PointSortKey(const DynamicPoint* point)
{
    if (!point)
        return 0;
    // Chart points and midpoints share the lowest block, so midpoint 3/7 has key 3.007 and follows
    // point 3. The other kinds start at multiples of 1000: star 5 becomes 1005, cusp 5 becomes
    // 6005. The blocks stay apart only while P1 is below 1000.
    float key = point->P1();
    switch (point->PType()) {
    case dpkMidpoint:
        key += static_cast<float>(point->P2()) / 1000.0f;
        break;
    case dpkFixedDegree:
        key += 4000;
        break;
    case dpkFixedStar:
        key += 1000;
        break;
    case dpkArabicPart:
        key += 2000;
        break;
    case dpkAsteroid:
        key += 3000;
        break;
    case dpkBody:
        key += 5000;
        break;
    case dpkHouseCusp:
        key += 6000;
        break;
    default:
        break;
    }
    return key;
}

// Sort uses this to tell hits whose TrRaPoint is looked up in the point set from those where the
// raw number serves as the key.
bool IsAspectSymbol(char c)
{
    return c == 'X' || c == 'E' || c == 'L' || c == 'B';
}
} // namespace

// There is one saved value, not a stack: a second push before the pop overwrites the first saved
// value. Pair each push with its pop before pushing again.
void DynamicReportClass::PushWriteTime(bool value)
{
    savedWriteTime_ = writeTime_;
    writeTime_ = value;
}

void DynamicReportClass::PopWriteTime()
{
    writeTime_ = savedWriteTime_;
}

std::int16_t DynamicReportClass::CurrentPoint() const
{
    // Reads the event stored last. With no events the count is 0 and slot 0, which storing leaves
    // alone, answers instead of an exception.
    return TranPoint(tranEvents_);
}

std::string DynamicReportClass::CurrentEventSymbol() const
{
    return TrEventSym(tranEvents_);
}

DynamicPointSet& DynamicReportClass::PointSet()
{
    // Created on first use. EventWeight and Sort read pointSet_ directly and treat null as having
    // no points, so they do not create a set themselves.
    if (!pointSet_)
        pointSet_ = std::make_unique<DynamicPointSet>();
    return *pointSet_;
}

void DynamicReportClass::SetCharts(int dynChartID, int& posChartID)
{
    // The caller's variable is changed as well, so after the call it names the chart really used
    // for the second position.
    if (posChartID < 1)
        posChartID = dynChartID;
    radixDynChartID_ = static_cast<std::int16_t>(dynChartID);
    radixDynChart_ = static_cast<std::int16_t>(ChartSlotOfId(dynChartID));
    radixPosChartID_ = static_cast<std::int16_t>(posChartID);
    radixPosChart_ = static_cast<std::int16_t>(ChartSlotOfId(posChartID));
    // The class is read from the slot found just above, so the slot must be set first. A slot of 0
    // or less gives class 0 without touching the chart list.
    tranRadType_ = static_cast<std::int16_t>(
        radixDynChart_ > 0 ? ChartSlot(radixDynChart_).Chart.ChartClass : 0);
}

void DynamicReportClass::SetDatesFromDynRequest(const DynamicRequestBlock& request)
{
    const int day = request.StartDate.day;
    const int month = request.StartDate.month;
    const int year = request.StartDate.year;
    const int period = request.Period;
    julDayStart_ = JulianDayOfDate(day, month, year);
    startDate_ = FormatDateText(day, month, year);
    // Only the low four bits select the unit; higher bits of PeriodCode are ignored here, and a
    // code that is neither days nor months counts as years.
    switch (request.PeriodCode & 15) {
    case dpuDays:
        julDayEnd_ = julDayStart_ + period;
        break;
    case dpuMonths: {
        // The period may cross year ends in both directions. November plus 3 gives m = 14, so the
        // year rises by 13 / 12 = 1 and the month becomes 2. January minus 1 gives m = 0, so the
        // year drops by 12 / 12 = 1 and the month becomes 12.
        int m = month + period;
        int y = year;
        if (m > 12)
            y += (m - 1) / 12;
        else if (m <= 0)
            y -= (12 - m) / 12;
        // The remainder of a negative number is negative in C++, hence the added 12 before the
        // second remainder. It must follow the year step, which needs the unreduced month.
        m = ((m - 1) % 12 + 12) % 12 + 1;
        julDayEnd_ = JulianDayOfDate(day, m, y);
        break;
    }
    default:
        julDayEnd_ = JulianDayOfDate(day, month, year + period);
        break;
    }
    float endDay = 0;
    int endMonth = 0, endYear = 0;
    // The end is converted back from its Julian day rather than taken from the sums above, so a
    // day beyond the month's length appears as the real calendar date.
    DateOfJulianDay(julDayEnd_, endDay, endMonth, endYear);
    endDay_ = static_cast<std::int16_t>(std::floor(endDay));
    endMonth_ = static_cast<std::int16_t>(endMonth);
    endYear_ = static_cast<std::int16_t>(endYear);
    endDate_ = FormatDateText(endDay_, endMonth_, endYear_);
}

void DynamicReportClass::ApplyTimeZone(double zoneOffsetDays)
{
    // Call once after SetDatesFromDynRequest, which sets fresh start and end days. A second call
    // would shift both again while the stored offset held only the last value. The date texts keep
    // the unshifted dates.
    julDayTrOffSet_ = zoneOffsetDays;
    julDayStart_ += zoneOffsetDays;
    julDayEnd_ += zoneOffsetDays;
}

// Only the counts return to 0; the arrays keep their size for the next run, and charts, dates and
// settings remain. Old slots are overwritten as new events are stored.
void DynamicReportClass::Clear()
{
    tranEvents_ = 0;
    tranLines_ = 0;
    if (pointSet_)
        pointSet_->Clear();
}

void DynamicReportClass::SetNumEvents(int n, int allocation, bool keepOld)
{
    // The count is kept in 16 bits, so anything above 32767 is refused before the narrowing cast
    // below.
    if (n < 0 || n > 32767)
        throw VbError(VbError::Overflow);
    // Slot 0 is unused, so the capacity is one less than the vector's size.
    const int capacity = static_cast<int>(events_.size()) - 1;
    if (n > capacity) {
        // Without a sufficient allocation the table grows with 20 spare slots: storing event 1
        // makes room for 21, and the next growth comes at event 22. Old contents are dropped only
        // when the table has to grow.
        const int newCapacity = allocation >= n ? allocation : std::min(n + 20, 32767);
        if (!keepOld)
            events_.assign(1, DynamicEvent{});
        // The deleted and filtered marks travel with their events.
        events_.resize(static_cast<std::size_t>(newCapacity) + 1);
    }
    tranEvents_ = static_cast<std::int16_t>(n);
}

// Works like SetNumEvents for the line table and resizes the used marks with it. Blank separators
// take a line each and count towards the 32767 limit.
void DynamicReportClass::SetNumLines(int numLines, int allocation, bool keepOld)
{
    if (numLines < 0 || numLines > 32767)
        throw VbError(VbError::Overflow);
    const int capacity = static_cast<int>(trIndex_.size()) - 1;
    if (numLines > capacity) {
        const int newCapacity =
            allocation >= numLines ? allocation : std::min(numLines + 20, 32767);
        if (!keepOld) {
            trIndex_.assign(1, 0);
            tranUsed_.assign(1, false);
        }
        trIndex_.resize(static_cast<std::size_t>(newCapacity) + 1, 0);
        tranUsed_.resize(static_cast<std::size_t>(newCapacity) + 1, false);
    }
    tranLines_ = static_cast<std::int16_t>(numLines);
}

const DynamicEvent& DynamicReportClass::Event(int evnt) const
{
    // The check is against the allocated slots, not TranEvents: a number in the spare room does
    // not throw and returns a default or leftover event. Callers should keep to 1..TranEvents.
    if (evnt < 0 || static_cast<std::size_t>(evnt) >= events_.size())
        throw VbError(VbError::SubscriptOutOfRange);
    return events_[static_cast<std::size_t>(evnt)];
}

DynamicEvent& DynamicReportClass::MutableEvent(int evnt)
{
    if (evnt < 0 || static_cast<std::size_t>(evnt) >= events_.size())
        throw VbError(VbError::SubscriptOutOfRange);
    return events_[static_cast<std::size_t>(evnt)];
}

void DynamicReportClass::SetTrType(int e, int value)
{
    MutableEvent(e).TrType = static_cast<std::int16_t>(value);
}

void DynamicReportClass::SetTrHitNo(int e, int value)
{
    MutableEvent(e).TrHitNo = static_cast<std::int16_t>(value);
}

std::int16_t DynamicReportClass::TrIndex(int line) const
{
    if (line < 0 || static_cast<std::size_t>(line) >= trIndex_.size())
        throw VbError(VbError::SubscriptOutOfRange);
    return trIndex_[static_cast<std::size_t>(line)];
}

void DynamicReportClass::SetTrIndex(int line, int value)
{
    if (line < 0 || static_cast<std::size_t>(line) >= trIndex_.size())
        throw VbError(VbError::SubscriptOutOfRange);
    trIndex_[static_cast<std::size_t>(line)] = static_cast<std::int16_t>(value);
}

void DynamicReportClass::InitTranUsed()
{
    // The marks are kept per event, not per line: a report whose lines were
    // filtered or deleted still points its lines at high event numbers.
    tranUsed_.assign(std::max(events_.size(), trIndex_.size()), false);
}

bool DynamicReportClass::TranUsed(int n) const
{
    if (n < 0 || static_cast<std::size_t>(n) >= tranUsed_.size())
        throw VbError(VbError::SubscriptOutOfRange);
    return tranUsed_[static_cast<std::size_t>(n)];
}

void DynamicReportClass::SetTranUsed(int n)
{
    // Called only for its range check, which throws before the unchecked write below.
    static_cast<void>(TranUsed(n));
    tranUsed_[static_cast<std::size_t>(n)] = true;
}

void DynamicReportClass::ClearTranUsed(int n)
{
    static_cast<void>(TranUsed(n));
    tranUsed_[static_cast<std::size_t>(n)] = false;
}

void DynamicReportClass::DeleteLine(int line)
{
    if (line < 1 || line > tranLines_)
        throw VbError(VbError::SubscriptOutOfRange);
    // A blank separator holds -1, so deleting one removes just the line. For a real event the mark
    // matters as well: without it the next Sort would bring the event back.
    const int e = trIndex_[static_cast<std::size_t>(line)];
    if (e >= 1 && e <= tranEvents_)
        events_[static_cast<std::size_t>(e)].TrDeleted = true;
    for (int i = line; i < tranLines_; ++i)
        trIndex_[static_cast<std::size_t>(i)] = trIndex_[static_cast<std::size_t>(i) + 1];
    --tranLines_;
}

void DynamicReportClass::FilterDynamicRep(double julDay1, double julDay2,
                                          const std::string& eventSyms, int trType, int aspectID,
                                          bool resetFirst)
{
    // Clears the marks of all events, including those that no longer have a line. The loop below
    // tests only events that still have one.
    if (resetFirst) {
        for (int e = 1; e <= tranEvents_; ++e)
            events_[static_cast<std::size_t>(e)].TrFiltered = false;
    }
    for (int line = 1; line <= tranLines_; ++line) {
        const int e = trIndex_[static_cast<std::size_t>(line)];
        // Skips blank separators, which hold -1.
        if (e <= 0 || e > tranEvents_)
            continue;
        DynamicEvent& ev = events_[static_cast<std::size_t>(e)];
        // The conditions add up: an event is hidden as soon as one active test fails. The lines
        // themselves stay as they are until Sort rebuilds them.
        if (julDay1 != 0 && julDay2 != 0 && (ev.TrJulDay < julDay1 || ev.TrJulDay >= julDay2))
            ev.TrFiltered = true;
        if (!eventSyms.empty() && eventSyms.find(ev.TrEventSym) == std::string::npos)
            ev.TrFiltered = true;
        if (trType > 0 && ev.TrType != trType)
            ev.TrFiltered = true;
        if (aspectID > 0 && ev.TrAspect != aspectID)
            ev.TrFiltered = true;
    }
}

// The weight is 1 / (a + 1100 * p - r), where p is the moving point's order, r the second point's
// and a comes from the aspect. The factor 1100 lets the moving point dominate. With p = 2, r = 5
// and a near 1 the divisor is about 2196 and the weight about 0.000455.
float DynamicReportClass::EventWeight(const DynamicEvent& e) const
{
    // Decided before any lookup, so these events need neither an aspect nor a point set and cannot
    // fail below.
    if (e.TrEventSym == 'D' || e.TrEventSym == 'R')
        return 1.0f;
    double a = 0;
    if (e.TrAspect >= 1) {
        AspectRecord record;
        GetAspectRecord(e.TrAspect, record);
        const auto product = static_cast<float>(record.Priority * 1.01);
        // The tiny exponent squeezes the priority to a value near 1: priority 1 gives about 1.0001
        // and priority 100 about 1.047. The aspect thus separates events with equal points without
        // outweighing a point's order.
        a = std::pow(static_cast<double>(product), 0.01);
    }
    const DynamicPointSet* set = pointSet_.get();
    const float p = PointOrderTerm(set ? set->DynP(e.TranPoint) : nullptr);
    float r = 0;
    // For these two symbols a fixed table entry is used, since TrRaPoint is not looked up as a
    // point of the set.
    if (e.TrEventSym == 'H') {
        r = Order(22);
    } else if (e.TrEventSym == 'S') {
        r = Order(3);
    } else if (set) {
        const bool radixList = IsRadixEventType(e.TrType);
        const int bound = radixList ? set->RadixBound() : set->DynBound();
        // A number outside the set's bound gets the same 200 as an unknown point, which also keeps
        // GetDynP2 from being called with it.
        r = e.TrRaPoint >= 0 && e.TrRaPoint <= bound
                ? PointOrderTerm(&set->GetDynP2(e.TrType, e.TrRaPoint))
                : 200.0f;
    } else {
        r = 200;
    }
    const double denominator = a + (1100.0 * static_cast<double>(p) - static_cast<double>(r));
    // Reached, for example, when there is no aspect and both orders are 0. A negative priority
    // gives NaN in the power and ends here too.
    if (denominator == 0 || !std::isfinite(denominator))
        throw VbError(VbError::DivisionByZero);
    return static_cast<float>(1.0 / denominator);
}

void DynamicReportClass::StoreTransits(int trPoint, int aspect, int raPoint,
                                       const std::string& eventSym, double trPos, bool trRetro,
                                       bool trShowSign, double raPos, bool raRetro, bool raShowSign,
                                       int trHouse, int raHouse, double julDay, int trTyp)
{
    // The run ends here with what it found; the bare "Overflow" would not
    // tell the user that the event table is full or what to change.
    if (tranEvents_ >= kMaxDynamicEvents) {
        throw VbError(VbError::Overflow,
                      "The report is full: it holds at most 30,001 events. Choose fewer "
                      "moving points or aspects, or a shorter period, and run it again.");
    }
    DynamicEvent ev;
    ev.TranPoint = static_cast<std::int16_t>(trPoint);
    // Only the first character is kept; an empty text becomes a blank.
    ev.TrEventSym = eventSym.empty() ? ' ' : eventSym[0];
    ev.TrAspect = static_cast<std::int16_t>(aspect);
    ev.TrRaPoint = static_cast<std::int16_t>(raPoint);
    ev.TranPos = trPos;
    ev.TranRetro = trRetro;
    ev.TranShowSign = trShowSign;
    ev.TrRaPos = raPos;
    ev.TrRaRetro = raRetro;
    ev.RadixShowSign = raShowSign;
    ev.TrJulDay = julDay;
    ev.TranHouse = static_cast<std::int16_t>(trHouse);
    ev.TrRaHouse = static_cast<std::int16_t>(raHouse);
    ev.TrType = static_cast<std::int16_t>(trTyp);
    ev.TrTime = writeTime_;
    const DynamicSettings& settings = RequestSettings();
    // Ties the event to the request that is last in the settings at this moment, so the request
    // has to be added before its hits are stored.
    ev.TrDynRepSettingsID = static_cast<std::int16_t>(settings.RequestCount());
    // The weight first: an event whose weight cannot be formed is not stored.
    ev.TrWeight = EventWeight(ev);

    // Both counts rise before the slots are written, because growing may move the arrays. The new
    // line goes at the end, whatever order an earlier Sort gave the others.
    SetNumEvents(tranEvents_ + 1, 0, true);
    SetNumLines(tranLines_ + 1, 0, true);
    const int n = tranEvents_;
    events_[static_cast<std::size_t>(n)] = ev;
    trIndex_[static_cast<std::size_t>(tranLines_)] = static_cast<std::int16_t>(n);
    // Called last, so the receiver can already read event n and its line through the report.
    if (OnEventStored &&
        (settings.DynamicRunCaller == dcReportWindow || settings.DynamicRunCaller == dcPrintQueue))
        OnEventStored(*this, n);
}

void DynamicReportClass::Sort(int dynSort, int duration, int dmy)
{
    const int n = tranEvents_;
    // Holds event numbers from position 1, matching the 1-based tables; entry 0 is a placeholder
    // that body() leaves out of the sorting. Hidden events are sorted along and dropped in
    // InsertBlankLines.
    std::vector<std::int16_t> order(static_cast<std::size_t>(n) + 1, 0);
    std::iota(order.begin() + 1, order.end(), std::int16_t{1});
    auto body = [&] { return std::span(order).subspan(1); };
    auto ev = [&](int e) -> const DynamicEvent& { return events_[static_cast<std::size_t>(e)]; };
    // Most orders sort by date first and then stably by their own key, so events with equal keys
    // stay in date order. Replacing the second sort by an unstable one would lose that.
    auto byDate = [&] {
        std::ranges::stable_sort(body(), {}, [&](int e) { return ev(e).TrJulDay; });
    };
    const DynamicPointSet* set = pointSet_.get();
    auto dynPoint = [&](int i) { return set ? set->DynP(i) : nullptr; };
    auto secondPoint = [&](const DynamicEvent& e) -> const DynamicPoint* {
        // Null, for a missing set or a number outside it, gets sort key 0 and so comes ahead of
        // points with a positive key.
        if (!set)
            return nullptr;
        const int bound = IsRadixEventType(e.TrType) ? set->RadixBound() : set->DynBound();
        return e.TrRaPoint >= 1 && e.TrRaPoint <= bound ? &set->GetDynP2(e.TrType, e.TrRaPoint)
                                                        : nullptr;
    };
    switch (dynSort) {
    case dsoDate:
        byDate();
        break;
    case dsoTransit: {
        byDate();
        // Blocks of one transit in the order of their first hit: one pass to
        // collect each block, one to lay them out.
        using Key = std::tuple<std::int16_t, std::int16_t, std::int16_t, std::int16_t>;
        // Hits at dates 1, 2, 3 belonging to transits A, B, A come out as A1, A3, B2. The pointers
        // in firsts stay valid because a std::map does not move its elements on insertion.
        std::map<Key, std::vector<std::int16_t>> blocks;
        std::vector<const std::vector<std::int16_t>*> firsts;
        for (const std::int16_t e : body()) {
            const DynamicEvent& x = ev(e);
            auto [it, added] =
                blocks.try_emplace(Key{x.TrAspect, x.TranPoint, x.TrRaPoint, x.TrType});
            it->second.push_back(e);
            if (added)
                firsts.push_back(&it->second);
        }
        std::size_t i = 1;
        for (const auto* block : firsts) {
            for (const std::int16_t e : *block)
                order[i++] = e;
        }
        break;
    }
    case dsoMovingPoint:
        byDate();
        std::ranges::stable_sort(body(), {},
                                 [&](int e) { return PointSortKey(dynPoint(ev(e).TranPoint)); });
        break;
    case dsoSecondPoint:
        byDate();
        std::ranges::stable_sort(body(), {}, [&](int e) {
            const DynamicEvent& x = ev(e);
            // Hits without an aspect symbol use the raw number, so ingresses, numbered from the
            // offsets 100 and 200, are grouped by house or sign.
            return IsAspectSymbol(x.TrEventSym) ? PointSortKey(secondPoint(x))
                                                : static_cast<float>(x.TrRaPoint);
        });
        break;
    case dsoWeight:
        byDate();
        std::ranges::stable_sort(body(), {}, [&](int e) { return ev(e).TrWeight; });
        break;
    case dsoKind:
        byDate();
        std::ranges::stable_sort(body(), {}, [&](int e) { return ev(e).TrType; });
        break;
    case dsoAspect:
        byDate();
        std::ranges::stable_sort(body(), {}, [&](int e) { return ev(e).TrAspect; });
        break;
    case dsoMovingPosition:
        byDate();
        // The absolute value places declinations of 12 and -12 degrees side by side.
        std::ranges::stable_sort(body(), {}, [&](int e) { return std::fabs(ev(e).TranPos); });
        break;
    case dsoSecondPosition:
        byDate();
        std::ranges::stable_sort(body(), {}, [&](int e) { return std::fabs(ev(e).TrRaPos); });
        break;
    default:
        break;
    }
    InsertBlankLines(dynSort, order, duration, dmy);
}

int DynamicReportClass::EventPeriodNumber(int g, int e) const
{
    const DynamicReportZoneRecord& zone = Zone ? *Zone : RequestSettings().DynamicReportZone;
    const double jd = Event(e).TrJulDay;
    // The zone hours are subtracted from universal time, the reverse of ApplyTimeZone, and are
    // taken at the event's own moment. With HoursAt 5, an event at 2:00 UT falls at 21:00 on the
    // day before.
    const double local = jd - zone.HoursAt(jd) / 24.0;
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(local, day, month, year);
    switch (g) {
    case 1:
        // The day carries the time as a fraction: 14.75 is day 14, hour 18.
        return static_cast<int>(std::floor((day - std::floor(day)) * 24));
    case 2:
        return static_cast<int>(std::floor(day));
    case 3:
        return month;
    case 4:
        return year;
    case 5:
        // Decade number: 1987 gives 198. Rounding down keeps years before 0 in decades of equal
        // length.
        return static_cast<int>(std::floor(year / 10.0));
    default:
        return 0;
    }
}

void DynamicReportClass::AddReportLine(int e)
{
    SetNumLines(tranLines_ + 1, 0, true);
    trIndex_[static_cast<std::size_t>(tranLines_)] = static_cast<std::int16_t>(e);
}

void DynamicReportClass::InsertBlankLines(int sortType, const std::vector<std::int16_t>& order,
                                          int duration, int dmy)
{
    const int n = tranEvents_;
    if (static_cast<int>(order.size()) < n + 1)
        throw VbError(VbError::SubscriptOutOfRange);
    // Short reports get no separators: -1 matches no case below. The count includes hidden events,
    // so a report may show fewer than 21 lines and still be divided.
    if (n <= 20)
        sortType = -1;
    int g = 0;
    double t = 0;
    int period = 0;
    // g picks the calendar unit for EventPeriodNumber and t the largest gap in days within a
    // group. The gap is needed because the numbers repeat: March of one year and March of the next
    // are both 3, but lie more than 32 days apart. A duration of 5 years is 1825 days and groups
    // by month; 6 years is 2190 and groups by year.
    if (sortType == dsoDate || sortType == dsoKind) {
        const double length = dmy == dpuDays     ? duration
                              : dmy == dpuMonths ? duration * 30.0
                              : dmy == dpuYears  ? duration * 365.0
                                                 : 0.0;
        if (length <= 1) {
            g = 1;
            t = 0.1;
        } else if (length <= 7) {
            g = 2;
            t = 1.1;
        } else if (length <= 1826) {
            g = 3;
            t = 32;
        } else if (length <= 5479) {
            g = 4;
            t = 367;
        } else {
            g = 5;
            t = 36527;
        }
    }
    auto shown = [&](int e) {
        const DynamicEvent& x = Event(e);
        return !x.TrFiltered && !x.TrDeleted;
    };
    // The period of the first line shown: the events are held in the order
    // the passes found them, so event 1 may belong to another period.
    if (g != 0)
        for (int i = 1; i <= n; ++i)
            if (shown(order[static_cast<std::size_t>(i)])) {
                period = EventPeriodNumber(g, order[static_cast<std::size_t>(i)]);
                break;
            }
    // The order was copied into its own vector, so the old lines can be discarded here before the
    // new ones are appended.
    tranLines_ = 0;
    // The next shown position, found once per position.
    int next = 1;
    for (int i = 1; i <= n; ++i) {
        const int e = order[static_cast<std::size_t>(i)];
        if (!shown(e))
            continue;
        AddReportLine(e);
        // next only moves forward, so runs of hidden events are crossed once and the whole pass
        // stays linear.
        next = std::max(next, i + 1);
        while (next <= n && !shown(order[static_cast<std::size_t>(next)]))
            ++next;
        // No shown event follows, so the report ends without a trailing separator.
        if (next > n)
            break;
        const int f = order[static_cast<std::size_t>(next)];
        const DynamicEvent& a = Event(e);
        const DynamicEvent& b = Event(f);
        bool due = false;
        switch (sortType) {
        case dsoTransit:
        case dsoWeight:
            // Hits of one transit share aspect, points and type and hence their weight, so a
            // change of weight marks the start of another block.
            due = b.TrWeight != a.TrWeight;
            break;
        case dsoMovingPoint:
            due = b.TranPoint != a.TranPoint;
            break;
        case dsoSecondPoint:
            due = b.TrRaPoint != a.TrRaPoint;
            break;
        case dsoAspect:
            due = b.TrAspect != a.TrAspect;
            break;
        case dsoDate:
        case dsoKind: {
            const int p = EventPeriodNumber(g, f);
            due = p != period ||
                  static_cast<double>(static_cast<float>(std::fabs(b.TrJulDay - a.TrJulDay))) > t;
            // Updated at each shown line, with or without a separator, so the comparison is with
            // the line directly above.
            period = p;
            if (sortType == dsoKind && b.TrType != a.TrType)
                due = true;
            break;
        }
        default:
            break;
        }
        if (due)
            AddReportLine(-1);
    }
}

void DynamicReportClass::CopyFrom(const DynamicReportClass& source)
{
    // Copying onto itself would gain nothing, so it ends before the tables are touched.
    if (&source == this)
        return;
    const int n = source.tranEvents_;
    const int m = source.tranLines_;
    // Old entries need not be kept, as slots 1..n are all overwritten below. The point set,
    // Settings, Zone and OnEventStored remain this report's own, so sorting the copy by point uses
    // its own set.
    SetNumEvents(n, n, false);
    SetNumLines(m, m, false);
    radixDynChartID_ = source.radixDynChartID_;
    radixDynChart_ = source.radixDynChart_;
    radixPosChartID_ = source.radixPosChartID_;
    radixPosChart_ = source.radixPosChart_;
    julDayStart_ = source.julDayStart_;
    julDayEnd_ = source.julDayEnd_;
    julDayTrOffSet_ = source.julDayTrOffSet_;
    startDate_ = source.startDate_;
    endDate_ = source.endDate_;
    enterLeave_ = source.enterLeave_;
    writeTime_ = source.writeTime_;
    transitTimes_ = source.transitTimes_;
    tranRadType_ = source.tranRadType_;
    for (int e = 1; e <= n; ++e)
        events_[static_cast<std::size_t>(e)] = source.events_[static_cast<std::size_t>(e)];
    for (int line = 1; line <= m; ++line)
        trIndex_[static_cast<std::size_t>(line)] = source.trIndex_[static_cast<std::size_t>(line)];
}

void DynamicReportClass::EphemerisHack1(int chart1, int chart2)
{
    // Replaces only the chart slots; the chart IDs and TranRadType keep what SetCharts gave them,
    // and a later SetCharts overwrites these slots again.
    radixDynChart_ = static_cast<std::int16_t>(chart1);
    radixPosChart_ = static_cast<std::int16_t>(chart2);
}

} // namespace zn
