#include "ui/main/main_window.h"

#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "net/news/lumora_options.h"
#include "pages/drawing/draw_context.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/entry/comment_dialog.h"
#include "ui/views/chart_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <filesystem>
#include <set>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_first_run.h"
#include "core/files/settings_names.h"
#include "core/files/user_files_update.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/shell/startup_command_line.h"
#include "core/tables/colour_files.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_columns.h"
#include "data/places/place_lookup.h"
#include "pages/fonts/font_manager.h"
#include "pages/output/print_queue.h"
#include "pages/output/recent_pages.h"
#include "pages/wheel/display_options.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "ui/main/about_window.h"
#include "ui/main/chart_preview.h"
#include "ui/main/clone_window.h"
#include "ui/main/main_background.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/retained_chart_commands.h"

namespace zn {

namespace {

MainMenu* g_loadedMainMenu = nullptr;
constexpr std::string_view kForm = "MainMenu";

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

int Px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// A colour as the settings store it; system colours take the palette's.
QColor ColourOf(std::int32_t value, const QPalette& palette)
{
    if (value == kSysButtonFace)
        return palette.color(QPalette::Button);
    if (value == kSysButtonText)
        return palette.color(QPalette::ButtonText);
    if (value == kSysWindow)
        return palette.color(QPalette::Base);
    if (value < 0)
        return palette.color(QPalette::Window);
    return QColorOf(value);
}

// The five display switches of Chart Options: control name and switch number.
struct DisplaySwitchItem {
    const char* control;
    int param;
};
constexpr DisplaySwitchItem kDisplaySwitchItems[] = {{"PutPropOn", 1},
                                                     {"PutHExpandOn", 2},
                                                     {"AspLines", 3},
                                                     {"AspGlyphs", 4},
                                                     {"mnuNodalOpposition", 5}};

void ShowDisplayItem(QAction* action, const DisplayMenuItem& shown)
{
    const QSignalBlocker quiet(action);
    action->setChecked(shown.Checked);
    action->setText(Q(shown.Caption));
}

// Items that carry a check mark.
bool IsCheckItem(const MenuEntry& entry)
{
    static const std::set<std::string> checkable = {
        "PutPropOn",       "PutHExpandOn",  "AspLines",       "AspGlyphs",    "mnuNodalOpposition",
        "Popup1Tile",      "Popup2Preview", "mnuPrefView",    "SaveSettings", "Parans",
        "mnuFirdariaType", "DynFullHead",   "DynMaxAccuracy", "RepVP"};
    return (entry.start & kChecked) != 0 || checkable.count(entry.control) != 0;
}

// The Chart menu items a right click on the list hides: those that do not act
// on the selected charts.
const std::vector<std::string>& PopupHiddenChartItems()
{
    static const std::vector<std::string> items = {
        "ChartCreate",  "ChartOpen",     "ChartProgressed", "ChartReturn", "ChartHarmonic",
        "ChartCombine", "ChartPreNatal", "ChartRise",       "ChartPhase",  "ChartLocality",
        "ChartVedic",   "SepBar",        "mnuChartSearch",  "SepBar1",     "SepBar14",
        "PrintChart",   "PrintGrid",     "Margins",         "mnuQueue",    "SepBar13",
        "ExitSystem"};
    return items;
}

QPixmap ButtonPicture(int button)
{
    const std::string file = FolderPaths[fpProgram] + "toolbar/btn" + (button < 10 ? "0" : "") +
                             std::to_string(button) + ".svg";
    QSvgRenderer drawing(Q(file));
    if (!drawing.isValid())
        return {};
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap picture(QSize(24, 24) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawing.render(&painter, QRectF(0, 0, 24, 24));
    return picture;
}

// The number of points the general point file selects. The shared
// selection holds it once a file has been read into it; before that the file
// itself is counted (once per name), and a missing file counts none.
int DisplayedPointCountOf(const std::string& pointFile)
{
    if (DisplayedPoints.count[1] > 0)
        return DisplayedPoints.count[1];
    static std::string countedName;
    static int counted = 0;
    if (pointFile == countedName)
        return counted;
    countedName = pointFile;
    counted = 0;
    const std::string path = FolderPaths[fpPointsColors] + pointFile + ".pts";
    if (!pointFile.empty() && DataFileExists(path)) {
        PointSelection selection;
        std::int16_t read = 0;
        ReadPointFile(path, selection, false, read);
        counted = selection.count[1];
    }
    return counted;
}

QFont CaptionFont()
{
    const bool trueType = FontManagerObject && FontManagerObject->ForceTruetype();
    QFont font(trueType ? "Calibri" : "MS Sans Serif");
    font.setPointSizeF(trueType ? 11 : 8.5);
    font.setBold(true);
    return font;
}

QFrame* MakePanel(QWidget* parent, const char* name, int widthTwips, int heightTwips)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setFixedSize(Px(widthTwips), Px(heightTwips));
    return panel;
}

QLabel* MakeCaption(QWidget* parent, const char* name, const char* text, int left, int top,
                    int widthTwips)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(CaptionFont());
    label->setGeometry(Px(left), Px(top), Px(widthTwips), Px(255) + 2);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The window's own background: the background colour, and the background
// picture over it, tiled or stretched. A right click here opens Popup1.
class MainArea : public QWidget {
  public:
    explicit MainArea(MainMenu* owner) : QWidget(owner), owner_(owner)
    {
        setObjectName("MainArea");
    }
    QColor back;
    bool PictureShown() const { return pictureShown_; }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), back);
        pictureShown_ = false;
        const QString file = Q(ProgramSettings.MainBackGraphicFile);
        if (file.isEmpty() || !DataFileExists(ProgramSettings.MainBackGraphicFile))
            return;
        if (ProgramSettings.TileMainBackGraphic != 0) {
            const QPixmap tile = LoadPicture(file, QSize());
            if (tile.isNull())
                return;
            painter.drawTiledPixmap(rect(), tile);
        } else {
            const QPixmap picture = LoadPicture(file, size());
            if (picture.isNull())
                return;
            painter.drawPixmap(rect(), picture);
        }
        pictureShown_ = true;
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            owner_->Menu("Popup1")->exec(event->globalPosition().toPoint());
    }

  private:
    // The picture at its own size (`size` empty) or stretched to `size`.
    QPixmap LoadPicture(const QString& file, const QSize& size)
    {
        if (file == cachedFile_ && size == cachedSize_)
            return cached_;
        cachedFile_ = file;
        cachedSize_ = size;
        if (file.endsWith(".svg", Qt::CaseInsensitive)) {
            QSvgRenderer drawing(file);
            const QSize drawn = size.isEmpty() ? drawing.defaultSize() : size;
            cached_ = QPixmap();
            if (drawing.isValid() && !drawn.isEmpty()) {
                cached_ = QPixmap(drawn);
                cached_.fill(Qt::transparent);
                QPainter painter(&cached_);
                drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn)));
            }
        } else {
            const QImage image(file);
            cached_ = image.isNull() ? QPixmap()
                      : size.isEmpty()
                          ? QPixmap::fromImage(image)
                          : QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation));
        }
        return cached_;
    }
    MainMenu* owner_;
    QString cachedFile_;
    QSize cachedSize_;
    QPixmap cached_;
    bool pictureShown_ = false;
};

