#include "data/places/zone_history.h"

#include "core/basic/vb.h"

#include <date/tz.h>

#include <cmath>
#include <limits>

namespace zn {
namespace {

struct Interval {
    std::int64_t begin;
    std::int32_t offset; // seconds east
    bool daylight;
    std::string abbreviation;
};

constexpr int LastExplicitYear = 2037;
constexpr std::int64_t DaysIn28Years = 28 * 365 + 7; // 1901..2099: weekdays repeat

std::int64_t SecondsOf(int year, unsigned month, unsigned day)
{
    const date::sys_days d = date::year{year} / date::month{month} / date::day{day};
    return std::int64_t{d.time_since_epoch().count()} * 86400;
}

int YearOf(std::int64_t seconds)
{
    const date::sys_days d{date::days{static_cast<int>(std::floor(seconds / 86400.0))}};
    return static_cast<int>(date::year_month_day{d}.year());
}

std::int32_t KeyOf(std::int64_t seconds)
{
    const auto days = static_cast<std::int64_t>(std::floor(seconds / 86400.0));
    const date::year_month_day ymd{date::sys_days{date::days{days}}};
    const std::int64_t rest = seconds - days * 86400;
    const std::int64_t key = std::int64_t{static_cast<int>(ymd.year())} * 624000 +
                             std::int64_t{static_cast<unsigned>(ymd.month())} * 48000 +
                             std::int64_t{static_cast<unsigned>(ymd.day())} * 1500 +
                             rest / 3600 * 60 + rest % 3600 / 60;
    if (key > std::numeric_limits<std::int32_t>::max() ||
        key < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(key);
}

std::vector<Interval> RawIntervals(std::string_view zoneName, int lastYear)
{
    std::vector<Interval> out;
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(zoneName);
    } catch (const std::exception&) {
        return out;
    }
    const std::int64_t stop = SecondsOf(std::min(lastYear, LastExplicitYear) + 1, 1, 1);
    std::int64_t t = SecondsOf(1600, 1, 1);
    for (;;) {
        const date::sys_info info = zone->get_info(date::sys_seconds{std::chrono::seconds{t}});
        const std::int64_t begin = info.begin.time_since_epoch().count();
        out.push_back({out.empty() ? std::numeric_limits<std::int64_t>::min() : begin,
                       static_cast<std::int32_t>(info.offset.count()), info.save.count() != 0,
                       info.abbrev});
        const std::int64_t end = info.end.time_since_epoch().count();
        if (end >= stop || end <= t)
            break;
        t = end;
    }
    if (lastYear <= LastExplicitYear)
        return out;
    // Later years: the changes of the year 28 years (or a multiple) earlier.
    for (int year = LastExplicitYear + 1; year <= lastYear && year <= 2099; ++year) {
        const int cycles = (year - LastExplicitYear + 27) / 28;
        const int source = year - 28 * cycles;
        const std::int64_t from = SecondsOf(source, 1, 1), to = SecondsOf(source + 1, 1, 1);
        const std::size_t count = out.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (out[i].begin < from || out[i].begin >= to)
                continue;
            Interval shifted = out[i];
            shifted.begin += cycles * DaysIn28Years * 86400;
            const Interval& last = out.back();
            if (shifted.begin > last.begin &&
                (shifted.offset != last.offset || shifted.daylight != last.daylight ||
                 shifted.abbreviation != last.abbreviation))
                out.push_back(shifted);
        }
    }
    return out;
}

bool IsWarAbbreviation(const std::string& a)
{
    // US war time and peace time of 1942-45: EWT, CWT, MWT, PWT, EPT ...
    return a.size() == 3 && a[2] == 'T' && (a[1] == 'W' || a[1] == 'P');
}

bool IsNumberAbbreviation(const std::string& a)
{
    return a.empty() || a[0] == '+' || a[0] == '-' || (a[0] >= '0' && a[0] <= '9');
}

std::int32_t Units(std::int32_t secondsEast)
{
    return RoundEven(-secondsEast / 4.0);
}

} // namespace

std::vector<ZoneHistoryChange> ZoneChanges(std::string_view zoneName, int lastYear)
{
    std::vector<Interval> raw = RawIntervals(zoneName, lastYear);
    std::vector<ZoneHistoryChange> out;
    if (raw.empty())
        return out;
    std::size_t first = 0;
    while (first < raw.size() && raw[first].abbreviation == "LMT")
        ++first;
    if (first == 0)
        raw[0].begin = SecondsOf(1, 1, 1);
    for (std::size_t i = first; i < raw.size(); ++i) {
        const Interval& r = raw[i];
        ZoneHistoryChange c;
        c.Begin = r.begin;
        c.Key = KeyOf(r.begin);
        c.Offset = r.offset;
        c.Abbreviation = IsNumberAbbreviation(r.abbreviation) ? std::string() : r.abbreviation;
        c.Type = 0;
        c.Value = Units(r.offset);
        if (r.daylight) {
            std::int32_t standard = r.offset - 3600;
            bool known = false;
            for (std::size_t j = i; j-- > first && !known;)
                if (!raw[j].daylight)
                    standard = raw[j].offset, known = true;
            for (std::size_t j = i + 1; j < raw.size() && !known; ++j)
                if (!raw[j].daylight)
                    standard = raw[j].offset, known = true;
            const std::int32_t saving = r.offset - standard;
            std::int32_t type = -1;
            if (saving == 3600)
                type = IsWarAbbreviation(r.abbreviation) ? 2 : 1;
            else if (saving == 7200)
                type = 3;
            else if (saving == 1800)
                type = 5;
            if (type > 0) {
                c.Type = type;
                c.Value = Units(standard);
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

int ChangeAtLocalTime(const std::vector<ZoneHistoryChange>& changes, int year, int month, int day,
                      int hour, int minute)
{
    const std::int64_t local = SecondsOf(year, static_cast<unsigned>(month), 1) +
                               std::int64_t{day - 1} * 86400 + hour * 3600 + minute * 60;
    // A change starts, in local time, at the moment the old clock reached
    // it. Clocks turned forward: the skipped hour lies after that start and
    // reads as the new time. Clocks turned back: the repeated hour lies
    // before it and reads as the earlier, daylight, time.
    int found = -1;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const ZoneHistoryChange& c = changes[i];
        const std::int64_t oldOffset = i == 0 ? c.Offset : changes[i - 1].Offset;
        if (local < c.Begin + oldOffset)
            break;
        found = static_cast<int>(i);
    }
    return found;
}

} // namespace zn
