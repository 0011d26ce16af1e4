// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../ui_pictures.h"
#include "calc/chartlist/calc_chart_list.h"
#include "pages/print/print_queue.h"
#include "platform/process_runner.h"
#include "started_program.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/main/desktop_open.h"
#include "ui/main/main_window_print.h"
#include "ui/main/window_services.h"

// A new user's walk through the main window: one chart cast through Chart >
// New, then every shown and enabled command of every menu (the menu bar and
// the two right-click menus) chosen in turn. Each command's windows and
// boxes are read and closed; what a user would meet is written to
// artifacts/menu_audit.txt. No command may answer a new user with an error,
// no text may be a stand-in, a Windows program's name or a broken
// character, and every window names itself in words.

namespace zn {
namespace {

// Commands the walk does not choose, and why.
const std::map<std::string, std::string> kNotChosen = {
    {"ExitSystem", "ends the program"},
    {"PrintChart", "prints on the computer's printer"},
    {"PrintGrid", "prints on the computer's printer"},
    {"PrintQueue", "prints on the computer's printer"},
    {"HelpCheckUpdate", "fetches the update list from the internet"},
    {"mnuLumora", "fetches the news from the internet"},
};

// Commands chosen after all the others: they take away the chart or the
// stored images the other commands work on.
const std::set<std::string> kLast = {"ClearImages", "ChartDelete"};

// Commands whose message holds an error word but tells no fault of the
// program, and why a new user may meet it.
const std::map<std::string, std::string> kNotAFault = {
    {"Planetarium_Stell", "the outside planetarium is not installed here: the message says so "
                          "and offers to find it or visit its website"},
    {"HelpSuggest", "\"we cannot respond personally to suggestions\""},
};

// The answer a user gives to the first question of a command, where the
// default one would leave the machine (Technical Support's default checks
// for updates on the internet first).
const std::map<std::string, int> kFirstAnswer = {
    {"HelpSupport", msg::No},
};

QString Unaccelerated(QString text)
{
    return text.remove(QRegularExpression("&(?!&)")).replace("&&", "&");
}

std::string OneLine(const QString& text)
{
    QString one = text.simplified();
    if (one.size() > 160)
        one = one.left(157) + "...";
    return one.toStdString();
}

// What no text of the program may hold.
std::vector<std::string> BannedIn(const QString& text)
{
    static const std::vector<std::pair<QRegularExpression, const char*>> kBanned = {
        {QRegularExpression("later version", QRegularExpression::CaseInsensitiveOption),
         "a later version"},
        {QRegularExpression("not available yet", QRegularExpression::CaseInsensitiveOption),
         "not available yet"},
        {QRegularExpression("placeholder", QRegularExpression::CaseInsensitiveOption),
         "a placeholder"},
        {QRegularExpression("not built yet", QRegularExpression::CaseInsensitiveOption),
         "not built yet"},
        {QRegularExpression("\\bTODO\\b"), "TODO"},
        {QRegularExpression("\\.exe\\b", QRegularExpression::CaseInsensitiveOption),
         "a Windows program"},
        {QRegularExpression("\\bWRITE\\b"), "a Windows program"},
        {QRegularExpression("notepad", QRegularExpression::CaseInsensitiveOption),
         "a Windows program"},
        {QRegularExpression(QString(QChar(0xFFFD))), "a broken character"},
    };
    std::vector<std::string> found;
    for (const auto& [pattern, what] : kBanned)
        if (pattern.match(text).hasMatch())
            found.push_back(what);
    return found;
}

bool SaysError(const QString& text)
{
    static const QRegularExpression kError(
        "\\b(error|unable|cannot|can't|could not|couldn't|failed|fails|not found|missing|"
        "invalid)\\b",
        QRegularExpression::CaseInsensitiveOption);
    return kError.match(text).hasMatch();
}

// A title made of the code's own names rather than words.
bool TitleIsAName(const QWidget& window)
{
    const QString title = window.windowTitle().trimmed();
    if (title.isEmpty())
        return true;
    QString className = window.metaObject()->className();
    className = className.mid(className.lastIndexOf(':') + 1);
    return title == className || title == window.objectName() || title.contains("::") ||
           QRegularExpression("^(frm|Form|Dialog|Widget|MainWindow|Q[A-Z])\\w*$")
               .match(title)
               .hasMatch();
}

// Whether a user can bring the control into view: shown, or on a page of a
// tab or stack that is not the current one.
bool Reachable(const QWidget* w, const QWidget& window)
{
    for (; w && w != &window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

// Every text a user reads in a window.
QStringList TextsOf(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    if (auto* box = qobject_cast<const QMessageBox*>(&window))
        texts << box->text() << box->informativeText() << box->detailedText();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!Reachable(w, window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << Unaccelerated(button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            texts << Unaccelerated(group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << Unaccelerated(tabs->tabText(i));
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            texts << line->text() << line->placeholderText();
        else if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        else if (auto* edit = qobject_cast<QTextEdit*>(w))
            texts << edit->toPlainText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            texts << plain->toPlainText();
        else if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* action : bar->actions())
                texts << Unaccelerated(action->text());
    }
    return texts;
}

struct MenuCommand {
    std::string path; // as a user reads it: "Chart > Edit > Edit Chart"
    QAction* action;
    std::vector<QMenu*> menus; // the menus opened on the way, outermost first
};

void CollectCommands(QMenu* menu, const std::string& path, std::vector<QMenu*> menus,
                     std::vector<MenuCommand>& out)
{
    menus.push_back(menu);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const std::string here = path + " > " + Unaccelerated(action->text()).toStdString();
        if (action->menu())
            CollectCommands(action->menu(), here, menus, out);
        else
            out.push_back({here, action, menus});
    }
}

constexpr const char* kAuditChildSwitch = "ZN_MENU_AUDIT_CHILD";

// The program's own services (real dialogs for questions and files) are
// installed as at start-up; this runs in a process of its own so that they
// stay out of the other tests. Messages, outside programs and web pages are
// recorded instead of shown or started.
class MenuAuditChild : public test::StartedProgramTest {
  protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kAuditChildSwitch))
            GTEST_SKIP() << "run by MenuAuditTest in a process of its own";
        StartedProgramTest::SetUp();
        if (IsSkipped())
            return;
        InstallApplicationServices();
        InstallMessageSink(std::shared_ptr<MessageSink>(&*messages, [](MessageSink*) {}));
        InstallProcessRunner(std::shared_ptr<ProcessRunner>(&*runner, [](ProcessRunner*) {}));
        Computer("Europe/London", LocalTime{2026, 12, 27, 12, 0, 0});
        savedOpener = DesktopUrlOpener;
        DesktopUrlOpener = [this](const QUrl& url) {
            pagesOpened.push_back(url.toString().toStdString());
            return true;
        };
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsSet(kAuditChildSwitch))
            return;
        DesktopUrlOpener = savedOpener;
        StartedProgramTest::TearDown();
    }

