// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/toolbar_editor_controls.h"
#include "ui/prefs/toolbar_editor_dialog.h"
#include "ui/prefs/toolbar_editor_model.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <memory>

#include "../ui_pictures.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/shell/chart_command_state.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_model.h"

namespace zn {
namespace {

// 1200 pixels of 15 twips: the narrow default (not above 12000 twips) is
// 800 pixels, the wide one 1200.
constexpr double kNarrowTwips = 800 * 15.0, kWideTwips = 1200 * 15.0;

// Writes the numbers from..to as two-digit pairs with no gap, so Numbers(8, 11) gives "08091011"
// and an empty range gives "". Layout text is read two characters at a time, which is why 1 to 9
// need the leading zero and why numbers above 99 do not fit.
std::string Numbers(int from, int to)
{
    std::string s;
    for (int n = from; n <= to; ++n)
        s += (n < 10 ? "0" : "") + std::to_string(n);
    return s;
}

// The toolbar items of a stored layout, as the main window builds them.
std::vector<ToolbarItem> ToolbarOf(const std::string& layout, double twips)
{
    std::vector<ToolbarItem> items;
    for (const ToolbarPlace& place : ParseToolbarLayout(layout, twips)) {
        ToolbarItem item{place.separator, place.button, place.visible, ""};
        // The lookup result is used without a null test. This relies on ParseToolbarLayout having
        // dropped numbers that are no button, as the RepeatedAndUnknownSkipped case below shows
        // for 99 and 00. Separators have no button to look up and keep the empty description.
        if (!place.separator)
            item.description = FindToolbarButton(place.button)->description;
        items.push_back(item);
    }
    return items;
}

// One case: the stored layout, the width in twips it is read at, and the text the editor must save
// for it. In a layout a two-digit pair is a button, "xx" a separator, and "uu" ends the shown
// part, with the hidden buttons after it.
struct RoundTrip {
    const char* name;
    std::string stored;
    double twips;
    std::string saved;
};

class ToolbarLayoutRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ToolbarLayoutRoundTrip, TheEditorSavesWhatTheToolbarShows)
{
    ToolbarEditorModel model;
    model.Form_Load(ToolbarOf(GetParam().stored, GetParam().twips));
    // The list of available entries starts with the separator entry even when every button is
    // already on the toolbar.
    EXPECT_EQ(model.Available.front().number, kToolbarSeparator);
    EXPECT_EQ(model.LayoutString(), GetParam().saved);
    // What it saved builds the same toolbar again.
    ToolbarEditorModel again;
    again.Form_Load(ToolbarOf(GetParam().saved, GetParam().twips));
    // Saving must settle after one pass: a layout the editor wrote comes back letter for letter,
    // so opening and saving again changes nothing.
    EXPECT_EQ(again.LayoutString(), GetParam().saved);
}

// Taken from the code under test, so the narrow case checks what the editor adds to the default
// and not the default itself. It is computed during static initialisation, before any fixture has
// set up program state.
const std::string kNarrow = DefaultToolbarLayout(kNarrowTwips);

// Every saved text names all 53 buttons, so buttons a stored layout leaves out are appended as
// hidden. "01uu02xx03xx" loses the separators behind "uu" and becomes "01uu" plus 02 to 53.
// "0101ab990002uu" splits into 01, 01, ab, 99, 00, 02, uu; the second 01 and the three unknown
// pairs drop out, leaving "0102uu". The empty text takes the default for the width, which lacks
// 11, 27 and 53.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ToolbarLayoutRoundTrip,
    ::testing::Values(
        RoundTrip{"AllShown", Numbers(1, 53), kWideTwips, Numbers(1, 53) + "uu"},
        RoundTrip{"NoneShown", "uu", kWideTwips, "uu" + Numbers(1, 53)},
        RoundTrip{"TwoSeparators", "01xxxx02uu", kWideTwips, "01xxxx02uu" + Numbers(3, 53)},
        RoundTrip{"HiddenSeparatorsDropped", "01uu02xx03xx", kWideTwips, "01uu" + Numbers(2, 53)},
        RoundTrip{"NarrowDefaultAddsThreeHidden", "", kNarrowTwips, kNarrow + "112753"},
        RoundTrip{"RepeatedAndUnknownSkipped", "0101ab990002uu", kWideTwips,
                  "0102uu" + Numbers(3, 53)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolbarEditorModelTest, AddRemoveAndMoveKeepTheSeparatorEntry)
{
    ToolbarEditorModel model;
    model.Form_Load(ToolbarOf("0102uu", kWideTwips));
    ASSERT_EQ(model.Visible.size(), 2u);
    model.AvailableSelected = 0; // the separator entry
    model.VisibleSelected = 1;
    // An added entry goes in front of the selected visible row. With row 1 selected, the list 1, 2
    // becomes 1, separator, 2, and the second click gives 1, separator, separator, 2. The
    // separator entry is not used up, so it can be added repeatedly.
    model.btnAdd_Click();
    model.btnAdd_Click();
    EXPECT_EQ(model.Available.front().number, kToolbarSeparator);
    EXPECT_EQ(model.LayoutString().substr(0, 10), "01xxxx02uu");
    EXPECT_EQ(model.Visible[1].text, kToolbarSeparatorText);
    model.btnDel_Click(); // a separator is not given back
    // 52 is the separator entry plus the 51 hidden buttons 3 to 53; a returned separator would
    // have made it 53.
    EXPECT_EQ(model.Available.size(), 52u);
    model.AvailableSelected = 1; // button 3
    // With no visible row selected the new entry goes to the top of the toolbar and becomes the
    // selected one, which the moves below depend on.
    model.VisibleSelected = -1;
    model.btnAdd_Click();
    EXPECT_EQ(model.LayoutString().substr(0, 10), "0301xx02uu");
    model.MoveVisibleEntry(-1); // already at the top
    EXPECT_EQ(model.VisibleSelected, 0);
    model.MoveVisibleEntry(+1);
    EXPECT_EQ(model.LayoutString().substr(0, 10), "0103xx02uu");
    model.VisibleSelected = 0;
    model.AvailableSelected = 0;
    model.btnDel_Click(); // button 1 goes back at the top of the buttons
    // The returned button lands in row 0, ahead of the separator entry, so the separator is first
    // after loading but need not stay there.
    EXPECT_EQ(model.Available[0].number, 1);
    EXPECT_EQ(model.LayoutString().substr(0, 8), "03xx02uu");
}

// The main window names its actions "Btn" and three digits, "Sep" and a
// number; anything else on the toolbar is not the editor's.
TEST(ToolbarEditorModelTest, AnActionIsAButtonOrASeparatorByItsName)
{
    // The first two fields are the action's name and its separator flag; the rest is the expected
    // answer. "Btn12" has too few digits and is still an item, but with number 0. An unnamed
    // action counts because its flag says separator, and "btn001" fails because case matters.
    struct Case {
        const char* name;
        bool separator;
        bool item, isSeparator;
        int number;
    };
    const Case cases[] = {
        {"Btn007", false, true, false, 7}, {"Btn053", false, true, false, 53},
        {"Btn12", false, true, false, 0},  {"Sep3", false, true, true, 0},
        {"", true, true, true, 0},         {"btn001", false, false, false, 0},
        {"Other", false, false, false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ToolbarItem> item =
            ToolbarItemOfAction(c.name, c.separator, false, "Tip");
        ASSERT_EQ(item.has_value(), c.item) << c.name;
        // Names that are no item have nothing further to compare, and reading the empty optional
        // would be undefined.
        if (!item) {
            continue;
        }
        EXPECT_EQ(item->separator, c.isSeparator) << c.name;
        EXPECT_EQ(item->number, c.number) << c.name;
        EXPECT_FALSE(item->visible) << c.name;
        // A separator drops the tip it was given, while a button keeps it as its description.
        EXPECT_EQ(item->description, c.isSeparator ? "" : "Tip") << c.name;
    }
}

TEST(ToolbarEditorModelTest, ALayoutTooLongToReadBackIsRefused)
{
    ScopedRecordingMessages messages;
    ToolbarEditorModel model;
    model.Form_Load(ToolbarOf(Numbers(1, 53), kWideTwips));
    model.AvailableSelected = 0;
    std::string layout;
    // All 53 buttons and "uu" take 106 + 2 = 108 characters, and each added separator puts in two
    // more. The length therefore rises in steps of two and meets an even limit exactly.
    while (model.LayoutString().size() < kMaxToolbarLayoutLength)
        model.btnAdd_Click();
    EXPECT_EQ(model.LayoutString().size(), kMaxToolbarLayoutLength);
    // The limit itself is still accepted without a message; the next separator, two characters
    // more, is refused with a single message that names the limit.
    EXPECT_TRUE(model.btnOK_Click(layout));
    EXPECT_TRUE(messages->shown.empty());
    model.btnAdd_Click();
    EXPECT_FALSE(model.btnOK_Click(layout));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("256"), std::string::npos) << messages->Last().text;
}

// Through the main window: Save rebuilds its toolbar and stores the layout;
// Reset shows the default at once, and Cancel after it stores nothing.
class ToolbarEditorWindowTest : public ::testing::Test {
  protected:
    // The order matters: the state is reset before the temporary home is made, and the folders and
    // the settings file name are in place before the window is built. The same layout goes to the
    // toolbar and to the stored setting, so both start out as 1, 2, separator, 3.
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
            std::filesystem::create_directories(FolderPaths[folder]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        ChartMenuState = false;
        main = std::make_unique<MainMenu>();
        main->LoadButtonImages("0102xx03uu");
        WriteSetting(kToolbarButtonsKey, "0102xx03uu", FormSettingsFile());
    }
    void TearDown() override
    {
        // The window goes first, while the folders and the program state it was built on still
        // exist.
        main.reset();
        home.reset();
        test::ResetProgramState();
    }
    // Runs the editor from the menu; `act` works the open window.
    void RunEditor(const std::function<void(ToolbarEditorDialog&)>& act)
    {
        bool seen = false;
        // Queued before the menu command, because that command does not return until the modal
        // editor closes. The timer fires inside the editor's own event loop, so the captured
        // locals are still alive.
        QTimer::singleShot(0, [&] {
            auto* editor = dynamic_cast<ToolbarEditorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            seen = true;
            act(*editor);
            // An action that leaves the editor open, perhaps because a fatal assertion ended it
            // early, would otherwise keep the modal loop running and hang the test.
            if (editor->isVisible())
                editor->reject();
        });
        ASSERT_TRUE(main->RunCommand("mnuToolbar"));
        // A fatal assertion in the callback leaves just the callback, so this flag shows that the
        // editor was really reached.
        EXPECT_TRUE(seen);
    }
    std::unique_ptr<test::TempHome> home;
    ScopedRecordingMessages messages;
    std::unique_ptr<MainMenu> main;
};

TEST_F(ToolbarEditorWindowTest, SaveRebuildsAndStoresTheLayout)
{
    RunEditor([](ToolbarEditorDialog& editor) {
        ASSERT_EQ(editor.lstVisible->count(), 4);
        EXPECT_EQ(editor.lstVisible->item(2)->text().toStdString(), kToolbarSeparatorText);
        EXPECT_EQ(editor.lblDesc2->text().toStdString(), "Cast a new chart");
        editor.lstVisible->setCurrentRow(2);
        EXPECT_EQ(editor.lblDesc2->text().toStdString(), kToolbarSeparatorText);
        EXPECT_TRUE(editor.img2->isHidden());
        // The removed separator leaves 1, 2, 3 with button 3 in row 2. Button 53 is then added in
        // front of that row, giving the 1, 2, 53, 3 expected below.
        editor.btnDel->click();                                               // the separator goes
        editor.lstAvailable->setCurrentRow(editor.lstAvailable->count() - 1); // button 53
        EXPECT_EQ(editor.lblDesc1->text().toStdString(), "Toggle Geocentric/Heliocentric");
        editor.btnAdd->click();
        editor.show();
        editor.grab().save(QString::fromStdString(test::ArtifactPath("toolbar_editor.png")));
        editor.btnOK->click();
    });
    // The shown part ends at "uu"; the hidden rest is 4 to 52, since 53 has moved to the toolbar.
    const std::string saved = "01025303uu" + Numbers(4, 52);
    EXPECT_EQ(ReadSetting(kToolbarButtonsKey, FormSettingsFile()), saved);
    EXPECT_TRUE(main->ToolbarButtonAction(53)->isVisible());
    EXPECT_FALSE(main->ToolbarButtonAction(4)->isVisible());
    // The toolbar now reads in the saved order.
    std::vector<int> shown;
    for (QAction* action : main->Toolbar1->actions())
        if (action->isVisible() && !action->isSeparator())
            shown.push_back(action->objectName().right(3).toInt());
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 53, 3}));
}

