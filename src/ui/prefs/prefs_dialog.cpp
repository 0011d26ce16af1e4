// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/text/trim.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/qt_text.h"
#include "pages/fonts/font_manager.h"
#include "platform/program_state.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/window_placement.h"
#include "ui/designer/page_browser.h"
#include "ui/places/acs_data_dialog.h"
#include "ui/places/place_db_dialog.h"
#include "ui/prefs/prefs_boxes.h"
#include "ui/prefs/prefs_chooser_steps.h"
#include "ui/prefs/prefs_commands.h"
#include "ui/prefs/prefs_controls.h"
#include "ui/prefs/prefs_fields.h"

namespace zn {

// Builds the Preferences window, moves values between its controls and a PrefsModel, and runs it.
// The constructor makes the pages first and then connects the command rows, whose controls are
// looked up by object name. Activate loads the model and fills the controls. Edits with rules of
// their own go to the model at once and are shown again, while plain switches and choices wait for
// ToModel when OK is pressed. filling_ is raised while controls are set from code, so that
// handlers which would take a fill for an edit can tell the two apart.
std::function<void(PrefsDialog&)> PrefsDialogShown;
ZN_PROGRAM_STATE_RESET(kResetUi + 63, PrefsDialogShown, [] { PrefsDialogShown = {}; });

namespace {

// An id for which the group has no button leaves the choice as it is.
void Check(QButtonGroup* group, int id)
{
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
}

// A QButtonGroup reports -1 when nothing is checked, and the fallback then takes its place. The
// glyph groups pass 1, as their ids start there.
int Checked(QButtonGroup* group, int fallback = 0)
{
    const int id = group->checkedId();
    return id == -1 ? fallback : id;
}

void FillCombo(QComboBox* box, const std::vector<std::string>& items)
{
    // The first item added to an empty box becomes the current one, so a caller that wants another
    // sets the index after this.
    box->clear();
    for (const std::string& item : items)
        box->addItem(Q(item));
}

// The recent values of a number box, as the user's desktop writes numbers.
void FillNumberCombo(QComboBox* box, const std::vector<std::string>& items)
{
    // Refilling also changes the edit text, so the callers write the text to be shown after the
    // list.
    box->clear();
    for (const std::string& item : items)
        box->addItem(ShownNumber(item));
}

// An editable combo box whose text is read again when it is left, an entry
// is chosen or Enter is pressed.
void OnLeave(QComboBox* box, const std::function<void()>& leave)
{
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box, leave);
    // This signal comes from the user's choice and not from setCurrentIndex. Choosing an entry and
    // then leaving the box calls `leave` twice, so it must bear being repeated.
    QObject::connect(box, qOverload<int>(&QComboBox::activated), box, leave);
}

// The option group under `root` whose buttons are named base_<id>: every
// group has a button of id 0, which names it.
QButtonGroup* ChoiceGroupIn(const QObject& root, const char* base)
{
    auto* first = root.findChild<QAbstractButton*>(QString("%1_0").arg(base));
    // Null when the button is not found or is in no group, so buttons made by a control table must
    // have gone through OptionsIn first.
    return first != nullptr ? first->group() : nullptr;
}

// The radio buttons base_0, base_1, ... that a control table made under
// `root`, joined in one group of their box with their numbers as ids.
QButtonGroup* OptionsIn(const QWidget& root, const char* base)
{
    QButtonGroup* group = nullptr;
    // Counts up until a number is missing: with optCalendar_0 and optCalendar_1 the search for 2
    // ends it. Buttons after a gap would stay out of the group, and without base_0 the result is
    // null.
    for (int id = 0;; ++id) {
        auto* option = root.findChild<QRadioButton*>(QString("%1_%2").arg(base).arg(id));
        if (option == nullptr)
            return group;
        if (group == nullptr)
            group = new QButtonGroup(option->parentWidget());
        group->addButton(option, id);
    }
}

// The control of that object name under a page's frame, kept in the member.
template <class Control>
Control* TakeNamed(const QWidget& frame, Control*& member, const char* name)
{
    // The member becomes null when the frame has no such name of that type. Callers use the result
    // directly, so the name must match the one in the control table.
    member = frame.findChild<Control*>(name);
    return member;
}

QString Drawable(const std::string& glyph)
{
    return TheGlyphMap().ToDrawable(glyph);
}

} // namespace

PrefsChoosers DefaultPrefsChoosers()
{
    PrefsChoosers c;
    c.swissEphFolder = [](QWidget* parent) {
        return S(QFileDialog::getExistingDirectory(
            parent, "Select folder containing Swiss Ephemeris files", Q(FolderPaths[fpSwissEph])));
    };
    c.wordProcessor = [](QWidget* parent, const std::string& current) {
        QFileDialog dialog(parent, "Select Word Processor...", Q(TrimBlanks(current)));
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Folders stay listed beside the executable files, so that the user can still move through
        // the disk.
        dialog.setFilter(QDir::Files | QDir::Executable | QDir::AllDirs | QDir::NoDotAndDotDot);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::string();
        const QString chosen = dialog.selectedFiles().front();
        // A name can be typed past the filter, so the file is tested again, and one that cannot be
        // run counts as cancelled.
        return QFileInfo(chosen).isExecutable() ? S(chosen) : std::string();
    };
    c.taskFile = [](QWidget* parent, const std::string& current) {
        // Opens at the current task file, or in the tasks folder while there is none.
        const std::string start = current.empty() ? FolderPaths[fpTasks] : current;
        return S(QFileDialog::getOpenFileName(parent, "Select Task File", Q(start),
                                              "Task Files (*.tsk)"));
    };
    c.page = [](std::int16_t charts, const std::string& current) {
        return RunPageBrowser(charts, current, false, "", false);
    };
    c.emailOptions = EditProgramEmailOptions;
    c.placePicker = [](QWidget* parent) {
        ShowPlacePicker(parent, [parent] {
            AcsDataDialog& atlas = SharedAcsDataDialog();
            // The place goes into the atlas's model first, FromModel then copies it to the
            // controls, and only after that is the window shown.
            FillAtlasFromDefaultPlace(atlas.Model());
            atlas.FromModel();
            atlas.ShowFor(parent);
        });
    };
    return c;
}

