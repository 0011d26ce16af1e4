// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/messages/messages.h"

#include "core/basic/error_text.h"
#include "core/text/entry_text.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/sound.h"

namespace zn {

namespace {
const char* const kCrLf = "\r\n";

// Off until the settings are applied (their default is on).
bool g_soundsOn = false;

// Upper case as the system gives it for single-byte text, accented letters
// too (jörg becomes JÖRG); characters beyond Windows-1252 stay as they are.
std::string UpperCaseName(const std::string& text)
{
    std::string upper;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: ö is C3 B6, and C3 lies between C0 and E0, so
        // 2. A stray continuation byte counts as 1, so the loop moves on even through malformed
        // text.
        size_t length = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 1;
        const std::string character = text.substr(i, length);
        const std::string byte = Utf8ToCp1252(character);
        // The round trip tells whether Windows-1252 can hold the character. If it comes back
        // changed, the original bytes are appended instead, so the conversion loses nothing.
        upper += Cp1252ToUtf8(byte) == character ? Cp1252ToUtf8(UpperCp1252(byte)) : character;
        i += length;
    }
    return upper;
}
} // namespace

void SetSoundsOn(bool on)
{
    g_soundsOn = on;
}
bool SoundsOn()
{
    return g_soundsOn;
}

void BeepIfSoundsOn()
{
    if (g_soundsOn)
        CurrentMessageSink().Beep();
}

int ShowMessage(const std::string& text, int style, const std::string& title)
{
    // A negative style keeps the box silent even when sounds are on; the style is still passed to
    // the sink unchanged.
    if (style >= 0)
        BeepIfSoundsOn();
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.style = style;
    return CurrentMessageSink().Show(request).result;
}

void PlaySoundFile(const std::string& path)
{
    // Goes straight to the sink and not through BeepIfSoundsOn, so g_soundsOn is not consulted for
    // this fallback.
    if (!StartWavePlayer(path))
        CurrentMessageSink().Beep();
}

void ReportDrawError(const std::string& place, int errorNumber)
{
    std::string text;
    // 482 leaves before any box is built; numbers without a text of their own get the place and
    // the runtime description.
    switch (errorNumber) {
    case 482:
        return;
    case 480:
        text = "There is insufficient memory to create this chart or grid image. Choose the "
               "CLEAR IMAGES option from the VIEW menu to clear all existing images, and then "
               "try again.";
        break;
    case 380:
        text = "An error was encountered whilst attempting to draw or print a chart image. The "
               "most likely cause is that a required font is not available to Windows.";
        break;
    default:
        text = "Error whilst in " + place + kCrLf + kCrLf + RuntimeErrorDescription(errorNumber);
    }
    ShowMessage(text, 48, "Draw Error");
}

void ReportCommandError(const std::string& command, int errorNumber)
{
    std::string text = std::string("Unable to execute command.") + kCrLf + kCrLf + "Error " +
                       std::to_string(errorNumber) + ": " + RuntimeErrorDescription(errorNumber);
    // Only this error blames the file, so the hint with the upper-cased command is added for it
    // alone.
    if (errorNumber == 53)
        text += std::string(kCrLf) + kCrLf + "File " + UpperCaseName(command) +
                " may be missing or in the wrong directory or have missing association.";
    ShowMessage(text, 16, "Task Error");
}

std::vector<std::string> StandardButtonCaptions(int style)
{
    // The whole mask must match, and larger sets come first because they contain the bits of
    // smaller ones: 5 includes 4 and 1, 3 includes 2 and 1. Style 35 (32 + 3) fails 5 and 4, then
    // matches 3 and gives Yes, No, Cancel; testing 1 first would give OK, Cancel.
    auto has = [style](int mask) { return (style & mask) == mask; };
    if (has(5))
        return {"&Retry", "Cancel"};
    if (has(4))
        return {"&Yes", "&No"};
    if (has(3))
        return {"&Yes", "&No", "Cancel"};
    if (has(2))
        return {"&Abort", "&Retry", "&Ignore"};
    if (has(1))
        return {"OK", "Cancel"};
    return {"OK"};
}

int ShowMessageBoxWithCheck(const std::string& text, int style, const std::string& title,
                            const std::string& button1, const std::string& button2,
                            const std::string& button3, const std::string& checkText, bool& checked)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.style = style;
    request.checkBoxText = checkText;
    request.checkBoxInitial = false;
    const std::string* replacements[3] = {&button1, &button2, &button3};
    // StandardButtonCaptions returns one to three captions, so the loop stays inside replacements
    // and leaves out captions for buttons the style lacks.
    const size_t buttons = StandardButtonCaptions(style).size();
    bool anyOwn = false;
    for (size_t i = 0; i < buttons; ++i) {
        request.captions.push_back(*replacements[i]);
        anyOwn = anyOwn || !replacements[i]->empty();
    }
    // With no caption of its own the request carries an empty list. Otherwise the list has one
    // entry per button, and an empty entry holds the place of a standard caption.
    if (!anyOwn)
        request.captions.clear();
    MessageReply reply = CurrentMessageSink().Show(request);
    // Without a check box text the result is false, whatever the reply says.
    checked = !checkText.empty() && reply.checked;
    return reply.result;
}

} // namespace zn