    // Chart > New, the birth typed into the entry window as a user types
    // it, OK.
    void CastChartAsANewUser(const QStringList& birth)
    {
        const int listed = ChartListCount;
        std::string stage = "no entry window";
        QTimer::singleShot(0, [&stage, &birth] {
            auto* entry = dynamic_cast<ChartEntryDialog*>(QApplication::activeModalWidget());
            if (!entry)
                return;
            auto type = [](QWidget* box, const QString& text) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Tab);
                QApplication::processEvents();
            };
            const std::vector<QWidget*> boxes = {entry->ChartName, entry->ChartDate,
                                                 entry->ChartTime, entry->Placename,
                                                 entry->Country};
            for (size_t i = 0; i < boxes.size(); ++i)
                type(boxes[i], birth[static_cast<int>(i)]);
            stage = "still open";
            entry->OK_Command->click();
            QApplication::processEvents();
            if (entry->isVisible())
                entry->reject();
            else
                stage = "cast";
        });
        ASSERT_TRUE(Main().RunCommand("ChartCreate"));
        QApplication::processEvents();
        ASSERT_EQ(stage, "cast") << birth.join(", ").toStdString();
        for (const MessageRequest& shown : messages->shown)
            ADD_FAILURE() << "casting the chart: " << shown.title << ": " << shown.text;
        messages->Clear();
        ASSERT_EQ(ChartListCount, listed + 1);
    }

    // Every command of the menu bar's menus and the right-click menus, in
    // menu order.
    std::vector<MenuCommand> Commands()
    {
        std::vector<MenuCommand> commands;
        for (QAction* top : Main().menuBar()->actions())
            if (top->menu())
                CollectCommands(top->menu(), Unaccelerated(top->text()).toStdString(), {},
                                commands);
        CollectCommands(Main().Menu("Popup1"), "(right-click on the background)", {}, commands);
        CollectCommands(Main().Menu("Popup2"), "(right-click on the chart preview)", {}, commands);
        return commands;
    }

    // Whether a user could choose the command now: every menu on the way
    // is opened (menus set their items as they open) and shown.
    static bool Choosable(const MenuCommand& command)
    {
        for (QMenu* menu : command.menus) {
            Q_EMIT menu->aboutToShow();
            if (!menu->menuAction()->isEnabled())
                return false;
        }
        for (QMenu* menu : command.menus)
            if (!menu->menuAction()->isVisible())
                return false;
        return command.action->isVisible() && command.action->isEnabled();
    }

    // Every cell of the main window's chart list.
    QString ChartListText()
    {
        QStringList cells;
        QTreeWidget* list = Main().lvCharts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(row)->text(c);
        return cells.join('|');
    }

    // The current chart's point longitudes, to tell a recalculated chart.
    std::vector<double> CurrentChartPositions()
    {
        bool found = false;
        const int id = Main().GetChartIndex(found);
        const int slot = found ? ChartSlotOfId(id) : 0;
        if (slot < 1)
            return {};
        const auto& longitudes = ChartSlot(slot).Longitude;
        return std::vector<double>(std::begin(longitudes), std::end(longitudes));
    }

    void Check(const std::string& where, const QStringList& texts)
    {
        for (const QString& text : texts)
            for (const std::string& what : BannedIn(text))
                faults.push_back(where + ": " + what + " in \"" + OneLine(text) + "\"");
    }

    void LookAtWindow(QWidget& window, const std::string& path, const char* kind,
                      std::vector<std::string>& seen)
    {
        const QString title = window.windowTitle();
        QString said;
        if (auto* box = qobject_cast<QMessageBox*>(&window)) {
            said = box->text();
            if (box->icon() == QMessageBox::Critical || SaysError(said))
                faults.push_back(path + ": error box \"" + OneLine(said) + "\"");
        }
        seen.push_back(std::string(kind) + " \"" + title.toStdString() + "\" (" +
                       window.metaObject()->className() + ")" +
                       (said.isEmpty() ? "" : ": " + OneLine(said)));
        if (TitleIsAName(window))
            faults.push_back(path + ": window title \"" + title.toStdString() + "\" of " +
                             window.metaObject()->className());
        Check(path + " / " + title.toStdString(), TextsOf(window));
        if (!grabbed.count(title)) {
            grabbed.insert(title);
            QString file = QString::fromStdString(path + "_" + title.toStdString());
            file.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
            window.grab().save(QString::fromStdString(
                test::ArtifactPath("menu_audit_" + file.left(80).toStdString() + ".png")));
        }
    }

    ScopedRecordingProcessRunner runner;
    std::function<bool(const QUrl&)> savedOpener;
    std::vector<std::string> pagesOpened;
    std::vector<std::string> faults;
    std::set<QString> grabbed;
};

