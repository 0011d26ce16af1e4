// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/clients/appointment.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>

#include "core/basic/vb.h"
#include "core/text/text_cleaning.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Moves appointments between memory, fixed-length file records and the text that people type or
// read. WriteToFile and LoadFromFile share one layout of byte offsets, so a change in one needs
// the same change in the other. Lengths are held in whole seconds: SetDurationFromString tries
// PairLength first and falls back to a looser search for colons and unit words, while
// DurationString goes the other way. Moments that cannot be read are replaced, and the caller
// learns of it through a false result or the repairs list.
constexpr size_t kDateWidth = 50;

// Changes bytes in place and keeps the length, so a position found in the lowered text also fits
// the original. The unsigned char cast is needed because tolower is undefined for negative values.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trimmed(std::string_view text)
{
    return StripAtNull(text);
}

// Digits with an optional "." and decimals, read the same on every locale.
double PlainNumber(const std::string& text)
{
    double value = 0;
    // from_chars does not accept a leading "+", so it is stepped over. Where nothing can be read,
    // value stays 0.
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

// A plain decimal number ("45", "1.5", "-2"); the files' and the typed
// lengths' one form, on every locale.
std::optional<double> Number(const std::string& text)
{
    static const std::regex number(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)");
    // The whole text must fit: "5." and ".5" pass, while "1e3" and an empty text give none.
    if (!std::regex_match(text, number))
        return std::nullopt;
    return PlainNumber(text);
}

// A part of a length rounded to whole seconds (single precision, halves to
// even), held within the 32-bit range so that no conversion overflows.
std::int64_t RoundWhole(double value)
{
    constexpr double kMost = 2147483647.0;
    // Held to a range that float can represent before the cast. Single precision has 24
    // significant bits, so 16777217 becomes 16777216.
    const double held = std::clamp(value, -4 * kMost, 4 * kMost);
    const double rounded = RoundHalfEven(static_cast<double>(static_cast<float>(held)));
    if (!(rounded > -kMost))
        return -static_cast<std::int64_t>(kMost);
    if (!(rounded < kMost))
        return static_cast<std::int64_t>(kMost);
    return static_cast<std::int64_t>(rounded);
}

// Number-and-unit pairs making up the whole text, in any order; the length
// in seconds, or none when the text is not of that form.
std::optional<std::int64_t> PairLength(const std::string& lower)
{
    // The lookahead makes the unit a whole word: in "2 months" the "m" is followed by a letter, so
    // it is not read as 2 minutes. "1h30m" still works, as a digit may follow. Signs are not
    // accepted here.
    static const std::regex pair(
        R"(\s*(\d+(?:\.\d+)?)\s*(hours|hour|hrs|hr|h|minutes|minute|mins|min|m|seconds|second|secs|sec|s)(?![a-z])\s*)");
    std::int64_t total = 0;
    size_t pos = 0;
    bool any = false;
    std::smatch m;
    while (pos < lower.size()) {
        // The match results point into this string, so it needs a name and must live until the end
        // of the pass.
        const std::string rest = lower.substr(pos);
        // Each pair must start exactly where the last one ended; any other text between pairs
        // rejects the whole input.
        if (!std::regex_search(rest, m, pair, std::regex_constants::match_continuous))
            return std::nullopt;
        const double value = PlainNumber(m[1].str());
        const char unit = m[2].str()[0];
        const double factor = unit == 'h' ? 3600 : unit == 'm' ? 60 : 1;
        // Each part is rounded by itself: "1.5 hr 30 min" gives 5400 + 1800 = 7200.
        total += RoundWhole(value * factor);
        pos += static_cast<size_t>(m.length(0));
        any = true;
    }
    if (!any)
        return std::nullopt;
    return total;
}

std::string TwoDigits(std::int64_t n)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

void PutText(RecordWriter& w, size_t offset, const std::string& text, size_t width)
{
    w.Seek(offset);
    w.FixedText(text, width);
}

void PutDate(RecordWriter& w, size_t offset, const KVDateTime& value)
{
    // A moment that is not set is written as an empty text.
    PutText(w, offset, value ? value->UniformDateTimeString() : std::string(), kDateWidth);
}

std::string TextAt(std::string_view record, size_t offset, size_t width)
{
    // Cut first and converted afterwards, because the width counts code page bytes and the UTF-8
    // form can be longer.
    return StripAtNull(Cp1252ToUtf8(record.substr(offset, width)));
}

KVDateTime StoredMoment(const std::string& text, const char* what, std::int32_t id,
                        LoadRepairs& repairs)
{
    KVDateTime value = DateTimeFromText(text);
    if (!value) {
        value = DateTimeFromText("");
        repairs.Add(std::string("appointment ") + std::to_string(id) + ": the " + what + " \"" +
                    text + "\" is no date; the moment of loading was taken");
    }
    return value;
}

} // namespace

// On failure the earlier date is not kept: a default-made moment takes its place, so date_ is not
// left null.
bool AppointmentClass::SetAppointmentTime(std::string_view time)
{
    date_ = DateTimeFromText(time);
    if (date_)
        return true;
    date_ = std::make_shared<KVDateTimeClass>();
    return false;
}

bool AppointmentClass::SetCreatedTime(std::string_view time)
{
    created_ = DateTimeFromText(time);
    if (created_)
        return true;
    created_ = std::make_shared<KVDateTimeClass>();
    return false;
}

bool AppointmentClass::SetModifiedTime(std::string_view time)
{
    modified_ = DateTimeFromText(time);
    if (modified_)
        return true;
    modified_ = std::make_shared<KVDateTimeClass>();
    return false;
}