PrefsDialog::PrefsDialog(QWidget* parent, PrefsServices services, PrefsChoosers choosers)
    : QDialog(parent), model_(std::move(services)), choosers_(std::move(choosers))
{
    setObjectName("frmPrefs");
    setWindowTitle("Preferences");
    setModal(true);

    const ControlBuilder make(this);
    make.Make(tbsOptions, "tbsOptions");
    using PageMaker = void (PrefsDialog::*)(QWidget * frame);
    // One maker for each tab, in tab order. The captions, the tips, TabFrameMap and the positions
    // in PrefsBoxesOfTab follow the same order and must change together with it.
    const std::array<PageMaker, kPrefsTabCount> makers = {
        &PrefsDialog::CalculationsPage, &PrefsDialog::ProgsPage,       &PrefsDialog::ZodiacPage,
        &PrefsDialog::HousesPage,       &PrefsDialog::PointsPage,      &PrefsDialog::ViewMenuPage,
        &PrefsDialog::MiscPage,         &PrefsDialog::ComplimentsPage, &PrefsDialog::DatesPage,
        &PrefsDialog::InterpsPage,      &PrefsDialog::PlacesPage,      &PrefsDialog::ChartsPage,
        &PrefsDialog::AutoRunPage,      &PrefsDialog::EphemeridesPage, &PrefsDialog::StationsPage,
        &PrefsDialog::EclipsesPage,     &PrefsDialog::GlyphsPage};
    for (int i = 0; i < kPrefsTabCount; ++i) {
        // Every tab shows one titled frame, which its page fills.
        auto* page = new QWidget;
        (this->*makers[static_cast<size_t>(i)])(Frame(page, i));
        // This makes the page a child of the tab widget. Until then a search from the dialog does
        // not reach its controls, which is why the page makers search from their own frame.
        tbsOptions->addTab(page, kPrefsTabCaptions[static_cast<size_t>(i)]);
        tbsOptions->setTabToolTip(i, kPrefsTabTips[static_cast<size_t>(i)]);
    }
    tbsOptions->setUsesScrollButtons(true);
    // Needs every page in place, since the commands find their buttons and groups by searching the
    // whole dialog.
    ConnectCommands();
    // Connected after the tabs are added: the first tab added becomes current and raises this
    // signal, which would overwrite the remembered tag before Activate has read it.
    connect(tbsOptions, &QTabWidget::currentChanged, this, [this](int index) {
        model_.SelectTab(index);
        PrefsLastTag = model_.Tag();
    });

    cmdOk = make.Button("cmdOk", "&OK");
    cmdOk->setDefault(true);
    cmdCancel = make.Button("cmdCancel", "&Cancel");
    connect(cmdOk, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(tbsOptions);
    column->addLayout(CommandRow({cmdCancel}, {cmdOk}));

    // Ctrl+Tab goes on to the next tab and wraps from the last to the first,
    // wherever the focus is.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] {
        model_.NextTab();
        // The change of index raises currentChanged, which records the tag of the new tab as a
        // click on it would.
        tbsOptions->setCurrentIndex(model_.tab());
    });
    // Wide enough to show every tab, where the screen allows.
    const QMargins edge = column->contentsMargins();
    // The width of the tab bar plus the margins and a frame on both sides: a bar of 900 with
    // margins of 11 and a frame of 1 asks for 900 + 22 + 2 = 924.
    const int tabsWide = tbsOptions->tabBar()->sizeHint().width() + edge.left() + edge.right() +
                         2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    resize(OpeningSize(*this, QSize(std::max(sizeHint().width(), tabsWide), sizeHint().height())));
}

void PrefsDialog::ConnectCommands()
{
    // The lambdas refer to the rows themselves, which holds because the tables behind the spans
    // last as long as the program. The command changes the model first, and the controls named by
    // the row are filled from it afterwards.
    for (const PrefsButtonCommand& c : PrefsButtonCommands())
        connect(findChild<QPushButton*>(c.name), &QPushButton::clicked, this, [this, &c] {
            c.run(model_);
            ShowAgain(c.shown);
        });
    // idClicked comes from a click and not from setChecked, so showing the model again does not
    // run the command a second time.
    for (const PrefsChoiceCommand& c : PrefsChoiceCommands())
        connect(ChoiceGroup(c.base), &QButtonGroup::idClicked, this, [this, &c](int id) {
            c.run(model_, id);
            ShowAgain(c.shown);
        });
}

void PrefsDialog::ShowAgain(PrefsShown shown)
{
    using Show = void (PrefsDialog::*)();
    // In the order of PrefsShown without Nothing, so a value v stands at v - 1: Points is 2 and
    // finds ShowPoints at index 1. Nothing is 0 and would fall before the array, hence the test
    // below. A new value needs its entry at the matching place.
    const std::array<Show, 7> shows = {&PrefsDialog::ShowZodiac,         &PrefsDialog::ShowPoints,
                                       &PrefsDialog::ShowPlaces,         &PrefsDialog::ShowViewMenu,
                                       &PrefsDialog::ShowDates,          &PrefsDialog::ShowAutoRun,
                                       &PrefsDialog::ShowStationControls};
    if (shown != PrefsShown::Nothing)
        (this->*shows[static_cast<size_t>(shown) - 1])();
}

QWidget* PrefsDialog::Page(int position) const
{
    return tbsOptions->widget(position);
}

