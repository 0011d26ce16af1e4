// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/search/place_zone.h"
#include "core/settings/program_settings.h"
#include "data/places/atlas_interface.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_helpers.h"
#include "ui/common/date_rule_dialog.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/user_input_simple.h"
#include "ui/entry/arc_multiplier_menu.h"
#include "ui/entry/dynamic_entry_controls.h"
#include "ui/entry/dynamic_entry_runs.h"
#include "ui/entry/entry_pickers.h"
#include "ui/entry/summary_box_text.h"
#include "ui/places/place_fields_model.h"

namespace zn {

namespace {

// Builds the dynamic entry window from the control tables and keeps it in step with
// DynamicEntryModel, which holds the state. Controls are registered by object name as they are
// made, and ConnectHandlers then ties most of them to Run. Run reads the controls into the model,
// carries out one model step and writes the model back, while syncing_ and blocked signals keep
// the writing from starting another step. The two file grids are painted by hand and pass their
// clicks through the same Run. The window also serves the model as its host and supplies hooks for
// the report runs.
constexpr int kGridTwipsPerPixel = 15;

void ShowBold(QAbstractButton* button, bool on)
{
    QFont font = button->font();
    // FromModel calls this for every option and check box, so an unchanged font is not set again
    // and causes no new layout.
    if (font.bold() == on)
        return;
    font.setBold(on);
    button->setFont(font);
}

// Number boxes are turned from the desktop's form into the program's; other texts pass unchanged.
// ToModel and LeaveField read the boxes through this.
std::string DynamicBoxText(const std::string& name, const QString& text)
{
    return IsDynamicNumberBox(name) ? ProgramNumberText(text) : S(text);
}

// The way back from DynamicBoxText. A box must be compared with this shown form, not with the
// model's text, or it would seem changed wherever the two forms differ.
QString DynamicBoxShown(const std::string& name, const std::string& text)
{
    return IsDynamicNumberBox(name) ? ShownNumber(text) : Q(text);
}

} // namespace

// ---- The file grids ----

DynamicFileGridBox::DynamicFileGridBox(DynamicEntryDialog* owner, int grid, QWidget* parent)
    : QWidget(parent), owner_(owner), grid_(grid)
{
    // The name has to be set before Keep registers the grid under it.
    setObjectName(Q(Indexed("picPoints", grid)));
    const int rows = grid == 0 ? kDynamicGridRows : 2;
    // Only the heights are used for the minimum size, so a width of 0 will do.
    const DynamicGridLayout l{(fontMetrics().height()) * kGridTwipsPerPixel, 0};
    setMinimumHeight((l.RowTop(rows) + l.RowHeight()) / kGridTwipsPerPixel);
    setMinimumWidth(200);
}

DynamicGridLayout DynamicFileGridBox::Layout() const
{
    // The layout works in twips, 15 to a pixel: a font height of 16 pixels and a width of 200
    // become 240 and 3000. It is worked out anew for each paint and click, so both follow the
    // window's present size.
    return DynamicGridLayout{fontMetrics().height() * kGridTwipsPerPixel,
                             width() * kGridTwipsPerPixel};
}

void DynamicFileGridBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const DynamicEntryModel& m = owner_->model_;
    const DynamicGridLayout l = Layout();
    const QPalette& palette = QApplication::palette();
    // The twips per pixel are passed along so that the rows come back in pixels, ready to draw.
    for (const DynamicGridRowLook& row : DynamicGridRowLooks(grid_, l, kGridTwipsPerPixel)) {
        const bool enabled = m.SlotEnabled[static_cast<size_t>(row.slot)];
        const DynamicFileSlotInfo& info = DynamicFileSlot(row.slot);
        const QRect box(row.left, row.top, row.width, row.height);
        painter.fillRect(box, palette.color(enabled ? QPalette::Base : QPalette::Button));
        // Sunken frame: dark above and left, light below and right.
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
        painter.setPen(QColor(info.red, info.green, info.blue));
        // The label takes the room left of the box, less a gap of 4 pixels. With the box at 80 it
        // is 76 pixels wide and ends at pixel 75.
        const QRect labelRect(0, box.top(), box.left() - 4, box.height());
        painter.drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter, Q(info.label));
        // A disabled slot keeps its label and frame but shows no file name.
        if (!enabled)
            continue;
        painter.setPen(palette.color(QPalette::Text));
        const std::string name =
            FitTextToWidth(m.SlotFile(row.slot), row.nameWidth, painter.fontMetrics());
        // The shortened name is measured again, since its width decides where it starts. With the
        // centre at 100 and a width of 41 it starts at 100 - 20 - 1 = 79 and gets 43 pixels, one
        // spare on each side.
        const int width = painter.fontMetrics().horizontalAdvance(Q(name));
        painter.drawText(QRect(row.nameCentre - width / 2 - 1, box.top(), width + 2, box.height()),
                         Qt::AlignCenter, Q(name));
    }
}