TEST_F(MenuAuditChild, Walk)
{
    ASSERT_EQ(Start(), StartupOutcome::Running);
    Main().show();
    QApplication::processEvents();
    CastChartAsANewUser({"Jeanne Martin", "12 Mar 1961", "8:30 pm", "Paris", "France"});
    if (HasFatalFailure())
        return;
    // The commands for two charts (synastry, Ashtkoot) have two to work on.
    CastChartAsANewUser({"Tom Reid", "4 Jul 1975", "9:15 am", "London", "England"});
    if (HasFatalFailure())
        return;
    Check("main window", TextsOf(Main()));

    std::string path;
    std::vector<std::string> seen;
    int modalsClosed = 0;
    // A modal window runs its own event loop: it is read there and closed as
    // Cancel closes it.
    QTimer modal;
    modal.setInterval(20);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown || shown == &Main())
            return;
        LookAtWindow(*shown, path, "modal", seen);
        if (++modalsClosed > 12) {
            faults.push_back(path + ": a modal window opens again each time it is closed");
            modal.stop();
        }
        if (auto* dialog = qobject_cast<QDialog*>(shown))
            dialog->reject();
        else
            shown->close();
    });
    modal.start();

    std::vector<std::string> report;
    std::vector<std::string> skipped, unchoosable;
    std::vector<MenuCommand> later;
    // One command chosen as a user chooses it; one greyed or hidden at its
    // first turn (View > Last Image before any image) gets a second turn
    // after all the others.
    auto choose = [&](const MenuCommand& command, bool lastTurn) {
        path = command.path;
        const std::string key = command.action->objectName().toStdString();
        if (!Choosable(command)) {
            if (lastTurn)
                unchoosable.push_back(path + " [" + key + "]");
            else
                later.push_back(command);
            return;
        }
        if (const auto why = kNotChosen.find(key); why != kNotChosen.end()) {
            skipped.push_back(path + " [" + key + "]: " + why->second);
            return;
        }
        Check(path, {Unaccelerated(command.action->text())});
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        seen.clear();
        modalsClosed = 0;
        messages->Clear();
        runner->started.clear();
        pagesOpened.clear();
        const QString listBefore = ChartListText();
        const std::vector<double> positionsBefore = CurrentChartPositions();
        if (const auto answer = kFirstAnswer.find(key); answer != kFirstAnswer.end())
            messages->Answer(answer->second);
        // Where the walk was, should a command bring the program down.
        std::fprintf(stderr, "choosing %s\n", path.c_str());
        command.action->trigger();
        if (command.action->isCheckable())
            command.action->trigger(); // back as it was
        QTest::qWait(60);
        // Closing one window may delete others: each is held by a guard.
        std::vector<QPointer<QWidget>> shownNow;
        for (QWidget* w : QApplication::topLevelWidgets())
            shownNow.emplace_back(w);
        for (const QPointer<QWidget>& w : shownNow) {
            if (!w || !w->isVisible() || before.count(w) || qobject_cast<QMenu*>(w) ||
                w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                continue;
            LookAtWindow(*w, path, "window", seen);
            w->close();
            QApplication::processEvents();
            if (w && w->isVisible())
                w->hide();
        }
        for (const MessageRequest& shown : messages->shown) {
            const QString text = QString::fromStdString(shown.text);
            seen.push_back("message \"" + shown.title + "\": " + OneLine(text));
            Check(path + " / message", {QString::fromStdString(shown.title), text});
            if ((msg::IconOf(shown.style) == msg::Critical || SaysError(text)) &&
                !kNotAFault.count(key))
                faults.push_back(path + ": error message \"" + OneLine(text) + "\"");
            if (shown.title.empty())
                faults.push_back(path + ": message without a title \"" + OneLine(text) + "\"");
        }
        for (const ProcessRequest& started : runner->started) {
            std::string line = "starts " + started.program;
            for (const std::string& argument : started.arguments)
                line += " " + argument;
            seen.push_back(OneLine(QString::fromStdString(line)));
        }
        for (const std::string& page : pagesOpened)
            seen.push_back("opens " + page);
        if (ChartListText() != listBefore)
            seen.push_back("changes the chart list");
        else if (CurrentChartPositions() != positionsBefore)
            seen.push_back("recalculates the current chart");
        if (seen.empty())
            seen.push_back(command.action->isCheckable() ? "switches a setting" : "nothing shown");
        for (const std::string& what : seen)
            report.push_back(path + " [" + key + "]: " + what);
    };
    std::vector<MenuCommand> last;
    for (const MenuCommand& command : Commands()) {
        if (kLast.count(command.action->objectName().toStdString()))
            last.push_back(command);
        else
            choose(command, false);
    }
    for (const std::vector<MenuCommand>* turn : {&later, &last})
        for (const MenuCommand& command : std::vector<MenuCommand>(*turn))
            choose(command, true);
    modal.stop();
    Check("main window at the end", TextsOf(Main()));

    std::ofstream out(test::ArtifactPath("menu_audit.txt"));
    for (const std::string& line : report)
        out << line << "\n";
    out << "\nnot chosen:\n";
    for (const std::string& line : skipped)
        out << line << "\n";
    out << "\nhidden or greyed when their turn came:\n";
    for (const std::string& line : unchoosable)
        out << line << "\n";
    out << "\nerror words that tell no fault:\n";
    for (const auto& [key, why] : kNotAFault)
        out << key << ": " << why << "\n";
    out << "\nfaults:\n";
    for (const std::string& fault : faults)
        out << fault << "\n";
    EXPECT_FALSE(report.empty());
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// The print queue's two commands are greyed while it holds no job (Start
// would do nothing, Clear would ask about losing none), come on with the
// first job queued from Chart > Print and go off again once it is cleared.
class PrintQueueCommandsTest : public test::StartedProgramTest {};

TEST_F(PrintQueueCommandsTest, FollowWhetherTheQueueHoldsJobs)
{
    ASSERT_EQ(Start(), StartupOutcome::Running);
    AddBirthChart({"Jeanne Martin", "Paris", "France", 1961, 3, 12, 20, 30, -1.0f, "CET", 48.8567f,
                   -2.3522f});
    auto enabled = [this] {
        return std::make_pair(Main().MenuItem("PrintQueue")->isEnabled(),
                              Main().MenuItem("PrintClear")->isEnabled());
    };
    EXPECT_EQ(enabled(), std::make_pair(false, false));
    const PrintJobRequest print = MainMenuPrintRequest(Main(), false);
    ASSERT_TRUE(print.Queue);
    ASSERT_TRUE(print.Queue(1));
    EXPECT_EQ(enabled(), std::make_pair(true, true));
    messages->Answer(msg::OK);
    ASSERT_TRUE(Main().RunCommand("PrintClear"));
    EXPECT_EQ(ThePrintQueue->QueueSize(), 0);
    EXPECT_EQ(enabled(), std::make_pair(false, false));
}

// Runs the walk in a process of its own and passes on its verdict.
TEST(MenuAuditTest, EveryCommandOfTheMainWindowDoesItsWork)
{
    if (qEnvironmentVariableIsSet(kAuditChildSwitch))
        GTEST_SKIP();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kAuditChildSwitch, "1");
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MenuAuditChild.Walk"});
    ASSERT_TRUE(child.waitForFinished(540000));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[       OK ] MenuAuditChild.Walk"), std::string::npos) << output;
}

} // namespace
} // namespace zn
