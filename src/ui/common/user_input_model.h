// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// What the value input dialog asks for; the purpose decides how the text is
// read, rewritten and stored.
enum UserInputPurpose : std::int16_t {
    kInputText = 0,        // a name or other plain text
    kInputSearch = 1,      // a search text, with the recent search texts
    kInputProgRate = 3,    // the user progression rate, with recent rates
    kInputDirRate = 4,     // the user direction rate (degrees), with recent rates
    kInputDirArc = 5,      // the user direction arc (degrees)
    kInputMargins = 6,     // the four page margins
    kInputLongBase = 7,    // the longitude the zodiac starts at (the geodetic offset)
    kInputMidpointOrb = 8, // the midpoint orb of dials (degrees)
};

// The number of entries of each recent-values list.
inline constexpr int kRecentInputEntries = 10;

// The result of the last value input: the entered text (purposes 0 and 1),
// "OK" after a stored value, "" after a cancel. Purpose 6 leaves it alone.
extern std::string UserInputResult;

// The rules of the value input dialog, without its window. The dialog sets
// `Purpose`, calls Activate when it shows, LeaveText when the text box loses
// the focus or a list entry is picked, and Ok or Cancel for the buttons.
// Numbers and recent lists go to ProgramSettings and the main settings file.
struct UserInputModel {
    std::int16_t Purpose = kInputText;
    // A parser refused the text: OK and Enter do nothing until it reads.
    bool InputError = false;
    std::string text;
    std::vector<std::string> items; // the combo box's list
    int selected = -1;              // index into items; -1 none

    // Fills the list from the recent values of the purpose (the most recent
    // replaces the caller's text); purpose 3 without recent rates shows the
    // current rate.
    void Activate();
    // Reads and rewrites the text in the program's own form (purposes 1, 3,
    // 4, 5, 7, 8); a refused text sets InputError after the parser's message.
    void LeaveText();
    // Enter in the text box: the leave step, then OK unless refused. True
    // when the dialog closes.
    bool Enter();
    // True when the dialog closes. Does nothing while InputError is set.
    // Purpose 6 asks to confirm the margins; Cancel there keeps it open.
    bool Ok();
    void Cancel();

    // The confirmation text of the page margins for the four values; `shown`
    // writes each number as the window shows numbers (none: as the program
    // writes them, with '.').
    static std::string
    MarginsQuestion(float left, float right, float top, float bottom,
                    const std::function<std::string(const std::string&)>& shown = {});
    // How the window shows a number of the program's form; set by the window.
    std::function<std::string(const std::string&)> ShownNumberText;
    // The decimal mark the window shows; set by the window.
    std::string ShownMark = ".";

    // The box's text in the program's form for the purpose (numbers and the
    // margins' list read with either mark), and the program's text as the
    // box shows it.
    std::string TypedText(const std::string& typed) const;
    std::string ShownText(const std::string& text) const;
    // Takes what the box holds: false, after the message, for a number
    // written with thousands separators, which stays as typed and sets
    // InputError; else the text reads again and InputError is cleared.
    bool TakeTyped(const std::string& typed);

  private:
    void ShowList(const std::vector<std::string>& list);
    std::vector<std::string> searchTexts_;
    std::vector<double> rates_;
};

// Reads the recent lists as the settings file holds them.
std::vector<std::string> LoadRecentSearchTexts();
std::vector<double> LoadRecentProgRates();
std::vector<double> LoadRecentDirRates();

} // namespace zn