void DynamicFileGridBox::mousePressEvent(QMouseEvent* event)
{
    // Converted to twips to match Layout. Only the height is passed on, so a click on a row's
    // label counts the same as one in its box.
    const int y = static_cast<int>(event->position().y()) * kGridTwipsPerPixel;
    const bool left = event->button() == Qt::LeftButton;
    const DynamicGridLayout layout = Layout();
    owner_->Run(
        [this, left, y, layout] { owner_->model_.picPoints_MouseDown(grid_, left, y, layout); });
}

// ---- The window ----

DynamicEntryDialog::DynamicEntryDialog(QWidget* parent)
    : ChartListForm("DynamicEntry", parent, false), model_(this, this)
{
    dateRules_ = MakeDialogDateRules(
        [this](DateRule& rule, const DateTimeRecord& preview) {
            return EditDateRule(rule, preview, this);
        },
        model_.DynamicBaseDate);
    // The model gets a plain pointer; dateRules_ keeps the object alive for it.
    model_.SetDateRules(dateRules_.get());
    setWindowFlag(Qt::Window);
    setWindowTitle("Dynamic Reports Selection");

    // All three columns must exist before ConnectHandlers and FromModel, which look the controls
    // up by name and use members such as ChartList that are set while building.
    QVBoxLayout* left = BuildChartColumn();
    QVBoxLayout* middle = BuildRequestColumn();
    QVBoxLayout* right = BuildSelectionColumn();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 4);
    layout->addLayout(middle, 4);
    layout->addLayout(right, 3);
    resize(960, 600);

    ConnectHandlers();
    model_.Form_Load();
    FromModel();
}

// Makes the control known to FromModel, which enables and shows it as the model says. A second
// control of the same name would replace the first in the map, so names must be unique in the
// window.
QWidget* DynamicEntryDialog::Keep(QWidget* control)
{
    named_[control->objectName().toStdString()] = control;
    return control;
}

// Sorts the control by its class into the map that ToModel and FromModel go through. Labels, push
// buttons and tool buttons match none of the classes: they are only registered by name and carry
// no value to the model.
QWidget* DynamicEntryDialog::KeepField(QWidget* control)
{
    const std::string name = control->objectName().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edits_[name] = edit;
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combos_[name] = combo;
    } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
        // The model decides which option of a group is on.
        option->setAutoExclusive(false);
        toggles_[name] = option;
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        toggles_[name] = check;
    }
    return Keep(control);
}

void DynamicEntryDialog::KeepFields(const PlacedControls& placed)
{
    for (QWidget* control : placed.All())
        KeepField(control);
}

QGroupBox* DynamicEntryDialog::MakeGroup(const char* caption, const char* name)
{
    auto* group = ControlBuilder(this).Make<QGroupBox>(name);
    group->setTitle(caption);
    Keep(group);
    return group;
}

// An unknown name throws instead of giving a null pointer, so a table and this code that disagree
// show it at once.
QWidget* DynamicEntryDialog::Named(const char* name) const
{
    return named_.at(name);
}