// The current-settings grid: fourteen raised cells in two columns of seven.
class SettingsGrid : public QWidget {
  public:
    explicit SettingsGrid(MainMenu* owner) : QWidget(owner), owner_(owner)
    {
        setObjectName("Info");
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const int w = width() / 2, h = height() / 7;
        const QColor dark = palette().color(QPalette::Shadow);
        const QColor light = palette().color(QPalette::Light);
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 7; ++r) {
                const int x = c * width() / 2, y = r * height() / 7;
                p.setPen(dark);
                p.drawLine(x, y + h - 1, x + w, y + h - 1);
                p.drawLine(x + w - 1, y, x + w - 1, y + h);
                p.setPen(light);
                p.drawLine(x, y, x + w, y);
                p.drawLine(x, y, x, y + h);
            }
        const std::array<SettingsCell, 14> cells = owner_->CurrentSettingsCells();
        QFont font = p.font();
        font.setPointSizeF(8);
        font.setBold(false);
        p.setFont(font);
        const QFontMetrics metrics(font);
        const double W = width();
        const double labelX[2] = {0.02 * W, 0.52 * W};
        const double valueX[2] = {0.2 * W, 0.75 * W};
        const double valueWidth[2] = {std::floor(0.3 * W), W - std::floor(0.75 * W)};
        for (int i = 0; i < 14; ++i) {
            const int c = i / 7, r = i % 7;
            const SettingsCell& cell = cells[static_cast<size_t>(i)];
            p.setPen(cell.colour == GridColour::Blue  ? QColor(0, 0, 128)
                     : cell.colour == GridColour::Red ? QColor(128, 0, 0)
                                                      : QColor(128, 0, 128));
            const QRectF line(0, r * height() / 7.0, W, height() / 7.0);
            p.drawText(QRectF(labelX[c], line.top(), valueX[c] - labelX[c], line.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, Q(cell.label));
            QString value = Q(cell.value);
            if (cell.fitValue)
                value =
                    metrics.elidedText(value, Qt::ElideRight, static_cast<int>(valueWidth[c]) - 4);
            p.drawText(QRectF(valueX[c], line.top(), valueWidth[c], line.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, value);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            owner_->Info_MouseDown(event->position().x(), event->position().y());
    }

  private:
    MainMenu* owner_;
};

// The picture box of the current chart's preview.
class PreviewBox : public QWidget {
  public:
    explicit PreviewBox(MainMenu* owner) : QWidget(owner), owner_(owner)
    {
        setObjectName("Window");
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DrawChartPreview(painter, QRectF(rect()), owner_->CurrentPreview());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            owner_->Menu("Popup2")->exec(event->globalPosition().toPoint());
    }

  private:
    MainMenu* owner_;
};

MainMenu* LoadedMainMenu()
{
    return g_loadedMainMenu;
}

MainMenu::MainMenu()
{
    setObjectName("MainMenu");
    ChartCommandServices services = DefaultChartCommandServices();
    services.retainSelected = [this](bool clearFirst) {
        RetainSelectedCharts(*lvCharts, clearFirst);
    };
    services.openClone = [this](const CloneRequest& request) { OpenClone(request); };
    commands_ = std::make_unique<ChartMenuCommands>(*this, std::move(services));
    BuildMenus();
    BuildHandlers();
    BuildBars();
    BuildPanels();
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
    resize(1100, 760);
    SetChartListWindows(this);
    SetChartCommandHost(this);
    g_loadedMainMenu = this;
    Form_Load();
}

MainMenu::~MainMenu()
{
    if (g_loadedMainMenu == this)
        g_loadedMainMenu = nullptr;
    if (CurrentChartListWindows() == this)
        SetChartListWindows(nullptr);
    SetChartCommandHost(nullptr);
}

// ---- Menus and commands ---------------------------------------------------

void MainMenu::BuildMenus()
{
    for (const TopMenu& top : TopMenus()) {
        QMenu* menu = nullptr;
        const std::string control = top.control;
        if (control == "Popup1" || control == "Popup2") {
            menu = new QMenu(Q(top.caption), this);
        } else {
            menu = menuBar()->addMenu(Q(top.caption));
        }
        menu->setObjectName(Q(control));
        menus_[Q(control)] = menu;
        items_[Q(control)] = menu->menuAction();
    }
    MenuItem("mnuDebug")->setVisible(DebugMode);
    connect(Menu("ChartOptions"), &QMenu::aboutToShow, this, [this] { ChartOptions_Click(); });

    for (const MenuEntry& entry : MenuEntries()) {
        QMenu* parent = Menu(Q(entry.within[0] ? entry.within : entry.menu));
        const QString key = Q(CommandKey(entry.control, entry.index));
        QAction* action = nullptr;
        if (entry.kind == MenuEntryKind::Sep) {
            action = parent->addSeparator();
        } else if (entry.kind == MenuEntryKind::Sub) {
            QMenu* sub = parent->addMenu(Q(entry.caption));
            sub->setObjectName(Q(entry.control));
            menus_[Q(entry.control)] = sub;
            action = sub->menuAction();
        } else {
            action = parent->addAction(Q(entry.caption));
            if (entry.key[0])
                action->setShortcut(QKeySequence(Q(entry.key)));
            action->setCheckable(IsCheckItem(entry));
            const std::string command = key.toStdString();
            connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        }
        action->setObjectName(key);
        action->setVisible((entry.start & kHidden) == 0);
        action->setEnabled((entry.start & kDisabled) == 0);
        if (entry.start & kChecked)
            action->setChecked(true);
        items_[key] = action;
    }
}

void MainMenu::ShowRecentPageItem(int item, const std::string& caption)
{
    if (QAction* action = MenuItem("mnuViewUser", item)) {
        action->setText(Q(caption));
        action->setVisible(true);
    }
}

void MainMenu::NotAvailable(const std::string& control, int index)
{
    const MenuEntry* entry = FindMenuEntry(control, index);
    if (!entry)
        return;
    // A check item keeps its mark as it was: nothing changed.
    if (QAction* action = MenuItem(Q(control), index); action && action->isCheckable()) {
        const QSignalBlocker quiet(action);
        action->setChecked(!action->isChecked());
    }
    ShowMessage(NotAvailableText(*entry), msg::Information, "Zenthra");
}

void MainMenu::BuildHandlers()
{
    for (const MenuEntry& entry : MenuEntries())
        if (entry.kind == MenuEntryKind::Cmd && entry.comingLater) {
            const std::string control = entry.control;
            const int index = entry.index;
            handlers_[CommandKey(control, index)] = [this, control, index] {
                NotAvailable(control, index);
            };
        }
    auto& h = handlers_;
    ChartMenuCommands& c = *commands_;
    h["Popup1BackGraphic"] = [this] { Popup1BackGraphic_Click(); };
    h["Popup1BackColor"] = [this] { Popup1BackColor_Click(); };
    h["Popup1ClearGraphic"] = [this] { Popup1ClearGraphic_Click(); };
    h["Popup1Tile"] = [this] { Popup1Tile_Click(0); };
    h["Popup1Tile_1"] = [this] { Popup1Tile_Click(1); };
    for (int i = 0; i <= 2; ++i)
        h[CommandKey("Popup2Preview", i)] = [this, i] { Popup2Preview_Click(i); };
    h["ChartSave"] = [&c] { c.ChartSave_Click(); };
    h["ChartCreate"] = [this] { SharedChartEntry(this).ShowNew(); };
    h["ChartCopy"] = [this, &c] {
        int id = 0;
        if (c.GetChartIndex(id))
            if (const int slot = ChartSlotOfId(id); slot >= 1)
                SharedChartEntry(this).ShowCopyOf(slot);
    };
    h["ChartEdit"] = [this, &c] {
        int id = 0;
        if (!c.GetChartIndex(id))
            return;
        if (const int slot = ChartSlotOfId(id); slot >= 1)
            SharedChartEntry(this).ShowEdit(slot);
        RefreshCurrentChart();
    };
    h["ChartEditComment"] = [this, &c] {
        int id = 0;
        if (!c.GetChartIndex(id))
            return;
        CommentDialog editor(this);
        editor.OpenForChart(id);
        editor.exec();
        RefreshCurrentChart();
    };
    h["ChartToggleZodiac"] = [&c] { c.ChartToggleZodiac_Click(); };
    h["ChartToggleNode"] = [&c] { c.ChartToggleNode_Click(); };
    h["ChartToggleCoords"] = [&c] { c.ChartToggleCoords_Click(); };
    h["ToggleSelectedChartsCoords"] = [&c] { c.ToggleSelectedChartsCoords(); };
    h["ChartDelete"] = [&c] { c.ChartDelete_Click(); };
    h["ChartRetain"] = [&c] { c.ChartRetain_Click(); };
    h["ChartClear"] = [&c] { c.ChartClear_Click(); };
    h["mnuChartClone"] = [this, &c] {
        c.mnuChartClone_Click(std::filesystem::path(ProgramSettings.WheelFile[6]).stem().string(),
                              ProgramSettings.PreviewOption,
                              ProgramSettings.PreviewCaptionFontSize);
    };
    h["ViewLast"] = [] {
        if (ChartWindowCount < 1) {
            ShowMessage("There are no existing images to display.", msg::Exclamation, "Zenthra");
            return;
        }
        TheChartView().ShowChartView(true);
    };
    // The standard view pages for the current chart: uni-wheel, wheel and
    // grid, grid.
    for (const auto& [command, page] :
         {std::pair{"ViewChart", 0}, std::pair{"ViewChGr", 1}, std::pair{"ViewGrid", 3}})
        h[command] = [&c, page] {
            int id = 0;
            if (c.GetChartIndex(id))
                TheChartView().OpenPage(ProgramSettings.ViewMenu[static_cast<size_t>(page)],
                                        {0, static_cast<std::int16_t>(id)});
        };
    for (const DisplaySwitchItem& item : kDisplaySwitchItems) {
        QAction* action = MenuItem(item.control);
        h[item.control] = [action, param = item.param] {
            // The action's own toggle already flipped the mark: start from
            // the state before the click.
            DisplayMenuItem shown{action->text().toStdString(), !action->isChecked()};
            TheDisplayOptions().MenuToggle(shown, param);
            ShowDisplayItem(action, shown);
        };
    }
    for (int i = 0; i <= 4; ++i)
        h[CommandKey("mnuPrefView", i)] = [this, i] { mnuPrefView_Click(i); };
    h["ExitSystem"] = [this] { close(); };
    h["SaveSettings"] = [this] {
        ProgramSettings.SaveOnExit = MenuItem("SaveSettings")->isChecked();
    };
    h["About"] = [this] { About_Click(); };
    // The colour scheme window of the settings grid's two colour cells.
    h["ScreenColours"] = [this] { NotAvailable("ColorsScheme"); };
    h["PrinterColours"] = [this] { NotAvailable("ColorsScheme"); };
}

bool MainMenu::RunCommand(const std::string& key)
{
    const auto found = handlers_.find(key);
    if (found == handlers_.end())
        return false;
    found->second();
    return true;
}

bool MainMenu::HasHandler(const std::string& key) const
{
    return handlers_.count(key) != 0;
}

void MainMenu::SetHandler(const std::string& key, std::function<void()> handler)
{
    handlers_[key] = std::move(handler);
}

QAction* MainMenu::MenuItem(const QString& control, int index) const
{
    const auto found = items_.find(Q(CommandKey(control.toStdString(), index)));
    return found == items_.end() ? nullptr : found->second;
}

QMenu* MainMenu::Menu(const QString& control) const
{
    const auto found = menus_.find(control);
    return found == menus_.end() ? nullptr : found->second;
}

void MainMenu::ChartOptions_Click()
{
    int id = 0;
    const bool hasChart = commands_->GetChartIndex(id);
    MenuItem("SelectPointsCur")
        ->setText(Q(CurrentChartPointsCaption(MainWindowActive, hasChart, id)));
}

void MainMenu::About_Click()
{
    AboutScreen about(this);
    about.exec();
}

// ---- Bars -----------------------------------------------------------------

void MainMenu::BuildBars()
{
    Toolbar1 = addToolBar("Toolbar");
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setFixedHeight(Px(kToolbar1HeightTwips));
    Toolbar1->installEventFilter(this);

    auto centredBar = [this](const char* name, const char* panelName, int panelWidth) {
        if (std::string(name) != "Toolbar2")
            addToolBarBreak(Qt::BottomToolBarArea);
        QToolBar* bar = new QToolBar(name, this);
        addToolBar(std::string(name) == "Toolbar2" ? Qt::TopToolBarArea : Qt::BottomToolBarArea,
                   bar);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setFixedHeight(Px(kBarHeightTwips));
        auto* holder = new QWidget(bar);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        auto* panel = new QFrame(holder);
        panel->setObjectName(panelName);
        panel->setFixedSize(Px(panelWidth), Px(370) + 4);
        row->addStretch(1);
        row->addWidget(panel);
        row->addStretch(1);
        bar->addWidget(holder);
        holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return std::pair<QToolBar*, QFrame*>(bar, panel);
    };
    addToolBarBreak(Qt::TopToolBarArea);
    auto [bar2, status] = centredBar("Toolbar2", "PanelStatus", 12900);
    Toolbar2 = bar2;
    const int widths[8] = {0, 2100, 2085, 1035, 1035, 1155, 2385, 2145};
    PanelNow.assign(8, nullptr);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 2, 0, 2);
    statusRow->setSpacing(Px(120));
    statusRow->addStretch(1);
    for (int i = 1; i <= 7; ++i) {
        auto* box = new QLineEdit(status);
        box->setObjectName(QString("PanelNow_%1").arg(i));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedSize(Px(widths[i]), Px(285) + 4);
        PanelNow[static_cast<size_t>(i)] = box;
        statusRow->addWidget(box);
    }
    statusRow->addStretch(1);

    auto [bar3, help] = centredBar("Toolbar3", "PanelHelp", 10425);
    Toolbar3 = bar3;
    auto* planets = new QHBoxLayout(help);
    planets->setContentsMargins(0, 2, 0, 2);
    planets->setSpacing(4);
    for (int i = 1; i <= 12; ++i) {
        if (i == 2 || i == 4)
            continue;
        auto* box = new QLineEdit(help);
        box->setObjectName(QString("PanelPlanet_%1").arg(i));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignCenter);
        planets->addWidget(box);
    }
    for (const char* name : {"picPhases", "picEclipses"}) {
        auto* picture = new QLabel(help);
        picture->setObjectName(name);
        picture->setFixedSize(Px(370), Px(370));
        planets->addWidget(picture);
    }

