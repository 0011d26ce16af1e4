// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_entry_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "../ui_pictures.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/text/text_cleaning.h"
#include "entry_test_env.h"
#include "ui/entry/chart_entry_controls.h"
#include "ui/entry/comment_dialog.h"

namespace zn {
namespace {

using F = ChartEntryField;

// Tests the entry window through its widgets, with keys and mouse clicks sent by QTest, and
// through Model(), whose changes reach the controls on FromModel. Each test gets a new dialog,
// created after the base class has set up its environment and destroyed before that is taken down.
// Messages land in a recorder, cleared once the dialog exists, so a test sees only those it
// caused. Tests that look at the focus call ShowActive first, because Qt reports no focus widget
// while no window is active.
class ChartEntryDialogTest : public test::EntryTest {
  protected:
    void SetUp() override
    {
        test::EntryTest::SetUp();
        dialog = std::make_unique<ChartEntryDialog>();
        messages->Clear();
    }
    void TearDown() override
    {
        dialog.reset();
        test::EntryTest::TearDown();
    }

    // Shows the window without a modal loop of its own, active, so that
    // keys reach it.
    void ShowActive()
    {
        dialog->setModal(false);
        dialog->show();
        dialog->activateWindow();
        // A failure here leaves only ShowActive; the test itself goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QApplication::processEvents();
    }

    // Selects the whole text of the focused box and types over it, then Tab.
    static void TypeAndTab(QWidget* box, const QString& text)
    {
        // The keys go to the given box whether or not it has the focus. A test that cares where
        // Tab went has to check focusWidget itself.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        // Lets the work queued by leaving the box finish, so that the reformatted text and the new
        // focus can be checked right after the call.
        QApplication::processEvents();
    }

    std::unique_ptr<ChartEntryDialog> dialog;
};

TEST_F(ChartEntryDialogTest, RendersTheWindowWithItsCaptions)
{
    ShowActive();
    // Gives the picture the size the layout asks for.
    dialog->resize(dialog->sizeHint());
    QApplication::processEvents();
    EXPECT_EQ(dialog->windowTitle(), "New Chart Data Entry");
    EXPECT_EQ(dialog->NowButton->text(), "&Now");
    EXPECT_EQ(dialog->NowButton->toolTip(), "Enter current date/time");
    EXPECT_EQ(dialog->CancelButton->text(), "&Quit");
    EXPECT_EQ(dialog->CheckAuto->text(), "&Auto Lookup");
    EXPECT_EQ(dialog->btnComments->toolTip(), "Edit chart comments");
    // A new window comes up with a name already filled in, which is why the typing tests select
    // everything before they type.
    EXPECT_EQ(dialog->ChartName->text(), "Transits 1 May 2024");
    EXPECT_EQ(dialog->cmbEventType->currentText(), "Event");
    EXPECT_FALSE(dialog->chkReplace->isVisible());
    EXPECT_EQ(dialog->cmbChartType->count(), 23);
    const QImage image = dialog->grab().toImage();
    EXPECT_GT(image.width(), 400);
    test::KeepRender(image, "chart_entry.png");

    // Opened by the chart database for one of its charts, just looked up.
    dialog->Model().ReplaceVisible = true;
    // These members are plain model state; nothing on the screen changes until FromModel copies
    // them to the controls.
    dialog->Model().ApplyEnabled = false;
    dialog->Model().SetCaptionEdit();
    dialog->FromModel();
    dialog->ShowLookupSuccess();
    QApplication::processEvents();
    EXPECT_EQ(dialog->windowTitle(), "Edit Chart Data");
    EXPECT_TRUE(dialog->chkReplace->isVisible());
    EXPECT_FALSE(dialog->btnApply->isEnabled());
    test::KeepRender(dialog->grab().toImage(), "chart_entry_database_edit.png");
}

// Each field the model sends the focus to (after a refused entry, say)
// lands on the control that shows it.
TEST_F(ChartEntryDialogTest, TheFocusGoesToTheControlOfEachField)
{
    ShowActive();
    const std::pair<F, QWidget*> fields[] = {{F::ChartName, dialog->ChartName},
                                             {F::ChartDate, dialog->ChartDate},
                                             {F::ChartTime, dialog->ChartTime},
                                             {F::Placename, dialog->Placename},
                                             {F::Country, dialog->Country},
                                             {F::TimezoneEntry, dialog->TimezoneEntry},
                                             {F::Longitude, dialog->Longitude},
                                             {F::Latitude, dialog->Latitude},
                                             {F::ChartType, dialog->cmbChartType},
                                             {F::EventType, dialog->cmbEventType},
                                             {F::Rating, dialog->cmbRating},
                                             {F::Source, dialog->txtSource},
                                             {F::House, dialog->House},
                                             {F::ZodiacList, dialog->ZodiacList},
                                             {F::Coords, dialog->cmbCoords},
                                             {F::Comment, dialog->btnComments}};
    for (const auto& [field, control] : fields) {
        // The focus change is delivered before the check, and the field's number is printed on
        // failure, as gtest has no name for it.
        dialog->FocusField(field);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), control) << static_cast<int>(field);
    }
}

