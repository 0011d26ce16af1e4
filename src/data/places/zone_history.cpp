// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/zone_history.h"

#include "core/basic/vb.h"

#include <date/tz.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace zn {
namespace {

// Turns a zone of the system's time zone database into a list of clock changes and finds the one
// in force at a local time. ZoneChanges takes raw intervals from the date library, with standard
// offsets added from the text source tzdata.zi and later years from the POSIX rule that ends the
// zone's binary file. It then separates standard time from saving. ChangeAtLocalTime searches the
// finished list and relies on its time order. Offsets are seconds east until Units turns them into
// western units. The parsed text source is kept for the life of the process.
struct Interval {
    // UT seconds since 1970. The first interval of a zone carries the lowest 64-bit value, since
    // it has no known start.
    std::int64_t begin;
    std::int32_t offset; // seconds east
    bool daylight;
    std::string abbreviation;
    // The standard offset under a saving (seconds east) when the zone's own
    // data say it.
    std::optional<std::int32_t> standard;
};

// Marks an era without an end; it is tested by equality, so it must not be shifted by an offset.
constexpr std::int64_t FarFuture = std::numeric_limits<std::int64_t>::max();

std::int64_t SecondsOf(int year, unsigned month, unsigned day)
{
    const date::sys_days d = date::year{year} / date::month{month} / date::day{day};
    // The day count is widened before the product, because 86400 times the days since 1970 passes
    // 32 bits in 2038.
    return std::int64_t{d.time_since_epoch().count()} * 86400;
}

int YearOf(std::int64_t seconds)
{
    // Floor, not truncation: second -1 belongs to day -1 and so to 1969, while truncation would
    // give 1970.
    const date::sys_days d{
        date::days{static_cast<int>(std::floor(static_cast<double>(seconds) / 86400.0))}};
    return static_cast<int>(date::year_month_day{d}.year());
}

// Packs a UT moment into one number that sorts by time, to the minute. A day takes 1500 steps,
// more than its 1440 minutes; a month takes 32 days and a year 13 months, so no two minutes share
// a key. 1970 January 1, 0:00 gives 1229280000 + 48000 + 1500 = 1229329500.
std::int32_t KeyOf(std::int64_t seconds)
{
    const auto days = static_cast<std::int64_t>(std::floor(static_cast<double>(seconds) / 86400.0));
    const date::year_month_day ymd{date::sys_days{date::days{days}}};
    const std::int64_t rest = seconds - days * 86400;
    const std::int64_t key = std::int64_t{static_cast<int>(ymd.year())} * 624000 +
                             std::int64_t{static_cast<unsigned>(ymd.month())} * 48000 +
                             std::int64_t{static_cast<unsigned>(ymd.day())} * 1500 +
                             rest / 3600 * 60 + rest % 3600 / 60;
    // The product with the year outgrows 32 bits during the year 3441; such moments get key 0.
    if (key > std::numeric_limits<std::int32_t>::max() ||
        key < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(key);
}

std::string ZoneInfoFolder()
{
    const char* dir = std::getenv("TZDIR");
    // An empty TZDIR counts as unset.
    return dir && *dir ? std::string(dir) : std::string("/usr/share/zoneinfo");
}

bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

// "h[:mm[:ss]]", signed; "-" is 0. Seconds; nullopt when it is no time.
std::optional<std::int64_t> ClockSeconds(std::string_view text)
{
    if (text == "-")
        return 0;
    bool negative = false;
    // The sign is taken off first and applied to the whole, because in "-0:30" the hour 0 could
    // not carry it; the result is -1800.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::int64_t total = 0;
    int parts = 0;
    while (!text.empty() && parts < 3) {
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // Refusing negative parts also refuses a second sign, as in "1:-5".
        if (ec != std::errc() || v < 0 || v > 1000)
            return std::nullopt;
        // Each part shifts the sum by 60: "5:50:36" goes 5, 350, 21036.
        total = total * 60 + v;
        ++parts;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (!text.empty() && text[0] == '.') // fractions of a second
            while (!text.empty() && text[0] != ':')
                text.remove_prefix(1);
        if (text.empty())
            break;
        if (text[0] != ':')
            return std::nullopt;
        text.remove_prefix(1);
    }
    if (!text.empty() || parts == 0)
        return std::nullopt;
    // Missing minutes and seconds count as 0, so "2" grows from 2 to 120 to 7200.
    for (; parts < 3; ++parts)
        total *= 60;
    return negative ? -total : total;
}

// Index (0-based) of the name that word abbreviates, ignoring case; -1 when
// none.
int NameIndex(std::string_view word, const char* const* names, int count)
{
    if (word.empty())
        return -1;
    for (int i = 0; i < count; ++i) {
        const std::string_view name = names[i];
        if (word.size() > name.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(word[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        // The first match in list order wins: "Ju" is June, and July needs "Jul".
        if (same)
            return i;
    }
    return -1;
}

constexpr const char* MonthNames[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
constexpr const char* DayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// The day of an "until" or rule day field: "5", "lastSun", "Sun>=8",
// "Sun<=25". Days since 1970; nullopt when unreadable.
std::optional<std::int64_t> DayOfField(int year, int month, std::string_view field)
{
    const date::year_month ym = date::year{year} / date::month{static_cast<unsigned>(month)};
    auto daysOf = [](date::sys_days d) { return std::int64_t{d.time_since_epoch().count()}; };
    if (field.substr(0, 4) == "last") {
        const int weekday = NameIndex(field.substr(4), DayNames, 7);
        if (weekday < 0)
            return std::nullopt;
        const date::sys_days last = ym / date::last;
        const int lastWeekday = static_cast<int>(date::weekday{last}.c_encoding());
        // Steps back from the month's last day. March 31, 2023 is a Friday (5), so "lastSun" goes
        // back 5 days to the 26th. Adding 7 keeps the remainder from being negative.
        return daysOf(last) - (lastWeekday - weekday + 7) % 7;
    }
    const std::size_t op = field.find_first_of("<>");
    if (op != std::string_view::npos) {
        const int weekday = NameIndex(field.substr(0, op), DayNames, 7);
        int day = 0;
        const std::string_view number = field.substr(op + 2);
        if (weekday < 0 || op + 1 >= field.size() || field[op + 1] != '=' ||
            std::from_chars(number.data(), number.data() + number.size(), day).ec != std::errc())
            return std::nullopt;
        const date::sys_days from = ym / date::day{static_cast<unsigned>(day)};
        const int w = static_cast<int>(date::weekday{from}.c_encoding());
        // For March 2023, "Sun>=8" starts at Wednesday the 8th and goes 4 days on to the 12th;
        // "Sun<=25" starts at Saturday the 25th and goes 6 days back to the 19th. The result is a
        // day count, so it may cross into a neighbouring month.
        return field[op] == '>' ? daysOf(from) + (weekday - w + 7) % 7
                                : daysOf(from) - (w - weekday + 7) % 7;
    }
    int day = 0;
    if (std::from_chars(field.data(), field.data() + field.size(), day).ec != std::errc())
        return std::nullopt;
    return daysOf(ym / date::day{static_cast<unsigned>(day)});
}

// One line of a zone in the database's source: its standard offset until a
// local moment.
struct ZoneEra {
    std::int32_t standard = 0;      // seconds east
    std::int64_t until = FarFuture; // local seconds since 1970
    char clock = 'w';               // of until: w wall, s standard, u universal
};

struct ZoneSource {
    std::unordered_map<std::string, std::vector<ZoneEra>> zones;
    // Keyed by the alias, with the target name as the value.
    std::unordered_map<std::string, std::string> links;
};

// Splits a line at blanks and tabs. The words are views into the line, so its text must outlive
// them.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // A # starts a comment only at the beginning of a word; inside a word it is kept.
        if (i >= line.size() || line[i] == '#')
            break;
        std::size_t end = i;
        // A quoted word keeps its quotes and may contain blanks; without a closing quote it runs
        // to the end of the line.
        if (line[i] == '"') {
            end = line.find('"', i + 1);
            end = end == std::string_view::npos ? line.size() : end + 1;
        } else {
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// The era of the words STDOFF RULES FORMAT [UNTIL]; false when unreadable.
bool ReadEra(const std::vector<std::string_view>& w, std::size_t at, ZoneEra& era)
{
    // The position is that of STDOFF: 2 on a line that names its zone, 0 on a continuation line.
    // RULES and FORMAT must be present but are not read.
    if (w.size() < at + 3)
        return false;
    const std::optional<std::int64_t> standard = ClockSeconds(w[at]);
    if (!standard)
        return false;
    era.standard = static_cast<std::int32_t>(*standard);
    era.until = FarFuture;
    if (w.size() == at + 3)
        return true;
    int year = 0;
    if (std::from_chars(w[at + 3].data(), w[at + 3].data() + w[at + 3].size(), year).ec !=
        std::errc())
        return false;
    // Missing parts of UNTIL fall back to January, day 1 and 0:00, so "1920" alone means the start
    // of that year.
    int month = 1;
    if (w.size() > at + 4) {
        // Adding 1 gives months 1 to 12 and turns the -1 of an unknown name into 0.
        month = NameIndex(w[at + 4], MonthNames, 12) + 1;
        if (month == 0)
            return false;
    }
    const std::optional<std::int64_t> day =
        w.size() > at + 5 ? DayOfField(year, month, w[at + 5]) : DayOfField(year, month, "1");
    if (!day)
        return false;
    std::int64_t time = 0;
    if (w.size() > at + 6) {
        std::string_view t = w[at + 6];
        // A trailing letter tells which clock the time is read on: "2s" is standard time, "1u"
        // universal. Without a letter it is wall time.
        if (!t.empty() && std::isalpha(static_cast<unsigned char>(t.back()))) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t.back())));
            era.clock = c == 's' ? 's' : (c == 'u' || c == 'g' || c == 'z') ? 'u' : 'w';
            t.remove_suffix(1);
        }
        const std::optional<std::int64_t> seconds = ClockSeconds(t);
        if (!seconds)
            return false;
        time = *seconds;
    }
    // The sum treats the local clock reading as if it were UT; SetStandardOffsets makes the
    // conversion, which depends on the clock letter.
    era.until = *day * 86400 + time;
    return true;
}

// The zone lines of the database's source (tzdata.zi), read once. Empty
// when the machine has no such file.
const ZoneSource& Source()
{
    // The static is filled on first use, and later calls return the same object. Names are copied
    // into strings because the words point into text, which is gone when the lambda returns.
    static const ZoneSource source = [] {
        ZoneSource s;
        std::string text;
        if (!ReadFile(ZoneInfoFolder() + "/tzdata.zi", text))
            return s;
        // The zone whose continuation lines are expected; null means that such lines are skipped.
        // The pointer survives the adding of further zones, because unordered_map does not move
        // its elements when it grows.
        std::vector<ZoneEra>* current = nullptr;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::vector<std::string_view> w =
                Words(std::string_view(text).substr(start, end - start));
            start = end + 1;
            if (w.empty())
                continue;
            ZoneEra era;
            if (w[0] == "Z" && w.size() >= 5) {
                current = &s.zones[std::string(w[1])];
                current->clear();
                // An unreadable first line leaves the zone's list empty, and the pass after the
                // loop then removes the zone.
                if (!ReadEra(w, 2, era))
                    current = nullptr;
                else
                    current->push_back(era);
            } else if (w[0] == "L" && w.size() >= 3) {
                s.links[std::string(w[2])] = std::string(w[1]);
                current = nullptr;
            } else if (w[0] == "R") {
                current = nullptr;
            } else if (current && ReadEra(w, 0, era)) {
                current->push_back(era);
            } else {
                // Dropping the zone here leaves its last era with an end date, by which the pass
                // after the loop recognises it as incomplete.
                current = nullptr;
            }
        }
        // A zone whose lines could not all be read is not used.
        for (auto it = s.zones.begin(); it != s.zones.end();)
            it = it->second.empty() || it->second.back().until != FarFuture ? s.zones.erase(it)
                                                                            : std::next(it);
        return s;
    }();
    return source;
}

const std::vector<ZoneEra>* ErasOf(std::string_view zoneName)
{
    const ZoneSource& s = Source();
    std::string name(zoneName);
    // A link may lead to another link. Four lookups allow three links in a row and stop names that
    // refer to each other in a circle.
    for (int hops = 0; hops < 4; ++hops) {
        if (auto it = s.zones.find(name); it != s.zones.end())
            return &it->second;
        auto link = s.links.find(name);
        if (link == s.links.end())
            return nullptr;
        name = link->second;
    }
    return nullptr;
}

// The standard offset of each interval from the zone's own lines: an
// interval belongs to the line in force at its start.
void SetStandardOffsets(std::string_view zoneName, std::vector<Interval>& intervals)
{
    const std::vector<ZoneEra>* eras = ErasOf(zoneName);
    // Without source lines the standard offsets stay empty, and ZoneChanges works them out from
    // neighbouring intervals.
    if (!eras || intervals.empty())
        return;
    // The offset in force at a UT moment, found as the last interval that starts at or before it.
    // The intervals must be in time order; a moment before the first gets the first one's offset.
    auto offsetBefore = [&](std::int64_t t) {
        auto it = std::upper_bound(intervals.begin(), intervals.end(), t,
                                   [](std::int64_t v, const Interval& i) { return v < i.begin; });
        return it == intervals.begin() ? intervals.front().offset : (it - 1)->offset;
    };
    std::vector<std::int64_t> untilUt;
    for (const ZoneEra& era : *eras) {
        if (era.until == FarFuture) {
            untilUt.push_back(FarFuture);
        } else if (era.clock == 'u') {
            untilUt.push_back(era.until);
        } else if (era.clock == 's') {
            untilUt.push_back(era.until - era.standard);
        } else {
            // A wall clock reading includes any saving, so it needs the offset in force just
            // before the era ends. The standard offset gives a first estimate of that moment in
            // UT, and one second less looks at the time before the switch.
            untilUt.push_back(era.until - offsetBefore(era.until - era.standard - 1));
        }
    }
    std::size_t e = 0;
    for (Interval& interval : intervals) {
        // Intervals and eras both run forward in time, so the era index never goes back. The last
        // era serves every interval that remains.
        while (e + 1 < eras->size() && interval.begin >= untilUt[e])
            ++e;
        if (!interval.standard)
            interval.standard = (*eras)[e].standard;
    }
}

// The rule of a zone's future as the TZif file ends with it, a POSIX TZ
// text such as "EST5EDT,M3.2.0,M11.1.0".
struct PosixDay {
    char kind = 'M'; // 'M' month.week.weekday, 'J' 1..365 without Feb 29, 'N' 0..365
    int month = 0, week = 0, weekday = 0, number = 0;
    // 2:00, used when the rule gives no time after a slash.
    std::int64_t time = 7200;
};

struct PosixRule {
    std::string standardName, daylightName;
    std::int32_t standard = 0, daylight = 0; // seconds east
    bool hasDaylight = false;
    PosixDay start, end;
};

// Takes a name off the front of the text. Angle brackets allow digits and signs, so "<+03>-3"
// yields "+03" and leaves "-3"; a plain name needs at least three letters.
bool ReadPosixName(std::string_view& t, std::string& name)
{
    if (!t.empty() && t[0] == '<') {
        const std::size_t close = t.find('>');
        if (close == std::string_view::npos)
            return false;
        name = std::string(t.substr(1, close - 1));
        t.remove_prefix(close + 1);
        return true;
    }
    std::size_t n = 0;
    while (n < t.size() && std::isalpha(static_cast<unsigned char>(t[n])))
        ++n;
    if (n < 3)
        return false;
    name = std::string(t.substr(0, n));
    t.remove_prefix(n);
    return true;
}

// Takes the longest run that can be a time off the front and leaves the rest for the caller. With
// no such run ClockSeconds gets an empty text, and the result is nullopt.
std::optional<std::int64_t> ReadPosixTime(std::string_view& t)
{
    std::size_t n = 0;
    while (n < t.size() && (std::isdigit(static_cast<unsigned char>(t[n])) || t[n] == ':' ||
                            (n == 0 && (t[n] == '+' || t[n] == '-'))))
        ++n;
    const std::optional<std::int64_t> seconds = ClockSeconds(t.substr(0, n));
    t.remove_prefix(n);
    return seconds;
}

// Takes one change day with its optional "/time" off the front: "M3.2.0/3" is the second Sunday of
// March at 3:00. What follows, such as the comma before the next day, stays in the text.
bool ReadPosixDay(std::string_view& t, PosixDay& day)
{
    auto number = [&t](int& v) {
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc())
            return false;
        t.remove_prefix(static_cast<std::size_t>(end - t.data()));
        return true;
    };
    if (t.empty())
        return false;
    if (t[0] == 'M') {
        t.remove_prefix(1);
        day.kind = 'M';
        if (!number(day.month) || t.empty() || t[0] != '.')
            return false;
        t.remove_prefix(1);
        if (!number(day.week) || t.empty() || t[0] != '.')
            return false;
        t.remove_prefix(1);
        if (!number(day.weekday) || day.month < 1 || day.month > 12 || day.week < 1 ||
            day.week > 5 || day.weekday < 0 || day.weekday > 6)
            return false;
    } else {
        day.kind = t[0] == 'J' ? 'J' : 'N';
        if (t[0] == 'J')
            t.remove_prefix(1);
        if (!number(day.number) || day.number < 0 || day.number > 365)
            return false;
    }
    if (!t.empty() && t[0] == '/') {
        t.remove_prefix(1);
        const std::optional<std::int64_t> time = ReadPosixTime(t);
        if (!time)
            return false;
        day.time = *time;
    }
    return true;
}

std::optional<PosixRule> ReadPosixRule(std::string_view t)
{
    PosixRule r;
    if (!ReadPosixName(t, r.standardName))
        return std::nullopt;
    const std::optional<std::int64_t> standard = ReadPosixTime(t);
    if (!standard)
        return std::nullopt;
    // POSIX counts offsets west of Greenwich as positive, hence the sign change: "EST5" becomes
    // -18000.
    r.standard = static_cast<std::int32_t>(-*standard);
    if (t.empty())
        return r;
    if (!ReadPosixName(t, r.daylightName))
        return std::nullopt;
    r.hasDaylight = true;
    // Daylight time is one hour ahead unless the text gives its own offset: EST5EDT has -18000 and
    // -14400.
    r.daylight = r.standard + 3600;
    if (!t.empty() && t[0] != ',') {
        const std::optional<std::int64_t> daylight = ReadPosixTime(t);
        if (!daylight)
            return std::nullopt;
        r.daylight = static_cast<std::int32_t>(-*daylight);
    }
    if (t.empty() || t[0] != ',')
        return std::nullopt;
    t.remove_prefix(1);
    if (!ReadPosixDay(t, r.start) || t.empty() || t[0] != ',')
        return std::nullopt;
    t.remove_prefix(1);
    if (!ReadPosixDay(t, r.end) || !t.empty())
        return std::nullopt;
    return r;
}

// The footer of a zone's TZif file; nullopt without one.
std::optional<PosixRule> FutureRule(std::string_view zoneName)
{
    std::string bytes;
    // A name with ".." is refused, because the name becomes part of a file path.
    if (zoneName.find("..") != std::string_view::npos ||
        !ReadFile(ZoneInfoFolder() + "/" + std::string(zoneName), bytes) || bytes.size() < 2 ||
        bytes.back() != '\n')
        return std::nullopt;
    // The footer stands between the file's last two newlines, so the search starts just before the
    // final one.
    const std::size_t open = bytes.rfind('\n', bytes.size() - 2);
    if (open == std::string::npos)
        return std::nullopt;
    // The length leaves out both newlines. An empty footer becomes an empty text, which
    // ReadPosixRule refuses.
    return ReadPosixRule(std::string_view(bytes).substr(open + 1, bytes.size() - open - 2));
}

// Local seconds (since 1970) of a rule's day and time in a year.
std::int64_t LocalMomentOf(const PosixDay& d, int year)
{
    std::int64_t days = 0;
    if (d.kind == 'M') {
        const date::year_month ym = date::year{year} / date::month{static_cast<unsigned>(d.month)};
        const date::sys_days first = ym / date::day{1};
        const int w = static_cast<int>(date::weekday{first}.c_encoding());
        // M3.2.0 in 2023: March 1 is a Wednesday (3), so the first Sunday is 1 + 4 = 5 and the
        // second is the 12th.
        int day = 1 + (d.weekday - w + 7) % 7 + (d.week - 1) * 7;
        const int length = static_cast<int>(static_cast<unsigned>((ym / date::last).day()));
        // Week 5 means the last such weekday: M3.5.0 in 2023 first gives 33, then 26.
        while (day > length)
            day -= 7;
        days = first.time_since_epoch().count() + day - 1;
    } else {
        days = SecondsOf(year, 1, 1) / 86400;
        int n = d.number;
        if (d.kind == 'J') {
            n -= 1; // 1..365, February 29 never counted
            // J60 is March 1 in any year. Its index 59 would be February 29 in a leap year, so it
            // moves on to 60.
            if (date::year{year}.is_leap() && n >= 59)
                ++n;
        }
        days += n;
    }
    return days * 86400 + d.time;
}

// The changes of the future rule from the year of `after` to lastYear, each
// after `after`.
std::vector<Interval> FutureIntervals(const PosixRule& rule, std::int64_t after, int lastYear)
{
    std::vector<Interval> out;
    if (!rule.hasDaylight)
        return out;
    for (int year = YearOf(after); year <= lastYear; ++year) {
        // Each change is read on the clock in force before it: the start on the standard clock,
        // the end on the daylight clock. At 2:00 in EST5EDT that is 7:00 UT in spring and 6:00 UT
        // in autumn.
        Interval on{LocalMomentOf(rule.start, year) - rule.standard, rule.daylight, true,
                    rule.daylightName, rule.standard};
        Interval off{LocalMomentOf(rule.end, year) - rule.daylight, rule.standard, false,
                     rule.standardName, rule.standard};
        // South of the equator daylight time ends earlier in the year than it starts; the swap
        // keeps the output in time order.
        if (off.begin < on.begin)
            std::swap(on, off);
        for (Interval* i : {&on, &off})
            if (i->begin > after)
                out.push_back(std::move(*i));
    }
    return out;
}

std::vector<Interval> RawIntervals(std::string_view zoneName, int lastYear)
{
    std::vector<Interval> out;
    const date::time_zone* zone = nullptr;
    try {
        // An unknown zone name makes locate_zone throw, which ends in an empty list here.
        zone = date::locate_zone(zoneName);
    } catch (const std::exception&) {
        return out;
    }
    const std::int64_t stop = SecondsOf(lastYear + 1, 1, 1);
    std::int64_t t = SecondsOf(1600, 1, 1);
    bool lastKnown = false; // the database has no change after this one
    for (;;) {
        const date::sys_info info = zone->get_info(date::sys_seconds{std::chrono::seconds{t}});
        const std::int64_t begin = info.begin.time_since_epoch().count();
        out.push_back({out.empty() ? std::numeric_limits<std::int64_t>::min() : begin,
                       static_cast<std::int32_t>(info.offset.count()), info.save.count() != 0,
                       info.abbrev, std::nullopt});
        const std::int64_t end = info.end.time_since_epoch().count();
        // The second test ends the loop if an interval does not lead forward in time, which would
        // otherwise repeat forever.
        if (end >= stop || end <= t) {
            // An end in the year 9000 or later is taken as no end at all. If the loop stopped
            // merely because lastYear was reached, the flag stays false and no future rule is
            // added.
            lastKnown = end > t && end >= SecondsOf(9000, 1, 1);
            break;
        }
        t = end;
    }
    // This runs before the future intervals are added; those already carry the standard offset of
    // their rule.
    SetStandardOffsets(zoneName, out);
    if (!lastKnown)
        return out;
    // After the file's last change the zone follows its future rule.
    if (const std::optional<PosixRule> rule = FutureRule(zoneName)) {
        for (Interval& next : FutureIntervals(*rule, out.back().begin, lastYear)) {
            const Interval& last = out.back();
            // Changes after lastYear are dropped, as are those that alter neither offset, daylight
            // flag nor abbreviation. The comparison is with the last interval kept, so it is
            // fetched anew on each pass.
            if (next.begin < stop &&
                (next.offset != last.offset || next.daylight != last.daylight ||
                 next.abbreviation != last.abbreviation))
                out.push_back(std::move(next));
        }
    }
    return out;
}

bool IsWarAbbreviation(const std::string& a)
{
    // US war time and peace time of 1942-45: EWT, CWT, MWT, PWT, EPT ...
    return a.size() == 3 && a[2] == 'T' && (a[1] == 'W' || a[1] == 'P');
}

// True for an empty text and for numeric forms such as "+03" or "-00", which ZoneChanges reports
// as an empty abbreviation.
bool IsNumberAbbreviation(const std::string& a)
{
    return a.empty() || a[0] == '+' || a[0] == '-' || (a[0] >= '0' && a[0] <= '9');
}

std::int32_t Units(std::int32_t secondsEast)
{
    // One unit is four seconds of offset, counted positive to the west: -18000 seconds east gives
    // 4500.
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
    // Only local mean time at the start is skipped. A zone that has nothing else yields an empty
    // list.
    while (first < raw.size() && raw[first].abbreviation == "LMT")
        ++first;
    // With nothing skipped, the first interval still has the lowest 64-bit value as its start.
    // January 1 of the year 1 replaces it, a date that KeyOf can pack (673500).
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
            // One hour below the daylight offset is the last resort, used when neither the source
            // lines nor a neighbouring interval tells the standard time.
            std::int32_t standard = r.standard.value_or(r.offset - 3600);
            bool known = r.standard.has_value();
            // The nearest earlier interval of standard time is preferred; the loop below looks at
            // later ones only if there is none.
            for (std::size_t j = i; j-- > first && !known;)
                if (!raw[j].daylight)
                    standard = raw[j].offset, known = true;
            for (std::size_t j = i + 1; j < raw.size() && !known; ++j)
                if (!raw[j].daylight)
                    standard = raw[j].offset, known = true;
            const std::int32_t saving = r.offset - standard;
            std::int32_t type = -1;
            // The war and peace time names matter only for a saving of one hour, where they give
            // type 2 in place of 1.
            if (saving == 3600)
                type = IsWarAbbreviation(r.abbreviation) ? 2 : 1;
            else if (saving == 7200)
                type = 3;
            else if (saving == 1800)
                type = 5;
            // With a known type the value is the standard offset: New York in summer has offset
            // -14400, standard -18000, type 1 and value 4500. Any other saving, such as 20
            // minutes, keeps type 0 and the full offset as its value.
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
    // Day, hour and minute are added as plain seconds, so values past their range carry over: hour
    // 24 is midnight of the next day. The month is not carried and must be 1 to 12.
    const std::int64_t local = SecondsOf(year, static_cast<unsigned>(month), 1) +
                               std::int64_t{day - 1} * 86400 + std::int64_t{hour} * 3600 +
                               std::int64_t{minute} * 60;
    // A change starts, in local time, at the moment the old clock reached
    // it. Clocks turned forward: the skipped hour lies after that start and
    // reads as the new time. Clocks turned back: the repeated hour lies
    // before it and reads as the earlier, daylight, time.
    int found = -1;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const ZoneHistoryChange& c = changes[i];
        // The first change has no predecessor, so its own offset stands in for the old clock.
        const std::int64_t oldOffset = i == 0 ? c.Offset : changes[i - 1].Offset;
        // Stopping at the first change still ahead is right only for a list in time order.
        if (local < c.Begin + oldOffset)
            break;
        found = static_cast<int>(i);
    }
    // Still -1 when the list is empty or the time lies before the first change.
    return found;
}

} // namespace zn
