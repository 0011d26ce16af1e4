// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../ui_pictures.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/time/zone_text.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/clients/client_details_window.h"
#include "ui/clients/client_list_window.h"
#include "ui/clients/contact_import_window.h"
#include "ui/clients/session_recorder_window.h"
#include "ui/clients/session_timer_window.h"
#include "ui/common/interps_window.h"
#include "ui/database/new_chart.h"
#include "ui/ephemerides/graphic_ephemeris_window.h"
#include "ui/main/help_window.h"
#include "ui/main/main_window.h"
#include "ui/main/startup.h"
#include "ui/search/electional_results_window.h"
#include "ui/search/found_charts_window.h"
#include "ui/views/animate_window.h"
#include "ui/views/chart_view.h"
#include "ui/views/interps_view.h"
#include "ui/views/preview_window.h"
#include "ui/views/report_view.h"

// Every window the main window's menus open, at its opening size, on a
// 1600 by 1000 screen at device pixel ratios 1 and 2: no control's text is
// cut by its control, none runs over another control's text, and no window
// leaves the screen.

namespace zn {
namespace {

// Starts the test program again as a child process, once per pixel ratio, and lets the child open
// the program's windows and measure their controls. The parent test writes a screen description,
// sets this variable to the ratio and reads back the child's output and exit code. In the child,
// the fixture starts the program with one chart, and the test runs the menu commands and some
// direct calls, passing each window that appears to one shared inspector. The inspector gathers
// faults instead of stopping at the first, so a single run lists them all. The variable also
// decides which of the two tests runs and which skips itself.
constexpr const char* kChildSwitch = "ZN_EVERY_WINDOW_RATIO";

// Commands that end the program, print, delete, send, start other programs or
// only switch a setting: they open no window of ours to look at.
const std::set<std::string> kNotOpened = {
    "ExitSystem",        "PrintChart",      "PrintGrid",         "PrintQueue",
    "PrintClear",        "ChartDelete",     "ChartClear",        "ClearImages",
    "mnuEmail",          "Planetarium",     "Planetarium_Stell", "Maps",
    "MapsLite",          "mnuPellix",       "mnuOstrel",         "MnuBrennockRep",
    "ChartToggleZodiac", "ChartToggleNode", "ChartToggleCoords", "mnuChartClone",
    "HelpContents",      "HelpIndex",       "HelpSearch",        "HelpWeb",
};

// An "&" goes unless another follows it, so a doubled one leaves a single "&": "Save && &Close"
// becomes "Save & Close".
std::string Plain(QString text)
{
    text.remove(QRegularExpression("&(?!&)"));
    return text.toStdString();
}

// The same rule as Plain, but the result stays a QString, as the font metrics take it.
QString Shown(QString text)
{
    return text.remove(QRegularExpression("&(?!&)"));
}

// The area one control's text takes up, kept until all controls of the window are known and can be
// compared in pairs.
struct TextBox {
    QRect rect; // window coordinates
    // Lets the overlap check pass over a control that lies inside another.
    const QWidget* owner;
    std::string text;
};

// The faults of one shown window, each named by window and control.
class WindowInspector {
  public:
    explicit WindowInspector(int ratio) : ratio_(ratio) {}

