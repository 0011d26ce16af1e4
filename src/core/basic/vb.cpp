// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/vb.h"

#include "core/basic/error_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

namespace zn {

namespace {

// A magnitude in decimal: value = 0.digits x 10^pointPos, so pointPos is the
// number of digits before the decimal point (may be zero or negative).
struct Decimal {
    // ASCII digits, most significant first. ToDecimal and RoundDecimal write zero as "0" with
    // pointPos 1, which StrBody relies on when it compares digits with "0".
    std::string digits;
    int pointPos = 0;
};

// The decimal form of |x| with `significant` significant digits (the binary
// value correctly rounded).
Decimal ToDecimal(double x, int significant)
{
    std::array<char, 64> buf{};
    // The scientific form has one digit before the point, so the precision is one less than the
    // digits wanted. With 15 digits, 1234.5 becomes 1.23450000000000e+03, which gives digits
    // 123450000000000 and pointPos 3 + 1 = 4.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x),
                             std::chars_format::scientific, significant - 1);
    std::string_view text(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    Decimal d;
    size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9')
            d.digits += c;
    }
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus sign, so a '+' has to go first or the
    // exponent would stay 0.
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    d.pointPos = exponent + 1;
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.pointPos = 1;
    }
    return d;
}

// Rounds half away from zero so that `decimals` digits remain after the point.
void RoundDecimal(Decimal& d, int decimals)
{
    // The number of leading digits that survive. Where it reaches the stored length there is
    // nothing to drop, and DigitAt supplies the zeros that are absent.
    long keep = static_cast<long>(d.pointPos) + decimals;
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    // The first stored digit lies at least two places below the last one kept, so the value cannot
    // round up: 0.004 at 1 decimal has pointPos -2 and keep -1, giving 0.
    if (keep < 0) {
        d.digits = "0";
        d.pointPos = 1;
        return;
    }
    // keep may be 0 here, when the first dropped digit is the first stored one: 0.06 at 1 decimal
    // leaves no digits, and the carry below then inserts the '1' that makes 0.1.
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        // The carry turns trailing nines into zeros. If it runs off the front, a new leading 1
        // moves the point: 9.96 at 1 decimal goes from "99" to "00" to "100" with pointPos 2,
        // which is 10.0.
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    if (d.digits.empty() || d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.pointPos = 1;
    }
}

// Positions outside the stored digits read as '0' on both sides. For 0.05 (digits starting with 5,
// pointPos -1) the first decimal is index -1, a zero, and the second is index 0, the 5.
char DigitAt(const Decimal& d, long index)
{
    if (index < 0 || index >= static_cast<long>(d.digits.size()))
        return '0';
    return d.digits[static_cast<size_t>(index)];
}

// Whole-number digits without leading zeros ("" for a magnitude below 1).
std::string IntegerDigits(const Decimal& d)
{
    std::string s;
    for (long i = 0; i < d.pointPos; ++i)
        s += DigitAt(d, i);
    size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// Exactly `decimals` characters, padded with zeros; a count of zero or below gives an empty
// string, which StrBody uses for whole numbers.
std::string FractionDigits(const Decimal& d, int decimals)
{
    std::string s;
    for (int i = 0; i < decimals; ++i)
        s += DigitAt(d, static_cast<long>(d.pointPos) + i);
    return s;
}

// Shared body of CStr and Str: takes the rounded decimal form, trims its trailing zeros, then
// picks plain or exponent notation from the size of the exponent. The result has at least one
// character, so Str may look at its front.
std::string StrBody(double x, int significant)
{
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x < 0 ? "-1.#INF" : "1.#INF";
    Decimal d = ToDecimal(x, significant);
    size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last == std::string::npos ? 1 : last + 1);
    std::string out = x < 0 && d.digits != "0" ? "-" : "";
    int exponent = d.pointPos - 1;
    if (d.digits == "0") {
        // Plain notation covers exponents from -4 up to significant - 1. With 15 digits, 0.0001
        // prints as .0001 and 0.00001 as 1E-05; 1E+15 is the first power of ten in exponent form.
        out += "0";
    } else if (exponent < -4 || exponent >= significant) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        std::string e = std::to_string(std::abs(exponent));
        out += exponent < 0 ? "E-" : "E+";
        // The exponent is padded to two digits, while a three-digit one such as 1E+100 is left as
        // it is.
        out += (e.size() < 2 ? "0" : "") + e;
    } else if (d.pointPos <= 0) {
        out += "." + std::string(static_cast<size_t>(-d.pointPos), '0') + d.digits;
    } else {
        // The count goes negative when trimming removed zeros before the point: 1200 is "12" with
        // pointPos 4, so -2 gives no fraction, and IntegerDigits puts the two zeros back.
        std::string frac = FractionDigits(d, static_cast<int>(d.digits.size()) - d.pointPos);
        out += IntegerDigits(d);
        if (!frac.empty())
            out += "." + frac;
    }
    return out;
}