// The cast is not checked; the name must belong to a push button.
QPushButton* DynamicEntryDialog::NamedButton(const char* name) const
{
    return static_cast<QPushButton*>(Named(name));
}

// The charts, their summary and the location.
QVBoxLayout* DynamicEntryDialog::BuildChartColumn()
{
    const ControlBuilder controls(this);
    auto* left = new QVBoxLayout;
    QBoxLayout* const column[] = {left};
    const PlacedControls placed = controls.PlaceInBoxes(DynamicChartColumnControls(), column);
    // Keep and not KeepField: the alternate radix list is read and written through its own member.
    // In combos_ it would also be refilled from the model's lists.
    for (QWidget* control : placed.All())
        Keep(control);
    // Take stores the control in the member and hands it back, so it can be set up in the same
    // statement.
    placed.Take(ChartList, "ChartList")->setMinimumWidth(240);
    // The filter reports focus coming and going to the model.
    placed.Take(cmbAltRadix, "cmbAltRadix")->installEventFilter(this);
    // The summary is registered as "Window1", the name under which the model's enabled and visible
    // state is applied to it.
    Keep(controls.Make(Summary, "Window1"));
    Summary->setFrameShape(QFrame::StyledPanel);
    Summary->setFrameShadow(QFrame::Sunken);
    Summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Summary->setWordWrap(true);
    Summary->setMinimumHeight(80);
    left->addWidget(Summary, 1);
    left->addWidget(BuildLocationGroup());
    return left;
}

QGroupBox* DynamicEntryDialog::BuildLocationGroup()
{
    QGroupBox* location = MakeGroup(" Location ", "frmLocation");
    auto* grid = new QGridLayout(location);
    KeepFields(ControlBuilder(location).Place(*grid, DynamicLocationControls()));
    return location;
}

// Period, methods, and the events of a report or the options of an
// ephemeris.
QVBoxLayout* DynamicEntryDialog::BuildRequestColumn()
{
    // The event and the ephemeris groups are both built here; FromModel shows the ephemeris group
    // only when the mode is not 0.
    auto* middle = new QVBoxLayout;
    middle->addWidget(BuildPeriodGroup());
    middle->addWidget(BuildTypeGroup());
    middle->addWidget(BuildEventGroup());
    middle->addWidget(BuildEphemerisGroup());
    middle->addStretch();
    return middle;
}

QGroupBox* DynamicEntryDialog::BuildPeriodGroup()
{
    QGroupBox* period = MakeGroup(" Period of Report ", "frmPeriod");
    auto* grid = new QGridLayout(period);
    KeepFields(ControlBuilder(period).Place(*grid, DynamicPeriodControls()));
    auto* units = new QHBoxLayout;
    QBoxLayout* const unitRow[] = {units};
    KeepFields(ControlBuilder(period).PlaceInBoxes(DynamicPeriodUnitControls(), unitRow));
    // Row 2 lies under the two rows of the period table and spans its three columns.
    grid->addLayout(units, 2, 0, 1, 3);
    return period;
}

QGroupBox* DynamicEntryDialog::BuildTypeGroup()
{
    QGroupBox* type = MakeGroup(" Dynamic Type ", "frmDynType");
    auto* grid = new QGridLayout(type);
    const PlacedControls placed = ControlBuilder(type).Place(*grid, DynamicTypeControls());
    KeepFields(placed);
    // Kept as a member because the multiplier menu opens from this button.
    btnMultiplier = placed.Get<QPushButton>("btnMultiplier");
    auto* specials = new QHBoxLayout;
    QBoxLayout* const specialRow[] = {specials};
    KeepFields(ControlBuilder(type).PlaceInBoxes(DynamicSpecialControls(), specialRow));
    specials->addStretch();
    // Row 3 lies under the three rows of the type table and spans its four columns.
    grid->addLayout(specials, 3, 0, 1, 4);
    return type;
}