    auto [bar4, live] = centredBar("Toolbar4", "PanelLive", 9615);
    Toolbar4 = bar4;
    txtLive = new QLabel(live);
    txtLive->setObjectName("txtLive");
    txtLive->setGeometry(Px(180), 2, Px(9255), Px(285) + 4);
    txtLive->setFrameShape(QFrame::StyledPanel);
    txtLive->setCursor(Qt::PointingHandCursor);
    txtLive->installEventFilter(this);
}

void MainMenu::LoadButtonImages(const std::string& buttonOrder)
{
    Toolbar1->clear();
    buttons_.clear();
    buttonTags_.clear();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double screenTwips = (screen ? screen->size().width() : 1024) * kTwipsPerPixel;
    int position = 0;
    for (const ToolbarPlace& place : ParseToolbarLayout(buttonOrder, screenTwips)) {
        ++position;
        if (place.separator) {
            QAction* separator = Toolbar1->addSeparator();
            separator->setObjectName(QString("Sep%1").arg(position));
            separator->setVisible(place.visible);
            continue;
        }
        const ToolbarButton* button = FindToolbarButton(place.button);
        QAction* action = Toolbar1->addAction(ButtonPicture(place.button), Q(button->description));
        action->setObjectName(QString("Btn%1").arg(place.button, 3, 10, QChar('0')));
        action->setToolTip(Q(button->tip));
        action->setVisible(place.visible);
        const int number = place.button;
        connect(action, &QAction::triggered, this,
                [this, number] { Toolbar1_ButtonClick(number); });
        buttons_[number] = action;
        buttonTags_[number] = 0;
    }
    // The marks come back with the next switch of the chart commands; until
    // then they follow the state applied last.
    for (const ChartCommand& command : ChartCommands())
        for (int button : command.buttons)
            SetButtonStatus(button, ChartMenuState);
}

