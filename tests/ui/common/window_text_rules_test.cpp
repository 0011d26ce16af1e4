// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "ui/common/accessible_name_rules.h"
#include "ui/common/toolkit_text.h"
#include "ui/common/window_placement_rules.h"

namespace zn {
namespace {

// The toolkit's own trimming is the yardstick: texts worked on outside the
// windows must come out as QString would have left them.
TEST(ToolkitTextTest, TrimsAndSimplifiesAsTheToolkitDoes)
{
    // Beyond ASCII blanks, the list has spaces that take several bytes in UTF-8, so a trim that
    // tests single bytes would part from QString, which works on decoded characters. The last text
    // ends in a multi-byte sign that is no space and has to survive whole.
    for (const char* text : {"", "   ", "plain", "  two  words ", "\tTab\nand\r\nlines\v\f",
                             "no\u00a0break\u00a0", "\xe2\x80\x83wide\xe2\x80\x83space\xe3\x80\x80",
                             "\xc2\x85next\xe2\x80\xa8line", "caf\xc3\xa9 \xc2\xb0"}) {
        const QString q = QString::fromUtf8(text);
        EXPECT_EQ(ToolkitTrimmed(text), q.trimmed().toStdString()) << text;
        EXPECT_EQ(ToolkitSimplified(text), q.simplified().toStdString()) << text;
    }
}

// Also used for object names further down, where `caption` holds the name of the object.
struct CaptionCase {
    const char* caption;
    const char* spoken;
};

TEST(AccessibleNameRulesTest, CaptionsAreReadWithoutMarksAndEndings)
{
    // The cases pin the order of the steps. A closing colon goes before a closing "...", so
    // "Open...:" loses both, while "Ends in : ..." loses the dots and keeps the colon they
    // uncovered. Two dots are no ending. In "&&&" the first pair gives one "&" and the single mark
    // left over is dropped.
    for (const CaptionCase& c : {
             CaptionCase{"&Select", "Select"},
             CaptionCase{"Fish && Chips", "Fish & Chips"},
             CaptionCase{"&&&", "&"},
             CaptionCase{"  Time   Zone:  ", "Time Zone"},
             CaptionCase{"F&ind...", "Find"},
             CaptionCase{"Open...:", "Open"},
             CaptionCase{"Zone ..", "Zone .."},
             CaptionCase{"Ends in : ...", "Ends in :"},
             CaptionCase{"", ""},
         })
        EXPECT_EQ(SpokenCaption(c.caption), c.spoken) << c.caption;
}

TEST(AccessibleNameRulesTest, ObjectNamesBecomeWords)
{
    // A lower-case prefix goes when a capital or an underscore follows it; "list" has neither and
    // stays as the word. A new word starts at a capital after a small letter or digit, so the
    // capitals of "OKButton" stay together. A trailing underscore with its number goes too, but
    // the digits of "Box12" belong to the name.
    for (const CaptionCase& c : {
             CaptionCase{"lvCharts", "Charts"},
             CaptionCase{"txtBirthDate", "Birth Date"},
             CaptionCase{"txtBox12", "Box12"},
             CaptionCase{"cmdSave_3", "Save"},
             CaptionCase{"cmdSave_", "Save"},
             CaptionCase{"Option2Value", "Option2 Value"},
             CaptionCase{"list", "List"},
             CaptionCase{"chk_show_all", "Show all"},
             CaptionCase{"FirstLast", "First Last"},
             CaptionCase{"OKButton", "OKButton"},
             CaptionCase{"_7", ""},
         })
        EXPECT_EQ(ObjectNameWords(c.caption), c.spoken) << c.caption;
}

struct LabelCase {
    const char* name;
    NamedArea label;
    // -1 means that the label does not name the control.
    int distance;
};

TEST(AccessibleNameRulesTest, OnlyLabelsBeforeOrJustAboveNameAControl)
{
    // Areas are left, top, right, bottom. A label on the line scores its gap, 600 - 590 = 10; one
    // above scores its gap plus 1000, 50 - 45 + 1000 = 1005, and so ranks behind it. Gaps of 450
    // to the left or 35 above are already too wide.
    const NamedArea field{600, 50, 799, 69};
    for (const LabelCase& c : {
             LabelCase{"BeforeOnTheLine", {540, 52, 590, 67}, 10},
             LabelCase{"TouchingItsLeft", {540, 52, 601, 67}, -1},
             LabelCase{"FarBeforeOnTheLine", {0, 52, 150, 67}, -1},
             LabelCase{"JustAbove", {600, 30, 680, 45}, 1005},
             LabelCase{"TooHighAbove", {600, 0, 680, 15}, -1},
             LabelCase{"AboveButBeside", {820, 30, 900, 45}, -1},
             LabelCase{"Below", {600, 80, 680, 95}, -1},
         })
        EXPECT_EQ(LabelDistance(field, c.label), c.distance) << c.name;
}

struct PlaceCase {
    const char* name;
    PixelArea inner, frame;
    int minWidth, minHeight;
    OnScreenPlace expected;
};

TEST(WindowPlacementRulesTest, WindowsAreShrunkThenMovedOntoTheFreeArea)
{
    // Areas here are left, top, width, height, so the free area ends at 1024 across and 768 down.
    const PixelArea free{0, 30, 1024, 738}; // a panel along the top
    // The frame is 10 wider and 30 higher than the inner area. The expected size is that of the
    // inner area, the position that of the frame: past the right edge the left becomes 1024 - 410
    // = 614, and a window too tall gets 738 - 30 = 708. With a least height of 800 it stays too
    // tall, and its top is held at 30 so that the excess hangs below.
    for (const PlaceCase& c : {
             PlaceCase{
                 "Inside", {100, 100, 400, 300}, {95, 75, 410, 330}, 0, 0, {400, 300, 95, 75}},
             PlaceCase{"PastTheRightEdge",
                       {900, 100, 400, 300},
                       {895, 75, 410, 330},
                       0,
                       0,
                       {400, 300, 614, 75}},
             PlaceCase{"UnderThePanel",
                       {100, 10, 400, 300},
                       {95, -15, 410, 330},
                       0,
                       0,
                       {400, 300, 95, 30}},
             PlaceCase{"TallerThanTheArea",
                       {100, 100, 400, 900},
                       {95, 75, 410, 930},
                       0,
                       0,
                       {400, 708, 95, 30}},
             PlaceCase{"NotBelowItsLeastSize",
                       {100, 100, 400, 900},
                       {95, 75, 410, 930},
                       0,
                       800,
                       {400, 800, 95, 30}},
         }) {
        const OnScreenPlace p = PlaceWithinArea(free, c.inner, c.frame, c.minWidth, c.minHeight);
        EXPECT_EQ(p.width, c.expected.width) << c.name;
        EXPECT_EQ(p.height, c.expected.height) << c.name;
        EXPECT_EQ(p.left, c.expected.left) << c.name;
        EXPECT_EQ(p.top, c.expected.top) << c.name;
    }
}

TEST(WindowPlacementRulesTest, PlacementsRoundTripThroughTwips)
{
    const PixelArea normal{-20, 45, 711, 503};
    // One pixel is 15 twips: -20 becomes -300 and 503 becomes 7545.
    const FormPlacement stored = PlacementOfWindow(2, normal);
    EXPECT_EQ(stored.state, 2);
    EXPECT_DOUBLE_EQ(stored.left, -300);
    EXPECT_DOUBLE_EQ(stored.height, 7545);
    // With true the stored position comes back as it was, whatever the area's origin. With false
    // the origin is added: -20 + 10 = -10 and 45 + 30 = 75.
    EXPECT_EQ(GeometryOfPlacement(stored, true, {0, 30, 1024, 738}), normal);
    EXPECT_EQ(GeometryOfPlacement(stored, false, {10, 30, 1024, 738}),
              (PixelArea{-10, 75, 711, 503}));
}

} // namespace
} // namespace zn
