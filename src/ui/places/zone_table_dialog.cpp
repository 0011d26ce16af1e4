// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/zone_table_dialog.h"

#include "ui/common/control_builder.h"
#include "ui/places/field_focus.h"
#include "ui/places/tabbed_list.h"
#include "ui/places/time_zones_dialog.h"
#include "ui/places/time_zones_model.h"
#include "ui/places/zone_table_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace zn {

// Runs two windows: a list of zone tables to select, edit, add or delete, and an editor for the
// entries of one table. Each window keeps its data in a model and refills its list from there
// after a change. In the editor ToFields carries the box texts to the model and ShowFields brings
// them back, so handlers that use typed text call ToFields first. The flags filling_ and
// refocusing_ keep the editor's own updates from being handled as user actions.
ZoneTableDialog::ZoneTableDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("ZoneTable");
    setWindowTitle("Time Zone Tables");
    List1 = new TabbedList(this);
    static constexpr std::array<int, 1> kStops{18};
    List1->SetListTabStops(kStops);
    btnSelect = new QPushButton("&Select", this);
    btnEdit = new QPushButton("&Edit...", this);
    btnNew = new QPushButton("&Add New", this);
    btnDelete = new QPushButton("&Delete...", this);
    btnQuit = new QPushButton("&Quit", this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnSelect, btnEdit, btnNew, btnDelete, btnQuit}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addLayout(buttons);
    resize(440, 300);

    // Going through the button gives a double click the same handler as Select, including the case
    // where the dialog stays open.
    connect(List1, &QTreeWidget::itemDoubleClicked, this, [this] { btnSelect->click(); });
    connect(btnSelect, &QPushButton::clicked, this, [this] {
        // The model is not told when the user moves through the list, so the handlers pass on the
        // current row just before they act.
        model_.Highlight(List1->CurrentRow());
        if (model_.Select())
            accept();
    });
    connect(btnEdit, &QPushButton::clicked, this, [this] { Edit(false); });
    connect(btnNew, &QPushButton::clicked, this, [this] { Edit(true); });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        model_.Highlight(List1->CurrentRow());
        model_.Delete();
        Fill();
    });
    connect(btnQuit, &QPushButton::clicked, this, &QDialog::reject);
    model_.Load();
    Fill();
}

void ZoneTableDialog::Fill()
{
    List1->clear();
    for (const ZoneTableModel::Row& row : model_.Rows())
        List1->AddRow(row.text, row.id);
    // A negative highlight means that no row is to be made current.
    if (model_.Highlighted() >= 0)
        List1->SetCurrentRow(model_.Highlighted());
}

void ZoneTableDialog::Edit(bool isNew)
{
    model_.Highlight(List1->CurrentRow());
    // A RunEditor that has been set takes the place of the real editor window; an empty one falls
    // back to running ZoneEditDialog.
    std::function<void()> run = RunEditor;
    if (!run)
        run = [this] {
            ZoneEditDialog editor(this);
            editor.exec();
        };
    if (isNew)
        model_.AddNew(run);
    else
        model_.Edit(run);
    // The rows are read again whatever the editor's outcome, because the model may have changed.
    Fill();
}

void ZoneTableDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    model_.Dump();
    QDialog::mouseDoubleClickEvent(event);
}

// ---------------------------------------------------------------------------

