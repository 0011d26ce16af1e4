// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/interps_view.h"

#include <string>

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "../ui_pictures.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/file_kinds.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "reports/interpretations/interp_compiler.h"
#include "reports/interpretations/interp_file.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/test_env.h"
#include "ui/common/file_selection_effects.h"
#include "ui/common/interps_window.h"

namespace zn {
namespace {

// Ann Lee's chart with Mars in the 4th house and a standard interpretation
// file that reads it, in a folder of the test's own; the window's selection
// is Mars, as the chart window's second click leaves it.
std::string PrepareMarsInTheFourth()
{
    InitVocabulary();
    InitBuiltinTables();
    InitRaysDefaults();
    UseBuiltinRulerships();
    const std::string folder = test::MakeTempFolder("interpsview");
    InterpFiles.Choice.folder = folder;
    InterpFileContents c;
    c.aspects = {{1, "Conjunction"}, {4, "Square"}};
    for (auto& b : c.balances)
        b = {0, 0.5F, 1.5F};
    c.texts[{16, ptMars, 4, 0}] = "Energy goes into home and family; the person defends "
                                  "what is theirs and builds foundations with force.";
    c.texts[{17, ptMars, 4, 0}] = "Feelings drive action. Anger comes and goes like the tide.";
    std::string bytes, error;
    EXPECT_TRUE(BuildInterpFile(c, bytes, error)) << error;
    test::WriteFileBytes(folder + "standard.int", bytes);

    CalcChartSlot& s = ChartSlot(1);
    s.Chart.Details.Name = "Ann Lee";
    DisplayedPoints = PointSelection{};
    for (const auto& [point, longitude] :
         {std::pair{ptSun, 10.0}, std::pair{ptMoon, 200.0}, std::pair{ptMars, 100.0}}) {
        s.Longitude[static_cast<std::size_t>(point)] = longitude;
        s.PointHouse[static_cast<std::size_t>(point)] =
            static_cast<std::int16_t>(static_cast<int>(longitude / 30) + 1);
        DisplayedPoints.Select(point, 1, true);
    }
    for (int h = 1; h <= 12; ++h)
        s.Cusps[static_cast<std::size_t>(h)] = (h - 1) * 30.0;

    InterpSelection = {};
    InterpSelection.slot1 = 1;
    InterpSelection.point1 = ptMars;
    InterpSelection.kind = 1;
    CurrentInterpType = itStandard;
    return folder;
}

TEST(InterpsView, WheelClickShowsThePointInHouseAndSign)
{
    test::ResetProgramState();
    ScopedRecordingMessages messages;
    PrepareMarsInTheFourth();

    // The chart window's second click goes through the seam.
    InstallInterpsView();
    InterpsView view;
    view.ShowInterps();
    ASSERT_TRUE(view.isVisible());
    // The stored first size, 306 by 226, is grown to some 70 characters by
    // 16 lines of the text.
    const QFontMetrics text(view.findChild<QPlainTextEdit*>()->font());
    EXPECT_GE(view.width(), text.averageCharWidth() * 70);
    EXPECT_GE(view.findChild<QPlainTextEdit*>()->height(), text.lineSpacing() * 12);
    EXPECT_EQ(view.windowTitle(), "Natal - Ann Lee");
    EXPECT_TRUE(view.infoAction(iiPointInHouseSign)->isChecked());
    EXPECT_FALSE(view.infoAction(iiPointToMidpoint)->isEnabled());
    EXPECT_TRUE(view.itemList(1)->isVisibleTo(&view));
    EXPECT_FALSE(view.itemList(2)->isVisibleTo(&view));
    EXPECT_EQ(view.itemList(1)->currentText(), "Mars");
    EXPECT_EQ(view.findChild<QLineEdit*>()->text().toStdString(), "Mars in 4th House / Cancer");
    EXPECT_TRUE(view.findChild<QPlainTextEdit*>()->toPlainText().contains("Anger comes"));

    // Choosing the Sun from the list.
    const int sun = view.itemList(1)->findText("Sun");
    ASSERT_GE(sun, 0);
    view.itemList(1)->setCurrentIndex(sun);
    view.itemList(1)->activated(sun);
    EXPECT_EQ(InterpTopic.InterpPoint, ptSun);
    EXPECT_EQ(view.findChild<QLineEdit*>()->text().toStdString(), "The Sun in 1st House / Aries");

    // Back to Mars for the picture.
    const int mars = view.itemList(1)->findText("Mars");
    view.itemList(1)->setCurrentIndex(mars);
    view.itemList(1)->activated(mars);
    view.resize(460, 260);
    const QImage image = view.grab().toImage();
    image.save(QString::fromStdString(test::ArtifactPath("interps_window.png")));
    test::KeepRender(image, "interps_window.png");

    view.modeGeneralAction()->trigger();
    EXPECT_EQ(view.windowTitle(), "General Interpretations");
    EXPECT_FALSE(view.infoAction(iiPointRulingHouse)->isEnabled());
    view.close();
    test::ResetProgramState();
}

// The file manager as the user meets it: it is asked for the type's
// interpretation files and, when `chosen` is set, the user picks that file.
struct PickedInterpFile final : FileChooserUi {
    void ShowFileList(const FileListRequest& request) override
    {
        kind = FileSelectionState.kind;
        subkind = FileSelectionState.subkind;
        pattern = request.pattern;
        if (!chosen.empty())
            ApplyFileSelection(FileSelectionState.kind, FileSelectionState.subkind, ".int", chosen);
    }
    std::string chosen, pattern;
    int kind = -1, subkind = -1;
};

QAction* FileMenuItem(InterpsView& view, const char* caption)
{
    for (QAction* menu : view.menuBar()->actions())
        if (menu->text() == "&File" && menu->menu() != nullptr)
            for (QAction* item : menu->menu()->actions())
                if (item->text() == caption)
                    return item;
    return nullptr;
}

// File > Open lets the file manager choose the standard interpretation file
// and shows the topic from the one chosen; Cancel keeps the file in use.
TEST(InterpsView, OpenShowsTheTopicFromTheFileChosen)
{
    test::ResetProgramState();
    ScopedRecordingMessages messages;
    const std::string folder = PrepareMarsInTheFourth();
    InterpFileContents other;
    other.aspects = {{1, "Conjunction"}, {4, "Square"}};
    for (auto& b : other.balances)
        b = {0, 0.5F, 1.5F};
    other.texts[{16, ptMars, 4, 0}] = "A second voice on Mars in the fourth house.";
    other.texts[{17, ptMars, 4, 0}] = "The other file reads the house of home this way.";
    std::string bytes, error;
    ASSERT_TRUE(BuildInterpFile(other, bytes, error)) << error;
    test::WriteFileBytes(folder + "other.int", bytes);
    // The program's own file choice effects, as start-up installs them.
    InstallFileSelectionEffects(std::make_shared<UiFileSelectionEffects>());
    auto manager = std::make_shared<PickedInterpFile>();
    InstallFileChooserUi(manager);

    InstallInterpsView();
    InterpsView view;
    view.ShowInterps();
    QPlainTextEdit* shown = view.findChild<QPlainTextEdit*>();
    ASSERT_TRUE(shown->toPlainText().contains("Anger comes"));
    QAction* open = FileMenuItem(view, "&Open...");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isEnabled());

    open->trigger();
    EXPECT_EQ(manager->kind, fkInterpretations);
    EXPECT_EQ(manager->subkind, itStandard);
    EXPECT_EQ(manager->pattern, "*.int");
    EXPECT_TRUE(shown->toPlainText().contains("Anger comes"));

    manager->chosen = "other";
    open->trigger();
    EXPECT_TRUE(shown->toPlainText().contains("The other file reads"));
    EXPECT_EQ(view.findChild<QLineEdit*>()->text().toStdString(), "Mars in 4th House / Cancer");
    EXPECT_TRUE(messages->shown.empty());

    InstallFileChooserUi(nullptr);
    InstallFileSelectionEffects(nullptr);
    view.close();
    test::ResetProgramState();
}

} // namespace
} // namespace zn