QGroupBox* DynamicEntryDialog::BuildEventGroup()
{
    frmReport_ = MakeGroup(" Event Selection ", "frmReport");
    auto* grid = new QGridLayout(frmReport_);
    QGridLayout* const grids[] = {grid};
    const PlacedControls events =
        ControlBuilder(frmReport_).PlaceInGrids(DynamicEventControls(), grids);
    KeepFields(events);
    auto* toggle = events.Get<QToolButton>("btnTogglePlls");
    toggle->setArrowType(Qt::RightArrow);
    // The arrow is in neither command table nor in toggles_, so it is connected here.
    connect(toggle, &QToolButton::clicked, this, [this] { Run([this] { model_.TogglePlls(); }); });
    // Both parallels boxes and the arrow go into one row. A hidden control takes no room in a
    // layout, so when the model hides one box the arrow stands right beside the other.
    auto* plls = new QHBoxLayout;
    for (const char* name : {"CheckDyn10", "CheckDyn11", "btnTogglePlls"})
        plls->addWidget(events.Get<QWidget>(name));
    plls->addStretch();
    grid->addLayout(plls, kDynamicParallelsRow, 1);
    return frmReport_;
}

QGroupBox* DynamicEntryDialog::BuildEphemerisGroup()
{
    QGroupBox* ephemeris = MakeGroup(" Ephemeris Selection ", "frmEphemeris");
    auto* grid = new QGridLayout(ephemeris);
    // A registered container of its own lets the model enable or show this whole column by one
    // name.
    auto* ephemTypes = Keep(ControlBuilder(ephemeris).Make<QWidget>("picEphemTypes"));
    auto* typeColumn = new QVBoxLayout(ephemTypes);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    QBoxLayout* const typeBoxes[] = {typeColumn};
    KeepFields(ControlBuilder(ephemTypes).PlaceInBoxes(DynamicEphemerisTypeControls(), typeBoxes));
    grid->addWidget(ephemTypes, 0, 0);
    auto* ephemOptions = Keep(ControlBuilder(ephemeris).Make<QWidget>("picEphemOptions"));
    auto* optionColumn = new QVBoxLayout(ephemOptions);
    optionColumn->setContentsMargins(0, 0, 0, 0);
    QBoxLayout* const optionBoxes[] = {optionColumn};
    KeepFields(
        ControlBuilder(ephemOptions).PlaceInBoxes(DynamicEphemerisOptionControls(), optionBoxes));
    // Three rows high, to stand beside the kinds in row 0, the modulus caption in row 1 and its
    // list in row 2.
    grid->addWidget(ephemOptions, 0, 1, 3, 1);
    const PlacedControls modulus = ControlBuilder(ephemeris).Place(*grid, DynamicModulusControls());
    KeepFields(modulus);
    // The list has a line edit only once it is editable, and ConnectHandlers connects to that line
    // edit, so this must come first.
    modulus.Take(ModAng, "ModAng")->setEditable(true);
    ModAng->installEventFilter(this);
    modulus.Get<QLabel>("lblModAng")->setBuddy(ModAng);
    return ephemeris;
}

