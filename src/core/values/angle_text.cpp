// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/angle_text.h"

#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/values/value_text_settings.h"
#include "platform/codepage.h"
#include "platform/message_service.h"

#include <cmath>
#include <optional>

namespace zn {

namespace {

constexpr int ErrorStyle = msg::Critical | msg::OKOnly;

// Serves the four refusals of ParseAngleText alike: a lone letter, an unknown sign, minutes or
// seconds of 60 or more, and a number too large.
void RefuseAngle()
{
    ShowMessage(std::string("The format of the angle is not recognised.") + MessageLineBreak +
                    "Examples of valid angles are 10 11'59\"; 16Ar25; 27 PISCES; etc... "
                    "Please re-enter the angle.",
                ErrorStyle, "Error in Angle");
}

// Sign base in degrees of a sign word spanning `span` characters, or nothing
// when no sign matches. Two characters are compared with the abbreviations,
// three or more with as many first letters of the full names.
std::optional<double> SignBase(const std::string& word, std::size_t span)
{
    // Signs are tried from 1 to 12 and the first match wins. The table text is brought to
    // upper-case Windows-1252 like the typed word, so one byte is one character and substr cuts
    // whole letters. CANC has span 4, matches CANCER and gives (4 - 1) * 30 = 90.
    for (int sign = 1; sign <= 12; ++sign) {
        const std::string candidate =
            span == 2 ? UpperCp1252(Utf8ToCp1252(SignAbbreviationText(sign)))
                      : UpperCp1252(Utf8ToCp1252(SignNameText(sign))).substr(0, span);
        if (candidate == word)
            return (sign - 1) * 30.0;
    }
    return std::nullopt;
}

// Byte codes (Windows-1252) that separate the numbers of an angle: double
// quote, apostrophe, grave accent, typographic single quotes, diaeresis,
// degree sign, acute accent.
bool IsAngleMark(unsigned char c)
{
    switch (c) {
    case 34:
    case 39:
    case 96:
    case 145:
    case 146:
    case 168:
    case 176:
    case 180:
        return true;
    default:
        return false;
    }
}

// Letters, minus signs and marks are replaced by blanks in turn until only the numbers are left.
// 16Ar25 yields the word AR and the numbers 16 and 25, so the result is 0 + 16 + 25/60. The value
// is written only on success.
bool ParseAngleText(std::string_view typed, double& value)
{
    std::string text = TrimBlanks(UpperCp1252(Utf8ToCp1252(typed)));
    std::string word;
    std::size_t firstLetter = std::string::npos;
    std::size_t lastLetter = 0;
    bool negative = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            word += c;
            // A blank of the same width keeps later positions right and holds the numbers apart,
            // so 16AR25 does not turn into 1625.
            text[i] = ' ';
            if (firstLetter == std::string::npos)
                firstLetter = i;
            lastLetter = i;
        } else if (c == '-') {
            text[i] = ' ';
            // The minus applies to the whole result, sign base included: -5TA gives -(30 + 5) =
            // -35.
            negative = true;
        }
    }
    double base = 0;
    if (firstLetter != std::string::npos) {
        // The span also counts what stood between the letters. A1R gives the word AR with span 3,
        // so AR is compared with ARI and refused.
        const std::size_t span = lastLetter - firstLetter + 1;
        // Without this test one letter would match the first sign name starting with it, as L
        // would match Leo.
        if (span == 1)
            return false;
        const auto signBase = SignBase(word, span);
        if (!signBase)
            return false;
        base = *signBase;
    }
    text = TrimBlanks(text);
    for (char& c : text)
        if (IsAngleMark(static_cast<unsigned char>(c)))
            c = ' ';
    const auto runs = SplitRuns(text);
    float parts[3] = {0, 0, 0};
    // Missing numbers stay 0. Each number is rounded to single precision before the sum is formed
    // in double.
    for (std::size_t k = 0; k < runs.size() && k < 3; ++k)
        parts[k] = static_cast<float>(LeadingDecimal(runs[k]));
    // The degrees are not tested, nor is the result reduced to one turn: 400 stays 400.
    if (parts[1] >= 60 || parts[2] >= 60)
        return false;
    double result = base + parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    if (!std::isfinite(result))
        return false; // a number beyond single precision
    value = negative ? -result : result;
    return true;
}

