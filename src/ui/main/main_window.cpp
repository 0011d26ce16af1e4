#include "ui/main/main_window.h"
#include "core/files/settings_access.h"
#include "core/files/user_files_update.h"
#include "ui/main/main_background.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <map>

#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/program_settings.h"
#include "core/shell/startup_command_line.h"
#include "core/shell/startup_settings.h"
#include "core/tables/vocabulary.h"
#include "data/places/place_lookup.h"
#include "pages/output/print_queue.h"
#include "pages/wheel/display_options.h"
#include "platform/single_instance.h"
#include "ui/main/about_window.h"
#include "ui/main/retained_chart_commands.h"

namespace zn {

int PreviewCloneCount = 1;

namespace {

MainMenu* g_loadedMainMenu = nullptr;

QString ItemKey(const QString& control, int index)
{
    return index > 0 ? control + "_" + QString::number(index) : control;
}

QString ButtonKey(int button)
{
    return QString("btn%1").arg(button, 3, 10, QChar('0'));
}

// Captions of the chart commands as the menus show them.
QString CommandCaption(const std::string& control, int index)
{
    static const std::map<std::string, const char*> captions = {
        {"ChartProgressed", "&Progressions && Directions..."},
        {"ChartReturn", "&Returns..."},
        {"ChartHarmonic", "&Harmonics..."},
        {"ChartCombine", "&Combined Charts..."},
        {"ChartPreNatal", "Pre-&Natal Charts..."},
        {"ChartLocality", "&Locality Charts..."},
        {"ChartVedic", "&Vedic Charts..."},
        {"ChartSave", "&Save Chart..."},
        {"ChartEdit", "&Edit Chart..."},
        {"ChartDelete", "&Delete Chart"},
        {"PrintChart", "&Print Chart..."},
        {"PrintGrid", "Print &Grid..."},
        {"ViewChart", "&Chart Wheel"},
        {"ViewGrid", "Aspect &Grid"},
        {"ReportCurrent", "&Chart Report..."},
        {"DynTransits", "&Transits && Progressions..."},
        {"DynEphemeris", "&Ephemeris..."},
        {"mnuCalendar", "Astro-&Calendar..."},
    };
    const auto found = captions.find(control);
    QString caption = found != captions.end() ? found->second : QString::fromStdString(control);
    if (index > 0)
        caption += " " + QString::number(index);
    return caption;
}

} // namespace

MainMenu::MainMenu()
{
    setObjectName("MainMenu");
    BuildMenus();
    BuildToolbar();
    BuildChartList();
    SubsidEntry = new ChartListForm("SubsidEntry", this);
    DynamicEntry = new ChartListForm("DynamicEntry", this);
    DynamicEntry->cmbAltRadix = new QComboBox(DynamicEntry);
    DynamicEntry->cmbAltRadix->setObjectName("cmbAltRadix");
    DynamicEntry->layout()->addWidget(DynamicEntry->cmbAltRadix);
    MultiWheel = new ChartListForm("MultiWheel", this);
    ChartView = new ChartListForm("ChartView", this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
    resize(900, 600);
    SetChartListWindows(this);
    SetChartCommandHost(this);
    g_loadedMainMenu = this;
}

namespace {

// The five display switches of the View menu: control name, design caption
// and switch number.
struct DisplaySwitchItem {
    const char* control;
    const char* caption;
    int param;
};
constexpr DisplaySwitchItem kDisplaySwitchItems[] = {
    {"PutPropOn", "&Proportional Houses Off", 1},
    {"PutHExpandOn", "House &Expansion Off", 2},
    {"AspLines", "&Aspect Lines Off", 3},
    {"AspGlyphs", "Aspect &Glyphs Off", 4},
    {"mnuNodalOpposition", "&Nodal Opposition Off", 5}};

void ShowDisplayItem(QAction* action, const DisplayMenuItem& shown)
{
    const QSignalBlocker quiet(action);
    action->setChecked(shown.Checked);
    action->setText(QString::fromStdString(shown.Caption));
}

} // namespace

MainMenu* LoadedMainMenu()
{
    return g_loadedMainMenu;
}

MainMenu::~MainMenu()
{
    if (g_loadedMainMenu == this)
        g_loadedMainMenu = nullptr;
    if (CurrentChartListWindows() == this)
        SetChartListWindows(nullptr);
    SetChartCommandHost(nullptr);
}

QAction* MainMenu::AddItem(QMenu* menu, const QString& control, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(control);
    items_[control] = action;
    return action;
}

void MainMenu::BuildMenus()
{
    QMenu* chart = menuBar()->addMenu("&Chart");
    QMenu* view = menuBar()->addMenu("&View");
    QMenu* reports = menuBar()->addMenu("&Reports");
    QMenu* dynamic = menuBar()->addMenu("&Dynamic");
    QMenu* utilities = menuBar()->addMenu("&Utilities");
    QMenu* help = menuBar()->addMenu("&Help");
    for (const ChartCommand& command : ChartCommands()) {
        const std::string& c = command.control;
        QMenu* menu = chart;
        if (c.rfind("View", 0) == 0 || c.rfind("mnuView", 0) == 0 || c.find("Wheel") != c.npos ||
            c == "ChartSynastry" || c.rfind("Animate", 0) == 0)
            menu = view;
        else if (c.rfind("Report", 0) == 0 || c.rfind("Interps", 0) == 0 || c == "mnuAshtkoot" ||
                 c == "mnuFirdar" || c == "mnuLumivar")
            menu = reports;
        else if (c.rfind("Dyn", 0) == 0 || c == "mnuCalendar")
            menu = dynamic;
        else if (c.rfind("Planetarium", 0) == 0 || c == "mnuOstrel" || c == "MnuBrennockRep" ||
                 c == "mnuPellix" || c.rfind("Maps", 0) == 0 || c == "SelectPointsCur")
            menu = utilities;
        AddItem(menu, ItemKey(QString::fromStdString(c), command.index),
                CommandCaption(c, command.index));
    }
    view->addSeparator();
    for (const DisplaySwitchItem& item : kDisplaySwitchItems) {
        QAction* action = AddItem(view, item.control, item.caption);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [action, param = item.param] {
            DisplayMenuItem shown{action->text().toStdString(), !action->isChecked()};
            TheDisplayOptions().MenuToggle(shown, param);
            ShowDisplayItem(action, shown);
        });
    }
    connect(MenuItem("ChartRetain"), &QAction::triggered, this,
            [this] { ChartRetainClick(*lvCharts); });
    AddItem(chart, "PrintQueue", "Print &Queue...");
    AddItem(chart, "PrintClear", "C&lear Print Queue");
    chart->addSeparator();
    connect(AddItem(chart, "Exit", "E&xit"), &QAction::triggered, this, [this] { close(); });
    QAction* save = AddItem(utilities, "SaveSettings", "Save Settings on &Exit");
    save->setCheckable(true);
    save->setChecked(ProgramSettings.SaveOnExit);
    connect(save, &QAction::toggled, this, [](bool on) { ProgramSettings.SaveOnExit = on; });
    QAction* debug = AddItem(utilities, "mnuDebug", "&Debug");
    debug->setVisible(DebugMode);
    connect(AddItem(help, "About", "&About Zenthra"), &QAction::triggered, this,
            [this] { About_Click(); });
}

void MainMenu::BuildToolbar()
{
    Toolbar1 = addToolBar("Toolbar");
    Toolbar1->setObjectName("Toolbar1");
    // Each button is labelled with the command it stands for; the outside
    // programs' buttons (28..37 and 22) share the last such command.
    std::map<int, QString> buttons;
    for (const ChartCommand& command : ChartCommands()) {
        QString caption = CommandCaption(command.control, command.index);
        caption.remove('&');
        caption.remove("...");
        int n = 0;
        for (int button : command.buttons)
            buttons.emplace(button, ++n == 1 ? caption : caption + QString(" (%1)").arg(n));
    }
    for (const auto& [button, caption] : buttons) {
        QAction* action = Toolbar1->addAction(caption);
        action->setObjectName(ButtonKey(button));
        action->setToolTip(caption);
    }
}

void MainMenu::BuildChartList()
{
    lvCharts = new QTreeWidget(this);
    lvCharts->setObjectName("lvCharts");
    lvCharts->setRootIsDecorated(false);
    lvCharts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    columnKinds_ = {0, 1, 2, 3, 4, 5, 6, 15};
    QStringList headers;
    // Column kind k is column k + 1 of the vocabulary's table (whose own
    // "kind" field is how the column sorts, not which column it is).
    for (int kind : columnKinds_) {
        const std::string& name = ChartListColumns[static_cast<size_t>(kind) + 1].name;
        headers << (name.empty() ? QString::number(kind) : QString::fromStdString(name));
    }
    lvCharts->setHeaderLabels(headers);
    connect(lvCharts, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OnChartClick(item->data(0, Qt::UserRole).toInt()); });
    new MainBackground(lvCharts->viewport());
    setCentralWidget(lvCharts);
}