QWidget* PrefsDialog::Frame(QWidget* page, int position)
{
    // Frames have numbers of their own, apart from the tab positions. Caption and object name both
    // use the frame's number.
    const int index = TabFrameMap[static_cast<size_t>(position)];
    auto* frame = new QGroupBox(kPrefsFrameCaptions[static_cast<size_t>(index)], page);
    frame->setObjectName(QString("tabFrame_%1").arg(index));
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    // Only the caption is bold: the controls sit on a body of the plain font.
    auto* body = new QWidget(frame);
    QFont plain = bold;
    plain.setBold(false);
    // A widget takes its parent's font where it sets none, so bold has to be turned off here for
    // the controls below.
    body->setFont(plain);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(body);
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(frame);
    // The page puts its layout on this body, because the frame already has one and a widget holds
    // a single layout.
    return body;
}

QButtonGroup* PrefsDialog::Options(QGroupBox* box, const char* base,
                                   const std::vector<const char*>& texts,
                                   const std::vector<int>& ids)
{
    auto* group = new QButtonGroup(box);
    auto* column = new QVBoxLayout(box);
    for (size_t i = 0; i < texts.size(); ++i) {
        // The id is also the suffix of the object name, so the ids {0, 1, 10} make base_0, base_1
        // and base_10. When ids are given there must be one for each text.
        const int id = ids.empty() ? static_cast<int>(i) : ids[i];
        auto* option = new QRadioButton(texts[i], box);
        option->setObjectName(QString("%1_%2").arg(base).arg(id));
        group->addButton(option, id);
        column->addWidget(option);
    }
    // Keeps the buttons together at the top when the grid makes the box taller than they need.
    column->addStretch(1);
    return group;
}

namespace {

// A plain (not bold) group box inside a page frame.
QGroupBox* Box(const char* caption, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    QFont plain = box->font();
    plain.setBold(false);
    box->setFont(plain);
    return box;
}

QCheckBox* CheckBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// ---- The pages ------------------------------------------------------------------

QGroupBox* PrefsDialog::MakeBox(QWidget* frame, const PrefsBoxRow& row)
{
    // Each kind leaves through its own branch, so that the box gets exactly one layout.
    QGroupBox* box = Box(row.caption, frame);
    if (row.kind == PrefsBoxKind::Options) {
        Options(box, row.base, row.texts, row.ids);
        return box;
    }
    if (row.kind == PrefsBoxKind::Controls && row.layout == PrefsBoxLayout::Grid) {
        // The builder takes a list of grids, and this box offers it just one.
        QGridLayout* const grids[] = {new QGridLayout(box)};
        ControlBuilder(box).PlaceInGrids(row.cells, grids);
        return box;
    }
    if (row.kind == PrefsBoxKind::Controls) {
        // Both branches of the choice need one pointer type, hence the cast of the first.
        QBoxLayout* line = row.layout == PrefsBoxLayout::Row
                               ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                               : new QVBoxLayout(box);
        QBoxLayout* const lines[] = {line};
        ControlBuilder(box).PlaceInBoxes(row.cells, lines);
        if (row.stretch)
            line->addStretch(1);
        return box;
    }
    // What remains is a box of switches. Names and texts run side by side, entry i with entry i,
    // so there must be as many texts as names.
    auto* column = new QVBoxLayout(box);
    for (size_t i = 0; i < row.names.size(); ++i)
        column->addWidget(CheckBox(row.names[i], row.texts[i], box));
    if (row.stretch)
        column->addStretch(1);
    return box;
}

void PrefsDialog::PlaceBoxes(QWidget* frame, QGridLayout& grid, std::span<const PrefsBoxRow> rows)
{
    for (const PrefsBoxRow& row : rows)
        grid.addWidget(MakeBox(frame, row), row.row, row.column, row.rowSpan, row.columnSpan);
}

void PrefsDialog::PlaceBoxes(QWidget* frame, QVBoxLayout& column, std::span<const PrefsBoxRow> rows)
{
    for (const PrefsBoxRow& row : rows)
        column.addWidget(MakeBox(frame, row));
}

void PrefsDialog::CalculationsPage(QWidget* frame)
{
    // A layout made with a widget as parent is installed on it and owned by it, so the new grid
    // needs no other holder.
    PlaceBoxes(frame, *new QGridLayout(frame), PrefsBoxesOfTab(0));
}

void PrefsDialog::ProgsPage(QWidget* frame)
{
    PlaceBoxes(frame, *new QGridLayout(frame), PrefsBoxesOfTab(1));
    // The combo boxes exist once PlaceBoxes has run. These three lists are fixed and filled here
    // once, while the lists of the two user rates change with use and are left to ShowProgLists.
    FillCombo(TakeNamed(*frame, cmbAngProgs, "cmbAngProgs"), PrefsModel::AngleProgressionNames());
    FillCombo(TakeNamed(*frame, cmbPrimaryRate, "cmbPrimaryRate"), PrefsModel::PrimaryRateNames());
    FillCombo(TakeNamed(*frame, cmbPrimaryConverse, "cmbPrimaryConverse"),
              PrefsModel::ConverseNames());
    TakeNamed(*frame, cmbUserProgRate, "cmbUserProgRate");
    TakeNamed(*frame, cmbUserDirRate, "cmbUserDirRate");
    // Both rate boxes follow the same steps and differ in the model method that takes the number.
    for (auto [box, left] : {std::pair{cmbUserProgRate, &PrefsModel::ProgRateLeft},
                             std::pair{cmbUserDirRate, &PrefsModel::DirRateLeft}})
        OnLeave(box, [this, box = box, left = left] {
            // Setting the list and the text from code must not come back as a value the user
            // typed.
            if (filling_)
                return;
            std::string typed;
            // Text the reader turns down never reaches the model, which keeps its last rate.
            if (!ReadNumberBox(*box->lineEdit(), typed))
                return;
            (model_.*left)(typed);
            ShowProgLists();
        });
}

void PrefsDialog::ZodiacPage(QWidget* frame)
{
    PlaceBoxes(frame, *new QGridLayout(frame), PrefsBoxesOfTab(2));
    // The page joins the dialog only when all its pages are made.
    optZodType = ChoiceGroupIn(*frame, "optZodType");
    TakeNamed(*frame, lstZodiac, "lstZodiac");
    TakeNamed(*frame, cmbUserZodiac, "cmbUserZodiac");
    // Raised by the user's choice alone, so ShowZodiac can refill this list and set its index
    // without ending up here again.
    connect(lstZodiac, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        model_.SelectAyanamsa(index);
        ShowZodiac();
    });
    OnLeave(cmbUserZodiac, [this] {
        // While the chosen ayanamsa leaves this box disabled its text is for show, so it is not
        // sent back to the model.
        if (filling_ || !model_.zodiac.svpEnabled)
            return;
        std::string typed;
        if (!ReadNumberBox(*cmbUserZodiac->lineEdit(), typed))
            return;
        model_.UserSVPLeft(typed);
        ShowZodiac();
    });
}