// The birth typed key by key, Tab between the boxes: the place is looked up
// when the country is left, and OK lists the chart.
// Tab walks the named controls in their order: every name is a control of
// the window, and each follows the one before it in the focus chain.
TEST_F(ChartEntryDialogTest, TabWalksTheControlsInTheirOrder)
{
    std::vector<QWidget*> order;
    for (const char* name : ChartEntryTabOrder()) {
        // findChild gives null for an unknown name. The null is still stored, so that order[i]
        // keeps matching name i of ChartEntryTabOrder.
        order.push_back(dialog->findChild<QWidget*>(name));
        EXPECT_NE(order.back(), nullptr) << name;
    }
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        // A missing control was reported above; its pairs are skipped, since following a null
        // pointer would crash the run.
        if (!order[i] || !order[i + 1])
            continue;
        // Past the inner widgets (the place list's line edit) to the next
        // named control.
        QWidget* next = order[i]->nextInFocusChain();
        // The focus chain is a ring, so the walk ends at order[i] itself when it meets no other
        // named control, and the check below then fails instead of looping forever.
        while (next != order[i] && std::find(order.begin(), order.end(), next) == order.end())
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << ChartEntryTabOrder()[i];
    }
}

TEST_F(ChartEntryDialogTest, BirthTypedWithKeysIsCalculated)
{
    ShowActive();
    dialog->ChartName->setFocus();
    QApplication::processEvents();
    TypeAndTab(dialog->ChartName, "Jeanne Martin");
    ASSERT_EQ(QApplication::focusWidget(), dialog->ChartDate);
    TypeAndTab(dialog->ChartDate, "12 mar 1961");
    // Leaving the box rewrites the date in the program's form: "mar" becomes "Mar". The time typed
    // next is already in that form and stays as it is.
    EXPECT_EQ(dialog->ChartDate->text(), "12 Mar 1961");
    TypeAndTab(dialog->ChartTime, "8:30 pm");
    EXPECT_EQ(dialog->ChartTime->text(), "8:30 pm");
    ASSERT_EQ(QApplication::focusWidget(), dialog->Placename);
    TypeAndTab(dialog->Placename, "Paris");
    ASSERT_EQ(QApplication::focusWidget(), dialog->Country);
    EXPECT_TRUE(atlas->FindQueries.empty()); // the pair is looked up together
    TypeAndTab(dialog->Country, "France");
    // Zones east of Greenwich are negative here: Central European Time, one hour ahead, reads
    // -1:00, and the chart's Zone.hours below is -1.
    EXPECT_EQ(dialog->TimezoneEntry->text(), "CET -1:00");
    EXPECT_EQ(dialog->Latitude->text(), "48°N51'24''");
    EXPECT_TRUE(dialog->lblLookupSuccess->isVisible());
    // The success label goes away by itself; 1100 ms is long enough for it to be gone.
    QTest::qWait(1100);
    EXPECT_FALSE(dialog->lblLookupSuccess->isVisible());

    QTest::mouseClick(dialog->OK_Command, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    // No message is expected on this way through, so each one becomes a failure that carries its
    // own text.
    for (const auto& shown : messages->shown)
        ADD_FAILURE() << shown.title << ": " << shown.text;
    ASSERT_EQ(ChartListCount, 1);
    // The list holds ids, not slots, so the chart is reached in two steps: list row 1 to id, id to
    // slot.
    const CalcChartSlot& chart = ChartSlot(ChartSlotOfId(ChartListIds[1]));
    EXPECT_EQ(StripAtNull(chart.Chart.Details.Name), "Jeanne Martin");
    EXPECT_FLOAT_EQ(chart.Chart.Details.Zone.hours, -1);
}

TEST_F(ChartEntryDialogTest, BadTimeKeepsTheFocus)
{
    ShowActive();
    dialog->ChartTime->setFocus();
    QApplication::processEvents();
    // Both the hour and the minute are out of range. Tab would normally go on to the place, but
    // the refused box gets the focus back and keeps the text for correction.
    TypeAndTab(dialog->ChartTime, "25:61");
    QApplication::processEvents();
    EXPECT_EQ(messages->Last().title, "Error in Time");
    EXPECT_EQ(QApplication::focusWidget(), dialog->ChartTime);
    EXPECT_EQ(dialog->ChartTime->text(), "25:61");
}

// The comment editor keeps the program's CR LF line breaks, whatever the
// text box makes of them, and hands the text back to the entry window.
TEST_F(ChartEntryDialogTest, CommentEditorKeepsCrLf)
{
    ChartEntryModel& entry = dialog->Model();
    entry.SetText(F::ChartName, "Jeanne Martin");
    entry.SetText(F::Comment, "Born at home.\r\nMidwife's note.");
    CommentDialog editor;
    editor.OpenForEntry(entry);
    editor.setModal(false);
    editor.show();
    QApplication::processEvents();
    EXPECT_EQ(editor.lblName->text(), "Jeanne Martin");
    // QPlainTextEdit gives its lines back with a bare LF, so the CR LF pairs have to be restored
    // on saving.
    EXPECT_EQ(editor.Memo->toPlainText(), "Born at home.\nMidwife's note.");
    // The cursor has to be moved first, or the new line would land in front of the existing text.
    editor.Memo->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.Memo, Qt::Key_Return);
    QTest::keyClicks(editor.Memo, "Third line.");
    QTest::mouseClick(editor.btnSave, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(messages->shown.empty());
    // The old break and the one typed with Return both come out as a single CR LF, with no CR
    // doubled or lost.
    EXPECT_EQ(entry.Text(F::Comment), "Born at home.\r\nMidwife's note.\r\nThird line.");
}

TEST_F(ChartEntryDialogTest, CommentEditorAsksBeforeDroppingChanges)
{
    ChartEntryModel& entry = dialog->Model();
    entry.SetText(F::Comment, "one\r\ntwo");
    CommentDialog editor;
    editor.OpenForEntry(entry);
    editor.setModal(false);
    editor.show();
    QApplication::processEvents();
    // Unchanged text: closing asks nothing.
    editor.close();
    EXPECT_TRUE(messages->shown.empty());

    editor.show();
    QApplication::processEvents();
    // The cursor is still at the start, so the text becomes "xone", which the startsWith check
    // below relies on.
    QTest::keyClicks(editor.Memo, "x");
    // The answer is set before the key is sent, because the question comes up while Escape is
    // being handled.
    messages->Answer(msg::Cancel);
    QTest::keyClick(editor.Memo, Qt::Key_Escape);
    QApplication::processEvents();
    // The count is 1 because the first close asked nothing.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Exit Without Saving?");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.Memo->toPlainText().startsWith("x"));
    // OK confirms leaving without saving: the editor closes and the entry keeps its comment
    // without the "x".
    messages->Answer(msg::OK);
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(entry.Text(F::Comment), "one\r\ntwo");
}

} // namespace
} // namespace zn
