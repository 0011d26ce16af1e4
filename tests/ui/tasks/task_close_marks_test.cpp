// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "../../pages/model/catalogue_fixture.h"
#include "calc/calc_test_env.h"
#include "calc/eclipses/eclipse_columns.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/tables/builtin_tables.h"
#include "data/tasks/task_list.h"
#include "pages/drawing/glyph_map.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/eclipses/eclipse_find_window.h"
#include "ui/views/dynamic_view.h"
#include "ui/views/report_view.h"

namespace zn::test {
namespace {

// Closes report, dynamic report and eclipse search windows over a one-step task list and checks
// whether that step's ParamC becomes 1. The table test hands each row to the fixture's
// CloseAfterStep, which records the step, sets the recording flags and closes the chosen window;
// the test then reads the step back from the current task list. A second test calls
// MarkLastTaskStepClosed directly. The list, the flags and the report view outlive a single test,
// so the fixture resets them in TearDown.
enum class MarkWindow { ReportQuit, ReportEscape, Dynamic, Eclipse };

const char* MarkWindowName(MarkWindow w)
{
    switch (w) {
    case MarkWindow::ReportQuit:
        return "report window Quit";
    case MarkWindow::ReportEscape:
        return "report window Escape";
    case MarkWindow::Dynamic:
        return "dynamic report window";
    case MarkWindow::Eclipse:
        return "eclipse search window";
    }
    return "";
}

// The text must match in full, including the ampersand of the shortcut, as in "&Quit". Nested
// children are searched too, and null comes back when no button matches.
QPushButton* ButtonNamed(QWidget& window, const QString& text)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The windows that mark the last recorded step when they are closed, each
// as the program makes it, over a task list holding one step.
class TaskCloseMarkTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home_.emplace(ZN_RESOURCES_DIR);
        for (int folder : {fpSettings, fpAppDataLocal, fpAspects, fpPointsColors})
            MakeFolderPath(FolderPaths[folder]);
        // Built from the settings folder made just above, and set before the eclipse sort key is
        // read below.
        MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
        MakeStandardCatalogue();
        InitBuiltinTables();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        InitEclipseColumnSet(ReadSettingValue(kEclipseSortKey));
    }
    void TearDown() override
    {
        // These flags are globals, so a paused row would otherwise leave its state to the next
        // test.
        TaskRecording = TaskPaused = false;
        ClearTaskList();
        ResetReportView();
        home_.reset();
    }

    // Records one step of `kind` (recording then as `recording` says) and
    // closes `window` as its user would.
    void CloseAfterStep(MarkWindow window, int kind, bool recording)
    {
        // Starting a recording empties the list, so the next step is number 1 whatever the
        // previous row left behind.
        StartRecording();
        ASSERT_EQ(RecordTaskStep(kind), 1);
        // The flags change after the step is stored, so a paused row still has a step that could
        // be marked.
        TaskRecording = recording;
        TaskPaused = !recording;
        switch (window) {
        case MarkWindow::ReportQuit:
        case MarkWindow::ReportEscape: {
            ReportView& view = TheReportView();
            view.show();
            if (window == MarkWindow::ReportQuit) {
                QPushButton* quit = ButtonNamed(view, "&Quit");
                ASSERT_NE(quit, nullptr);
                quit->click();
            } else {
                QTest::keyClick(&view, Qt::Key_Escape);
            }
            EXPECT_FALSE(view.isVisible());
            break;
        }
        case MarkWindow::Dynamic: {
            auto view = std::make_unique<DynamicView>();
            view->show();
            EXPECT_TRUE(view->close());
            break;
        }
        case MarkWindow::Eclipse: {
            auto* find = new EclFind(nullptr); // deletes itself on close
            find->show();
            find->btnQuit->click();
            // Deletion on close is deferred until events are handled, and no event loop runs here.
            // Delivering it now destroys the window before the next row; the pointer must not be
            // used afterwards.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        }
        }
    }

    std::optional<TempHome> home_;
};

// Each window marks only the kinds of step it shows, and only while the
// user's actions are recorded (a paused recording marks nothing).
TEST_F(TaskCloseMarkTest, ClosingMarksTheLastStepOfItsOwnKindsWhileRecording)
{
    struct Row {
        MarkWindow window;
        int kind;
        bool recording;
        int paramC;
    };
    // Report windows mark TaskReport, while the dynamic and eclipse windows both mark
    // TaskDynamicReport and TaskTimemap. For example, Quit after a recorded TaskDynamicReport
    // leaves ParamC at 0.
    const Row rows[] = {
        {MarkWindow::ReportQuit, TaskReport, true, 1},
        {MarkWindow::ReportQuit, TaskReport, false, 0},
        {MarkWindow::ReportQuit, TaskDynamicReport, true, 0},
        {MarkWindow::ReportQuit, TaskPage, true, 0},
        {MarkWindow::ReportEscape, TaskReport, true, 1},
        {MarkWindow::Dynamic, TaskDynamicReport, true, 1},
        {MarkWindow::Dynamic, TaskTimemap, true, 1},
        {MarkWindow::Dynamic, TaskDynamicReport, false, 0},
        {MarkWindow::Dynamic, TaskReport, true, 0},
        {MarkWindow::Dynamic, TaskGraphicEphemeris, true, 0},
        {MarkWindow::Eclipse, TaskDynamicReport, true, 1},
        {MarkWindow::Eclipse, TaskTimemap, true, 1},
        {MarkWindow::Eclipse, TaskTimemap, false, 0},
        {MarkWindow::Eclipse, TaskReport, true, 0},
        {MarkWindow::Eclipse, TaskGraphicEphemeris, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(MarkWindowName(row.window)) + " after kind " +
                     std::to_string(row.kind) + (row.recording ? ", recording" : ", paused"));
        CloseAfterStep(row.window, row.kind, row.recording);
        // Closing a window must not add a step, and Step(1) is read only once the count is known
        // to be 1.
        ASSERT_EQ(CurrentTaskList().StepCount(), 1);
        EXPECT_EQ(CurrentTaskList().Step(1).ParamC, row.paramC);
    }
}

// Only the last step is marked, and an empty list is left as it is.
TEST_F(TaskCloseMarkTest, OnlyTheLastStepIsMarked)
{
    StartRecording();
    RecordTaskStep(TaskReport);
    RecordTaskStep(TaskPage);
    // The last step is now the Page, so the earlier Report is not searched for and the call
    // returns false.
    EXPECT_FALSE(MarkLastTaskStepClosed({TaskReport}));
    RecordTaskStep(TaskReport);
    EXPECT_TRUE(MarkLastTaskStepClosed({TaskReport}));
    EXPECT_EQ(CurrentTaskList().Step(1).ParamC, 0);
    EXPECT_EQ(CurrentTaskList().Step(2).ParamC, 0);
    EXPECT_EQ(CurrentTaskList().Step(3).ParamC, 1);

    // Starting again drops the three steps above, which leaves no last step to mark.
    StartRecording();
    EXPECT_FALSE(MarkLastTaskStepClosed({TaskReport}));
    EXPECT_EQ(CurrentTaskList().StepCount(), 0);
}

} // namespace
} // namespace zn::test
