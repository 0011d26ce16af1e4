// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/user_input_model.h"

#include <array>

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/number_text.h"
#include "core/text/split.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "ui/common/number_marks.h"

namespace zn {

// Holds the rules of the value input dialog without its window, with Purpose choosing the branch
// at each stage. Activate loads the recent entries and the first text, LeaveText rewrites the text
// in standard form and adds it to the recent entries, and Ok stores the value and saves those
// entries. LeaveText therefore has to run on a changed text before Ok. A refused text sets
// InputError, which makes Ok answer false. Results go to ProgramSettings, to the global
// UserInputResult, or to both.
std::string UserInputResult;
ZN_PROGRAM_STATE_RESET(kResetUi + 20, UserInputResult, [] { UserInputResult.clear(); });

namespace {

constexpr char kSearchSection[] = "SearchStrings";
constexpr char kSearchPrefix[] = "Item";
constexpr char kProgSection[] = "Progressions";
constexpr char kDirSection[] = "Directions";
constexpr char kRatePrefix[] = "UserRate";

// Degrees with one degree digit and the marks, a small guard added so that
// 1.0 does not show as 0°59'59".
std::string SignedDegrees(double value, bool wrap)
{
    // The guard comes to 0.00007 x 3600 = 0.252 seconds of arc.
    return FormatSignedDMS(value + 0.00007, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse,
                           ToVbBool(wrap));
}

std::vector<std::string> RateTexts(const std::vector<double>& rates, bool degrees)
{
    std::vector<std::string> out;
    // Unused slots hold kEmptyListValue and are skipped, so the texts may be fewer than the rates.
    for (double r : rates)
        if (r != kEmptyListValue)
            out.push_back(degrees ? SignedDegrees(r, false) : GeneralNumberText(r));
    return out;
}

// Parses an angle or longitude; false (message shown) when refused.
bool ReadAngle(const std::string& text, double& value)
{
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    return !IsVbTrue(error);
}

} // namespace

std::vector<std::string> LoadRecentSearchTexts()
{
    // The list gets its full size before loading; slots that stay empty are left out by ShowList.
    std::vector<std::string> list(kRecentInputEntries);
    LoadIniTextList(kSearchSection, kSearchPrefix, list);
    return list;
}

std::vector<double> LoadRecentProgRates()
{
    // Filled with the empty marker and not with 0, since 0 would pass for a rate and appear in the
    // list.
    std::vector<double> list(kRecentInputEntries, kEmptyListValue);
    LoadIniValueList(kProgSection, kRatePrefix, list);
    return list;
}

std::vector<double> LoadRecentDirRates()
{
    std::vector<double> list(kRecentInputEntries, kEmptyListValue);
    LoadIniValueList(kDirSection, kRatePrefix, list);
    return list;
}

// Replaces the text as well as the items: the first non-empty entry becomes the text, and with
// none the text is empty and selected is -1.
void UserInputModel::ShowList(const std::vector<std::string>& list)
{
    items.clear();
    for (const std::string& t : list)
        if (!t.empty())
            items.push_back(t);
    selected = items.empty() ? -1 : 0;
    text = items.empty() ? std::string() : items.front();
}

void UserInputModel::Activate()
{
    InputError = false;
    switch (Purpose) {
    case kInputSearch:
        searchTexts_ = LoadRecentSearchTexts();
        ShowList(searchTexts_);
        break;
    case kInputProgRate:
        rates_ = LoadRecentProgRates();
        ShowList(RateTexts(rates_, false));
        // With no recent rate to offer, the rate in force is shown instead of an empty box.
        if (items.empty())
            text = GeneralNumberText(ProgramSettings.UserProgRate);
        break;
    case kInputDirRate:
        rates_ = LoadRecentDirRates();
        ShowList(RateTexts(rates_, true));
        if (items.empty())
            text = SignedDegrees(ProgramSettings.UserDirRate, false);
        break;
    default:
        break;
    }
}

void UserInputModel::LeaveText()
{
    double value = 0;
    switch (Purpose) {
    case kInputSearch:
        // ShowList makes the first entry of the list the text and the selection, so the box
        // follows the list's new order.
        if (PushRecentText(text, searchTexts_))
            ShowList(searchTexts_);
        break;
    case kInputProgRate:
        value = NumberFromText(text);
        text = GeneralNumberText(value);
        // Only rates_ takes the new number. The items keep the texts made by Activate, so the open
        // dialog's list does not change.
        PushRecentNumber(value, rates_);
        break;
    case kInputDirRate:
        InputError = !ReadAngle(text, value);
        // A refused angle leaves both the text and rates_ as they were, so the user can correct
        // what was typed and no bad value enters the recent list.
        if (InputError)
            break;
        text = SignedDegrees(value, false);
        PushRecentNumber(value, rates_);
        break;
    case kInputDirArc:
    case kInputMidpointOrb:
        // Arcs and orbs are formatted with wrap on, unlike the direction rate, and have no recent
        // list.
        InputError = !ReadAngle(text, value);
        if (!InputError)
            text = SignedDegrees(value, true);
        break;
    case kInputLongBase: {
        VbBool error = VbFalse;
        ParseLongitude(text, value, error);
        InputError = IsVbTrue(error);
        if (!InputError)
            text = LongitudeText(value);
        break;
    }
    default:
        break;
    }
}

// Does in one call what leaving the box and pressing OK do in two; true means the dialog may
// close.
bool UserInputModel::Enter()
{
    LeaveText();
    return Ok();
}

std::string
UserInputModel::MarginsQuestion(float left, float right, float top, float bottom,
                                const std::function<std::string(const std::string&)>& shown)
{
    // An empty shown function is allowed and leaves the number in the program's own form.
    const auto number = [&shown](float value) {
        const std::string text = GeneralNumberText(value);
        return shown ? shown(text) : text;
    };
    struct Line {
        const char* label;
        float value;
        const char* of;
    };
    std::string out = "Reset page margins to:\r\n";
    // Margins are fractions of the page: a left margin of 0.25 gives the line "Left", "0.25",
    // "(25% of width)", parted by tabs.
    for (const Line& l : {Line{"Left", left, "width"}, Line{"Right", right, "width"},
                          Line{"Top", top, "height"}, Line{"Bottom", bottom, "height"}})
        out += std::string("\r\n") + l.label + "\t" + number(l.value) + "\t(" +
               number(l.value * 100.0f) + "% of " + l.of + ")";
    return out;
}

// True tells the window to close; false keeps it open with the text as it stands.
bool UserInputModel::Ok()
{
    // A refused text stores nothing: the parser's message has been shown and
    // the user corrects the text or cancels.
    if (InputError)
        return false;
    ProgramSettingsData& s = ProgramSettings;
    double value = 0;
    switch (Purpose) {
    case kInputText:
        UserInputResult = text;
        break;
    case kInputSearch:
        UserInputResult = text;
        // Writes the list as LeaveText last arranged it; a cancelled dialog never gets here, so
        // its entries are not saved.
        SaveIniTextList(kSearchSection, kSearchPrefix, searchTexts_);
        break;
    case kInputProgRate:
        s.UserProgRate = NumberFromText(text);
        // The value itself is in the settings. The word only makes the result non-empty, because
        // an empty one means cancelled.
        UserInputResult = "OK";
        SaveIniValueList(kProgSection, kRatePrefix, rates_);
        break;
    case kInputDirRate:
    case kInputDirArc:
    case kInputMidpointOrb:
        // The text is parsed again because LeaveText keeps no number. What is stored is thus the
        // value of the formatted text, not the one first typed.
        if (!ReadAngle(text, value)) {
            InputError = true;
            return false;
        }
        if (Purpose == kInputDirRate) {
            s.UserDirRate = value;
            SaveIniValueList(kDirSection, kRatePrefix, rates_);
        } else if (Purpose == kInputDirArc) {
            s.UserDirArc = value;
        } else {
            s.DialOrb = value;
        }
        UserInputResult = "OK";
        break;
    case kInputLongBase: {
        VbBool error = VbFalse;
        ParseLongitude(text, value, error);
        // Setting InputError keeps further OK presses from storing anything while the refused text
        // stands.
        if (IsVbTrue(error)) {
            InputError = true;
            return false;
        }
        s.UserGeodeticOff = value;
        UserInputResult = "OK";
        break;
    }
    case kInputMargins: {
        // Starts from the current margins, so that words not given keep their values. The order is
        // left, right, top, bottom: "0.1 0.7" sets left to 0.1 and right to the limit 0.4, and
        // leaves top and bottom alone.
        std::array<float, 4> m{s.LMargin, s.RMargin, s.TMargin, s.BMargin};
        // The words are read from index 1, hence five slots for four margins.
        std::vector<std::string> words(5); // 1..4 used
        std::int16_t count = 0;
        const std::string trimmed = TrimBlanks(text);
        if (!trimmed.empty()) {
            SplitWords(trimmed, words, count, " ");
            for (int i = 1; i <= count && i <= 4; ++i)
                m[static_cast<size_t>(i - 1)] = static_cast<float>(
                    ClampDouble(NumberFromText(words[static_cast<size_t>(i)]), 0, 0.4));
        }
        // The question comes before the settings are touched; any answer but OK changes nothing
        // and returns to the dialog.
        if (ShowMessage(MarginsQuestion(m[0], m[1], m[2], m[3], ShownNumberText),
                        msg::OKCancel | msg::Question, "Reset Margins?") != msg::OK)
            return false;
        s.LMargin = m[0];
        s.RMargin = m[1];
        s.TMargin = m[2];
        s.BMargin = m[3];
        break;
    }
    default:
        UserInputResult = text;
        break;
    }
    return true;
}

// Settings and saved recent lists stay untouched; the empty result is the caller's sign of a
// cancel.
void UserInputModel::Cancel()
{
    UserInputResult.clear();
}

std::string UserInputModel::TypedText(const std::string& typed) const
{
    // Margins are a list of numbers and need the list conversion, so they are tested before the
    // general number case.
    if (Purpose == kInputMargins)
        return ProgramNumberListOf(typed, ShownMark);
    // Relies on the order of the purpose constants: from kInputProgRate upward a text is read as a
    // number. A new purpose for plain text has to lie below it.
    if (Purpose >= kInputProgRate)
        return ProgramNumberOf(typed, ShownMark);
    return typed;
}

// The counterpart of TypedText; the two must branch on Purpose alike, or a text shown and read
// back would change its meaning.
std::string UserInputModel::ShownText(const std::string& text) const
{
    if (Purpose == kInputMargins)
        return ShownNumberListText(text, ShownMark);
    // The zn:: is needed because the model's own member ShownNumberText hides the function of that
    // name.
    if (Purpose >= kInputProgRate)
        return zn::ShownNumberText(text, ShownMark);
    return text;
}

bool UserInputModel::TakeTyped(const std::string& typed)
{
    if (Purpose >= kInputProgRate && ListHasThousandsMarks(typed, ShownMark)) {
        // The refused text is kept exactly as typed, without conversion, so the model and the box
        // still agree.
        text = typed;
        InputError = true;
        ShowMessage(ThousandsMarkMessage(typed), msg::Exclamation, "Invalid Number");
        return false;
    }
    // The text reads again; the parsers of the purposes judge it afresh.
    InputError = false;
    text = TypedText(typed);
    return true;
}

} // namespace zn