std::string AppointmentClass::BriefDesc() const
{
    const std::string when = date_ ? date_->LocalDateTimeString(false) : std::string();
    if (const ClientRecord client = Clients().ClientByID(ClientID))
        return client->FullName() + " " + when;
    return "<MISSING CLIENT> " + when;
}

std::string AppointmentClass::DurationString(bool ShowSeconds) const
{
    const std::int64_t length = Duration;
    const std::int64_t s = length % 60;
    std::int64_t m = length / 60;
    // Rounded before the hours are split off, so that a full hour carries over: 3599 seconds
    // become 60 minutes and read "1 hr 0 mins". 29 seconds round down, 30 round up.
    if (!ShowSeconds && s > 29)
        ++m;
    const std::int64_t h = m / 60;
    m %= 60;
    if (ShowSeconds)
        return std::to_string(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    std::string text = std::to_string(m) + " mins";
    if (h == 1)
        text = "1 hr " + text;
    else if (h > 1)
        text = std::to_string(h) + " hrs " + text;
    return text;
}

void AppointmentClass::SetDurationFromString(std::string_view DurStr)
{
    Duration = 0;
    const std::string text = Trimmed(DurStr);
    const std::string lower = Lower(text);
    std::int64_t total = 0;
    if (const auto pairs = PairLength(lower)) {
        total = *pairs;
    } else {
        const size_t colon = text.find(':');
        size_t hours = lower.find("hrs");
        if (hours == std::string::npos)
            hours = lower.find("hr");
        size_t minutes = lower.find("mins");
        if (minutes == std::string::npos)
            minutes = lower.find("min");
        std::string hourText, minuteText, secondText;
        const bool hasColon = colon != std::string::npos;
        const bool hasHours = hours != std::string::npos;
        if (!hasColon && !hasHours) {
            // A bare number means minutes: "45" gives 2700 seconds and "1.5" gives 90.
            const std::string number =
                minutes != std::string::npos ? Trimmed(text.substr(0, minutes)) : text;
            if (const auto value = Number(number))
                total = RoundWhole(*value * 60);
        } else if (hasHours && !hasColon) {
            hourText = Trimmed(text.substr(0, hours));
            // The minutes word must come after the hours word; without this test the unsigned
            // subtraction would wrap round.
            if (minutes != std::string::npos && minutes > hours + 3)
                minuteText = Trimmed(text.substr(hours + 3, minutes - hours - 3));
        } else if (hasColon && !hasHours) {
            hourText = Trimmed(text.substr(0, colon));
            // Two parts are hours and minutes, a third is seconds: "1:30" gives 5400 and "1:30:15"
            // gives 5415.
            const size_t second = text.find(':', colon + 1);
            if (second != std::string::npos) {
                minuteText = Trimmed(text.substr(colon + 1, second - colon - 1));
                secondText = Trimmed(text.substr(second + 1));
            } else {
                minuteText = Trimmed(text.substr(colon + 1));
            }
        }
        // A part that is empty or no plain number adds nothing, so "1:x" still gives 3600.
        if (const auto value = Number(secondText))
            total = RoundWhole(*value);
        if (const auto value = Number(minuteText))
            total += RoundWhole(*value * 60);
        if (const auto value = Number(hourText))
            total += RoundWhole(*value * 3600);
    }
    constexpr std::int64_t kMost = 0x7FFFFFFF;
    // Each part fits 32 bits but their sum may not, so it is added up in 64 bits and clamped
    // before the cast.
    Duration = static_cast<std::int32_t>(std::clamp<std::int64_t>(total, -kMost, kMost));
}

void AppointmentClass::WriteToFile(std::string& file, int RecordNumber) const
{
    // Starts as a full record of zero bytes, so anything the fields leave unwritten is zero.
    RecordWriter w(std::string(static_cast<size_t>(RecordSize()), '\0'));
    w.Int32(ID);
    w.Int32(ClientID);
    PutDate(w, 8, date_);
    w.Seek(58);
    w.Int32(Duration);
    // There are 1000 bytes from here to the creation time at 1062; wider notes would be
    // overwritten by it.
    PutText(w, 62, Notes, kAppointmentNotesWidth);
    PutDate(w, 1062, created_);
    PutDate(w, 1112, modified_);
    PutText(w, 1162, RecordingPath, kRecordingPathWidth);
    // Record numbers start at 1: record 3 begins after two whole records.
    const size_t at = static_cast<size_t>(RecordNumber - 1) * RecordSize();
    if (file.size() < at + RecordSize())
        file.resize(at + RecordSize(), '\0');
    // Replaces exactly one record's length, so the records after it do not shift.
    file.replace(at, RecordSize(), w.Bytes().substr(0, RecordSize()));
}

void AppointmentClass::LoadFromFile(std::string_view file, int RecordNumber, LoadRepairs& repairs)
{
    // The record must lie wholly inside the file: substr throws when its start is past the end,
    // here and for the fields in TextAt.
    const std::string_view record =
        file.substr(static_cast<size_t>(RecordNumber - 1) * RecordSize(), RecordSize());
    RecordReader r(record);
    ID = r.Int32();
    ClientID = r.Int32();
    r.Seek(58);
    Duration = r.Int32();
    Notes = TextAt(record, 62, kAppointmentNotesWidth);
    RecordingPath = TextAt(record, 1162, kRecordingPathWidth);
    // The moments come after ID has been read, because StoredMoment names the appointment by it in
    // the repairs list.
    date_ = StoredMoment(TextAt(record, 8, kDateWidth), "appointment time", ID, repairs);
    created_ = StoredMoment(TextAt(record, 1062, kDateWidth), "creation time", ID, repairs);
    modified_ = StoredMoment(TextAt(record, 1112, kDateWidth), "change time", ID, repairs);
}

} // namespace zn