// The arrows move the chosen button of the toolbar, and the list follows it.
TEST_F(ToolbarEditorWindowTest, TheArrowsMoveTheChosenButton)
{
    RunEditor([](ToolbarEditorDialog& editor) {
        // Each row of the click table must name a button that exists in the dialog.
        for (const auto& row : kToolbarEditorClicks)
            EXPECT_NE(editor.findChild<QAbstractButton*>(row.name), nullptr) << row.name;
        ASSERT_EQ(editor.lstVisible->count(), 4);
        const QString first = editor.lstVisible->item(0)->text();
        const QString second = editor.lstVisible->item(1)->text();
        editor.lstVisible->setCurrentRow(0);
        editor.btnDown->click();
        EXPECT_EQ(editor.lstVisible->item(0)->text(), second);
        EXPECT_EQ(editor.lstVisible->item(1)->text(), first);
        EXPECT_EQ(editor.lstVisible->currentRow(), 1);
        // Up works on the row that Down has just moved, so it undoes the swap only if the
        // selection followed the button to row 1.
        editor.btnUp->click();
        EXPECT_EQ(editor.lstVisible->item(0)->text(), first);
        EXPECT_EQ(editor.lstVisible->currentRow(), 0);
        editor.btnCancel->click();
    });
}

TEST_F(ToolbarEditorWindowTest, ResetThenCancelKeepsTheStoredLayout)
{
    RunEditor([](ToolbarEditorDialog& editor) {
        editor.btnReset->click();
        // The stored layout gives 4 rows, so more than 20 can only come from the default.
        EXPECT_GT(editor.lstVisible->count(), 20);
        editor.btnCancel->click();
    });
    EXPECT_EQ(ReadSetting(kToolbarButtonsKey, FormSettingsFile()), "0102xx03uu");
    // The toolbar keeps the default until the program ends.
    EXPECT_TRUE(main->ToolbarButtonAction(14)->isVisible());
}

} // namespace
} // namespace zn
