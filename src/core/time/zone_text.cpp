// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/zone_text.h"

#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/text/trim.h"
#include "core/time/timezone_list.h"
#include "core/values/value_text_settings.h"
#include "core/values/zodiac_text.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/message_service.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace zn {

namespace {

// Converts between typed zone text and hours west of Greenwich, and finds the computer's own
// offset. ParseTimeZone looks the first word up in StandardZoneList, passes either the listed
// offset or the typed one to ReadOffset, and calls RefuseZone for the message if that fails. In
// the other direction the text functions all rest on ZoneHoursText for the offset, so a zone looks
// the same wherever they are used.
void RefuseZone(const std::string* listedOffset)
{
    std::string text;
    if (listedOffset != nullptr)
        text =
            std::string("The format of the Time Zone mnemonic has been recognised as valid,") +
            MessageLineBreak + "but the corresponding time value is not valid: " + *listedOffset +
            MessageLineBreak + "You must edit the time zone file after exiting from this program." +
            MessageLineBreak +
            "Ensure that you use hours, minutes and seconds separated by colons e.g. -10:30";
    else
        text = std::string("The format of the Time Zone is not recognised.") + MessageLineBreak +
               "Please use a valid mnemonic (e.g. GMT) or a time." + MessageLineBreak +
               "This may be selected from a list by clicking on the Zone button." +
               MessageLineBreak +
               "If entering time, please use hours minutes and seconds separated by colons e.g. "
               "-10:30";
    ShowMessage(text, msg::Critical | msg::OKOnly, "Error in Time Zone");
}

// Hours, minutes and seconds separated by colons, a minus anywhere making the
// offset negative. False for anything else.
bool ReadOffset(const std::string& offsetText, float& hours)
{
    std::string text = TrimBlanks(offsetText);
    if (text.empty())
        return false;
    // Colons become blanks, so "5:30" and "5 30" are read alike.
    for (char& c : text)
        if (c == ':')
            c = ' ';
    const auto runs = SplitRuns(text);
    if (runs.empty() || runs.size() > 3)
        return false;
    // The sign is kept apart from the numbers because "-0:30" has an hour part of zero, which
    // cannot carry a minus.
    bool negative = false;
    long long parts[3] = {0, 0, 0};
    for (std::size_t k = 0; k < runs.size(); ++k) {
        for (char c : runs[k]) {
            if (c == '-')
                negative = true;
            else if (c != '+' && (c < '0' || c > '9'))
                return false;
        }
        parts[k] = LeadingInteger(runs[k]);
    }
    // Hours have no check of their own here; the limit on the whole offset below covers them, so
    // 14:00 passes and 14:01 does not.
    for (int k = 1; k < 3; ++k)
        if (parts[k] > 59 || parts[k] < 0)
            return false;
    // The hour part may be negative, so its absolute value is taken before the minutes are added:
    // "-10:30" gives 10 + 0.5 = 10.5, and the sign then makes it -10.5.
    const float magnitude = static_cast<float>(std::llabs(parts[0])) +
                            static_cast<float>(parts[1]) / 60.0f +
                            static_cast<float>(parts[2]) / 3600.0f;
    if (magnitude > MaxZoneHours)
        return false;
    // Written only on success; a refused text leaves the caller's value as it was.
    hours = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

void ParseTimeZone(std::string_view text, float& hours, std::string& abbreviation, VbBool& error,
                   bool showMessages)
{
    error = VbFalse;
    const std::string typed = TrimBlanks(UpperCp1252(Utf8ToCp1252(text)));
    const auto blank = typed.find(' ');
    // Without a blank, word and rest are both the whole text, so a single item is tried as a
    // mnemonic first and as an offset second.
    const std::string word = blank == std::string::npos ? typed : typed.substr(0, blank);
    const std::string rest = blank == std::string::npos ? typed : typed.substr(blank + 1);

    const StandardZoneEntry* listed = nullptr;
    for (const auto& entry : StandardZoneList) {
        // Listed abbreviations are padded to a fixed width, so their trailing blanks must go
        // before the comparison.
        if (TrimTrailingBlanks(UpperCp1252(Utf8ToCp1252(entry.abbreviation))) == word) {
            listed = &entry;
            break;
        }
    }
    std::string offsetText;
    if (listed != nullptr) {
        abbreviation = Cp1252ToUtf8(word);
        offsetText = Utf8ToCp1252(listed->offset);
    } else {
        // An unlisted word counts as an abbreviation only when something follows it: "ACST -9:30"
        // gives ACST, "-10:30" gives none. It is set even if the offset is then refused.
        abbreviation = blank == std::string::npos ? std::string() : Cp1252ToUtf8(word);
        offsetText = rest;
    }
    if (!ReadOffset(offsetText, hours)) {
        error = VbTrue;
        if (showMessages) {
            const std::string listedOffset = listed != nullptr ? listed->offset : std::string();
            RefuseZone(listed != nullptr ? &listedOffset : nullptr);
        }
    }
}

std::string ZoneHoursText(float hours)
{
    // The sign comes from the value itself and the digits from its magnitude, so rounding works
    // the same way on both sides of zero; zero shows as "+".
    const char* sign = hours >= 0 ? "+" : "-";
    // About half a second, so that 9.4999998 shows as 9:30.
    const float magnitude = std::fabs(hours) + 0.00014f;
    int h = 0, m = 0, s = 0;
    DecimalToDMS(magnitude, h, m, s);
    std::string text = sign + Format(h, "0") + ":" + Format(m, "00");
    if (s != 0)
        text += ":" + Format(s, "00");
    return text;
}

std::string TimeZoneText(std::string_view abbreviation, float hours)
{
    // A blank abbreviation leaves only the joining blank in front, which the outer trim removes.
    return TrimLeadingBlanks(TrimTrailingBlanks(abbreviation) + " " + ZoneHoursText(hours));
}

std::string TimeZoneRecordText(const ZoneRecord& zone)
{
    return TimeZoneText(zone.abbreviation, zone.hours);
}

std::string ZoneAbbreviationText(const ZoneRecord& zone)
{
    const std::string abbreviation = TrimBlanks(zone.abbreviation);
    return abbreviation.empty() ? ZoneHoursText(zone.hours) : abbreviation;
}

float LocalZoneHours()
{
    const LocalTime now = CurrentClock().Now();
    std::tm local{};
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    // A negative value makes mktime work out for itself whether daylight saving applies at this
    // local time.
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    std::tm resolved{};
    if (moment == static_cast<std::time_t>(-1) || localtime_r(&moment, &resolved) == nullptr)
        return 0.0f;
    // tm_gmtoff counts seconds east of Greenwich, hence the minus: 36000 becomes -10 hours.
    return static_cast<float>(static_cast<double>(-resolved.tm_gmtoff) / 3600.0);
}

bool IsHomeZoneAustralasian()
{
    // This is the zone set in the options, not the computer's offset from LocalZoneHours. East is
    // negative, so -10 passes and +10 does not.
    const double hours = CurrentValueTextOptions().defaultZoneHours;
    return hours >= -14 && hours <= -7;
}

} // namespace zn