void PrefsDialog::HousesPage(QWidget* frame)
{
    // The lists filled below hold house system 1 in row 0 and system 32 in row 31. The model keeps
    // the row, not the number of the system.
    PlaceBoxes(frame, *new QGridLayout(frame), PrefsBoxesOfTab(3));
    // The 32 house systems in each list.
    for (QListWidget* list :
         {TakeNamed(*frame, lstHouses, "lstHouses"), TakeNamed(*frame, lstHouses2, "lstHouses2")})
        for (int code = 1; code <= 32; ++code)
            list->addItem(Q(HouseSystemNames[static_cast<size_t>(code)]));
}

void PrefsDialog::PointsPage(QWidget* frame)
{
    auto* column = new QVBoxLayout(frame);
    auto* label = new QLabel("Arrange the chart points in this list to determine the ordering of "
                             "points in reports, grids and other page objects.",
                             frame);
    label->setWordWrap(true);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    // The stretch of 1 gives the list the spare width, and the buttons keep their own.
    row->addWidget(ControlBuilder(frame).Make(lstPoints, "lstPoints"), 1);
    auto* buttons = new QVBoxLayout;
    PlaceInColumn(frame, *buttons, kPrefsPointButtons);
    buttons->addStretch(1);
    row->addLayout(buttons);
    column->addLayout(row, 1);
    connect(lstPoints, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing and refilling the list moves the current row. Without this test that would
        // overwrite the selection which ShowPoints sets again at its end.
        if (!filling_)
            model_.points.selected = row;
    });
}

void PrefsDialog::ViewMenuPage(QWidget* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel("Selected Page styles for View menu", frame), 0, 0, 1, 2);
    ControlBuilder(frame).Make(lstViewMenu, "lstViewMenu")->setColumnCount(2);
    lstViewMenu->setHeaderHidden(true);
    lstViewMenu->setRootIsDecorated(false);
    lstViewMenu->setColumnWidth(0, 150);
    grid->addWidget(lstViewMenu, 1, 0, 3, 1);
    const PlacedControls buttons = ControlBuilder(frame).Place(*grid, kPrefsViewMenuButtons);
    auto* select = buttons.Get<QPushButton>("cmdSelPage");
    connect(select, &QPushButton::clicked, this, [this] {
        // The row is -1 when no item is current. Otherwise it is the index into both
        // kViewMenuStyles and the model's paths, so the three must keep one order.
        const int i = lstViewMenu->indexOfTopLevelItem(lstViewMenu->currentItem());
        if (i < 0 || !choosers_.page)
            return;
        // The browser is asked for a page with as many charts as the style has. Its answer is
        // passed on even when it is empty, so a cancelled choice is left to SetViewPage.
        model_.SetViewPage(i, choosers_.page(kViewMenuStyles[static_cast<size_t>(i)].charts,
                                             model_.viewMenu.paths[static_cast<size_t>(i)]));
        ShowViewMenu();
    });
}

void PrefsDialog::MiscPage(QWidget* frame)
{
    PlaceBoxes(frame, *new QGridLayout(frame), PrefsBoxesOfTab(6));
}

void PrefsDialog::ComplimentsPage(QWidget* frame)
{
    auto* column = new QVBoxLayout(frame);
    const PlacedControls placed = PlaceInColumn(frame, *column, kPrefsComplimentControls);
    // Entry 0 of the table is the heading, so box i takes entry i + 1: CompText[0] is the control
    // "CompText_1".
    for (size_t i = 0; i < CompText.size(); ++i)
        placed.Take(CompText[i], kPrefsComplimentControls[i + 1].name);
    placed.Take(chkCompliments, "chkCompliments");
    column->addStretch(1);
    // toggled is raised by setChecked as well as by a click, so the boxes follow the switch in
    // both cases.
    connect(chkCompliments, &QCheckBox::toggled, this, [this](bool hide) {
        for (QLineEdit* box : CompText)
            box->setEnabled(!hide);
    });
}

void PrefsDialog::DatesPage(QWidget* frame)
{
    auto* column = new QVBoxLayout(frame);
    PlaceBoxes(frame, *column, PrefsBoxesOfTab(8));
    column->addStretch(1);
    TakeNamed(*frame, txtDefCentury[0], "txtDefCentury_0");
    TakeNamed(*frame, UpDown1, "UpDown1");
    // The end year follows from the start year, so the focus passes over it.
    TakeNamed(*frame, txtDefCentury[1], "txtDefCentury_1")->setFocusPolicy(Qt::NoFocus);
    // textEdited comes from typing and not from setText, so ShowDates can rewrite this box without
    // starting another round.
    connect(txtDefCentury[0], &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.CenturyChanged(S(text));
        ShowDates();
    });
    connect(txtDefCentury[0], &QLineEdit::editingFinished, this, [this] {
        // On leaving, the century the model holds is handed back to it, not the text in the box,
        // and the result is shown.
        model_.CenturyStep(model_.dates.century);
        ShowDates();
    });
    connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        // ShowDates sets this box too, and valueChanged does not tell that from a step by the
        // user.
        if (filling_)
            return;
        model_.CenturyStep(value);
        ShowDates();
    });

    // The buttons have to be joined in their group here, before ConnectCommands looks for
    // "optCalendar" through the group of its button 0.
    optCalendar = OptionsIn(*frame, "optCalendar");
    TakeNamed(*frame, txtYear[0], "txtYear_0");
    TakeNamed(*frame, txtYear[1], "txtYear_1");
    TakeNamed(*frame, chkCalendarOverride, "chkCalendarOverride");
    for (int i = 0; i < 2; ++i) {
        // The index i tells the model which end of the range was left, 0 for the first year and 1
        // for the last.
        connect(txtYear[static_cast<size_t>(i)], &QLineEdit::editingFinished, this, [this, i] {
            model_.YearLeft(i, S(txtYear[static_cast<size_t>(i)]->text()));
            ShowDates();
        });
    }
}

