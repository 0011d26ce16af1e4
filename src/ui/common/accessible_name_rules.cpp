// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/accessible_name_rules.h"

#include <algorithm>

#include "ui/common/toolkit_text.h"

namespace zn {

namespace {

// Works out the texts and the label choice for accessible names on plain strings and rectangles,
// without any widgets. SpokenCaption cleans a visible caption, ObjectNameWords turns an identifier
// into words, and LabelDistance scores how well a label's place fits a control. The functions
// share no state, and the letter tests cover ASCII only, whatever the locale.
bool EndsWithText(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsAsciiLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsAsciiUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsAsciiDigitLetter(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string SpokenCaption(const std::string& caption)
{
    // Mnemonic marks are not read out; "&&" is a literal ampersand.
    std::string text;
    // A single mark is dropped and a doubled one gives one ampersand: "Save && &Exit" becomes
    // "Save & Exit".
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&')
            text += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == '&')
            text += caption[++i];
    }
    text = ToolkitSimplified(text);
    // Loops because endings can be stacked: "Name...:" loses the colon, then the dots. The final
    // trim removes a blank that stood before them, as in "Name :".
    while (EndsWithText(text, ":") || EndsWithText(text, "..."))
        text.resize(text.size() - (EndsWithText(text, ":") ? 1 : 3));
    return ToolkitTrimmed(text);
}

std::string ObjectNameWords(const std::string& objectName)
{
    std::string name = objectName;
    // Finds where the trailing digits begin. They are cut only together with an underscore before
    // them: "cmdOpen_12" becomes "cmdOpen", while "txtLine2" keeps its 2.
    std::size_t digits = name.size();
    while (digits > 0 && IsAsciiDigitLetter(name[digits - 1]))
        --digits;
    if (digits > 0 && name[digits - 1] == '_')
        name.resize(digits - 1);
    std::size_t i = 0;
    while (i < name.size() && IsAsciiLowerLetter(name[i]))
        ++i;
    // A name all in lower case is a word of its own; otherwise the lower-case
    // start is the kind prefix of the old control names (txt, lst, cmd ...).
    const std::string rest = i < name.size() ? name.substr(i) : name;
    std::string words;
    for (std::size_t k = 0; k < rest.size(); ++k) {
        const char c = rest[k];
        if (c == '_') {
            words += ' ';
            continue;
        }
        // Splits only where a capital follows a lower-case letter or a digit, so runs of capitals
        // stay together: "Line2Text" gives "Line2 Text", but "UTCOffset" stays one word.
        if (k > 0 && IsAsciiUpperLetter(c) &&
            (IsAsciiLowerLetter(rest[k - 1]) || IsAsciiDigitLetter(rest[k - 1])))
            words += ' ';
        words += c;
    }
    words = ToolkitSimplified(words);
    if (!words.empty() && IsAsciiLowerLetter(words[0]))
        words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

int LabelDistance(const NamedArea& control, const NamedArea& label)
{
    int distance = -1;
    const bool sameLine = label.top < control.bottom && label.bottom > control.top;
    // The offset of 1000 ranks every accepted label beside the control ahead of one above it: a
    // gap of 5 beside scores 5, a gap of 10 above scores 1010. A label above must also overlap the
    // control sideways and be closer than twice its height, with the height taken as at least 12.
    if (sameLine && label.right <= control.left + 2)
        distance = control.left - label.right;
    else if (label.bottom <= control.top + 2 && label.left < control.right &&
             label.right > control.left &&
             control.top - label.bottom < 2 * std::max(label.Height(), 12))
        distance = 1000 + control.top - label.bottom;
    // Both kinds need a gap under 400, so the limit is 400 for a label beside and 1400 for one
    // above.
    if (distance >= 0 && distance < 400 + 1000 * (distance >= 1000))
        return distance;
    return -1;
}

} // namespace zn