    // Checks the window's own geometry first, then each visible control, then the controls against
    // each other, and saves a picture last. A window is known by command and title together, so
    // the same window reached by another command is inspected again.
    void Inspect(QWidget& window, const std::string& command)
    {
        const std::string title = window.windowTitle().toStdString();
        const std::string name = command + " / " + (title.empty() ? "(untitled)" : title);
        // The name goes in before events are processed below, so a nested call for the same window
        // returns here at once.
        if (!seen_.insert(name).second)
            return;
        // Lets pending layout and resize events run, since the geometry read below would otherwise
        // be that of a window not yet laid out.
        QApplication::processEvents();
        const QRect free = window.screen() ? window.screen()->availableGeometry()
                                           : QGuiApplication::primaryScreen()->availableGeometry();
        // Only the main window and the windows that show a whole page or
        // graph open maximised; any other fills the screen for nothing.
        const bool wholeScreen =
            dynamic_cast<MainMenu*>(&window) || dynamic_cast<ChartView*>(&window) ||
            dynamic_cast<AnimateWindow*>(&window) || dynamic_cast<GraphicEphemerisWindow*>(&window);
        if (window.isMaximized() && !wholeScreen)
            Fault(name, "opens maximised");
        // The frame geometry counts the title bar and borders too. A maximised window is exempt,
        // as its size comes from the screen.
        if (!window.isMaximized() && !free.contains(window.frameGeometry()))
            Fault(name, "leaves the screen: " + RectText(window.frameGeometry()) + " on " +
                            RectText(free));
        std::vector<TextBox> boxes;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // Controls on a tab page that is not in front are hidden and drop out here.
            // findChildren also reaches child dialogs, which are windows with coordinates of their
            // own.
            if (!w->isVisibleTo(&window) || w->window() != &window)
                continue;
            CheckControl(*w, window, name, boxes);
        }
        // Starting j after i compares each pair once and never a box with itself.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const TextBox& a = boxes[i];
                const TextBox& b = boxes[j];
                if (a.owner->isAncestorOf(b.owner) || b.owner->isAncestorOf(a.owner))
                    continue;
                // QRect works in whole pixels, so neighbours that only touch pass: a box at x 0
                // with width 10 covers 0 to 9 and does not meet one that starts at 10.
                if (a.rect.intersects(b.rect))
                    Fault(name, "\"" + a.text + "\" overlaps \"" + b.text + "\"");
            }
        // Window titles may hold characters that a file name cannot, so all but letters and digits
        // become underscores: "Help / (untitled)" at ratio 2 is saved as
        // "window_Help____untitled__x2.png".
        std::string file = name;
        std::replace_if(
            file.begin(), file.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        window.grab().save(QString::fromStdString(
            test::ArtifactPath("window_" + file + "_x" + std::to_string(ratio_) + ".png")));
    }

    const std::vector<std::string>& Faults() const { return faults_; }
    // Counts names, not widgets: one window reached by two commands counts twice.
    size_t Windows() const { return seen_.size(); }
    const std::set<std::string>& Names() const { return seen_; }

  private:
    static std::string RectText(const QRect& r)
    {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height());
    }

    void Fault(const std::string& window, const std::string& what)
    {
        faults_.push_back(window + ": " + what);
    }

    // The rectangle comes in the control's own coordinates and is moved to the window's, so that
    // controls with different parents can be compared.
    void Keep(std::vector<TextBox>& boxes, const QWidget& w, const QWidget& window, QRect local,
              const std::string& text)
    {
        boxes.push_back({QRect(w.mapTo(&window, local.topLeft()), local.size()), &w, text});
    }