QAction* MainMenu::ToolbarButtonAction(int button) const
{
    const auto found = buttons_.find(button);
    return found == buttons_.end() ? nullptr : found->second;
}

void MainMenu::SetButtonStatus(int button, bool enabled)
{
    if (buttons_.count(button))
        buttonTags_[button] = enabled ? 2 : 1;
}

int MainMenu::ButtonTag(int button) const
{
    const auto found = buttonTags_.find(button);
    return found == buttonTags_.end() ? 0 : found->second;
}

void MainMenu::Toolbar1_ButtonClick(int button)
{
    const ToolbarButton* entry = FindToolbarButton(button);
    if (!entry)
        return;
    if (ButtonTag(button) == 1) {
        ShowMessage(ChartNeededWarning(entry->tip), msg::Exclamation, "Zenthra");
        return;
    }
    RunCommand(CommandKey(entry->control, entry->index));
}

void MainMenu::RefreshNewsLine()
{
    const NewsLine line = NewsLineOf(LumoraLatestDate.year != 0, LumoraLatestTitle,
                                     DateRecordText(LumoraLatestDate), LumoraLatestAge);
    txtLive->setText(" " + Q(line.text));
    QFont font = txtLive->font();
    font.setBold(line.bold);
    txtLive->setFont(font);
    QPalette palette = txtLive->palette();
    palette.setColor(QPalette::WindowText, ColourOf(line.colour, palette));
    txtLive->setPalette(palette);
}

// ---- Panels ---------------------------------------------------------------

