// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QToolBar>
#include <QTreeWidget>

#include <cmath>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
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
#include "core/text/trim.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_columns.h"
#include "net/news/lumora_options.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/print/print_queue.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/common/control_helpers.h"
#include "ui/common/window_placement.h"
#include "ui/main/chart_preview.h"
#include "ui/main/current_time_panel_model.h"
#include "ui/main/first_run_questions.h"
#include "ui/main/main_background.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/menu_item_commands.h"
#include "ui/main/program_close.h"
#include "ui/main/startup_trace.h"
#include "ui/net/updated_files_window.h"
#include "ui/tasks/task_startup.h"

// The main window's central area: the background, the current-settings grid,
// the current chart's preview and the chart list's panel, their layout and
// colours, and the window's first activation.

namespace zn {

using namespace main_window_parts;

namespace {

// Builds the main window's panels once, then keeps them in step with the settings. The
// custom-painted widgets hold little state: each keeps a pointer to MainMenu and asks it for its
// cells or preview whenever it paints, so a repaint is enough to show a change. BuildPanels must
// come first, because Form_Load, Form_Activate and the colour methods use its widgets unchecked.
// PanelViews holds the five visibility flags: Form_Load reads them, ApplyPanelViews and
// mnuPrefView_Click change them, and ShowBar and Form_Resize carry them out. Clicks in the
// settings grid come back through Info_MouseDown, which runs the cell's command and refreshes
// whatever it may have altered.
QFont CaptionFont()
{
    const bool trueType = TheFontManager && TheFontManager->ForceTruetype();
    QFont font(trueType ? "Calibri" : "MS Sans Serif");
    font.setPointSizeF(trueType ? 11 : 8.5);
    font.setBold(true);
    return font;
}

// The size is given in twips and fixed in pixels, so no layout stretches the panel. Form_Resize
// later replaces the width of PanelInfo alone; the other two panels keep the size set here.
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

MainArea::MainArea(MainMenu* owner) : QWidget(owner), owner_(owner)
{
    setObjectName("MainArea");
}

void MainArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), back);
    // Cleared before the early returns, so the flag stays false when no file is set or the picture
    // cannot be loaded. BackgroundPictureShown therefore reports the outcome of the last paint,
    // not of the current setting.
    pictureShown_ = false;
    const QString file = Q(ProgramSettings.MainBackGraphicFile);
    if (file.isEmpty())
        return;
    // The picture is read and drawn once per file and size: a paint only
    // copies it.
    const bool tiled = ProgramSettings.TileMainBackGraphic != 0;
    // A tiled picture is asked for with an empty size, meaning its own, so resizing the window
    // keeps the cached copy. A stretched one is keyed by the area's size and is rendered again
    // after each resize.
    const QPixmap picture = LoadPicture(file, tiled ? QSize() : size());
    if (picture.isNull())
        return;
    if (tiled)
        painter.drawTiledPixmap(rect(), picture);
    else
        painter.drawPixmap(rect(), picture);
    pictureShown_ = true;
}

void MainArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        owner_->Menu("Popup1")->exec(event->globalPosition().toPoint());
}

QPixmap MainArea::LoadPicture(const QString& file, const QSize& size)
{
    // A failed load is cached too: the null pixmap stays under this name and size, and the disk is
    // not tried again until one of the two changes. The caller has already turned away an empty
    // name, which would match the initial cache.
    if (file == cachedFile_ && size == cachedSize_)
        return cached_;
    cachedFile_ = file;
    cachedSize_ = size;
    cached_ = QPixmap();
    if (!DataFileExists(file.toStdString()))
        return cached_;
    if (file.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer drawing(file);
        // An empty size selects the drawing's default size. If that is empty as well, or the file
        // is not valid SVG, the cached pixmap stays null and paintEvent leaves the plain
        // background.
        const QSize drawn = size.isEmpty() ? drawing.defaultSize() : size;
        cached_ = QPixmap();
        if (drawing.isValid() && !drawn.isEmpty()) {
            cached_ = QPixmap(drawn);
            // A new pixmap's contents are undefined. Clearing it to transparent also lets the
            // background colour show through wherever the drawing paints nothing.
            cached_.fill(Qt::transparent);
            // The painter lives only in this block, so it has finished with the pixmap before the
            // pixmap is copied to the caller.
            QPainter painter(&cached_);
            drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn)));
        }
    } else {
        const QImage image(file);
        cached_ = image.isNull()   ? QPixmap()
                  : size.isEmpty() ? QPixmap::fromImage(image)
                                   : QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation));
    }
    return cached_;
}