// The file grids, the saved selections and the buttons.
QVBoxLayout* DynamicEntryDialog::BuildSelectionColumn()
{
    const ControlBuilder controls(this);
    auto* right = new QVBoxLayout;
    QGroupBox* points = MakeGroup(" Point Selection ", "frmPoints");
    auto* pointsBox = new QVBoxLayout(points);
    // The group is the grid's parent, but the dialog is its owner, through which it reaches the
    // model and Run.
    picPoints[0] = new DynamicFileGridBox(this, 0, points);
    pointsBox->addWidget(picPoints[0]);
    right->addWidget(points);
    QGroupBox* aspects = MakeGroup(" Aspect Selection ", "frmAspects");
    auto* aspectsBox = new QVBoxLayout(aspects);
    picPoints[1] = new DynamicFileGridBox(this, 1, aspects);
    aspectsBox->addWidget(picPoints[1]);
    right->addWidget(aspects);
    Keep(picPoints[0]);
    Keep(picPoints[1]);
    // The user points' row goes above the saved selections, the command row
    // at the foot, under the room left over.
    auto* udp = new QHBoxLayout;
    right->addLayout(udp);
    auto* buttons = new QHBoxLayout;
    // The order must match DynamicSelectionBox: 0 the column, 1 the user points' row, 2 the
    // command row. Another order would put the buttons in the wrong place.
    QBoxLayout* const boxes[] = {right, udp, buttons};
    const PlacedControls placed = controls.PlaceInBoxes(DynamicSelectionControls(), boxes);
    for (QWidget* control : placed.All())
        KeepField(control);
    // A label has no clicked signal, so the event filter below catches the mouse press on it.
    placed.Take(labelUDP, "labelUDP")->setCursor(Qt::PointingHandCursor);
    labelUDP->installEventFilter(this);
    // The filter catches the Delete key pressed in the list of saved selections.
    placed.Take(SetupList, "SetupList")->installEventFilter(this);
    placed.Take(OKButton, "OKButton");
    placed.Take(QueueButton, "QueueButton");
    placed.Take(CancelButton, "CancelButton");
    right->addStretch();
    right->addLayout(buttons);
    return right;
}

// The controls' handlers. Signals are blocked while the model's state is
// written back.
void DynamicEntryDialog::ConnectHandlers()
{
    // The row is -1 when the list loses its current item, and then there is no chart to act on.
    connect(ChartList, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            Run([this] { model_.ChartList_Click(); });
    });
    // The empty step still does the work around it: Run reads the new choice into the model and
    // shows the resulting state. The activated signal comes from the user only, not from
    // setCurrentIndex.
    connect(cmbAltRadix, qOverload<int>(&QComboBox::activated), this, [this] { Run([] {}); });
    for (const auto& [name, b] : toggles_) {
        // The handler outlives the loop, so it carries its own copy of the name.
        const std::string n = name;
        connect(b, &QAbstractButton::clicked, this,
                [this, n] { Run([this, n] { model_.Toggle_Click(n); }); });
    }
    // The filter turns a double click on a unit into a model step, besides the ordinary clicks.
    for (const char* unit : {"OptionDay", "OptionMonth", "OptionYear"})
        toggles_[unit]->installEventFilter(this);
    connect(combos_["cmbProgs"], qOverload<int>(&QComboBox::activated), this,
            [this] { Run([] {}); });
    // The method pointer is copied into the handler and called on model_ inside Run. These names
    // must be combo boxes, as the cast is not checked.
    for (const DynamicEntryCommand& command : DynamicListCommands())
        connect(static_cast<QComboBox*>(named_.at(command.name)),
                qOverload<int>(&QComboBox::activated), this,
                [this, click = command.click] { Run([this, click] { (model_.*click)(); }); });
    for (const DynamicEntryCommand& command : DynamicButtonCommands())
        connect(NamedButton(command.name), &QPushButton::clicked, this,
                [this, click = command.click] { Run([this, click] { (model_.*click)(); }); });
    connect(ModAng, qOverload<int>(&QComboBox::activated), this, [this] { Run([] {}); });
    // Comes on Enter or when the focus leaves, so a half-typed angle is not processed.
    connect(ModAng->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { Run([this] { model_.ModAng_LostFocus(); }); });
    // These boxes are put in order only when they are left, and LeaveField touches just the one
    // box instead of going through Run.
    for (const char* field : {"ChartDate", "TimezoneEntry", "Latitude", "Longitude"}) {
        const std::string f = field;
        connect(edits_[f], &QLineEdit::editingFinished, this, [this, f] { LeaveField(f); });
    }
    // Each keystroke reaches the model, but nothing is written back, so the text and the caret
    // stay as the user has them. The signal is not sent when the program sets the text.
    connect(edits_["Period"], &QLineEdit::textEdited, this, [this] { ToModel(); });
    connect(NamedButton("PlaceButton"), &QPushButton::clicked, this,
            [this] { PlaceButton_Click(); });
    connect(NamedButton("ZoneButton"), &QPushButton::clicked, this, [this] { ZoneButton_Click(); });
    connect(btnMultiplier, &QPushButton::clicked, this, [this] { btnMultiplier_Click(); });
}