[[noreturn]] void ThrowOverflow()
{
    throw VbError(VbError::Overflow);
}

// Rounds first and checks the range afterwards, so for CInt -32768.5 is accepted as -32768 while
// 32767.5 rounds to 32768 and overflows.
double RoundToRange(double x, double low, double high)
{
    // NaN needs its own test: both range comparisons are false for it, and it would reach the
    // callers' integer casts, where the result is undefined.
    if (std::isnan(x))
        ThrowOverflow();
    double r = RoundHalfEven(x);
    if (r < low || r > high)
        ThrowOverflow();
    return r;
}

// A carriage return is not in this set, so in Val it ends the number like any other character.
bool IsValBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Reads digits up to the first character that is none in this radix; no digits at all gives 0. Val
// has already removed the blanks and the prefix.
double ValRadix(std::string_view s, int radix)
{
    std::uint64_t value = 0;
    for (char c : s) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit arithmetic cannot wrap however long the text is.
        if (value > 0xFFFFFFFFull)
            ThrowOverflow();
    }
    // The size of the value picks the width, not the number of digits typed: &H0000FFFF is still
    // -1, and &H10000 is 65536.
    if (value <= 0xFFFFull)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

VbError::VbError(Code code) : std::runtime_error(RuntimeErrorDescription(code)), code_(code) {}

double Int(double x)
{
    return std::floor(x);
}

double Fix(double x)
{
    return std::trunc(x);
}