void MainMenu::BuildPanels()
{
    area_ = new MainArea(this);
    setCentralWidget(area_);

    PanelInfo = MakePanel(area_, "PanelInfo", kInfoWidthTwips, kInfoHeightTwips);
    MakeCaption(PanelInfo, "Label3", "Current Settings", 0, 30, 8595);
    Info = new SettingsGrid(this);
    Info->setParent(PanelInfo);
    // Under its caption, to the panel's lower edge less the margin.
    Info->setGeometry(Px(60), Px(330), Px(8985), Px(kInfoHeightTwips - 390));

    PanelCurChart = MakePanel(area_, "PanelCurChart", kCurChartWidthTwips, kCurChartHeightTwips);
    MakeCaption(PanelCurChart, "Label2", "Current Chart Preview", 210, 90, 4905);
    Window = new PreviewBox(this);
    Window->setParent(PanelCurChart);
    Window->setGeometry(Px(60), Px(360), Px(5130), Px(5340));
    auto statusLabel = [this](const char* name, int left, int width, int height) {
        auto* label = new QLabel(PanelCurChart);
        label->setObjectName(name);
        label->setGeometry(Px(left), Px(5730), Px(width), Px(height) + 3);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        QFont font = label->font();
        font.setPointSizeF(8);
        font.setUnderline(true);
        label->setFont(font);
        return label;
    };
    lblSaved = statusLabel("lblSaved", 60, 1545, 225);
    lblComments = statusLabel("lblComments", 1650, 1800, 195);
    lblEvents = statusLabel("lblEvents", 3570, 1590, 195);
    lblComments->setAlignment(Qt::AlignCenter);
    lblEvents->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    PanelCharts = MakePanel(area_, "PanelCharts", kChartsWidthTwips, kChartsHeightTwips);
    MakeCaption(PanelCharts, "Label1", "Calculated Charts", 210, 90, 4395);
    lvCharts = new QTreeWidget(PanelCharts);
    lvCharts->setObjectName("lvCharts");
    lvCharts->setGeometry(Px(45), Px(360), Px(4710), Px(5535));
    lvCharts->setRootIsDecorated(false);
    lvCharts->setUniformRowHeights(true);
    lvCharts->setAllColumnsShowFocus(true);
    lvCharts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvCharts->viewport()->installEventFilter(this);
    connect(lvCharts, &QTreeWidget::itemClicked, this, [this] { ShowCurrentChart(); });
    connect(lvCharts, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
                // The arrow keys move the current row.
                if (now && lvCharts->hasFocus())
                    ShowCurrentChart();
            });
    connect(lvCharts, &QTreeWidget::itemDoubleClicked, this, [this] {
        bool found = false;
        GetChartIndex(found);
        if (found)
            RunCommand("ViewChart");
    });
}

void MainMenu::Form_Load()
{
    MainWindowActive = true;
    for (int i = 0; i < 5; ++i)
        PanelViews[static_cast<size_t>(i)] =
            ReadFormSettingValue(kForm, PanelViewKey(i), {}, 1) != 0;
    MenuItem("mnuDebug")->setVisible(DebugMode);
    LoadButtonImages(ReadSetting(kToolbarButtonsKey, FormSettingsFile()));
    const QFont glyphs(Q(FontManager::kStdScreenFont));
    for (int i : {3, 4})
        PanelNow[static_cast<size_t>(i)]->setFont(glyphs);

    ListColumnLayout layout;
    LoadListColumns(std::string(kForm), layout);
    const double scale = 1.0;
    // The name column takes what is left of the list's inside width.
    lvCharts->ensurePolished();
    const int inside = lvCharts->width() - 2 * lvCharts->frameWidth() - 4;
    const std::vector<ListColumnHeader> headers =
        SetupChartListColumns(std::string(kForm), layout, scale, inside);
    columnKinds_.clear();
    QStringList texts;
    for (const ListColumn& column : layout.Columns)
        columnKinds_.push_back(column.Type);
    for (const ListColumnHeader& header : headers)
        texts << Q(header.Text);
    lvCharts->setColumnCount(static_cast<int>(texts.size()));
    lvCharts->setHeaderLabels(texts);
    for (size_t i = 0; i < headers.size(); ++i)
        lvCharts->setColumnWidth(static_cast<int>(i), headers[i].Width);
    RefreshNewsLine();
    preview_ = PreviewContent{};
    for (QLabel* label : {lblSaved, lblEvents, lblComments})
        label->clear();
}

void MainMenu::Form_Activate()
{
    UpdateDisplaySwitchItems();
    const ProgramSettingsData& s = ProgramSettings;
    ZoneRecord zone;
    zone.hours = static_cast<float>(s.DefaultZoneHours);
    zone.abbreviation = s.DefaultZoneAbbrev;
    PanelNow[5]->setText(Q(TimeZoneRecordText(zone)));
    PanelNow[6]->setText(Q(TrimBlanks(s.Place) + ", " + TrimBlanks(s.Country)));
    PanelNow[7]->setText(
        Q(LatitudeText(s.DefaultLatitude) + "  " + LongitudeText(s.DefaultLongitude)));
    MainWindowActive = true;
    PanelNow[2]->setFixedWidth(Px(LocalZoneHours() != zone.hours ? 1510 : 1020));
    // A user tree made whole in this run has nothing to offer from the
    // update list.
    RetireUpdateList();
    if (!coloursSet_) {
        coloursSet_ = true;
        SetMainColors();
    }
    if (!FirstActivationDone) {
        FirstActivationDone = true;
        ApplyPanelViews();
        FirstRunQuestions();
    }
}

void MainMenu::FirstRunQuestions()
{
    if (ReadSettingValue(kFirstRunKey) == 0)
        return;
    QApplication::processEvents();
    const int days = static_cast<int>(ReadSettingValue(kFirstUpdateCheckDaysKey));
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const long long age = program.lastModified().date().daysTo(QDate::currentDate());
    if (UpdateQuestionDue(age, days) &&
        ShowMessage(kUpdateQuestion, msg::YesNo | msg::Question, kUpdateQuestionTitle) == msg::Yes)
        RunCommand("HelpCheckUpdate");
    // Earlier versions kept their settings in the machine-wide folder.
    const std::string folder = SystemSettingsFolder();
    const bool earlier = EarlierVersionFound([&folder](const std::string& file) {
        return ReadSetting(kSystemDataPathKey, ResolveCaseInsensitive(folder + file));
    });
    if (earlier) {
        repaint();
        if (ShowMessage(kImportQuestion, msg::YesNo | msg::Question, kImportQuestionTitle) ==
            msg::Yes)
            RunCommand("UtilImport");
    }
    if (ShowMessage(kNewsQuestion, msg::YesNo | msg::Question, kNewsQuestionTitle) == msg::Yes) {
        repaint();
        RunCommand("mnuLumora");
    }
    WriteSettingValue(kFirstRunKey, 0);
}

void MainMenu::ApplyPanelViews()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double height =
        (isMaximized() && screen ? screen->size().height() : this->height()) * kTwipsPerPixel;
    PanelViews = StartingPanelViews(PanelViews, height);
    for (int i = 0; i < 5; ++i)
        ShowBar(i);
    Form_Resize();
}

void MainMenu::ShowBar(int index)
{
    const bool on = PanelViews[static_cast<size_t>(index)];
    if (QAction* item = MenuItem("mnuPrefView", index)) {
        const QSignalBlocker quiet(item);
        item->setChecked(on);
    }
    QWidget* bars[5] = {Toolbar1, Toolbar2, PanelInfo, Toolbar3, Toolbar4};
    bars[index]->setVisible(on);
}