DynamicEntryDialog::~DynamicEntryDialog() = default;

// The common path of a user action. The controls are read first because a step may use values
// typed since the last one, and FromModel would otherwise overwrite them. A call that arrives
// while FromModel is writing is dropped.
void DynamicEntryDialog::Run(const std::function<void()>& handler)
{
    if (syncing_)
        return;
    ToModel();
    handler();
    FromModel();
}

void DynamicEntryDialog::ToModel()
{
    DynamicEntryModel& m = model_;
    m.ChartIndex = ChartList->currentRow();
    m.AltRadixIndex = cmbAltRadix->currentIndex();
    for (const auto& [name, e] : edits_)
        m.SetText(name, DynamicBoxText(name, e->text()));
    // The angle may be typed freely, so its text is its value; that is why the loop over the lists
    // below leaves it out.
    m.SetText("ModAng", DynamicBoxText("ModAng", ModAng->currentText()));
    // The model is told whether it gets a radio button or a check box, as it answers for the two
    // separately, by Option and Check.
    for (const auto& [name, b] : toggles_)
        m.TakeToggle(name, qobject_cast<QRadioButton*>(b) != nullptr, b->isChecked());
    for (const auto& [name, c] : combos_)
        if (name != "ModAng")
            m.SetListIndex(name, c->currentIndex());
}

void DynamicEntryDialog::FromModel()
{
    const DynamicEntryModel& m = model_;
    syncing_ = true;
    // The blockers last until the function returns, so the changes below send no signals from
    // these controls. The edit boxes need none: setText sends neither of the two signals connected
    // for them.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    quiet.push_back(std::make_unique<QSignalBlocker>(ChartList));
    quiet.push_back(std::make_unique<QSignalBlocker>(cmbAltRadix));
    for (const auto& [name, w] : toggles_)
        quiet.push_back(std::make_unique<QSignalBlocker>(w));
    for (const auto& [name, w] : combos_)
        quiet.push_back(std::make_unique<QSignalBlocker>(w));

    // Mode 0 is the report; the other modes show the ephemeris controls.
    const bool report = m.Mode() == 0;
    if (!m.WindowCaption.empty())
        setWindowTitle(Q(m.WindowCaption));
    for (const auto& [name, w] : named_) {
        w->setEnabled(m.Enabled(name));
        if (w != ChartList)
            w->setVisible(m.Visible(name));
    }
    // These three lines must follow the loop, since they replace the visibility it has just set by
    // name. In mode 0 the aspects show; in other modes the ephemeris group and the time map button
    // do.
    named_["frmEphemeris"]->setVisible(!report);
    named_["btnTimeMap"]->setVisible(!report);
    named_["frmAspects"]->setVisible(report);
    // Only these two captions come from the model; an empty one leaves the present text. One is a
    // label and the other a button, so each cast fits just one of them.
    for (const char* name : {"lblModAng", "btnMultiplier"})
        if (!m.Caption(name).empty()) {
            if (auto* l = qobject_cast<QLabel*>(named_[name]))
                l->setText(Q(m.Caption(name)));
            if (auto* b = qobject_cast<QPushButton*>(named_[name]))
                b->setText(Q(m.Caption(name)));
        }

    // An index outside the list leaves the current row alone.
    if (m.ChartIndex >= 0 && m.ChartIndex < ChartList->count())
        ChartList->setCurrentRow(m.ChartIndex);
    // An index of -1 passes this test and clears the choice.
    if (m.AltRadixIndex < cmbAltRadix->count())
        cmbAltRadix->setCurrentIndex(m.AltRadixIndex);
    QPalette altPalette = cmbAltRadix->palette();
    altPalette.setColor(QPalette::Base, QApplication::palette().color(
                                            m.AltRadixGrey ? QPalette::Button : QPalette::Base));
    cmbAltRadix->setPalette(altPalette);

    // Only a differing text is set, because setText moves the caret to the end and drops the undo
    // history.
    for (const auto& [name, e] : edits_)
        if (e->text() != DynamicBoxShown(name, m.Text(name)))
            e->setText(DynamicBoxShown(name, m.Text(name)));
    for (const auto& [name, b] : toggles_) {
        // For a check box, every state of the model but 0 counts as checked.
        const bool on = qobject_cast<QRadioButton*>(b) ? m.Option(name) : m.Check(name) != 0;
        b->setChecked(on);
        ShowBold(b, on);
    }
    for (const auto& [name, c] : combos_) {
        const DynamicEntryList& list = m.List(name);
        // The counts are compared first, so the loop cannot read past the model's items, and it
        // stops at the first difference. An unchanged list is left as it is and not rebuilt after
        // each step.
        bool same = c->count() == list.Count();
        for (int i = 0; same && i < c->count(); ++i)
            same = S(c->itemText(i)) == list.items[static_cast<size_t>(i)].first &&
                   c->itemData(i).toDouble() == list.items[static_cast<size_t>(i)].second;
        if (!same) {
            c->clear();
            for (const auto& [text, data] : list.items)
                c->addItem(Q(text), data);
        }
        // The angle need not be one of the list's items, so it is set as text and not by index.
        if (name == "ModAng")
            c->setEditText(DynamicBoxShown("ModAng", m.Text("ModAng")));
        else
            c->setCurrentIndex(list.index);
        // A disabled list shows the button face.
        QPalette palette = c->palette();
        palette.setColor(QPalette::Base, QApplication::palette().color(
                                             m.Enabled(name) ? QPalette::Base : QPalette::Button));
        c->setPalette(palette);
    }
    Summary->setText(Q(SummaryBoxText(m.Summary)));
    labelUDP->setText(Q(m.UserPointsLabel));
    picPoints[0]->update();
    picPoints[1]->update();
    update();
    // Run and LeaveField ignore everything while this is set, so no path through the function may
    // skip this line.
    syncing_ = false;
}