double RoundHalfEven(double x)
{
    // NaN and infinities pass through unchanged; rejecting them is left to callers such as
    // RoundToRange.
    if (!std::isfinite(x))
        return x;
    double low = std::floor(x);
    double diff = x - low;
    if (diff > 0.5)
        return low + 1.0;
    if (diff < 0.5)
        return low;
    // An exact tie goes to the even neighbour. For -2.5, low is -3 and the remainder -1, so the
    // result is -2; for 2.5, low is 2 and stays.
    return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

double Round(double x, int digits)
{
    if (digits <= 0)
        return RoundHalfEven(x);
    double scale = std::pow(10.0, digits);
    double scaled = x * scale;
    // Scaling can overflow for a huge x or a large digits; x is then returned unrounded instead of
    // an infinity or NaN.
    if (!std::isfinite(scaled))
        return x;
    return RoundHalfEven(scaled) / scale;
}

std::int16_t CInt(double x)
{
    return static_cast<std::int16_t>(RoundToRange(x, -32768.0, 32767.0));
}

std::int32_t CLng(double x)
{
    return static_cast<std::int32_t>(RoundToRange(x, -2147483648.0, 2147483647.0));
}

std::int32_t IDiv(double a, double b)
{
    std::int64_t num = CLng(a);
    std::int64_t den = CLng(b);
    if (den == 0)
        throw VbError(VbError::DivisionByZero);
    std::int64_t q = num / den;
    if (q > std::numeric_limits<std::int32_t>::max())
        ThrowOverflow();
    return static_cast<std::int32_t>(q);
}

std::int32_t Mod(double a, double b)
{
    // Widened as in IDiv, because the 32-bit remainder of -2147483648 by -1 is undefined in C++;
    // here it is 0.
    std::int64_t num = CLng(a);
    std::int64_t den = CLng(b);
    if (den == 0)
        throw VbError(VbError::DivisionByZero);
    return static_cast<std::int32_t>(num % den);
}

double Val(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    // Blanks are removed before anything is parsed, so they may also stand inside a prefix or an
    // exponent: "& H 1 F" reads as 31.
    for (char c : text) {
        if (!IsValBlank(c))
            s += c;
    }
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return ValRadix(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o')
            return ValRadix(std::string_view(s).substr(2), 8);
        return 0.0;
    }
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // The seed "0" turns ".5" into "0.5". Since number is therefore never empty, anyDigit records
    // whether the text itself held a digit; "-" and "." hold none and give 0.
    std::string number = "0";
    bool anyDigit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            number += c;
            anyDigit = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    bool negativeExponent = false;
    if (anyDigit && i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        // The exponent is rebuilt with 'e' because from_chars does not know the D form: "1D3"
        // becomes "01e3".
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            exponent += s[j++];
        }
        size_t firstDigit = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            exponent += s[j++];
        // An exponent letter without digits after it is ignored, so "5E+" reads as 5.
        if (j > firstDigit)
            number += exponent;
    }
    if (!anyDigit)
        return 0.0;
    double value = 0.0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports too large and too small with the same code and leaves value alone. The
    // exponent's sign tells them apart: "1E-400" becomes 0, "1E400" throws.
    if (res.ec == std::errc::result_out_of_range) {
        if (negativeExponent)
            return negative ? -0.0 : 0.0;
        ThrowOverflow();
    }
    return negative ? -value : value;
}

// Only a VbError leads to the fallback, which includes a hexadecimal or octal value beyond 32
// bits. Text without a number still gives 0, as in Val.
double ValOr(std::string_view text, double fallback)
{
    try {
        return Val(text);
    } catch (const VbError&) {
        return fallback;
    }
}

std::string CStr(double x)
{
    return StrBody(x, 15);
}

std::string CStr(float x)
{
    // Seven digits hide the tail that widening exposes: the single 0.1 is 0.100000001490116 as a
    // double and prints as .1.
    return StrBody(static_cast<double>(x), 7);
}

std::string Str(double x)
{
    std::string body = CStr(x);
    return body.front() == '-' ? body : " " + body;
}

std::string Str(float x)
{
    std::string body = CStr(x);
    return body.front() == '-' ? body : " " + body;
}

// Rounds the exact binary value, unlike Format, which rounds a decimal form half up in magnitude:
// 0.125 at 2 decimals gives 0.12 here and 0.13 through the picture "0.00".
std::string FormatFixed(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    std::array<char, 400> buf{};
    auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, decimals);
    std::string out(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    // A negative number that rounds to zero loses its sign: -0.001 at 2 decimals is "0.00", not
    // "-0.00".
    if (out.front() == '-' && out.find_first_of("123456789") == std::string::npos)
        out.erase(0, 1);
    return out;
}

std::string FormatPlain(double x)
{
    // Without an exponent the smallest doubles need over 320 decimals, hence the large buffer.
    std::array<char, 400> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed);
    return std::string(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
}

size_t ReadNumber(std::string_view text, double& value)
{
    value = 0.0;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const size_t start = i;
    // The sign is taken by hand because from_chars refuses '+'. The digit test that follows also
    // rejects a second sign, as in "+-5".
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // from_chars alone would also take "inf" and "nan": a digit, or a point
    // and a digit, must come first.
    const bool digitFirst = i < text.size() && text[i] >= '0' && text[i] <= '9';
    const bool pointFirst =
        i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9';
    if (!digitFirst && !pointFirst)
        return 0;
    double read = 0.0;
    const char* first = text.data() + i;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), read);
    if (error != std::errc{})
        return 0;
    value = text[start] == '-' ? -read : read;
    // Counted from the start of text, skipped blanks included, so a caller can step on by it: "
    // -12.5kg" gives 7.
    return static_cast<size_t>(end - text.data());
}