void MainMenu::mnuPrefView_Click(int index)
{
    if (index < 0 || index > 4)
        return;
    PanelViews[static_cast<size_t>(index)] = !PanelViews[static_cast<size_t>(index)];
    ShowBar(index);
    Form_Resize();
}

void MainMenu::Form_Resize()
{
    if (!area_)
        return;
    FrameInput in;
    in.innerWidth = area_->width();
    in.innerHeight = area_->height();
    in.views = PanelViews;
    in.infoHeight = PanelInfo->height();
    in.infoTop = PanelInfo->y();
    in.curChartWidth = PanelCurChart->width();
    in.curChartHeight = PanelCurChart->height();
    in.chartsWidth = PanelCharts->width();
    // The bars lie outside the area in this window: their heights are
    // already taken from it.
    const FrameLayout out = LayOutMainWindow(in);
    PanelInfo->setFixedWidth(out.infoWidth);
    Info->setFixedWidth(out.infoWidth - 2 * Px(60));
    if (QLabel* caption = PanelInfo->findChild<QLabel*>("Label3"))
        caption->setFixedWidth(Info->width());
    if (PanelViews[2])
        PanelInfo->move(out.infoLeft, out.infoTop);
    PanelCurChart->move(out.curChartLeft, out.curChartTop);
    PanelCharts->move(out.chartsLeft, out.chartsTop);
    FitNameColumn();
}

void MainMenu::FitNameColumn()
{
    // The default layout's last column takes what the others leave; trim it
    // so that no scroll bar appears for a few pixels of frame.
    const int columns = lvCharts->columnCount();
    const int over = lvCharts->header()->length() - lvCharts->viewport()->width();
    if (columns > 0 && over > 0 && over < 20)
        lvCharts->setColumnWidth(columns - 1, lvCharts->columnWidth(columns - 1) - over);
}

void MainMenu::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void MainMenu::SetMainColors()
{
    const MainColours colours = MainColoursOf(ProgramSettings.MainBackColor);
    ProgramSettings.MainBackColor = colours.back;
    area_->back = ColourOf(colours.back, palette());
    QPalette text = area_->palette();
    text.setColor(QPalette::WindowText, ColourOf(colours.text, palette()));
    area_->setPalette(text);
    area_->update();
    ApplyListColours();
}

void MainMenu::ApplyListColours()
{
    // The chart list takes the screen background of the charts and the text
    // colour that reads on it.
    const std::int32_t back = ProgramSettings.BackColor;
    QPalette list = lvCharts->palette();
    const QColor wanted = ColourOf(back, palette());
    if (list.color(QPalette::Base) == wanted)
        return;
    list.setColor(QPalette::Base, wanted);
    list.setColor(QPalette::Text, ColourOf(TextColourOn(back), palette()));
    lvCharts->setPalette(list);
    ShowCurrentChart();
}

bool MainMenu::BackgroundPictureShown() const
{
    return area_->PictureShown();
}

SettingsGridValues MainMenu::GridValues() const
{
    const ProgramSettingsData& s = ProgramSettings;
    SettingsGridValues v;
    v.pointFile = s.PointFileName;
    v.displayedPoints = DisplayedPointCountOf(s.PointFileName);
    v.aspectFile = AspectManagerObject.BaseAspectFile();
    v.aspectedPoints = s.AspPntFileName;
    v.partsFile = s.PartsFileName;
    v.partAspects = AspectManagerObject.PartFile();
    v.starFile = s.StarFileName;
    v.starAspects = AspectManagerObject.StarFile();
    const int zodiac = s.Ayanamsa;
    if (zodiac >= 1 && zodiac < static_cast<int>(ZodiacNames.size()))
        v.zodiac = ZodiacNames[static_cast<size_t>(zodiac)];
    std::string progression = GetResourceText(600, s.ProgAngles);
    while (!progression.empty() && progression.back() == ' ')
        progression.pop_back();
    v.angleProgressions = progression;
    v.chartDatabase = s.ChartFileName;
    v.acsAtlas = s.ACSAtlas;
    v.acsBuiltIn = s.ACSEmbedded;
    v.screenColours = ColourSchemeTable[0].Name;
    v.printerColours = ColourSchemeTable[1].Name;
    v.hasPrintQueue = ThePrintQueue != nullptr;
    v.printJobs = ThePrintQueue ? ThePrintQueue->JobCount() : 0;
    return v;
}

std::array<SettingsCell, 14> MainMenu::CurrentSettingsCells() const
{
    return SettingsGridCells(GridValues());
}

void MainMenu::Info_MouseDown(double x, double y)
{
    const int cell = SettingsGridCellAt(x, y, Info->width(), Info->height());
    const SettingsCell target = CurrentSettingsCells()[static_cast<size_t>(cell)];
    RunCommand(target.command);
    update();
    Info->update();
    ApplyListColours();
    ShowCurrentChart();
}

// ---- Events ---------------------------------------------------------------

void MainMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Form_Activate();
        else
            MainWindowActive = false;
    }
    QMainWindow::changeEvent(event);
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (lvCharts && watched == lvCharts->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            QTreeWidgetItem* item = lvCharts->itemAt(mouse->position().toPoint());
            if (item) {
                if (GetChartSelCount() <= 1)
                    lvCharts->clearSelection();
                item->setSelected(true);
            }
            ShowChartPopup(mouse->globalPosition().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            dragSelect_ = true;
        if (event->type() == QEvent::MouseMove && dragSelect_ &&
            (mouse->buttons() & Qt::LeftButton))
            if (QTreeWidgetItem* item = lvCharts->itemAt(mouse->position().toPoint()))
                item->setSelected(true);
        if (event->type() == QEvent::MouseButtonRelease)
            dragSelect_ = false;
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == lblComments) {
            RunCommand("ChartEditComment");
            return true;
        }
        if (watched == lblEvents) {
            if (MenuItem("ChartEditEvents")->isEnabled())
                RunCommand("ChartEditEvents");
            return true;
        }
        if (watched == lblSaved) {
            bool found = false;
            const int id = GetChartIndex(found);
            if (!found)
                return true;
            const CalcChartSlot& slot = ChartSlot(ChartSlotOfId(id));
            std::string file = slot.SavedFile;
            while (!file.empty() && file.back() == ' ')
                file.pop_back();
            if (slot.Saved == 0 || file.empty() || slot.RecordNumber <= 0)
                return true;
            if (!DataFileExists(file)) {
                ShowMessage("This chart no longer exists in its original location.",
                            msg::Exclamation, "Zenthra");
                return true;
            }
            NotAvailable("ChartOpen");
            return true;
        }
        if (watched == txtLive) {
            RunCommand("mnuLumora");
            return true;
        }
    }
    if (watched == Toolbar1 && event->type() == QEvent::MouseButtonDblClick) {
        RunCommand("mnuToolbar");
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainMenu::SetChartMenuItemsVisible(bool visible)
{
    for (const std::string& control : PopupHiddenChartItems())
        if (QAction* item = MenuItem(Q(control)))
            item->setVisible(visible);
}

void MainMenu::ShowChartPopup(const QPoint& global)
{
    SetChartMenuItemsVisible(false);
    Menu("Chartx")->exec(global);
    SetChartMenuItemsVisible(true);
}

// ---- Popup commands -------------------------------------------------------

void MainMenu::Popup1BackColor_Click()
{
    const QColor start = ColourOf(BackColourDialogStart(ProgramSettings.MainBackColor), palette());
    const QColor chosen = QColorDialog::getColor(start, this, "Select Background Color");
    if (!chosen.isValid())
        return;
    ProgramSettings.MainBackColor = DrawColourOf(chosen);
    SetMainColors();
}

void MainMenu::Popup1BackGraphic_Click()
{
    const std::string current = ProgramSettings.MainBackGraphicFile;
    const QString start = Q(current.empty() ? FolderPaths[fpProgram] : current);
    const QString chosen = QFileDialog::getOpenFileName(
        this, "Background Graphic", start,
        "Pictures (*.bmp *.rle *.gif *.jpg *.jpeg *.png *.svg *.ico *.wmf *.emf);;All files (*)");
    if (chosen.isEmpty())
        return;
    ProgramSettings.MainBackGraphicFile = chosen.toStdString();
    area_->update();
}

void MainMenu::Popup1ClearGraphic_Click()
{
    ProgramSettings.MainBackGraphicFile.clear();
    std::error_code ignored;
    std::filesystem::remove(FolderPaths[fpAppDataLocal] + "~ZNBack.bm~", ignored);
    area_->update();
}

void MainMenu::Popup1Tile_Click(int index)
{
    for (int i = 0; i <= 1; ++i) {
        QAction* item = MenuItem("Popup1Tile", i);
        const QSignalBlocker quiet(item);
        item->setChecked(i == index);
    }
    ProgramSettings.TileMainBackGraphic = index == 0 ? -1 : 0;
    area_->update();
}

void MainMenu::Popup2Preview_Click(int index)
{
    for (int i = 0; i <= 2; ++i) {
        QAction* item = MenuItem("Popup2Preview", i);
        const QSignalBlocker quiet(item);
        item->setChecked(i == index);
    }
    ProgramSettings.PreviewOption = index;
    ShowCurrentChart();
}

void MainMenu::OpenClone(const CloneRequest& request)
{
    auto* clone = new CloneWindow(request);
    clone->show();
}

// ---- The chart list -------------------------------------------------------

std::vector<int> MainMenu::ColumnKinds()
{
    return columnKinds_;
}

int MainMenu::GetChartCount()
{
    return lvCharts->topLevelItemCount();
}

int MainMenu::GetChartSelCount()
{
    return static_cast<int>(lvCharts->selectedItems().size());
}

bool MainMenu::ChartItemIsSelected(int row)
{
    const QTreeWidgetItem* item = lvCharts->topLevelItem(row - 1);
    return item && item->isSelected();
}

int MainMenu::GetChartListIndex()
{
    if (GetChartCount() == 0)
        return -1;
    QTreeWidgetItem* current = lvCharts->currentItem();
    return current ? lvCharts->indexOfTopLevelItem(current) : -1;
}

int MainMenu::GetChartIndex(bool& found)
{
    int id = 0;
    found = commands_->GetChartIndex(id);
    return found ? id : 0;
}

void MainMenu::ClearChartSelection()
{
    for (int row = 1; row <= GetChartCount(); ++row)
        lvCharts->topLevelItem(row - 1)->setSelected(false);
}

void MainMenu::SelectSingleChart(int row)
{
    ClearChartSelection();
    SelectChartRow(row);
    bool found = false;
    const int id = GetChartIndex(found);
    if (found)
        OnChartClick(id);
}

void MainMenu::OnChartClick(int chartId)
{
    if (chartId <= 0)
        return;
    const int slot = ChartSlotOfId(chartId);
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    EnableChartMenuItems(true, false);
    const CalcChartSlot& chart = ChartSlot(slot);
    const bool ownData = ChartNeedsSaving(slot, false);
    for (const char* item : {"ChartSave", "ChartEdit", "ChartEditComment"})
        MenuItem(item)->setEnabled(ownData);
    MenuItem("ChartEditEvents")
        ->setEnabled(IsRadixChartKind(chart.Chart.ChartClass, chart.Chart.ChartType));
    DrawCurrentChartPreview();
}

void MainMenu::DrawCurrentChartPreview()
{
    const int slot = CurrentChartSlot;
    preview_ = PreviewContentOf(
        slot, ProgramSettings.PreviewOption, ProgramSettings.PreviewCaptionFontSize,
        std::filesystem::path(ProgramSettings.WheelFile[6]).stem().string());
    const ChartStatusTexts status = ChartStatusTextsOf(slot);
    lblSaved->setText(Q(status.saved));
    lblEvents->setText(Q(status.events));
    lblComments->setText(Q(status.comments));
    Window->update();
    Info->update();
}

void MainMenu::ShowCurrentChart()
{
    bool found = false;
    const int id = GetChartIndex(found);
    if (found)
        OnChartClick(id);
}

void MainMenu::DisplayOptionRefresh()
{
    if (GetChartListIndex() >= 0)
        DrawCurrentChartPreview();
}

void MainMenu::RefreshCurrentChart()
{
    ShowCurrentChart();
    update();
}

void MainMenu::DoReDraw()
{
    ShowCurrentChart();
}

void MainMenu::AddChartRow(int position, const std::vector<std::string>& cells)
{
    auto* item = new QTreeWidgetItem();
    for (size_t i = 0; i < cells.size(); ++i)
        item->setText(static_cast<int>(i), Q(cells[i]));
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
        item->setText(static_cast<int>(i), Q(cells[i]));
}

void MainMenu::RemoveChartRow(int position)
{
    delete lvCharts->takeTopLevelItem(position - 1);
    // The row before joins the selection and becomes the current row; the
    // other rows keep their marks, so that deleting a run of selected rows
    // one by one reaches every one of them.
    if (QTreeWidgetItem* before = lvCharts->topLevelItem(position - 2)) {
        before->setSelected(true);
        lvCharts->setCurrentItem(before, 0, QItemSelectionModel::NoUpdate);
    }
}

void MainMenu::SelectChartRow(int position)
{
    QTreeWidgetItem* item = lvCharts->topLevelItem(position - 1);
    if (!item)
        return;
    lvCharts->clearSelection();
    item->setSelected(true);
    lvCharts->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    lvCharts->scrollToItem(item);
}

int MainMenu::SelectedChartId(bool& found)
{
    return GetChartIndex(found);
}

void MainMenu::AddMirrorEntry(const std::string& text, const std::string& plain)
{
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        form->ChartList->addItem(Q(text));
    DynamicEntry->cmbAltRadix->addItem(Q(plain));
}

void MainMenu::SetMirrorEntry(int index, const std::string& text, const std::string& plain)
{
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        if (QListWidgetItem* item = form->ChartList->item(index))
            item->setText(Q(text));
    if (index < DynamicEntry->cmbAltRadix->count())
        DynamicEntry->cmbAltRadix->setItemText(index, Q(plain));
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
    preview_ = PreviewContent{};
    for (QLabel* label : {lblSaved, lblEvents, lblComments})
        label->clear();
    Window->update();
}

void MainMenu::ProcessEvents()
{
    QApplication::processEvents();
}

void MainMenu::SetCommandEnabled(const std::string& control, int index, bool enabled)
{
    if (QAction* item = MenuItem(Q(control), index))
        item->setEnabled(enabled);
}

void MainMenu::UpdateTeacherSettingsMenu(bool)
{
    // The teacher-settings entries of the utilities menu arrive with the
    // teacher settings; until then there is nothing to rebuild.
}

// ---- Hand-over, settings and close ----------------------------------------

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

void MainMenu::ApplySettingsToMenus()
{
    UpdateDisplaySwitchItems();
    if (QAction* save = MenuItem("SaveSettings")) {
        const QSignalBlocker quiet(save);
        save->setChecked(ProgramSettings.SaveOnExit);
    }
    for (int i = 0; i <= 1; ++i) {
        QAction* tile = MenuItem("Popup1Tile", i);
        const QSignalBlocker quiet(tile);
        tile->setChecked((i == 0) == (ProgramSettings.TileMainBackGraphic != 0));
    }
    for (int i = 0; i <= 2; ++i) {
        QAction* option = MenuItem("Popup2Preview", i);
        const QSignalBlocker quiet(option);
        option->setChecked(i == ProgramSettings.PreviewOption);
    }
    if (area_)
        area_->update();
}

void MainMenu::StorePlacement()
{
    FormPlacement current;
    current.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    const QRect normal = current.state == 0 ? geometry() : normalGeometry();
    current.left = normal.x() * kTwipsPerPixel;
    current.top = normal.y() * kTwipsPerPixel;
    current.width = normal.width() * kTwipsPerPixel;
    current.height = normal.height() * kTwipsPerPixel;
    SaveFormPlacement(kForm, current, true);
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
        kForm, {}, 2, current, true, screenSize.width() * kTwipsPerPixel,
        screenSize.height() * kTwipsPerPixel, static_cast<int>(QGuiApplication::screens().size()));
    if (placed.state == 1)
        return;
    setGeometry(static_cast<int>(placed.left / kTwipsPerPixel),
                static_cast<int>(placed.top / kTwipsPerPixel),
                static_cast<int>(placed.width / kTwipsPerPixel),
                static_cast<int>(placed.height / kTwipsPerPixel));
    setWindowState(placed.state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool MainMenu::Unload()
{
    if (unloaded_)
        return true;
    QApplication::processEvents();
    // Unsaved charts: the unsaved-charts window may cancel the close.
    bool unsaved = false;
    for (int row = ChartListCount; row >= 1 && !unsaved; --row) {
        const int slot = ChartSlotOfId(ChartListIds[static_cast<size_t>(row)]);
        unsaved =
            ChartNeedsSaving(slot, ChartSlot(slot).Saved != 0) && ChartSlot(slot).Retained == 0;
    }
    if (unsaved && UnsavedChartsCancelClose && UnsavedChartsCancelClose())
        return false;
    unloaded_ = true;
    Timer1->stop();
    TeacherSettingsInUse = false;
    if (ProgramSettings.SaveOnExit)
        SaveSettings();
    WriteVersionMark();
    SaveRecentPages();
    // Only the program's own scratch files, each by its exact name. While
    // charts that were neither saved nor retained are listed they are kept:
    // the next start offers those charts back instead of losing them.
    if (!unsaved || UnsavedChartsCancelClose)
        for (const std::string& file : RetainedScratchFiles(ChartIdCounter)) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    if (ThePrintQueue)
        ThePrintQueue->Clear();
    WriteCloseSettings();
    SavePlaceLists();
    StorePlacement();
    for (int i = 0; i < 5; ++i)
        WriteFormSettingValue(kForm, PanelViewKey(i), PanelViews[static_cast<size_t>(i)] ? 1 : 0);
    for (QWidget* form : {static_cast<QWidget*>(SubsidEntry), static_cast<QWidget*>(DynamicEntry),
                          static_cast<QWidget*>(MultiWheel), static_cast<QWidget*>(ChartView)})
        form->close();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* clone = dynamic_cast<CloneWindow*>(window))
            clone->close();
    SetChartListWindows(nullptr);
    SetChartCommandHost(nullptr);
    return true;
}

void MainMenu::WriteCloseSettings()
{
    const ProgramSettingsData& s = ProgramSettings;
    for (const char* key :
         {"RepGlyphsOn", "RepColorsOn", "RepBoldOn", "RepHeaderOn", "RepModulus", "RepOrb"})
        WriteLoadedSetting(key);
    for (size_t n = 0; n < s.ChartsMRU.size() && n < kMostRecentListEntries; ++n)
        WriteSetting(kChartsMRUList, static_cast<int>(n + 1), s.ChartsMRU[n]);
    for (const char* key : {"ShowAnglesInGrid", "AngleInDMS", "AngleBaseTo180"})
        WriteLoadedSetting(key);
    for (size_t n = 0; n < s.FoldersMRU.size() && n < kMostRecentListEntries; ++n)
        WriteSetting(kFoldersMRUList, static_cast<int>(n + 1), s.FoldersMRU[n]);
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    if (Unload())
        event->accept();
    else
        event->ignore();
}

} // namespace zn