void PrefsDialog::InterpsPage(QWidget* frame)
{
    auto* outer = new QVBoxLayout(frame);
    PlaceBoxes(frame, *outer, PrefsBoxesOfTab(9));
    outer->addStretch(1);
    optWP = OptionsIn(*frame, "optWP");
    TakeNamed(*frame, txtWP, "txtWP");
    TakeNamed(*frame, btnBrowse, "btnBrowse");
    // The path and its browser serve id 1, the specified word processor. A fill raises no
    // idClicked, so FromModel sets the same state itself.
    connect(optWP, &QButtonGroup::idClicked, this, [this](int id) {
        txtWP->setEnabled(id == 1);
        btnBrowse->setEnabled(id == 1);
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        if (!choosers_.wordProcessor)
            return;
        // Starts from the text in the box, because a path typed by hand does not reach the model
        // before OK.
        const std::string chosen = choosers_.wordProcessor(this, S(txtWP->text()));
        if (chosen.empty())
            return;
        model_.ChooseWordProcessor(chosen);
        txtWP->setText(Q(model_.misc.wpPath));
    });
}

void PrefsDialog::PlacesPage(QWidget* frame)
{
    auto* grid = new QGridLayout(frame);
    PlaceBoxes(frame, *grid, PrefsBoxesOfTab(10));
    optAtlas = OptionsIn(*frame, "optAtlas");
    TakeNamed(*frame, btnAtlasRefresh, "btnAtlasRefresh");
    auto* infoColumn = new QVBoxLayout;
    PlaceInColumn(frame, *infoColumn, kPrefsAtlasInfoControls)
        .Take(lblAtlasInfo, "lblAtlasInfo")
        ->setFrameShape(QFrame::StyledPanel);
    infoColumn->addStretch(1);
    // The atlas box has the default cell 0, 0, so its description stands beside it, and the
    // favourites take the next line across both columns.
    grid->addLayout(infoColumn, 0, 1);

    QGroupBox* favourites = Box("Default and Favourites", frame);
    auto* favGrid = new QGridLayout(favourites);
    const PlacedControls placed = ControlBuilder(favourites).Place(*favGrid, kPrefsFavouriteCells);
    placed.Take(lstFavPlaces, "lstFavPlaces");
    auto* add = placed.Get<QPushButton>("btnAddFavPlace");
    placed.Take(lblDefPlace, "lblDefPlace");
    auto* recentRow = new QHBoxLayout;
    // PlaceInColumn follows the direction of the layout it is given, so here the label and the
    // Clear button go side by side.
    PlaceInColumn(favourites, *recentRow, kPrefsRecentPlaceControls);
    recentRow->addStretch(1);
    favGrid->addLayout(recentRow, 7, 0, 1, 2);
    grid->addWidget(favourites, 1, 0, 1, 2);

    connect(lstFavPlaces, &QListWidget::currentRowChanged, this, [this](int row) {
        // A refill moves the current row, which must not replace the selection kept in the model.
        if (!filling_)
            model_.places.selected = row;
    });
    connect(add, &QPushButton::clicked, this, [this] {
        // The picker has to run inside this call, since the tab's atlas is in force for just that
        // long.
        PickWithTabAtlas(model_.places.atlas, [this] {
            if (choosers_.placePicker)
                choosers_.placePicker(this);
        });
        // Runs whether or not a place was picked, so the list shows the favourites as they are
        // after the picker.
        model_.RefillFavourites();
        ShowPlaces();
    });
}

void PrefsDialog::ChartsPage(QWidget* frame)
{
    auto* column = new QVBoxLayout(frame);
    PlaceBoxes(frame, *column, PrefsBoxesOfTab(11));
    column->addStretch(1);
    // With the default chooser the e-mail options are saved at once and do not wait for the OK of
    // this dialog.
    connect(frame->findChild<QPushButton*>("btnEmailOptions"), &QPushButton::clicked, this, [this] {
        if (choosers_.emailOptions)
            choosers_.emailOptions();
    });
}

void PrefsDialog::AutoRunPage(QWidget* frame)
{
    auto* outer = new QVBoxLayout(frame);
    PlaceBoxes(frame, *outer, PrefsBoxesOfTab(12));
    outer->addStretch(1);
    TakeNamed(*frame, lblAutoTask, "lblAutoTask");
    TakeNamed(*frame, lblAutoTaskDesc, "lblAutoTaskDesc")->setWordWrap(true);
    // Keeps room for a description of several lines even while the label is empty.
    lblAutoTaskDesc->setMinimumHeight(60);
    lblAutoTaskDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Clear sits at the top of its cell of the box's grid.
    auto* clear = frame->findChild<QPushButton*>("btnTaskClear");
    // The table marks this button as placed by the window, so its cell is given here. The cast
    // relies on the box being laid out as a Grid in kAutoRunBoxes; another layout would make it
    // null.
    qobject_cast<QGridLayout*>(clear->parentWidget()->layout())
        ->addWidget(clear, 1, 1, Qt::AlignTop);
    connect(frame->findChild<QPushButton*>("btnTaskSel"), &QPushButton::clicked, this, [this] {
        if (!choosers_.taskFile)
            return;
        const std::string chosen = choosers_.taskFile(this, model_.autoRun.path);
        if (chosen.empty())
            return;
        model_.SelectTaskFile(chosen);
        ShowAutoRun();
    });
}