bool ParseNumber(std::string_view text, double& value)
{
    const size_t used = ReadNumber(text, value);
    // Nothing before the number either: ReadNumber skips leading blanks.
    const char c = text.empty() ? ' ' : text.front();
    const bool startsNumber = c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
    // Blanks on either side make the text fail. value is cleared again because ReadNumber has
    // already stored 12 for a text like "12kg".
    if (used == 0 || used != text.size() || !startsNumber) {
        value = 0.0;
        return false;
    }
    return true;
}

namespace {

struct PictureToken {
    enum Kind { Digit, Point, Percent, Literal } kind;
    char placeholder = 0; // '0' or '#' for digits
    std::string text;     // for literals
};

struct Picture {
    std::vector<PictureToken> tokens;
    bool grouping = false;
    // Each '%' counts, so two of them multiply by 10000.
    int percents = 0;
    bool empty = true;
};

// Cuts at each ';' that is neither quoted nor escaped. There is at least one section, even for an
// empty picture, so FormatWith may read the first unchecked. The views point into picture, which
// must outlive them.
std::vector<std::string_view> SplitSections(std::string_view picture)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && !quoted)
            ++i;
        else if (c == ';' && !quoted) {
            sections.push_back(picture.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(picture.substr(std::min(start, picture.size())));
    return sections;
}

void AddLiteral(Picture& p, std::string_view text)
{
    if (!p.tokens.empty() && p.tokens.back().kind == PictureToken::Literal)
        p.tokens.back().text += text;
    else
        p.tokens.push_back({PictureToken::Literal, 0, std::string(text)});
}

// Turns one section into tokens for ApplyPicture. Characters that do not fit their special role
// fall through to literals: a second '.', a ',' not directly after a digit placeholder, a '\' at
// the very end.
Picture ParsePicture(std::string_view section)
{
    Picture p;
    p.empty = section.empty();
    bool seenPoint = false;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '0' || c == '#') {
            p.tokens.push_back({PictureToken::Digit, c, {}});
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            p.tokens.push_back({PictureToken::Point, 0, {}});
        } else if (c == ',' && !seenPoint && !p.tokens.empty() &&
                   p.tokens.back().kind == PictureToken::Digit) {
            p.grouping = true;
        } else if (c == '%') {
            ++p.percents;
            p.tokens.push_back({PictureToken::Percent, 0, {}});
        } else if (c == '\\' && i + 1 < section.size()) {
            AddLiteral(p, section.substr(++i, 1));
        } else if (c == '"') {
            size_t close = section.find('"', i + 1);
            // An unclosed quote runs to the end of the section.
            if (close == std::string_view::npos)
                close = section.size();
            AddLiteral(p, section.substr(i + 1, close - i - 1));
            i = close;
        } else {
            AddLiteral(p, section.substr(i, 1));
        }
    }
    return p;
}