namespace {

// The grid tells its rows apart by navy, maroon and purple text. Those read
// on a light button colour only: on a dark theme's the same hues are taken
// as light tints, so the text keeps its contrast.
QColor SettingsGridTextColour(GridColour colour, const QColor& background)
{
    // Lightness runs from 0 to 255, so 127 still counts as dark and 128 as light.
    const bool dark = background.lightness() < 128;
    switch (colour) {
    case GridColour::Blue:
        return dark ? QColor(150, 180, 255) : QColor(0, 0, 128);
    case GridColour::Red:
        return dark ? QColor(255, 150, 150) : QColor(128, 0, 0);
    default:
        return dark ? QColor(235, 160, 235) : QColor(128, 0, 128);
    }
}

} // namespace

SettingsGrid::SettingsGrid(MainMenu* owner) : QWidget(owner), owner_(owner)
{
    setObjectName("Info");
    setCursor(Qt::PointingHandCursor);
}

void SettingsGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor background = palette().color(QPalette::Button);
    p.fillRect(rect(), background);
    const int w = width() / 2, h = height() / 7;
    const QColor dark = palette().color(QPalette::Shadow);
    const QColor light = palette().color(QPalette::Light);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 7; ++r) {
            // The origin is worked out from the full size instead of adding up the rounded cell
            // size, which spreads the leftover pixels over the rows. At a height of 100, h is 14
            // and the last row starts at 600 / 7 = 85, where six steps of 14 would give 84.
            const int x = c * width() / 2, y = r * height() / 7;
            p.setPen(dark);
            p.drawLine(x, y + h - 1, x + w, y + h - 1);
            p.drawLine(x + w - 1, y, x + w - 1, y + h);
            p.setPen(light);
            p.drawLine(x, y, x + w, y);
            p.drawLine(x, y, x, y + h);
        }
    // The cells are fetched afresh at every paint and not stored here, so after a setting changes
    // the grid needs only an update().
    const std::array<SettingsCell, 14> cells = owner_->CurrentSettingsCells();
    // A screen reader reads what the grid draws.
    QString spoken;
    for (const SettingsCell& cell : cells)
        spoken += Q(cell.label) + ": " + Q(cell.value) + "\n";
    // Set only when the text differs, so that ordinary repaints do not announce the same
    // description again. Trimming drops the line break left after the last cell.
    if (accessibleDescription() != spoken.trimmed())
        setAccessibleDescription(spoken.trimmed());
    QFont font = p.font();
    font.setPointSizeF(8);
    font.setBold(false);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const double W = width();
    const double labelX[2] = {0.02 * W, 0.52 * W};
    const double valueX[2] = {0.2 * W, 0.75 * W};
    // Each value runs to the end of its half. For a width of 600 the values start at 120 and 450
    // and are 180 and 150 wide, ending at 300 and 600.
    const double valueWidth[2] = {std::floor(0.3 * W), W - std::floor(0.75 * W)};
    for (int i = 0; i < 14; ++i) {
        // Cells are numbered down the left column and then down the right: 0 to 6 are on the left,
        // 7 is the top right cell and 13 the bottom right. The order of CurrentSettingsCells has
        // to match this.
        const int c = i / 7, r = i % 7;
        const SettingsCell& cell = cells[static_cast<size_t>(i)];
        p.setPen(SettingsGridTextColour(cell.colour, background));
        const QRectF line(0, r * height() / 7.0, W, height() / 7.0);
        p.drawText(QRectF(labelX[c], line.top(), valueX[c] - labelX[c], line.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, Q(cell.label));
        QString value = Q(cell.value);
        // Only cells marked fitValue are shortened with an ellipsis, measured in the same font
        // they are drawn with and with 4 pixels to spare.
        if (cell.fitValue)
            value = metrics.elidedText(value, Qt::ElideRight, static_cast<int>(valueWidth[c]) - 4);
        p.drawText(QRectF(valueX[c], line.top(), valueWidth[c], line.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, value);
    }
}

void SettingsGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        owner_->Info_MouseDown(event->position().x(), event->position().y());
}

