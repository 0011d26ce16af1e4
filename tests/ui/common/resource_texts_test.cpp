// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/resource_texts.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace zn {
namespace {

// Checks how resource entries of the form "caption|tip" reach controls, one at a time or for a
// whole form by Tag. The two ways differ on an empty caption: the single call keeps the control's
// own, the form call clears it.
TEST(ResourceTextsTest, ControlKeepsItsCaptionWhenTheEntryHasOnlyATip)
{
    QPushButton button("Recent");
    SetControlResourceText(&button, 100, 26); // "|Recently used files"
    EXPECT_EQ(button.text(), "Recent");
    EXPECT_EQ(button.toolTip(), "Recently used files");

    SetControlResourceText(&button, 100, 1); // "&OK|Proceed"
    EXPECT_EQ(button.text(), "&OK");
    EXPECT_EQ(button.toolTip(), "Proceed");
}

TEST(ResourceTextsTest, FormTakesTextsByTagAndClearsEmptyParts)
{
    QDialog form;
    form.setProperty("Tag", "1");
    auto* name = new QLabel("x", &form);
    name->setProperty("Tag", "2");
    auto* lookup = new QPushButton("x", &form);
    lookup->setProperty("Tag", "16");
    auto* untagged = new QPushButton("Keep", &form);
    auto* frame = new QGroupBox("x", &form);
    // The number at the start of the tag counts and the letters after it are ignored, so this
    // frame takes entry 12.
    frame->setProperty("Tag", "12abc");
    auto* recent = new QPushButton("Recent", &form);
    // A negative tag leaves the control as it is, just like a missing one.
    recent->setProperty("Tag", "-1");

    ApplyFormResourceTexts(&form, 1360);
    EXPECT_EQ(form.windowTitle(), "New Chart Data Entry");
    EXPECT_EQ(name->text(), "Chart Name");
    EXPECT_EQ(lookup->text(), "&Auto Lookup");
    EXPECT_EQ(lookup->toolTip(), "Perform automatic atlas lookup");
    EXPECT_EQ(frame->title(), "Source Rating");
    EXPECT_EQ(untagged->text(), "Keep");
    EXPECT_EQ(recent->text(), "Recent");

    QDialog other;
    auto* mru = new QPushButton("Recent", &other);
    mru->setProperty("Tag", "26");
    ApplyFormResourceTexts(&other, 100);
    // The same entry left the caption alone in the single call above.
    EXPECT_EQ(mru->text(), "");
    EXPECT_EQ(mru->toolTip(), "Recently used files");
}

} // namespace
} // namespace zn