void PrefsDialog::EphemeridesPage(QWidget* frame)
{
    auto* outer = new QVBoxLayout(frame);
    PlaceBoxes(frame, *outer, PrefsBoxesOfTab(13));
    outer->addStretch(1);
    // The frame marks the folder as a value that is shown and not typed; it changes through the
    // Browse button.
    TakeNamed(*frame, lblSwissEph, "lblSwissEph")->setFrameShape(QFrame::StyledPanel);
    connect(frame->findChild<QPushButton*>("btnSwissEph"), &QPushButton::clicked, this, [this] {
        if (!choosers_.swissEphFolder)
            return;
        const std::string chosen = choosers_.swissEphFolder(this);
        if (chosen.empty())
            return;
        model_.ChooseSwissEphFolder(chosen);
        lblSwissEph->setText(Q(model_.misc.swissEphFolder));
    });
}

void PrefsDialog::StationsPage(QWidget* frame)
{
    auto* column = new QVBoxLayout(frame);
    QGroupBox* condition = Box("Condition for Planetary Stations", frame);
    auto* grid = new QGridLayout(condition);
    ControlBuilder(condition).Place(*grid, kPrefsStationCells);
    optStations = OptionsIn(*condition, "optStations");
    auto* days = new QHBoxLayout;
    const PlacedControls dayBoxes = PlaceInColumn(condition, *days, kPrefsStationDayControls);
    dayBoxes.Take(UDStationDays[0], "UDStationDays_0");
    dayBoxes.Take(UDStationDays[1], "UDStationDays_1");
    grid->addLayout(days, 0, 1);
    grid->addWidget(ControlBuilder(condition).Make(txtStationDegs, "txtStationDegs"), 1, 1);
    auto* speed = new QHBoxLayout;
    PlaceInColumn(condition, *speed, kPrefsStationSpeedControls)
        .Take(txtStationSpeed, "txtStationSpeed");
    grid->addLayout(speed, 2, 1);
    auto* ratio = new QHBoxLayout;
    PlaceInColumn(condition, *ratio, kPrefsStationRatioControls)
        .Take(UDStationSpeedRatio, "UDStationSpeedRatio");
    grid->addLayout(ratio, 3, 1);
    column->addWidget(condition);
    PlaceBoxes(frame, *column, PrefsBoxesOfTab(14));
    column->addStretch(1);
    // Each number box shows what the model made of the number typed.
    for (auto [box, left, shown] :
         {std::tuple{txtStationDegs, &PrefsModel::StationDegsLeft, &StationsTab::degsText},
          std::tuple{txtStationSpeed, &PrefsModel::StationSpeedLeft, &StationsTab::speedText}})
        connect(box, &QLineEdit::editingFinished, this,
                [this, box = box, left = left, shown = shown] {
                    std::string typed;
                    // When the text is refused the model keeps its number and the box keeps the
                    // text, so the user can go on correcting it.
                    if (!ReadNumberBox(*box, typed))
                        return;
                    (model_.*left)(typed);
                    box->setText(ShownNumber(model_.stations.*shown));
                });
}

void PrefsDialog::EclipsesPage(QWidget* frame)
{
    auto* outer = new QVBoxLayout(frame);
    PlaceBoxes(frame, *outer, PrefsBoxesOfTab(15));
    outer->addStretch(1);
}

void PrefsDialog::GlyphsPage(QWidget* frame)
{
    auto* grid = new QGridLayout(frame);
    QFont glyphFont = FontForLogicalName(FontManager::kStdTTFont);
    glyphFont.setPointSize(16);
    // This number runs on through all the groups, while the ids start at 1 in each. Pluto has
    // optGlyph_0 to 2 and Uranus 3 and 4, so the second Capricorn button is optGlyph_6 with id 2.
    int index = 0;
    for (int m = 0; m < 6; ++m) {
        const PrefsGlyphChoice& choice = kPrefsGlyphChoices[static_cast<size_t>(m)];
        QGroupBox* box = Box(choice.caption, frame);
        auto* row = new QHBoxLayout(box);
        optGlyph[static_cast<size_t>(m)] = new QButtonGroup(box);
        for (int n = 1; n <= choice.alternates; ++n, ++index) {
            // Made without a text, since the glyphs come from the model and FromModel puts them
            // in.
            auto* option = new QRadioButton(box);
            option->setObjectName(QString("optGlyph_%1").arg(index));
            option->setFont(glyphFont);
            optGlyph[static_cast<size_t>(m)]->addButton(option, n);
            row->addWidget(option);
        }
        row->addStretch(1);
        grid->addWidget(box, m / 2, m % 2);
    }
}

// ---- Moving values -----------------------------------------------------------------

void PrefsDialog::Activate(const std::string& tag)
{
    // Everything after this reads the loaded model, and the controls are filled before the tab is
    // brought to the front.
    model_.Load();
    model_.SelectTag(tag.empty() ? PrefsLastTag : tag);
    FromModel();
    tbsOptions->setCurrentIndex(model_.tab());
    // No signal comes when the tab wanted is already the current one, so the tag is recorded here
    // as well.
    PrefsLastTag = model_.Tag();
}

