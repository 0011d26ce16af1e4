// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "../ui_pictures.h"
#include "support/program_state.h"
#include "ui/views/event_sel_dialog.h"

namespace zn {
namespace {

// The panel under the list: the switches side by side at the left, the
// events editor's button at the left edge and the dialog's own buttons
// together at the right edge, OK the default. The picture is kept for a
// person to look at.
TEST(EventSelDialogTest, ThePanelKeepsTheEditorLeftAndTheDialogButtonsRight)
{
    test::ResetProgramState();
    EventSelDialog dialog;
    dialog.show();
    const QImage picture = dialog.grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString(test::ArtifactPath("event_sel.png"))));

    const QWidget* panel = dialog.btnSelect->parentWidget();
    EXPECT_EQ(panel->objectName(), "picPanelBottom");
    EXPECT_LT(dialog.chkAutoApply->geometry().right(), dialog.chkTransparent->geometry().left());
    EXPECT_EQ(dialog.chkAutoApply->geometry().left(), dialog.btnEventsEdit->geometry().left());
    EXPECT_EQ(dialog.btnCancel->geometry().right(), panel->width() - 1);
    EXPECT_LT(dialog.btnSelect->geometry().right(), dialog.btnApply->geometry().left());
    EXPECT_LT(dialog.btnApply->geometry().right(), dialog.btnCancel->geometry().left());
    EXPECT_GT(dialog.btnSelect->geometry().left(), dialog.btnEventsEdit->geometry().right() + 20);
    EXPECT_TRUE(dialog.btnSelect->isDefault());
    EXPECT_GT(dialog.lstEvents->height(), panel->height());
    dialog.close();
    test::ResetProgramState();
}

} // namespace
} // namespace zn