ZoneEditDialog::ZoneEditDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("ZoneEdit");
    setWindowTitle("Edit Time Zone Table");
    auto* entry = new QGroupBox("Table Entry", this);
    // The order has to follow ZoneEditBox, since the enum values index this array. The zone row
    // and the bottom row are horizontal, and the entry column is installed directly on the group
    // box.
    const std::array<QBoxLayout*, zebBoxCount> boxes{
        new QVBoxLayout, new QVBoxLayout, new QVBoxLayout,        new QVBoxLayout,
        new QVBoxLayout, new QHBoxLayout, new QVBoxLayout(entry), new QHBoxLayout};
    for (int box : {zebName, zebNextTable, zebDate, zebTime})
        boxes[static_cast<std::size_t>(box)]->setSpacing(1);
    // The order of this loop is the order from top to bottom inside the group box.
    for (int box : {zebDate, zebTime, zebZone})
        boxes[zebEntry]->addLayout(boxes[static_cast<std::size_t>(box)]);
    const ControlBuilder make(this);
    const PlacedControls head = make.PlaceInBoxes(ZoneEditHeadControls(), boxes);
    head.Take(txtDesc, "txtDesc");
    head.Take(cmbTables, "cmbTables");
    head.Take(chkVerify, "chkVerify");
    // Qt's default tab order follows the order of creation, so making the list between the two
    // control tables puts it between them for the keyboard too.
    List1 = new TabbedList(this);
    static constexpr std::array<int, 3> kStops{47, 82, 105};
    List1->SetListTabStops(kStops);
    // The row is added after the head controls so that it lies below the "Time Zone" caption
    // already in that column.
    boxes[zebZone]->addLayout(boxes[zebZoneRow]);
    const PlacedControls fields = make.PlaceInBoxes(ZoneEditEntryControls(), boxes);
    fields.Take(txtDate, "txtDate");
    fields.Take(txtTime, "txtTime");
    fields.Take(TimezoneEntry, "TimezoneEntry");
    // The picker button has an empty object name, so it is taken by its index.
    btnZone = fields.At<QPushButton>(kZoneEditPickerIndex);
    fields.Take(btnAdd, "btnAdd");
    fields.Take(btnDelete, "btnDelete");
    fields.Take(btnSort, "btnSort");
    fields.Take(btnSave, "btnSave");
    fields.Take(btnCancel, "btnCancel");
    for (QLineEdit* box : {txtDesc, txtDate, txtTime, TimezoneEntry})
        box->installEventFilter(this);
    // Added after the entry buttons, the stretch takes up the spare height and keeps the controls
    // together at the top.
    boxes[zebEntry]->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(boxes[zebName], 1);
    top->addLayout(boxes[zebNextTable], 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(List1, 2);
    middle->addWidget(entry, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chkVerify);
    layout->addLayout(middle, 1);
    layout->addLayout(boxes[zebBottom]);
    resize(620, 400);

    model_.Load();
    filling_ = true;
    txtDesc->setText(QString::fromStdString(model_.Description));
    for (const ZoneEditModel::TableRow& row : model_.NextTables())
        cmbTables->addItem(QString::fromStdString(row.text), row.id);
    chkVerify->setChecked(model_.Verify());
    cmbTables->setEnabled(!model_.Verify());
    cmbTables->setCurrentIndex(model_.NextTableRow());
    filling_ = false;
    FillList();

    // The signals are connected after the widgets are filled, so showing the loaded values does
    // not count as an edit.
    connect(txtDesc, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Trimming comes before the cut: two leading blanks followed by 41 characters keep the
        // first 40 of those 41.
        model_.Description = text.trimmed().left(40).toStdString();
    });
    connect(chkVerify, &QCheckBox::toggled, this, [this](bool on) {
        // Verification and a next table exclude each other. Switching it on disables the combo box
        // and returns it to row 0, and a change of row reaches the model through the handler
        // below.
        model_.SetVerify(on);
        cmbTables->setEnabled(!on);
        if (on)
            cmbTables->setCurrentIndex(0);
    });
    connect(cmbTables, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!filling_)
            model_.ChooseNextTable(row);
    });
    connect(List1, &QTreeWidget::currentItemChanged, this, [this] {
        if (filling_)
            return;
        // The boxes still hold the texts of the entry being left, so they go to the model before
        // SelectRow is called.
        ToFields();
        const bool moved = model_.SelectRow(List1->CurrentRow());
        // The list is rebuilt whatever SelectRow answers. If the model stayed on its old entry,
        // this moves the highlight back to it.
        FillList();
        if (moved)
            FocusDate();
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        ToFields();
        model_.Add();
        FillList();
        FocusDate();
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        // The box texts are not read first here, because FillList replaces them with the model's
        // texts after the deletion.
        model_.DeleteEntry();
        FillList();
        FocusDate();
    });
    connect(btnSort, &QPushButton::clicked, this, [this] {
        ToFields();
        // Sorting waits for a successful Commit; when either step fails, the list and the typed
        // texts stay as they are.
        if (model_.Commit() && model_.Sort(true)) {
            FillList();
            FocusDate();
        }
    });
    connect(btnZone, &QPushButton::clicked, this, [this] {
        // The picker selects its starting row from this global, so it is set before the picker is
        // created. "EST -5" gives "EST" and a blank, which the picker trims.
        ZonePickerZone = TimezoneEntry->text().trimmed().left(4).toStdString();
        TimeZonesDialog picker(this);
        // The dialog passes itself as the caller, so the picker finds the "TimezoneEntry" box
        // among its children and writes the choice there. The name "ZoneEdit" also keeps the
        // picker's check box hidden.
        picker.ShowFor(this);
        // ShowFor returns after the picker has closed. A text set by the picker causes no focus
        // change in the box, so the check made on leaving a field is called here directly. After a
        // cancel the old text takes the same way.
        ToFields();
        model_.FieldLeft();
        ShowFields();
        FillList();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        ToFields();
        // When Save answers false the editor stays open with the texts still in the boxes.
        if (model_.Save())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ZoneEditDialog::FillList()
{
    // Clearing the list and setting the current row both emit currentItemChanged. Without the flag
    // that handler would call FillList again from inside this one.
    filling_ = true;
    List1->clear();
    for (int i = 0; i < static_cast<int>(model_.Entries.size()); ++i)
        List1->AddRow(model_.EntryText(i), i);
    if (model_.Current() >= 0)
        List1->SetCurrentRow(model_.Current());
    filling_ = false;
    // This overwrites the three entry boxes, so typed text that matters has to be in the model
    // before FillList is called.
    ShowFields();
}

void ZoneEditDialog::ShowFields()
{
    txtDate->setText(QString::fromStdString(model_.txtDate));
    txtTime->setText(QString::fromStdString(model_.txtTime));
    TimezoneEntry->setText(QString::fromStdString(model_.TimezoneEntry));
}

void ZoneEditDialog::ToFields()
{
    model_.txtDate = txtDate->text().toStdString();
    model_.txtTime = txtTime->text().toStdString();
    model_.TimezoneEntry = TimezoneEntry->text().toStdString();
}

void ZoneEditDialog::FocusDate()
{
    // The entry just made current is edited from its date.
    if (isVisible() && model_.Current() >= 0)
        txtDate->setFocus();
}

// Watches the focus of the line edits. Entering a box selects its text, and entering the date box
// also informs the model; leaving an entry box has the model check it, and a text it refuses
// brings the focus back.
bool ZoneEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        if (box == txtDate) {
            // The model gets the current texts first, so DateEntered does not work from older
            // ones.
            ToFields();
            model_.DateEntered();
        }
        box->selectAll();
    } else if (box && box != txtDesc && event->type() == QEvent::FocusOut && isVisible() &&
               !refocusing_ && !LeavesForAnotherWindow(event)) {
        // Reached for the date, time and zone boxes, not for the description. A hidden dialog, the
        // refocusing below and a focus change for which LeavesForAnotherWindow holds are left out,
        // so none of them starts a check.
        ToFields();
        if (!model_.FieldLeft()) {
            FillList();
            box->setText(box == txtDate   ? QString::fromStdString(model_.txtDate)
                         : box == txtTime ? QString::fromStdString(model_.txtTime)
                                          : QString::fromStdString(model_.TimezoneEntry));
            // The box that loses the focus now is not checked: its entry
            // cannot be stored while this box does not read.
            refocusing_ = true;
            // Setting the focus sends a FocusOut to the box that had just received it, and that
            // event comes back into this filter while the flag is set.
            box->setFocus();
            refocusing_ = false;
        } else {
            // After a successful check, boxes and list are both redrawn from the model, so they
            // agree with each other.
            ShowFields();
            FillList();
        }
    }
    // The event goes on to the base class in either case, so the line edit can still do its own
    // focus handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace zn