void PrefsDialog::ShowZodiac()
{
    // The former value is put back at the end instead of false, because FromModel calls this in
    // the middle of its own fill, and the rest of that fill must still count as one.
    const bool was = filling_;
    filling_ = true;
    const ZodiacTab& z = model_.zodiac;
    Check(optZodType, z.zodType);
    FillCombo(lstZodiac, z.names);
    // The index comes after the list, since filling makes the first entry current.
    lstZodiac->setCurrentIndex(z.selected);
    FillNumberCombo(cmbUserZodiac, model_.RecentSVPTexts());
    cmbUserZodiac->setEditText(ShownNumber(z.svpText));
    cmbUserZodiac->setEnabled(z.svpEnabled);
    filling_ = was;
}

// Refills the recent values of both rates and writes each text after its list, because filling the
// list would otherwise leave a different text in the box.
void PrefsDialog::ShowProgLists()
{
    const bool was = filling_;
    filling_ = true;
    FillNumberCombo(cmbUserProgRate, model_.RecentProgTexts());
    cmbUserProgRate->setEditText(ShownNumber(model_.progs.progRateText));
    FillNumberCombo(cmbUserDirRate, model_.RecentDirTexts());
    cmbUserDirRate->setEditText(ShownNumber(model_.progs.dirRateText));
    filling_ = was;
}

void PrefsDialog::ShowPoints()
{
    const bool was = filling_;
    filling_ = true;
    lstPoints->clear();
    const QFont font = FontForLogicalName(FontManager::kStdScreenFont);
    lstPoints->setFont(font);
    for (size_t i = 0; i < model_.points.order.size(); ++i) {
        // The line is parted at the blank into glyph and name. The glyph alone goes through the
        // glyph map, so that it can be drawn in the font set above.
        const auto [glyph, name] = LineColumns(model_.PointLine(static_cast<int>(i)), ' ');
        auto* item = new QListWidgetItem(Drawable(glyph) + " " + Q(name));
        // Keeps the point with its item, as the row tells no more than its place in the present
        // order.
        item->setData(Qt::UserRole, model_.points.order[i]);
        lstPoints->addItem(item);
    }
    // Comes last, because clearing and adding items change the current row.
    lstPoints->setCurrentRow(model_.points.selected);
    filling_ = was;
}

void PrefsDialog::ShowPlaces()
{
    const bool was = filling_;
    filling_ = true;
    const PlacesTab& p = model_.places;
    lstFavPlaces->clear();
    for (const std::string& place : p.favourites)
        lstFavPlaces->addItem(Q(place));
    lstFavPlaces->setCurrentRow(p.selected);
    lblDefPlace->setText(Q(p.defaultPlace));
    Check(optAtlas, p.atlas);
    // Both ACS choices can be greyed out, while the button with id 0 stays open in any case.
    optAtlas->button(1)->setEnabled(p.builtInEnabled);
    optAtlas->button(2)->setEnabled(p.standaloneEnabled);
    lblAtlasInfo->setText(Q(p.atlasInfo));
    btnAtlasRefresh->setEnabled(p.refreshEnabled);
    filling_ = was;
}

void PrefsDialog::ShowViewMenu()
{
    // The row is read before clear() removes the items. With no current item the -1 becomes 0, so
    // the first line is selected.
    const int current = std::max(lstViewMenu->indexOfTopLevelItem(lstViewMenu->currentItem()), 0);
    lstViewMenu->clear();
    for (int i = 0; i < 10; ++i) {
        const auto [style, page] = LineColumns(model_.ViewMenuLine(i), '\t');
        auto* item = new QTreeWidgetItem({Q(style), Q(page)});
        item->setData(0, Qt::UserRole, kViewMenuStyles[static_cast<size_t>(i)].charts);
        lstViewMenu->addTopLevelItem(item);
    }
    lstViewMenu->setCurrentItem(lstViewMenu->topLevelItem(current));
}

void PrefsDialog::ShowStationControls()
{
    // The method is the id of the "optStations" button. The boxes of the other methods are greyed
    // but keep their values, so switching back loses nothing.
    const int m = model_.stations.method;
    UDStationDays[0]->setEnabled(m == 0);
    UDStationDays[1]->setEnabled(m == 0);
    txtStationDegs->setEnabled(m == 1);
    txtStationSpeed->setEnabled(m == 2);
    UDStationSpeedRatio->setEnabled(m == 3);
}

void PrefsDialog::FromModel()
{
    const bool was = filling_;
    filling_ = true;
    // Each field row names a control and leads to the model's variable for it. ToModel writes
    // through the same rows, so a switch added to the table is both filled and read back.
    for (const PrefsSwitchField& f : PrefsSwitchFields())
        SwitchBox(f.name)->setChecked(f.field(model_));
    for (const PrefsChoiceField& f : PrefsChoiceFields())
        Check(ChoiceGroup(f.base), f.field(model_));

    const CalcTab& c = model_.calc;
    QAbstractButton* baker = ChoiceGroup("optRayWeight")->button(1);
    // Without the ray table this choice is greyed, unless it is the one already stored, which
    // stays enabled so that the user sees it as a live choice.
    baker->setEnabled(c.bakerAvailable || c.rayWeight == 1);
    baker->setToolTip(c.bakerAvailable ? QString()
                                       : "The Baker ray table (raysbakr.ini) is missing");

    const HousesTab& h = model_.houses;
    lstHouses->setCurrentRow(h.tropical);
    lstHouses2->setCurrentRow(h.sidereal);

    ShowZodiac();

    const ProgsTab& p = model_.progs;
    cmbAngProgs->setCurrentIndex(p.angProgs);
    cmbPrimaryRate->setCurrentIndex(p.primaryRate);
    cmbPrimaryConverse->setCurrentIndex(p.converse);
    ShowProgLists();

    ShowDates();

    const StationsTab& s = model_.stations;
    UDStationDays[0]->setValue(s.days);
    UDStationDays[1]->setValue(s.hours);
    txtStationDegs->setText(ShownNumber(s.degsText));
    txtStationSpeed->setText(ShownNumber(s.speedText));
    UDStationSpeedRatio->setValue(s.ratio);
    ShowStationControls();

    for (size_t m = 0; m < optGlyph.size(); ++m) {
        const QList<QAbstractButton*> buttons = optGlyph[m]->buttons();
        // Button ids count from 1 and the alternates from 0, so button 2 shows alternates[1]. A
        // button for which the model has no glyph keeps the text it has.
        for (int n = 1; n <= static_cast<int>(buttons.size()); ++n) {
            const auto& alternates = model_.glyphs.alternates[m];
            if (n <= static_cast<int>(alternates.size()))
                optGlyph[m]->button(n)->setText(Drawable(alternates[static_cast<size_t>(n - 1)]));
        }
        Check(optGlyph[m], model_.glyphs.which[m]);
    }
    ShowPoints();
    ShowPlaces();

    const MiscTab& m = model_.misc;
    lblSwissEph->setText(Q(m.swissEphFolder));
    txtWP->setText(Q(m.wpPath));
    txtWP->setEnabled(m.wp == 1);
    btnBrowse->setEnabled(m.wp == 1);
    for (size_t i = 0; i < CompText.size(); ++i)
        CompText[i]->setText(Q(m.compliments[i]));
    // Set here too, because toggled is not raised when the switch already had the wanted state.
    for (QLineEdit* box : CompText)
        box->setEnabled(!m.hideCompliments);

    ShowAutoRun();
    ShowViewMenu();
    filling_ = was;
}

