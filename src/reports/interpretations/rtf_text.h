// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zn {

// Builders of a document written either as Rich Text Format or as plain text
// (the "RTFOn" setting, handed in as `rtf`). Each returns the same text in
// both modes apart from the markup, so one sequence of calls builds either.
//
// Text pieces go through RtfEscape before they meet any markup, so a name
// such as "A{b}\c" can never open a group or start a control word; only the
// builders write markup.

// Rich text: "\", "{" and "}" escaped with a backslash and every character
// above 127 written as \'xx of its Windows-1252 byte (\uN? when it has none).
// Plain text: unchanged (UTF-8).
std::string RtfEscape(std::string_view text, bool rtf);

// "{\b " + markup + "}" (plain: markup).
std::string RtfBold(std::string_view markup, bool rtf);
std::string RtfItalic(std::string_view markup, bool rtf);
std::string RtfUnderline(std::string_view markup, bool rtf);
// "\pard " and "\pard\qc " (plain: empty).
std::string RtfPlainParagraph(bool rtf);
std::string RtfCentredParagraph(bool rtf);
// CR LF + "\par " (plain: CR LF).
std::string RtfLineBreak(bool rtf);
// CR LF + "\par }" (plain: empty).
std::string RtfDocumentEnd(bool rtf);

// A4 in twips, the page when no printer answers.
constexpr int kA4WidthTwips = 11907;
constexpr int kA4HeightTwips = 16840;
// The document start: the font table (Times New Roman body font, Univers),
// the paper size in twips and the body font at pointSize (plain: empty).
std::string RtfDocumentHeader(int pointSize, bool rtf, int paperWidth = kA4WidthTwips,
                              int paperHeight = kA4HeightTwips);

// Every CR LF of the text becomes RtfLineBreak (plain: unchanged).
void RtfConvertLineBreaks(std::string& text, bool rtf);

// The emphasis tags of interpretation texts, <ITALICON>/<ITALICOFF>,
// <BOLDON>/<BOLDOFF>, <UNDERLINEON>/<UNDERLINEOFF>: a pair is handled only
// when its opening tag occurs in capitals; then both tags are replaced in any
// letter case, by "{\i ", "{\b ", "{\ul " and "}" (plain: removed). Italic
// first, then bold, then underline. Run it on escaped text.
void ConvertFormatTags(std::string& text, bool rtf);

// ".rtf" or ".txt".
std::string ReportFileExtension(bool rtf);

// An interpretation text made ready for the document: escaped, its tags
// converted and its line breaks made paragraph breaks.
std::string RtfInterpText(std::string_view text, bool rtf);

} // namespace zn
