// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ui/common/user_input_model.h"

namespace zn {
namespace {

struct InputNumberCase {
    const char* name;
    std::int16_t purpose;
    const char* mark;
    const char* typed;
    const char* program; // the typed text in the program's form
    const char* shown;   // the program's text as the box shows it again
};

// Numbers follow the window's decimal mark only for the number purposes;
// texts and searches pass as typed, and the margins read as a list.
TEST(UserInputNumbersTest, EachPurposeReadsAndShowsItsOwnKindOfText)
{
    for (const InputNumberCase& c : {
             InputNumberCase{"TextKeepsAComma", kInputText, ",", "52,5", "52,5", "52,5"},
             InputNumberCase{"SearchKeepsAComma", kInputSearch, ",", "Smith, J", "Smith, J",
                             "Smith, J"},
             InputNumberCase{"RateWithTheShownMark", kInputProgRate, ",", " 1,5 ", "1.5", "1,5"},
             InputNumberCase{"RateWithAPointOnAGermanDesktop", kInputProgRate, ",", "1.5", "1.5",
                             "1,5"},
             InputNumberCase{"OrbOnAnEnglishDesktop", kInputMidpointOrb, ".", "1,5", "1.5", "1.5"},
             InputNumberCase{"ArcDegreeTextPasses", kInputDirArc, ",", "12 30", "12 30", "12 30"},
             InputNumberCase{"MarginsEachWord", kInputMargins, ",", "0,5 0,25 1 2", "0.5 0.25 1 2",
                             "0,5 0,25 1 2"},
         }) {
        UserInputModel model;
        model.Purpose = c.purpose;
        model.ShownMark = c.mark;
        EXPECT_EQ(model.TypedText(c.typed), c.program) << c.name;
        EXPECT_EQ(model.ShownText(c.program), c.shown) << c.name;
    }
}

} // namespace
} // namespace zn