PreviewBox::PreviewBox(MainMenu* owner) : QWidget(owner), owner_(owner)
{
    setObjectName("Window");
}

void PreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const PreviewContent& preview = owner_->CurrentPreview();
    // The description is the chart's name, followed by its comment on a second line if it has one.
    // As in the grid, it is stored only when it has changed.
    const QString spoken =
        preview.hasChart
            ? Q(preview.name + (preview.comment.empty() ? std::string() : "\n" + preview.comment))
            : QStringLiteral("No chart");
    if (accessibleDescription() != spoken)
        setAccessibleDescription(spoken);
    DrawChartPreview(painter, QRectF(rect()), preview);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline drawn with drawRect reaches one pixel beyond the rectangle's width and
    // height. Without the adjustment the right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (preview.hasChart)
        TraceStartup("chart preview drawn");
}

void PreviewBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        owner_->Menu("Popup2")->exec(event->globalPosition().toPoint());
}

// ---- Panels ---------------------------------------------------------------

void MainMenu::BuildPanels()
{
    area_ = new MainArea(this);
    setCentralWidget(area_);

    PanelInfo = MakePanel(area_, "PanelInfo", kInfoWidthTwips, kInfoHeightTwips);
    MakeCaption(PanelInfo, "Label3", "Current Settings", 0, 30, 8595);
    // The constructor takes the main window both as parent and as owner. Setting the parent
    // afterwards moves the widget into its panel, while owner_ goes on pointing at the main
    // window. The preview box below is made the same way.
    Info = new SettingsGrid(this);
    Info->setParent(PanelInfo);
    Info->setAccessibleName("Current Settings");
    // Under its caption, to the panel's lower edge less the margin.
    Info->setGeometry(Px(60), Px(330), Px(8985), Px(kInfoHeightTwips - 390));

    PanelCurChart = MakePanel(area_, "PanelCurChart", kCurChartWidthTwips, kCurChartHeightTwips);
    MakeCaption(PanelCurChart, "Label2", "Current Chart Preview", 210, 90, 4905);
    Window = new PreviewBox(this);
    Window->setParent(PanelCurChart);
    Window->setAccessibleName("Current Chart Preview");
    Window->setGeometry(Px(60), Px(360), Px(5130), Px(5340));
    auto statusLabel = [this](const char* name, int left, int width, int height) {
        auto* label = new QLabel(PanelCurChart);
        label->setObjectName(name);
        label->setGeometry(Px(left), Px(5730), Px(width), Px(height) + 3);
        label->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so its mouse events are routed through the main window's
        // event filter.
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
    lvCharts->setAccessibleName("Calculated Charts");
    lvCharts->setObjectName("lvCharts");
    lvCharts->setGeometry(Px(45), Px(360), Px(4710), Px(5535));
    lvCharts->setRootIsDecorated(false);
    lvCharts->setUniformRowHeights(true);
    lvCharts->setAllColumnsShowFocus(true);
    lvCharts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // In an item view the mouse events go to the viewport, so a filter on the tree widget itself
    // would not see them.
    lvCharts->viewport()->installEventFilter(this);
    connect(lvCharts, &QTreeWidget::itemClicked, this, [this] { ShowCurrentChart(); });
    // The current item is null when the list is emptied, and it can also change from code.
    // Requiring a row and the keyboard focus keeps such changes from refreshing the preview; mouse
    // clicks are covered by itemClicked above.
    connect(lvCharts, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
                // The arrow keys move the current row.
                if (now && lvCharts->hasFocus())
                    ShowCurrentChart();
            });
    // The command runs only if GetChartIndex reports a chart through its reference argument;
    // otherwise the double click does nothing.
    connect(lvCharts, &QTreeWidget::itemDoubleClicked, this, [this] {
        bool found = false;
        GetChartIndex(found);
        if (found)
            RunCommand("ViewChart");
    });
}