    // Measures by kind of control. Labels and buttons are also kept for the overlap check, while
    // tab bars and group boxes are only checked for width, and other controls are passed over.
    // Most comparisons allow a pixel or two for rounding.
    void CheckControl(QWidget& w, QWidget& window, const std::string& name,
                      std::vector<TextBox>& boxes)
    {
        const QFontMetrics fm(w.font());
        if (auto* label = qobject_cast<QLabel*>(&w)) {
            if (label->text().isEmpty() || label->pixmap().isNull() == false)
                return;
            // The font metrics would measure the tags of rich text as if they were shown. Text
            // that merely looks like markup is still measured when the label is set to plain text.
            if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText)
                return;
            // "&" marks an access key only where the label has a buddy.
            const QString text = label->buddy() ? Shown(label->text()) : label->text();
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                              -label->margin(), -label->margin());
            QRect needed;
            // Wrapped text is laid out in the width of the room and grows downwards, so its height
            // decides; a single line grows sideways, so there it is the width.
            if (label->wordWrap()) {
                needed = fm.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), text);
                if (needed.height() > room.height() + 1)
                    Fault(name, "\"" + text.toStdString() + "\" is cut at the foot of its label (" +
                                    std::to_string(needed.height()) + " > " +
                                    std::to_string(room.height()) + ")");
            } else {
                needed = fm.boundingRect(room, int(label->alignment()), text);
                if (needed.width() > room.width() + 1)
                    Fault(name, "\"" + text.toStdString() + "\" is cut by its label (" +
                                    std::to_string(needed.width()) + " > " +
                                    std::to_string(room.width()) + ")");
                if (fm.height() > room.height() + 2)
                    Fault(name, "\"" + text.toStdString() + "\" is lower than its label");
            }
            // Only the part the text covers is kept, not the whole label: a label 200 pixels wide
            // with 60 pixels of text at its left may reach under a neighbour without a fault. Text
            // beyond the label is clipped when drawn, hence the intersection.
            Keep(boxes, w, window, needed.intersected(label->rect()), text.toStdString());
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            if (button->text().isEmpty() || !button->isVisibleTo(&window))
                return;
            // Other kinds of button, such as tool buttons, are neither measured nor kept for the
            // overlap check.
            if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QCheckBox*>(button) &&
                !qobject_cast<QRadioButton*>(button))
                return;
            const QString text = Shown(button->text());
            // For check boxes and radio buttons the hint stands, as it includes the indicator and
            // its gap; push buttons replace it below.
            int needed = button->sizeHint().width();
            if (auto* push = qobject_cast<QPushButton*>(button)) {
                // The text, its menu arrow, the style's margin and frame:
                // the hint would add the least width the style likes
                // buttons to have, which a small button need not have.
                QStyleOptionButton option;
                option.initFrom(push);
                // With 50 pixels of text, a margin of 6 and a frame of 2, the need is 50 + 6 + 4 =
                // 60. A button 59 wide still passes, one of 58 is a fault.
                needed =
                    fm.horizontalAdvance(text) +
                    push->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, push) +
                    2 * push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, push);
                if (push->menu())
                    needed +=
                        push->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push);
            }
            if (needed > button->width() + 1)
                Fault(name, "\"" + text.toStdString() + "\" is cut by its button (" +
                                std::to_string(needed) + " > " + std::to_string(button->width()) +
                                ")");
            if (fm.height() > button->height())
                Fault(name, "\"" + text.toStdString() + "\" is lower than its button");
            // A button counts with its whole face, unlike a label, because its frame would cover a
            // neighbour's text as well.
            Keep(boxes, w, window, button->rect(), text.toStdString());
            return;
        }
        if (auto* tabs = qobject_cast<QTabBar*>(&w)) {
            // A bar that scrolls its tabs hides some and cuts one at its edge.
            int needed = 0;
            for (int i = 0; i < tabs->count(); ++i)
                needed += tabs->tabRect(i).width();
            if (tabs->count() > 0 && needed > tabs->width() + 1)
                Fault(name, "tabs from \"" + Plain(tabs->tabText(0)) + "\" need " +
                                std::to_string(needed) + " > " + std::to_string(tabs->width()));
            return;
        }
        if (auto* group = qobject_cast<QGroupBox*>(&w)) {
            if (group->title().isEmpty())
                return;
            const QString text = Shown(group->title());
            // Two average characters are added to the title's own width as room for the frame at
            // its ends.
            const int needed = fm.horizontalAdvance(text) + fm.averageCharWidth() * 2;
            if (needed > group->width())
                Fault(name, "group title \"" + text.toStdString() + "\" is cut (" +
                                std::to_string(needed) + " > " + std::to_string(group->width()) +
                                ")");
        }
    }

    int ratio_;
    // Serves both to skip repeats and as the list of windows that the test prints.
    std::set<std::string> seen_;
    std::vector<std::string> faults_;
};

// The two raw strings join into one line of JSON. The parent test fills %1 and %2 with the width
// and height in device pixels.
const char* const kScreenConfig = R"({"screens":[{"name":"zn","x":0,"y":0,"width":%1,"height":%2,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96}]})";