// Fills the picture's placeholders with the digits of |x| (already scaled).
std::string ApplyPicture(const Picture& p, double magnitude, int significant)
{
    size_t pointIndex = p.tokens.size();
    size_t firstDigit = p.tokens.size();
    int decimals = 0;
    // Index of the last '0' decimal placeholder. Decimals up to it are shown even when zero, later
    // '#' ones only as far as the last non-zero digit: 1.5 through "0.00#" gives 1.50.
    int lastZeroDecimal = -1;
    for (size_t i = 0; i < p.tokens.size(); ++i) {
        const PictureToken& t = p.tokens[i];
        if (t.kind == PictureToken::Point)
            pointIndex = i;
        if (t.kind != PictureToken::Digit)
            continue;
        if (i > pointIndex) {
            if (t.placeholder == '0')
                lastZeroDecimal = decimals;
            ++decimals;
        } else if (firstDigit == p.tokens.size()) {
            firstDigit = i;
        }
    }
    // Rounding works on decimal digits, not on the binary value, so 2.675 through "0.00" gives
    // 2.68, where Round gives 2.67.
    Decimal d = ToDecimal(magnitude, significant);
    RoundDecimal(d, decimals);
    std::string intDigits = IntegerDigits(d);
    std::string fracDigits = FractionDigits(d, decimals);
    int lastShown = lastZeroDecimal;
    for (int i = 0; i < decimals; ++i) {
        if (fracDigits[static_cast<size_t>(i)] != '0')
            lastShown = std::max(lastShown, i);
    }

    // Integer part, right to left, so that surplus digits land at the first
    // placeholder and padding zeros at the left.
    std::string head;
    size_t used = 0;
    int emitted = 0;
    // Commas follow the digits written, not the placeholders, so surplus digits are grouped too
    // and a '#' that writes nothing adds no comma: 1234567 through "#,##0" gives 1,234,567.
    auto emitDigit = [&](char digit) {
        if (p.grouping && emitted > 0 && emitted % 3 == 0)
            head.insert(head.begin(), ',');
        head.insert(head.begin(), digit);
        ++emitted;
    };
    for (size_t i = std::min(pointIndex, p.tokens.size()); i-- > 0;) {
        const PictureToken& t = p.tokens[i];
        // Literals keep their place among the digits: 1234 through "00-00" gives 12-34.
        if (t.kind == PictureToken::Literal) {
            head.insert(0, t.text);
        } else if (t.kind == PictureToken::Percent) {
            head.insert(head.begin(), '%');
        } else if (t.kind == PictureToken::Digit) {
            if (used < intDigits.size())
                emitDigit(intDigits[intDigits.size() - 1 - used++]);
            else if (t.placeholder == '0')
                emitDigit('0');
            // The leftmost placeholder takes all digits left over, before any literal to its left
            // is added: 123 through "$0" gives $123.
            if (i == firstDigit) {
                while (used < intDigits.size())
                    emitDigit(intDigits[intDigits.size() - 1 - used++]);
            }
        }
    }
    // A picture with decimal placeholders only (".00") still shows the whole
    // part, just before the point.
    if (firstDigit == p.tokens.size() && decimals > 0)
        head += intDigits;
    std::string tail;
    int fracIndex = 0;
    for (size_t i = pointIndex; i < p.tokens.size(); ++i) {
        const PictureToken& t = p.tokens[i];
        if (t.kind == PictureToken::Point)
            tail += '.';
        else if (t.kind == PictureToken::Literal)
            tail += t.text;
        else if (t.kind == PictureToken::Percent)
            tail += '%';
        else if (fracIndex++ <= lastShown)
            tail += fracDigits[static_cast<size_t>(fracIndex - 1)];
    }
    return head + tail;
}

std::string FormatWith(double x, std::string_view picture, int significant)
{
    if (std::isnan(x))
        return "NaN";
    std::vector<std::string_view> sections = SplitSections(picture);
    std::string_view section = sections[0];
    // The minus is added only when the first section formats a negative number, which also happens
    // when the second section is empty.
    bool addMinus = x < 0;
    if (x < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        addMinus = false;
    } else if (x == 0 && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }
    Picture p = ParsePicture(section);
    double magnitude = std::fabs(x);
    // Scaling comes before the rounding in ApplyPicture, so the decimals apply to the percentage:
    // 0.1234 through "0.0%" gives 12.3%.
    for (int i = 0; i < p.percents; ++i)
        magnitude *= 100.0;
    std::string body = ApplyPicture(p, magnitude, significant);
    return addMinus ? "-" + body : body;
}

} // namespace

std::string Format(double x, std::string_view picture)
{
    return FormatWith(x, picture, 15);
}

std::string Format(float x, std::string_view picture)
{
    return FormatWith(static_cast<double>(x), picture, 7);
}

} // namespace zn
