// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The program's numeric rules, in one place, so that every formula truncates,
// rounds, divides and prints exactly as the program's files and reports
// expect: Int is floor, Fix truncates, conversions round half to even.
//
// Every text produced or parsed here uses '.' as the decimal separator,
// whatever the C or C++ locale says.

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zn {

// A runtime error of the numeric rules, with its error number (6 overflow,
// 9 subscript out of range, 11 division by zero, 13 type mismatch).
// The one-argument form takes its text from the runtime error table
// ("Overflow" for 6).
class VbError : public std::runtime_error {
  public:
    enum Code { Overflow = 6, SubscriptOutOfRange = 9, DivisionByZero = 11, TypeMismatch = 13 };
    explicit VbError(Code code);
    VbError(Code code, const std::string& what) : std::runtime_error(what), code_(code) {}
    Code code() const { return code_; }

  private:
    Code code_;
};

// 16-bit Booleans: true is all bits set (-1), false is 0. Any non-zero value
// reads as true.
using VbBool = std::int16_t;
inline constexpr VbBool VbTrue = -1;
inline constexpr VbBool VbFalse = 0;
constexpr VbBool ToVbBool(bool value)
{
    return value ? VbTrue : VbFalse;
}
constexpr bool IsVbTrue(long long value)
{
    return value != 0;
}

// Int: largest whole number not above x (Int(-2.5) = -3).
// Sgn: 1, 0 or -1 as x is positive, zero or negative.
inline int Sgn(double x)
{
    return (x > 0) - (x < 0);
}

// Fix: x with its fraction dropped, towards zero (Fix(-2.5) = -2).
double Int(double x);
double Fix(double x);

// Round half to even ("banker's rounding") to a whole number, as every
// conversion to an integer type does: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2.
double RoundHalfEven(double x);
// The same as an int, for pixel positions and sizes; unlike CInt and CLng
// there is no overflow check.
inline int RoundEven(double x)
{
    return static_cast<int>(RoundHalfEven(x));
}

// Round half to even at `digits` decimals, applied to x * 10^digits in binary:
// 2.675 * 100 is 267.4999..., so Round(2.675, 2) is 2.67. digits < 0 is
// treated as 0.
double Round(double x, int digits = 0);

// Conversions to the 16-bit and 32-bit integer types with banker's rounding.
// A result outside the type's range, or NaN, throws VbError(Overflow).
std::int16_t CInt(double x);
std::int32_t CLng(double x);

// Integer division a \ b: both operands are rounded to 32-bit integers first
// (as CLng), then divided with truncation towards zero (7 \ 2 = 3,
// -7 \ 2 = -3, 2.5 \ 1.5 = 1). b rounding to 0 throws VbError(DivisionByZero).
std::int32_t IDiv(double a, double b);

// a Mod b: both operands rounded to 32-bit integers first (as CLng); the
// result takes the sign of the dividend (-7 Mod 3 = -1, 7 Mod -3 = 1,
// 5.5 Mod 2 = 0 because 5.5 rounds to 6). b rounding to 0 throws
// VbError(DivisionByZero).
std::int32_t Mod(double a, double b);

// Val: the number at the start of a text. Leading blanks, tabs and line feeds
// are skipped, and blanks, tabs and line feeds inside the number are ignored
// ("1 2 3" reads 123). Accepts a sign, digits, one '.', an exponent E or D
// with optional sign; "&H" and "&O" introduce hexadecimal and octal integers
// (a value up to &HFFFF reads as a 16-bit integer, so "&HFFFF" is -1 and
// "&H8000" -32768; up to &HFFFFFFFF as a 32-bit one; beyond that Overflow).
// Reading stops at the first other character; no number gives 0. A magnitude
// beyond the range of a double throws VbError(Overflow).
double Val(std::string_view text);
// Val for text that came from a file or a download: a magnitude beyond a
// double, which Val refuses with Overflow, gives `fallback`, so that no value
// read can end the program.
double ValOr(std::string_view text, double fallback);

// Str: the number as text with a leading blank for zero and positive values
// and '-' for negative ones; up to 15 significant digits for a double (7 for a
// single), no leading zero before the point (" .5"), and the exponent form
// " 1E+20", " 1.5E-05" for very large or small magnitudes.
// CStr: the same without the leading blank.
std::string Str(double x);
std::string Str(float x);
std::string CStr(double x);
std::string CStr(float x);
template <std::integral T> std::string Str(T x)
{
    return x < 0 ? std::to_string(x) : " " + std::to_string(x);
}
template <std::integral T> std::string CStr(T x)
{
    return std::to_string(x);
}

// Format: a number through a numeric picture.
//   '0'   a digit, or 0 when the number has none there ("00" gives "05")
//   '#'   a digit, or nothing ("#.##" gives ".5" for 0.5, "1." for 1)
//   '.'   the decimal point (always '.'; shown even when no decimals follow)
//   ','   between digit placeholders: thousands grouping with ','
//   '%'   the number is multiplied by 100 and '%' shown
//   '\c'  the character c; "text" the quoted text; any other character
//         (+ - ( ) $ blank ...) stands for itself.
// Up to three sections separated by ';': positive (and zero), negative (the
// absolute value is formatted; the section supplies any sign), zero. With a
// single section a negative number gets '-' in front ("00" gives "-05", "+00"
// gives "-+05"). Integer digits beyond the placeholders are all shown; the
// number is rounded half away from zero at the last decimal placeholder, on
// its 15-significant-digit decimal form (7 for a single).
std::string Format(double x, std::string_view picture);
std::string Format(float x, std::string_view picture);
template <std::integral T> std::string Format(T x, std::string_view picture)
{
    return Format(static_cast<double>(x), picture);
}

// Fixed-point text with exactly `decimals` decimals and '.' (no leading blank,
// "-" for negatives): the form numbers take in the program's text files.
std::string FormatFixed(double x, int decimals);

// The shortest plain decimal (no exponent, '.') that reads back as the same
// double: 0.1 gives "0.1", 1e20 "100000000000000000000", 1e-20 "0.00000000000000000001".
std::string FormatPlain(double x);

// Numbers read back from the program's text files, with '.' as the decimal
// point whatever the user's locale. ReadNumber takes the number at the start
// of `text`, after blanks, tabs and line breaks: an optional sign, digits with
// at most one '.', an optional exponent ("inf", "nan" and hexadecimal are no
// numbers). It returns how many characters of `text` it used, 0 when there is
// no number or it is beyond the range of a double; `value` is 0 then.
// ParseNumber is true only when the whole of `text` is one such number.
size_t ReadNumber(std::string_view text, double& value);
bool ParseNumber(std::string_view text, double& value);

} // namespace zn
