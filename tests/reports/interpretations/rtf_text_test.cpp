// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/rtf_text.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Checks the functions that build and convert report text, each taking a flag that picks RTF when
// true and plain text when false. Expected strings are compared whole, so the space after a
// control word and each CRLF pair count. The tests share no state and run in any order.
TEST(RtfText, BuildersInBothModes)
{
    EXPECT_EQ(RtfBold("x", true), "{\\b x}");
    EXPECT_EQ(RtfItalic("x", true), "{\\i x}");
    EXPECT_EQ(RtfUnderline("x", true), "{\\ul x}");
    EXPECT_EQ(RtfCentredParagraph(true), "\\pard\\qc ");
    EXPECT_EQ(RtfLineBreak(true), "\r\n\\par ");
    EXPECT_EQ(RtfDocumentEnd(true), "\r\n\\par }");
    EXPECT_EQ(ReportFileExtension(true), ".rtf");
    for (const std::string& s :
         {RtfBold("x", false), RtfItalic("x", false), RtfUnderline("x", false)})
        EXPECT_EQ(s, "x");
    EXPECT_EQ(RtfDocumentHeader(12, false), "");
    EXPECT_EQ(RtfDocumentEnd(false), "");
    EXPECT_EQ(RtfPlainParagraph(false), "");
    EXPECT_EQ(RtfLineBreak(false), "\r\n");
    EXPECT_EQ(ReportFileExtension(false), ".txt");
}

TEST(RtfText, HeaderAtSizeTenOnA4)
{
    // RTF gives font size in half points, so size 10 becomes \fs20, and paper size in twips, 1440
    // to the inch, so 210 by 297 mm is about 11907 by 16840.
    EXPECT_EQ(RtfDocumentHeader(10, true),
              "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\froman Times New Roman;}"
              "{\\f1\\fswiss\\fprq2 Univers;}}\r\n\\paperw11907\\paperh16840\r\n"
              "\\pard\\plain\\f0\\fs20 ");
}

TEST(RtfText, FormatTagsByCaseRules)
{
    struct Case {
        const char* in;
        const char* rtf;
        const char* plain;
    };
    // An opening tag counts only in capitals, but once one is open its closing tag matches in
    // either case. A missing closer is supplied at the end and a surplus one is dropped.
    const Case cases[] = {
        {"a <BOLDON>word<BOLDOFF> b", "a {\\b word} b", "a word b"},
        {"<boldon>x<boldoff>", "<boldon>x<boldoff>", "<boldon>x<boldoff>"},
        {"<BOLDON>x<boldoff>", "{\\b x}", "x"},
        {"<ITALICON><BOLDON>x<BOLDOFF><ITALICOFF>", "{\\i {\\b x}}", "x"},
        {"<UNDERLINEON>u<UNDERLINEOFF>", "{\\ul u}", "u"},
        // Stray tags cannot unbalance the document.
        {"<BOLDON>open", "{\\b open}", "open"},
        {"<BOLDON>a<BOLDOFF>b<BOLDOFF>", "{\\b a}b", "ab"},
    };
    for (const Case& c : cases) {
        std::string r = c.in, p = c.in;
        ConvertFormatTags(r, true);
        ConvertFormatTags(p, false);
        EXPECT_EQ(r, c.rtf) << c.in;
        EXPECT_EQ(p, c.plain) << c.in;
    }
}

TEST(RtfText, LineBreaksAndEscapes)
{
    std::string t = "one\r\ntwo";
    RtfConvertLineBreaks(t, true);
    // The space ends the control word; without it a reader would take \partwo as one word.
    EXPECT_EQ(t, "one\r\n\\par two");
    std::string u = "no breaks";
    RtfConvertLineBreaks(u, true);
    EXPECT_EQ(u, "no breaks");
    std::string p = "one\r\ntwo";
    RtfConvertLineBreaks(p, false);
    EXPECT_EQ(p, "one\r\ntwo");

    EXPECT_EQ(RtfEscape("A{b}\\c", true), "A\\{b\\}\\\\c");
    EXPECT_EQ(RtfEscape("A{b}\\c", false), "A{b}\\c");
    EXPECT_EQ(RtfEscape("caf\xC3\xA9 \xC2\xA9 \xE2\x82\xAC", true), "caf\\'e9 \\'a9 \\'80");
    EXPECT_EQ(RtfEscape("\xE2\x99\x82", true), "\\u9794?"); // the Mars sign has no byte
    // Escaping has to come before tag conversion, or the braces that the bold tag produces would
    // be escaped along with those of the text.
    EXPECT_EQ(RtfInterpText("<BOLDON>{x}<BOLDOFF>\r\ny", true), "{\\b \\{x\\}}\r\n\\par y");
}

} // namespace
} // namespace zn