// Tidies one box as it is left. The longitude and the date are read from their boxes, so the rule
// works with what is on screen now. Only this field goes to the model, and no other control is
// written.
void DynamicEntryDialog::LeaveField(const std::string& name)
{
    if (syncing_)
        return;
    QLineEdit* e = edits_[name];
    const std::string text = LeftDynamicBoxText(
        name, DynamicBoxText(name, e->text()),
        DynamicBoxText("Longitude", edits_["Longitude"]->text()), S(edits_["ChartDate"]->text()));
    if (e->text() != DynamicBoxShown(name, text))
        e->setText(DynamicBoxShown(name, text));
    model_.SetText(name, text);
}

void DynamicEntryDialog::ShowForMode(int mode)
{
    // Keeps what the user typed: without it, the FromModel below would put the model's older
    // values back.
    ToModel();
    model_.PrepareForMode(mode);
    FromModel();
    show();
    raise();
    activateWindow();
    // Shown already: the activation adapts it to the mode now.
    ToModel();
    model_.Form_Activate();
    FromModel();
}

void DynamicEntryDialog::showEvent(QShowEvent* event)
{
    ChartListForm::showEvent(event);
}

void DynamicEntryDialog::closeEvent(QCloseEvent* event)
{
    // The window keeps its state: a close hides it.
    event->ignore();
    hide();
}

void DynamicEntryDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc counts as Cancel and goes through the model; returning at once keeps the base class
        // from acting on the key as well.
        Run([this] { model_.CancelButton_Click(); });
        return;
    }
    ChartListForm::keyPressEvent(event);
}