// The program as it starts, with one chart, its menus triggered one by one.
class EveryWindowChild : public ::testing::Test {
  protected:
    // The order matters: old state is cleared, the temporary home is made, the settings file is
    // written into place, and only then does the program start and receive its chart.
    void SetUp() override
    {
        // In an ordinary run of the test program the variable is absent and nothing is started.
        // TearDown still runs after this skip, with no startup or home to release.
        if (!qEnvironmentVariableIsSet(kChildSwitch))
            GTEST_SKIP() << "run by EveryWindowTest at ratios 1 and 2";
        test::ResetProgramState();
        home.emplace();
        test::WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                             "[Zenthra]\r\nBypassINIRepair=2\r\nFirstRun=0\r\n");
        startup = std::make_unique<Startup>(test::MakeTempFolder("runtime"));
        ASSERT_EQ(startup->Run("", false), StartupOutcome::Running);
        ASSERT_NE(startup->Main(), nullptr);
        // A user with a chart open reaches the windows that show charts.
        ChartRecord r;
        // Fills the whole record with defaults, so it has to come before the fields set below,
        // which it would otherwise overwrite.
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Window Test";
        r.Details.DateTime.year = 1962;
        r.Details.DateTime.month = 2;
        r.Details.DateTime.day = 4;
        r.Details.DateTime.hour = 23;
        r.Details.DateTime.minute = 30;
        r.Details.Zone = MakeZoneRecord(0, "UT");
        r.Details.Latitude = 51.5074f;
        r.Details.Longitude = 0.1278f;
        r.HouseSystem = 1;
        const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
        // Slots count from 1 here; a smaller result means there is no chart to keep, and the rest
        // of the setup would have nothing to work on.
        ASSERT_GE(slot, 1);
        KeepNewChart(slot, 0, false);
    }
    // Takes things down in the reverse order of SetUp: the program goes first, while the state and
    // the folders it was started with still exist. Each step also works when SetUp skipped and
    // made nothing.
    void TearDown() override
    {
        startup.reset();
        test::ResetProgramState();
        home.reset();
    }

    // Built before SetUp and destroyed after TearDown, so messages raised while the program starts
    // or closes are recorded as well.
    ScopedRecordingMessages messages;
    // Optional so that SetUp can make it after the state is reset, and not at all when the test is
    // skipped.
    std::optional<test::TempHome> home;
    std::unique_ptr<Startup> startup;
};

// Looks at the main window first, then runs the menu commands, then opens further windows by
// direct calls. A command that opens a modal window does not return until that window closes, so a
// timer does the looking and closing for those.
TEST_F(EveryWindowChild, Inspect)
{
    const int ratio = qEnvironmentVariableIntValue(kChildSwitch);
    WindowInspector inspector(ratio);
    MainMenu& main = *startup->Main();
    main.show();
    QApplication::processEvents();
    std::string command = "MainMenu";
    inspector.Inspect(main, command);

    // Modal windows are looked at from within their own event loop, then
    // closed as Cancel would.
    std::set<QWidget*> before;
    QTimer modal;
    modal.setInterval(30);
    // The lambda holds command by reference, so a modal window is reported under whichever command
    // is running when the timer fires.
    QObject::connect(&modal, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        inspector.Inspect(*shown, command);
        // The window is closed even if Inspect returned early for a name already seen; otherwise
        // the command that opened it would never return. Of several stacked modal windows the
        // topmost goes first, and the next tick takes the one beneath.
        if (auto* dialog = qobject_cast<QDialog*>(shown))
            dialog->reject();
        else
            shown->close();
    });
    modal.start();
    std::vector<QAction*> actions;
    // The list is gathered before anything is triggered, so actions added by windows that open
    // later do not join it. Actions without an object name are left out, as the name is the key
    // for the skip list and the reports.
    for (QAction* action : main.findChildren<QAction*>())
        if (!action->objectName().isEmpty() && !action->menu() && !action->isSeparator())
            actions.push_back(action);
    // Runs one way in and looks at every window it leaves shown.
    auto open = [&](const std::string& name, const std::function<void()>& run) {
        // Set before the run, because the modal timer may need it while run has not yet returned.
        command = name;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        run();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Windows that were already visible are not the work of this command. Menus, tooltips
            // and popups are passing things, not windows to measure.
            if (!w->isVisible() || before.count(w) || qobject_cast<QMenu*>(w) ||
                w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                continue;
            inspector.Inspect(*w, command);
            // Left visible, the window would count as already open for the next command, and a
            // later way into it would go unnoticed.
            w->hide();
        }
        // Pointers are kept for one command only, since a later command may destroy a window or
        // show a hidden one again.
        before.clear();
        messages->Clear();
    };
    for (QAction* action : actions) {
        const std::string key = action->objectName().toStdString();
        // Tested just before each trigger and not when the list is made, since an earlier command
        // may have changed what is enabled or visible. Triggering a disabled action would do
        // nothing.
        if (kNotOpened.count(key) || action->isCheckable() || !action->isVisible() ||
            !action->isEnabled())
            continue;
        open(key, [action] { action->trigger(); });
    }
    // Windows that other windows open: their doors, as those windows use them.
    InterpsView interps;
    open("Interpretations", [&interps] {
        bool found = false;
        InterpSelection = {};
        // The list hands out chart ids; the selection names a slot.
        const int id = LoadedMainMenu()->GetChartIndex(found);
        InterpSelection.slot1 = static_cast<std::int16_t>(ChartSlotOfId(id));
        InterpSelection.point1 = ptSun;
        InterpSelection.kind = 1;
        interps.ShowInterps();
    });
    // Both windows are shown in one run and inspected under one command, so it is their titles
    // that keep their names apart.
    open("ClientDetails", [] {
        ClientListWindow().show();
        ClientDetailsWindow().show();
    });
    open("GraphicEphemeris", [&main] { ShowGraphicEphemeris(&main); });
    // The list is complete before the first turn, so all these windows have been obtained before
    // one of them is shown. The pointer is copied into the lambda under its own name because a
    // structured binding cannot be captured directly before C++20.
    for (const auto& [name, window] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Preview", &ThePreviewWindow()},
             {"ReportView", &TheReportView()},
             {"FoundCharts", &FoundChartsWindow()},
             {"ElectionalResults", &ElectionalResultsWindow()},
             {"SessionTimer", &SessionTimerWindow()},
             {"SessionRecorder", &SessionRecorderWindow()},
             {"ContactImport", &ContactImportWindow()},
             {"Help", &TheHelpWindow()},
         })
        open(name, [window = window] { window->show(); });
    modal.stop();
    // The parent test searches for this wording and for "faults: " below, so a change to either
    // has to be made there too.
    std::printf("windows looked at: %zu\n", inspector.Windows());
    for (const std::string& window : inspector.Names())
        std::printf("window: %s\n", window.c_str());
    std::printf("faults: %zu\n", inspector.Faults().size());
    for (const std::string& fault : inspector.Faults())
        std::printf("fault: %s\n", fault.c_str());
    // A failure here gives the child a nonzero exit code, which is how the parent learns of
    // faults.
    EXPECT_TRUE(inspector.Faults().empty());
}