// Latitude and longitude share one parser; these are their differences.
struct CoordinateKind {
    char positiveLetter; // N, W
    char negativeLetter; // S, E
    int limit;           // 90, 180
    const char* noun;    // latitude, longitude
    const char* title;
    // Used for a format fault; for a range fault rangeDegrees takes its place.
    const char* formatLines;
    const char* rangeDegrees;
    const char* example;
};

const CoordinateKind Latitude{'N',
                              'S',
                              90,
                              "latitude",
                              "Error in Latitude",
                              "Specify N for northern hemisphere latitudes\r\n"
                              "or S for southern hemisphere latitudes.",
                              "Degrees must be in the range 0 to 90.",
                              "35S55"};
// West is the positive side, so 138E34 is read as -(138 + 34/60) = -138.566667.
const CoordinateKind Longitude{'W',
                               'E',
                               180,
                               "longitude",
                               "Error in Longitude",
                               "Specify E for eastern hemisphere longitudes\r\n"
                               "or W for western hemisphere longitudes.",
                               "Degrees must be in the range 0 to 180.",
                               "138E34"};

// Format also covers a plain number beyond the limit; Range applies only to texts with a
// hemisphere letter.
enum class CoordinateFault { None, Format, Range };

void RefuseCoordinate(const CoordinateKind& kind, std::string_view typed, CoordinateFault fault)
{
    std::string text = std::string("The format of the ") + kind.noun +
                       " is not recognised: " + std::string(typed) + MessageLineBreak;
    if (fault == CoordinateFault::Format)
        text += kind.formatLines;
    else
        text += std::string(kind.rangeDegrees) + MessageLineBreak +
                "Minutes or seconds must be in the range 0 to 59.";
    text += std::string(MessageLineBreak) + "Please use a valid format e.g. " + kind.example;
    ShowMessage(text, ErrorStyle, kind.title);
}