void PrefsDialog::ShowDates()
{
    const bool was = filling_;
    filling_ = true;
    const DatesTab& d = model_.dates;
    // setText sends the cursor to the end. This runs after each key typed in the box, so an equal
    // text is left alone and the cursor stays where the user is typing.
    if (txtDefCentury[0]->text() != Q(d.centuryText))
        txtDefCentury[0]->setText(Q(d.centuryText));
    txtDefCentury[1]->setText(Q(d.centuryEndText));
    UpDown1->setValue(d.century);
    Check(optCalendar, d.calendar);
    txtYear[0]->setText(Q(d.year0Text));
    txtYear[1]->setText(Q(d.year1Text));
    // The years and the override belong to "Always show OS/NS flags between years", which is id 1.
    for (QWidget* w : {static_cast<QWidget*>(txtYear[0]), static_cast<QWidget*>(txtYear[1]),
                       static_cast<QWidget*>(chkCalendarOverride)})
        w->setEnabled(d.calendar == 1);
    filling_ = was;
}

void PrefsDialog::ShowAutoRun()
{
    lblAutoTask->setText(Q(model_.autoRun.fileName));
    lblAutoTaskDesc->setText(Q(model_.autoRun.description));
}

// Collects what the controls alone still hold. The SVP, the user rates, the station distance and
// speed, and the calendar years are missing here on purpose: their handlers stored them when the
// boxes were left, and reading the raw text would bypass those rules.
void PrefsDialog::ToModel()
{
    for (const PrefsSwitchField& f : PrefsSwitchFields())
        f.field(model_) = SwitchBox(f.name)->isChecked();
    // The row's fallback is stored when no button of the group is checked.
    for (const PrefsChoiceField& f : PrefsChoiceFields())
        f.field(model_) = Checked(ChoiceGroup(f.base), f.fallback);

    HousesTab& h = model_.houses;
    // A list without a current row gives -1, which is stored as 0, the first house system. The
    // combo boxes below are treated alike.
    h.tropical = std::max(lstHouses->currentRow(), 0);
    h.sidereal = std::max(lstHouses2->currentRow(), 0);

    model_.zodiac.zodType = Checked(optZodType);

    ProgsTab& p = model_.progs;
    p.angProgs = std::max(cmbAngProgs->currentIndex(), 0);
    p.primaryRate = std::max(cmbPrimaryRate->currentIndex(), 0);
    p.converse = std::max(cmbPrimaryConverse->currentIndex(), 0);

    // If nothing is checked, 1 is stored, the choice that shows the flags between the two years.
    model_.dates.calendar = Checked(optCalendar, 1);

    StationsTab& s = model_.stations;
    s.days = UDStationDays[0]->value();
    s.hours = UDStationDays[1]->value();
    s.ratio = UDStationSpeedRatio->value();

    for (size_t m = 0; m < optGlyph.size(); ++m)
        model_.glyphs.which[m] = Checked(optGlyph[m], 1);

    MiscTab& m = model_.misc;
    m.wpPath = S(txtWP->text());
    for (size_t i = 0; i < CompText.size(); ++i)
        m.compliments[i] = S(CompText[i]->text());
}

// Null for an unknown name. FromModel and ToModel use the result without a test, so each name in
// the switch rows must belong to a check box of some page.
QCheckBox* PrefsDialog::SwitchBox(const char* name) const
{
    return findChild<QCheckBox*>(name);
}

QButtonGroup* PrefsDialog::ChoiceGroup(const char* base) const
{
    return ChoiceGroupIn(*this, base);
}

// The Cancel button, Esc and closing the window all end here, so the model hears of each of them
// before the dialog closes.
void PrefsDialog::reject()
{
    model_.Cancel();
    QDialog::reject();
}

void PrefsDialog::OkClicked()
{
    // A box still holding the focus has not been left yet: its rules run
    // first, as they would when the focus moves to the button.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    // Ok() works on the model and not on the controls, so these are read first. accept() closes
    // the dialog without passing through reject(), so Cancel() is not called after it.
    ToModel();
    model_.Ok();
    accept();
}

void ShowPreferences(const std::string& tag, QWidget* parent)
{
    PrefsDialog dialog(parent);
    // The dialog is loaded and filled before it appears, so it opens on the right tab with its
    // values in place.
    dialog.Activate(tag);
    // With a hook set the dialog is shown without an event loop of its own, and the hook works on
    // it directly. The dialog ends with this function, so the hook must not keep the reference.
    if (PrefsDialogShown) {
        dialog.show();
        PrefsDialogShown(dialog);
        return;
    }
    dialog.exec();
}

} // namespace zn
