// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/report_clipboard.h"

#include <exception>

#include "core/messages/messages.h"
#include "platform/clipboard.h"
#include "platform/message_service.h"
#include "reports/text/report_points.h"
#include "reports/text/report_task_recorder.h"
#include "reports/text/text_report_dispatch.h"

namespace zn {

namespace {

// Blanks or tabs before a segment placed `d` (fraction of the width) right
// of the last placed one; the steps are single precision as the positions.
const char* SpacingFor(float d)
{
    // A segment placed left of the last one gives a negative distance and also ends here, without
    // any spacing.
    if (d <= 0.01F)
        return "";
    if (d <= 0.02F)
        return " ";
    if (d <= 0.1F)
        return "\t";
    if (d <= 0.2F)
        return "\t\t";
    if (d <= 0.3F)
        return "\t\t\t";
    if (d <= 1.0F)
        return "\t\t\t\t";
    return "";
}

// The short name (up to four characters) of the user point whose glyph the
// segment holds, as the report writers wrote it; "" when none has it.
std::string UserPointText(const ReportGlyphs& g, const std::string& glyph)
{
    if (!g.extraPoint)
        return {};
    std::string pointGlyph;
    std::string abbreviation;
    std::string font;
    for (int k = 1; k <= kMaxPoints - kFixedPoints; ++k) {
        // The first number the callback refuses ends the search, so user points are expected to be
        // numbered without gaps from 1.
        if (!g.extraPoint(k, pointGlyph, abbreviation, font))
            break;
        // Repeats the form in which the glyph stands in the buffer, at most three characters
        // without trailing blanks. Comparing the uncut glyph would miss longer or padded ones.
        std::string written = pointGlyph.substr(0, 3);
        while (!written.empty() && written.back() == ' ')
            written.pop_back();
        if (written == glyph)
            return abbreviation.substr(0, 4);
    }
    return {};
}

std::string GlyphTextSegment(const ReportGlyphs& g, const std::string& text)
{
    std::string out;
    for (char c : text) {
        // char may be signed, in which case codes above 127 would be negative and fail the test
        // below.
        const auto code = static_cast<unsigned char>(c);
        if (code > 127)
            out += g.glyphText ? g.glyphText(code) : std::string();
        else
            out += c;
    }
    return out;
}

} // namespace

ClipboardChoice AskClipboardChoice(int mode)
{
    ClipboardChoice choice;
    if (mode == -1) {
        const int answer = ShowMessage(
            "Clear ClipBoard before copying the report?\r\n\r\nChoose YES to clear the "
            "Clipboard first, NO to append the report to the existing data in the Clipboard, "
            "or CANCEL to quit.",
            msg::YesNoCancel + msg::Question, "Send Report to Clipboard?");
        // Any answer other than Yes or No counts as Cancel.
        choice.cancelled = answer != msg::Yes && answer != msg::No;
        choice.append = answer == msg::No;
        choice.stored = answer == msg::Yes ? 1 : 0;
    } else {
        choice.append = mode == 0;
        choice.stored = mode;
    }
    return choice;
}

void FinishClipboardCopy(const ClipboardChoice& choice, const std::string& reportText,
                         const std::string& failure, bool failed)
{
    // Starts from the failure met while building the text. A clipboard error below is added to the
    // message only if there was no earlier one, so the first cause is the one shown.
    std::string problem = failure;
    bool troubled = failed;
    std::string text;
    try {
        // The old text must be read before SetText replaces it. If the read throws, SetText is not
        // reached.
        if (choice.append)
            text = CurrentClipboard().Text();
        text += reportText;
        CurrentClipboard().SetText(text);
    } catch (const std::exception& e) {
        troubled = true;
        if (problem.empty())
            problem = e.what();
    }
    if (troubled)
        ShowMessage("Unable to copy all data to Clipboard. Copy truncated.\r\n\r\n" + problem,
                    msg::Critical, "Error");
    BeepIfSoundsOn();
}

void AppendReportClipboardText(const ReportLineBuffer& buffer, std::string& text)
{
    if (!buffer.Closed)
        return;
    for (std::int32_t n = 1; n <= buffer.LineCount; ++n) {
        // Distances start afresh at the left edge on each line. A first segment at 0.02 gets one
        // blank, and a next one at 0.3 is 0.28 further on and gets three tabs.
        float previous = 0;
        for (std::int32_t s = buffer.FirstSegment(n); s < buffer.EndSegment(n); ++s) {
            const auto i = static_cast<std::size_t>(s);
            const float x = buffer.SegX[i];
            // A negative position marks a segment that continues the line. It gets no spacing and
            // leaves the last placed position as it was.
            if (x >= 0) {
                text += SpacingFor(x - previous);
                previous = x;
            }
            switch (buffer.SegFont[i]) {
            case rfkAstro:
                text += UserPointText(buffer.Glyphs, buffer.SegText[i]);
                break;
            case rfkGlyph:
                text += GlyphTextSegment(buffer.Glyphs, buffer.SegText[i]);
                break;
            default:
                text += buffer.SegText[i];
                break;
            }
        }
        text += "\r\n";
    }
}

std::string ReportClipboardText(const ReportLineBuffer& buffer)
{
    std::string text;
    AppendReportClipboardText(buffer, text);
    return text;
}

void CopyReportToClipboard(int mode, const ReportSettings& settings)
{
    // Tested before the question, so the user is not asked about a report that cannot be copied.
    if (!TheReportBuffer().Closed)
        return;
    const ClipboardChoice choice = AskClipboardChoice(mode);
    if (choice.cancelled)
        return;
    std::string reportText;
    std::string failure;
    bool failed = false;
    try {
        // Appends to a string declared outside the try block, so the lines finished before an
        // exception are still there for FinishClipboardCopy.
        AppendReportClipboardText(TheReportBuffer(), reportText);
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    }
    FinishClipboardCopy(choice, reportText, failure, failed);

    // Reached after a failed copy too, but not after Cancel. The step keeps the user's answer
    // rather than the mode that asked for it.
    TextReportTaskStep step = TextReportStepNow(kTaskActionCopyToClipboard, settings);
    step.copyChoice = static_cast<std::uint8_t>(choice.stored);
    CurrentReportTaskRecorder().RecordTextReportStep(step);
}

} // namespace zn