// An optionally signed decimal number with a point, and nothing else.
std::optional<double> PlainNumber(const std::string& text)
{
    // The sign is skipped here and applied at the end, so LeadingDecimal receives only digits and
    // at most one point.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] >= '0' && text[k] <= '9')
            digits = true;
        else if (text[k] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // Refuses an empty text, a lone sign and a lone point, which also makes text[0] below valid.
    if (!digits)
        return std::nullopt;
    const double magnitude = LeadingDecimal(text.substr(i));
    return text[0] == '-' ? -magnitude : magnitude;
}

CoordinateFault ParseCoordinateText(const CoordinateKind& kind, std::string_view typed,
                                    double& value)
{
    std::string text = TrimBlanks(UpperCp1252(Utf8ToCp1252(typed)));
    if (kind.negativeLetter != 'E' || text.find('E') == std::string::npos) {
        // A number within the limit is final. One beyond it, such as 95 for a latitude, is already
        // stored in value but falls through, and for want of a hemisphere letter it ends as a
        // Format fault.
        if (const auto number = PlainNumber(text)) {
            value = *number;
            if (std::fabs(*number) <= kind.limit)
                return CoordinateFault::None;
        }
    }
    // Only the first occurrence of each letter is blanked; a second one, as in 35SS, remains and
    // fails the digit test.
    const auto negativeAt = text.find(kind.negativeLetter);
    if (negativeAt != std::string::npos)
        text[negativeAt] = ' ';
    const auto positiveAt = text.find(kind.positiveLetter);
    if (positiveAt != std::string::npos)
        text[positiveAt] = ' ';
    // Exactly one of the two letters must be present; none and both are refused alike.
    if ((negativeAt == std::string::npos) == (positiveAt == std::string::npos))
        return CoordinateFault::Format;

    const auto& settings = CurrentValueTextSettings();
    // The text is in Windows-1252 by now, so the marks are converted as well before bytes are
    // compared. The minus is a mere separator here: the letter alone decides the sign, and -35N
    // reads as +35.
    const std::string separators = "./,;:'-\"" + Utf8ToCp1252(settings.degreeMark) +
                                   Utf8ToCp1252(settings.minuteMark) +
                                   Utf8ToCp1252(settings.secondMark);
    for (char& c : text)
        if (separators.find(c) != std::string::npos)
            c = ' ';
    const auto runs = SplitRuns(text);
    // Numbers after the third are tested too, although they do not count in the value.
    for (const auto& run : runs)
        if (!AllDigits(run))
            return CoordinateFault::Format;
    long long parts[3] = {0, 0, 0};
    for (std::size_t k = 0; k < runs.size() && k < 3; ++k)
        parts[k] = LeadingInteger(runs[k]);
    if (parts[0] > kind.limit)
        return CoordinateFault::Range;
    // At the limit itself minutes and seconds must be 0: 90N00 passes, 90N01 is a Range fault.
    for (int k = 1; k < 3; ++k)
        if (parts[k] > 59 || (parts[k] > 0 && parts[0] == kind.limit))
            return CoordinateFault::Range;
    const double magnitude = static_cast<double>(parts[0]) + static_cast<double>(parts[1]) / 60.0 +
                             static_cast<double>(parts[2]) / 3600.0;
    // 35S55 ends as -(35 + 55/60) = -35.916667.
    value = negativeAt != std::string::npos ? -magnitude : magnitude;
    return CoordinateFault::None;
}

// Unlike ParseAngle, this does not reset value on a refusal: it keeps what the caller passed in,
// or the plain number that was beyond the limit.
void ParseCoordinate(const CoordinateKind& kind, std::string_view typed, double& value,
                     VbBool& error)
{
    error = VbFalse;
    const CoordinateFault fault = ParseCoordinateText(kind, typed, value);
    if (fault != CoordinateFault::None) {
        RefuseCoordinate(kind, typed, fault);
        error = VbTrue;
    }
}

std::string CoordinateText(double value, int degreeDigits, char zeroAndAbove, char below)
{
    // The letter follows the value itself, before the allowance is added: a latitude of -0.00001
    // still gets S, with zero degrees and minutes.
    const char letter = value >= 0 ? zeroAndAbove : below;
    // A third of an arc second, against values such as 33.99999999.
    const double a = std::fabs(value) + 0.0001;
    const double degrees = std::floor(a);
    const double minutes = std::floor((a - degrees) * 60);
    const double seconds = std::floor((a - degrees - minutes / 60) * 3600);
    const auto& marks = CurrentValueTextSettings();
    std::string text = Format(degrees, std::string(static_cast<std::size_t>(degreeDigits), '0')) +
                       marks.degreeMark + letter + Format(minutes, "00") + marks.minuteMark;
    if (seconds != 0)
        text += Format(seconds, "00") + marks.secondMark;
    return text;
}

} // namespace

// ParseAngleText leaves value alone when it refuses, so the 0 comes from here. Both outputs are
// final before the message is shown.
void ParseAngle(std::string_view text, double& value, VbBool& error)
{
    value = 0;
    error = VbFalse;
    if (!ParseAngleText(text, value)) {
        value = 0;
        error = VbTrue;
        RefuseAngle();
    }
}

// The error flag is dropped, so the result alone does not tell a refused text from a typed 0.
float AngleTextValue(std::string_view text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    return static_cast<float>(value);
}

void ParseLatitude(std::string_view text, double& value, VbBool& error)
{
    ParseCoordinate(Latitude, text, value, error);
}

void ParseLongitude(std::string_view text, double& value, VbBool& error)
{
    ParseCoordinate(Longitude, text, value, error);
}

std::string LatitudeText(double latitude)
{
    return CoordinateText(latitude, 2, 'N', 'S');
}

std::string LongitudeText(double longitude)
{
    return CoordinateText(longitude, 3, 'W', 'E');
}

// The G comes last, after the seconds when there are any.
std::string ChartLatitudeText(double latitude, bool geocentricLatitude)
{
    return LatitudeText(latitude) + (geocentricLatitude ? "G" : "");
}

} // namespace zn