// Needs the panels, the menu items and the PanelNow boxes to exist, since it uses them without
// checking. The panel flags are only read here; ApplyPanelViews adjusts and applies them at the
// first activation.
void MainMenu::Form_Load()
{
    MainWindowActive = true;
    PanelViews = ReadPanelViews(kForm);
    MenuItem("mnuDebug")->setVisible(DebugMode);
    LoadButtonImages(ReadSetting(kToolbarButtonsKey, FormSettingsFile()));
    const QFont glyphs = FontForLogicalName(FontManager::kStdScreenFont);
    for (int i : {3, 4})
        PanelNow[static_cast<size_t>(i)]->setFont(glyphs);

    ListColumnLayout layout;
    LoadListColumns(std::string(kForm), layout);
    const double scale = 1.0;
    // The name column takes what is left of the list's inside width.
    lvCharts->ensurePolished();
    // The frame width depends on the style, which is why the list is polished before this
    // measurement. The frame is taken off on both sides, with 4 more pixels to spare.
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

// Runs at every activation of the window. The steps up to the update offer are repeated each time,
// while the colours and the startup work further down are each guarded by a flag of their own.
void MainMenu::Form_Activate()
{
    UpdateDisplaySwitchItems();
    const PanelPlaceTexts place = PanelPlaceTextsOf(ProgramSettings);
    PanelNow[5]->setText(Q(place.zone));
    PanelNow[6]->setText(Q(place.place));
    PanelNow[7]->setText(Q(place.coordinates));
    MainWindowActive = true;
    // The time box is rewritten at once, and the panel brought up to date.
    panelShown_[1].clear();
    Timer1_Timer();
    // The least width must be stored before the fitting call, which takes it as the lower limit.
    // The box gets the wider limit when the local zone differs from the default zone in the
    // settings.
    PanelNow[2]->setProperty(
        kLeastWidthProperty,
        Px(LocalZoneHours() != static_cast<float>(ProgramSettings.DefaultZoneHours) ? 1510 : 1020));
    FitPanelBoxToText(*PanelNow[2]);
    // A user tree made whole in this run has nothing to offer from the
    // update list.
    RetireUpdateList();
    OfferUpdatedFiles(this);
    if (!coloursSet_) {
        coloursSet_ = true;
        SetMainColors();
    }
    if (!FirstActivationDone) {
        // Set before the work starts: the startup tasks and questions can process events, and
        // another activation arriving meanwhile would otherwise start them a second time.
        FirstActivationDone = true;
        ApplyPanelViews();
        RunStartupTasks(ProgramTaskServices());
        FirstRunQuestions();
    }
}

void MainMenu::FirstRunQuestions()
{
    FirstRunHooks hooks;
    hooks.pumpEvents = [] { QApplication::processEvents(); };
    // Counts days from the program file's last modification to today, so a file dated 1 March
    // gives 30 on 31 March. A date in the future gives a negative number, and an unreadable date
    // gives 0.
    hooks.programAgeDays = [] {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        return program.lastModified().date().daysTo(QDate::currentDate());
    };
    hooks.repaint = [this] { repaint(); };
    hooks.runCommand = [this](const std::string& command) { RunCommand(command); };
    AskFirstRunQuestions(hooks);
}

void MainMenu::ApplyPanelViews()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A maximized window is judged by the full height of the primary screen, any other by its own
    // height. The result is converted to twips before StartingPanelViews gets it.
    const double height =
        (isMaximized() && screen ? screen->size().height() : this->height()) * kTwipsPerPixel;
    // The adjusted flags replace the stored ones, so later toggles start from what is really on
    // screen.
    PanelViews = StartingPanelViews(PanelViews, height);
    for (int i = 0; i < 5; ++i)
        ShowBar(i);
    Form_Resize();
}