// Runs the child at ratio 1 and at ratio 2 on a screen of 1600 by 1000
// logical pixels; each counts its faults.
TEST(EveryWindowTest, EveryWindowFitsItsTextsAndTheScreen)
{
    // Keeps a child from starting children of its own should this test be run with the variable
    // set.
    if (qEnvironmentVariableIsSet(kChildSwitch))
        GTEST_SKIP();
    for (int ratio : {1, 2}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString config = dir.filePath("screen.json");
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The screen is given in device pixels and the scale factor divides it again: at ratio 2
        // it is 3200 by 2000, which leaves 1600 by 1000 logical pixels.
        file.write(QString(kScreenConfig).arg(1600 * ratio).arg(1000 * ratio).toUtf8());
        // Closing writes out the buffered text before the child opens the file.
        file.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildSwitch, QString::number(ratio));
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("QT_SCALE_FACTOR", QString::number(ratio));
        // With the shard settings inherited, the child's single test could fall to another shard,
        // and the child would end successfully without running it.
        env.remove("GTEST_TOTAL_SHARDS");
        env.remove("GTEST_SHARD_INDEX");
        child.setProcessEnvironment(env);
        // Joins standard error to standard output, so that a failure below can show both in the
        // order they were written.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=EveryWindowChild.Inspect"});
        // The limit is 540000 milliseconds, nine minutes. The wait also fails if the child could
        // not be started.
        ASSERT_TRUE(child.waitForFinished(540000)) << "ratio " << ratio;
        const std::string output = child.readAll().toStdString();
        EXPECT_EQ(child.exitCode(), 0) << "ratio " << ratio << "\n" << output;
        // An exit code of 0 is not enough, since a run in which the test was skipped or matched
        // nothing ends that way too. This line is printed only once the windows have been gone
        // through.
        EXPECT_NE(output.find("windows looked at: "), std::string::npos) << output;
        // The counts, for whoever reads the log.
        for (const char* line : {"windows looked at: ", "faults: "})
            if (const size_t at = output.find(line); at != std::string::npos)
                std::printf("ratio %d, %s\n", ratio,
                            output.substr(at, output.find('\n', at) - at).c_str());
    }
}

} // namespace
} // namespace zn