QAction* MainMenu::MenuItem(const QString& control, int index) const
{
    const auto found = items_.find(ItemKey(control, index));
    return found == items_.end() ? nullptr : found->second;
}

int MainMenu::GetChartIndex(bool& found)
{
    return SelectedChartId(found);
}

void MainMenu::SetHandOver(SingleInstance* instance)
{
    handOver_ = instance;
}

void MainMenu::SetCommandLineLoader(std::function<void(const std::string&)> loader)
{
    loader_ = std::move(loader);
}

void MainMenu::Timer1_Timer()
{
    if (!handOver_ || CalcRunBusy)
        return;
    std::vector<std::string> lines;
    std::string line;
    while (handOver_->TakeHandOver(line))
        lines.push_back(line);
    const bool activate = handOver_->TakeActivationRequest();
    if (lines.empty() && !activate)
        return;
    // A second start wants this window: bring it forward as the system allows.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (loader_)
        for (const std::string& handed : lines)
            loader_(handed);
}

void MainMenu::UpdateDisplaySwitchItems()
{
    for (const DisplaySwitchItem& item : kDisplaySwitchItems)
        if (QAction* action = MenuItem(item.control)) {
            DisplayMenuItem shown{action->text().toStdString(), action->isChecked()};
            TheDisplayOptions().MenuUpdate(shown, item.param);
            ShowDisplayItem(action, shown);
        }
}

void MainMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        UpdateDisplaySwitchItems();
        // A user tree made whole in this run has nothing to offer from the
        // update list.
        RetireUpdateList();
    }
    QMainWindow::changeEvent(event);
}

namespace {

// Placements are stored in twips: 15 per pixel at 96 dots per inch.
constexpr double kTwipsPerPixel = 15;
constexpr std::string_view kPlacementForm = "MainMenu";

} // namespace

void MainMenu::StorePlacement()
{
    FormPlacement current;
    current.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    const QRect normal = current.state == 0 ? geometry() : normalGeometry();
    current.left = normal.x() * kTwipsPerPixel;
    current.top = normal.y() * kTwipsPerPixel;
    current.width = normal.width() * kTwipsPerPixel;
    current.height = normal.height() * kTwipsPerPixel;
    SaveFormPlacement(kPlacementForm, current, true);
}

void MainMenu::RestorePlacement()
{
    FormPlacement current;
    current.left = x() * kTwipsPerPixel;
    current.top = y() * kTwipsPerPixel;
    current.width = width() * kTwipsPerPixel;
    current.height = height() * kTwipsPerPixel;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    const FormPlacement placed = RestoreFormPlacement(
        kPlacementForm, {}, 2, current, true, screenSize.width() * kTwipsPerPixel,
        screenSize.height() * kTwipsPerPixel, static_cast<int>(QGuiApplication::screens().size()));
    if (placed.state == 1)
        return;
    setGeometry(static_cast<int>(placed.left / kTwipsPerPixel),
                static_cast<int>(placed.top / kTwipsPerPixel),
                static_cast<int>(placed.width / kTwipsPerPixel),
                static_cast<int>(placed.height / kTwipsPerPixel));
    setWindowState(placed.state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void MainMenu::ApplySettingsToMenus()
{
    UpdateDisplaySwitchItems();
    if (QAction* save = MenuItem("SaveSettings")) {
        const QSignalBlocker quiet(save);
        save->setChecked(ProgramSettings.SaveOnExit);
    }
}

bool MainMenu::Unload()
{
    if (unloaded_)
        return true;
    unloaded_ = true;
    Timer1->stop();
    TeacherSettingsInUse = false;
    if (ProgramSettings.SaveOnExit)
        SaveSettings();
    WriteVersionMark();
    if (ThePrintQueue)
        ThePrintQueue->Clear();
    SavePlaceLists();
    StorePlacement();
    for (QWidget* form : {static_cast<QWidget*>(SubsidEntry), static_cast<QWidget*>(DynamicEntry),
                          static_cast<QWidget*>(MultiWheel), static_cast<QWidget*>(ChartView)})
        form->close();
    SetChartListWindows(nullptr);
    SetChartCommandHost(nullptr);
    return true;
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    if (Unload())
        event->accept();
    else
        event->ignore();
}

void MainMenu::About_Click()
{
    AboutScreen about(this);
    about.exec();
}

std::vector<int> MainMenu::ColumnKinds()
{
    return columnKinds_;
}

int MainMenu::GetChartCount()
{
    return lvCharts->topLevelItemCount();
}

void MainMenu::ClearChartSelection()
{
    lvCharts->clearSelection();
}

void MainMenu::AddChartRow(int position, const std::vector<std::string>& cells)
{
    auto* item = new QTreeWidgetItem();
    for (size_t i = 0; i < cells.size(); ++i)
        item->setText(static_cast<int>(i), QString::fromStdString(cells[i]));
    item->setData(0, Qt::UserRole, ChartListIds.at(static_cast<size_t>(position)));
    lvCharts->insertTopLevelItem(position - 1, item);
    item->setSelected(false);
}

void MainMenu::SetChartRow(int position, const std::vector<std::string>& cells)
{
    QTreeWidgetItem* item = lvCharts->topLevelItem(position - 1);
    if (!item)
        return;
    for (size_t i = 0; i < cells.size(); ++i)
        item->setText(static_cast<int>(i), QString::fromStdString(cells[i]));
}

void MainMenu::RemoveChartRow(int position)
{
    delete lvCharts->takeTopLevelItem(position - 1);
    if (position > 1)
        SelectChartRow(position - 1);
}

void MainMenu::SelectChartRow(int position)
{
    QTreeWidgetItem* item = lvCharts->topLevelItem(position - 1);
    if (!item)
        return;
    lvCharts->clearSelection();
    item->setSelected(true);
    lvCharts->setCurrentItem(item);
    lvCharts->scrollToItem(item);
}

int MainMenu::SelectedChartId(bool& found)
{
    const QList<QTreeWidgetItem*> selected = lvCharts->selectedItems();
    found = !selected.isEmpty();
    return found ? selected.front()->data(0, Qt::UserRole).toInt() : 0;
}

void MainMenu::OnChartClick(int chartId)
{
    if (chartId <= 0)
        return;
    CurrentChartSlot = static_cast<std::int16_t>(ChartSlotOfId(chartId));
    EnableChartMenuItems(true, false);
}

void MainMenu::AddMirrorEntry(const std::string& text, const std::string& plain)
{
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        form->ChartList->addItem(QString::fromStdString(text));
    DynamicEntry->cmbAltRadix->addItem(QString::fromStdString(plain));
}

void MainMenu::SetMirrorEntry(int index, const std::string& text, const std::string& plain)
{
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        if (QListWidgetItem* item = form->ChartList->item(index))
            item->setText(QString::fromStdString(text));
    if (index < DynamicEntry->cmbAltRadix->count())
        DynamicEntry->cmbAltRadix->setItemText(index, QString::fromStdString(plain));
}

void MainMenu::RemoveMirrorEntry(int index)
{
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        delete form->ChartList->takeItem(index);
    DynamicEntry->cmbAltRadix->removeItem(index);
}

void MainMenu::ClearChartLists()
{
    lvCharts->clear();
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        form->ChartList->clear();
    DynamicEntry->cmbAltRadix->clear();
}

void MainMenu::ProcessEvents()
{
    QApplication::processEvents();
}

void MainMenu::SetCommandEnabled(const std::string& control, int index, bool enabled)
{
    if (QAction* item = MenuItem(QString::fromStdString(control), index))
        item->setEnabled(enabled);
}

void MainMenu::SetButtonStatus(int button, bool enabled)
{
    for (QAction* action : Toolbar1->actions())
        if (action->objectName() == ButtonKey(button))
            action->setEnabled(enabled);
}

void MainMenu::UpdateTeacherSettingsMenu(bool)
{
    // The teacher-settings entries of the utilities menu arrive with the
    // teacher settings; until then there is nothing to rebuild.
}

} // namespace zn