void MainMenu::ShowBar(int index)
{
    const bool on = PanelViews[static_cast<size_t>(index)];
    if (QAction* item = MenuItem("mnuPrefView", index)) {
        // Setting the mark from code would emit the item's signals. Blocking them keeps this
        // update from being taken for a choice made in the menu.
        const QSignalBlocker quiet(item);
        item->setChecked(on);
    }
    // The order has to match both PanelViews and the menu index. Entry 2 is the settings panel
    // inside the central area; the other four are toolbars.
    QWidget* bars[5] = {Toolbar1, Toolbar2, PanelInfo, Toolbar3, Toolbar4};
    bars[index]->setVisible(on);
}

void MainMenu::mnuPrefView_Click(int index)
{
    // The index goes unchecked into PanelViews and the five-entry array in ShowBar, so anything
    // outside 0 to 4 is dropped here.
    if (index < 0 || index > 4)
        return;
    PanelViews[static_cast<size_t>(index)] = !PanelViews[static_cast<size_t>(index)];
    ShowBar(index);
    Form_Resize();
}

void MainMenu::Form_Resize()
{
    // resizeEvent leads here too, and it can arrive before BuildPanels has made the area.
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
    // Px(60) is the grid's left margin from BuildPanels, taken off on both sides so that the grid
    // stays centred in the panel.
    Info->setFixedWidth(out.infoWidth - 2 * Px(60));
    if (QLabel* caption = PanelInfo->findChild<QLabel*>("Label3"))
        caption->setFixedWidth(Info->width());
    // A hidden settings panel is not moved. Its position is also an input to the next layout, as
    // infoTop above.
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
    // Only an overshoot of 1 to 19 pixels is trimmed: a header of 305 over a viewport of 300
    // narrows the last column by 5. From 20 on the columns are left as they are and the list may
    // scroll.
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
    // The colour is written back, so the setting holds the value that MainColoursOf settled on.
    ProgramSettings.MainBackColor = colours.back;
    area_->back = ColourOf(colours.back, palette());
    QPalette text = area_->palette();
    text.setColor(QPalette::WindowText, ColourOf(colours.text, palette()));
    area_->setPalette(text);
    // The background colour is a plain member that Qt does not watch, so the repaint has to be
    // requested.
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
    // Info_MouseDown calls this after every click, so an unchanged background returns early and
    // spares the palette change and the preview refresh.
    if (list.color(QPalette::Base) == wanted)
        return;
    list.setColor(QPalette::Base, wanted);
    list.setColor(QPalette::Text, ColourOf(ContrastColour, palette()));
    lvCharts->setPalette(list);
    ShowCurrentChart();
}

bool MainMenu::BackgroundPictureShown() const
{
    return area_->PictureShown();
}

SettingsGridValues MainMenu::GridValues() const
{
    return CurrentSettingsGridValues();
}

std::array<SettingsCell, 14> MainMenu::CurrentSettingsCells() const
{
    return SettingsGridCells(GridValues());
}

void MainMenu::Info_MouseDown(double x, double y)
{
    const int cell = SettingsGridCellAt(x, y, Info->width(), Info->height());
    // The cells are built again at the click, so the command acts on the present settings and not
    // on what was last painted. The index is used as it comes, and must lie within the 14 cells.
    RunSettingsGridCell(*this, CurrentSettingsCells()[static_cast<size_t>(cell)]);
    // The command may have changed any setting, so the window, the grid, the list's colours and
    // the preview are all brought up to date.
    update();
    Info->update();
    ApplyListColours();
    ShowCurrentChart();
}

} // namespace zn
