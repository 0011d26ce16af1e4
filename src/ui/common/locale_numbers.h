// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>

class QLineEdit;

namespace zn {

// Decimal numbers in windows. The program keeps every number it holds as text
// in its own form, with '.' as the decimal point: models, settings, files,
// reports, printed pages and clipboard exports that other programs read back.
// Only what a window shows in a number box or a list cell, and what the user
// types there, follows the decimal mark of the user's LC_NUMERIC (QLocale()),
// and only these helpers convert between the two.
//
// Dates, clock times, zones and degree-minute texts ("52N30", "12 30 15") are
// not decimals: they pass through unchanged.

// The decimal mark windows show: ',' on a German desktop, '.' in the C and
// English locales.
QString ShownDecimalMark();

// A number in the program's form as a window shows it: "52.5" -> "52,5",
// "-0.25" -> "-0,25", "1.5E-05" -> "1,5E-05" on a German desktop. A text that is
// not one plain number of that form (empty, "52N30", "x1.5", a name) comes
// back unchanged.
QString ShownNumber(std::string_view programText);
// ShownNumber of the value's general numeric text (GeneralNumberText).
QString ShownNumber(double value);

// Typed text in the program's form. A plain number (sign, digits, at most one
// decimal mark, an exponent) may use '.', ',' or the locale's mark on any
// desktop, with blanks around it: "52,5" and " 52.5 " both give "52.5".
// Thousands separators are never read as such: "52.500" is 52.5 on every
// desktop. Any other text, including a number with two or more marks
// ("1.234,5", "1,000,000"), comes back unchanged, so that boxes whose own
// rules read more than a number (coordinates, degree texts, lists) keep them.
std::string ProgramNumberText(const QString& typed);

// True for digits with a sign and two or more decimal marks ("1.234,5",
// "1,000", "52.500.1"): a number written with thousands separators, which a
// number box refuses rather than guess.
bool HasThousandsSeparators(const QString& typed);

// The same for a box that holds several numbers between blanks ("0,5 0,25"):
// each word on its own, the blanks kept.
QString ShownNumberList(std::string_view programText);
std::string ProgramNumberList(const QString& typed);
bool ListHasThousandsSeparators(const QString& typed);

// The number box's text in the program's form. A text with thousands
// separators is refused: the message says so, the box gets the focus with its
// text selected, and the result is false with programText unchanged.
bool ReadNumberBox(QLineEdit& box, std::string& programText);

// The message for a number with thousands separators.
std::string ThousandsSeparatorMessage(const QString& typed);

} // namespace zn