bool DynamicEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SetupList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // 46 is the key code the model is given for Delete.
        Run([this] { model_.SetupList_KeyDown(46); });
        return true;
    }
    if (watched == cmbAltRadix &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // There is no return after this step: the list must still receive the focus event itself.
        const bool in = event->type() == QEvent::FocusIn;
        Run([this, in] { model_.AltRadix_Focus(in); });
    }
    if (watched == labelUDP && event->type() == QEvent::MouseButtonPress) {
        Run([this] { model_.labelUDP_Click(); });
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const char* unit : {"OptionDay", "OptionMonth", "OptionYear"})
            if (watched == toggles_[unit]) {
                // The event type has been tested, so the cast to a mouse event is valid. Shift is
                // read now, before the handler runs.
                const bool shift =
                    (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier) != 0;
                const std::string u = unit;
                Run([this, u, shift] { model_.PeriodUnit_DblClick(u, shift); });
                return true;
            }
    return ChartListForm::eventFilter(watched, event);
}

void DynamicEntryDialog::paintEvent(QPaintEvent* event)
{
    ChartListForm::paintEvent(event);
}

void DynamicEntryDialog::btnMultiplier_Click()
{
    // The chosen entry goes through Run, so the button's new caption comes back from the model
    // with FromModel.
    ShowArcMultiplierMenu(*btnMultiplier, model_.RateCode,
                          [this](int i) { Run([this, i] { model_.mnuMult_Click(i); }); });
}

void DynamicEntryDialog::PlaceButton_Click()
{
    // The picker starts from the model's texts, so what has just been typed must be read first.
    ToModel();
    // The window has no time of day: the atlas looks the zone up at noon.
    ShowEntryPlacePicker(
        this, "DynamicEntry",
        {model_.Text("Placename"), model_.Text("Country"), model_.Text("ChartDate"), "12:00"});
    // Anything changed in the boxes while the picker was up is read here, before FromModel would
    // write over it.
    ToModel();
    FromModel();
}

void DynamicEntryDialog::ZoneButton_Click()
{
    ToModel();
    ShowEntryZonePicker(this, model_.Text("TimezoneEntry"));
    // The same order as after the place picker: read the boxes, then write the model back.
    ToModel();
    FromModel();
}

// ---- DynamicEntryHost ----

void DynamicEntryDialog::HideWindow()
{
    hide();
}

void DynamicEntryDialog::FocusControl(const std::string& control)
{
    // A name without a control is passed over, unlike in Named, which throws.
    const auto it = named_.find(control);
    if (it != named_.end())
        it->second->setFocus();
}

bool DynamicEntryDialog::WindowVisible() const
{
    return isVisible();
}

// Cancelling gives an empty string, the same result as an empty answer.
std::string DynamicEntryDialog::AskText(const std::string& caption, const std::string& prompt,
                                        const std::string& proposed)
{
    UserInputSimple input(this);
    input.setWindowTitle(Q(caption));
    std::string text = proposed;
    return input.Run(prompt, text) ? text : std::string();
}

// Redraws only the two hand-painted grids; the other controls take their state from FromModel.
void DynamicEntryDialog::Repaint()
{
    picPoints[0]->update();
    picPoints[1]->update();
}

// ---- The engine's runs ----

std::string DynamicEntryDialog::PrimaryMethodName() const
{
    // Gives the name as the list shows it, not from the model.
    return S(combos_.at("cmbDirMethod")->currentText());
}

bool DynamicEntryDialog::PrinterAvailable() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Override cursors are stacked, so each call with true needs one with false, or the wait cursor
// stays.
void DynamicEntryDialog::ShowRunBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

DateRuleRecord DynamicEntryDialog::RunDateRule() const
{
    return model_.DateRule();
}

DynamicEntryRunHooks DynamicEntryDialog::RunHooks(const std::function<bool()>& stop) const
{
    DynamicEntryRunHooks hooks;
    // Lets the window repaint and take input during a long run, which also means that its handlers
    // can be called before the run has ended.
    hooks.letEventsRun = [] { QApplication::processEvents(); };
    // The hooks hold their own copy of the function, but whatever it refers to must last as long
    // as the run.
    hooks.stop = stop;
    return hooks;
}

} // namespace zn
