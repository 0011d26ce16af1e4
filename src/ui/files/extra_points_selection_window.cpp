// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/extra_points_selection_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/aspects/point_selection.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/qt_text.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/files/editor_registry.h"
#include "ui/files/extra_points_selection_controls.h"

namespace zn {

namespace {

// Builds the dialog that edits an extra-point selection and ties its controls to the model. Open
// loads the file and enables what its kind allows; after that each command changes the model and
// calls Refresh, which rebuilds the result lists and file boxes from it. Nothing is read back from
// those lists but the row or pair the user picked. Save encodes the model to the path stored by
// Open.
constexpr const char* kNone = " None ";

// Takes the point number stored in each item, not its row: the lists leave out point 2, so from
// point 3 on the two no longer differ by one.
std::vector<int> ChosenPoints(const QListWidget* list)
{
    std::vector<int> points;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            points.push_back(list->item(i)->data(Qt::UserRole).toInt());
    return points;
}

} // namespace

ExtraPointsSelectionEditor::ExtraPointsSelectionEditor(QWidget* parent) : QDialog(parent)
{
    auto* grid = new QGridLayout(this);
    // Controls are fetched by their place in the tables, here and below, so a change of order
    // there must be followed here.
    FileName = ControlBuilder(this).Place(*grid, kExtraPointsFileCells).At<QLineEdit>(1);
    FileName->setFocusPolicy(Qt::NoFocus);
    auto* midpoints = new QGroupBox("Midpoints", this);
    auto* mpLayout = new QGridLayout(midpoints);
    const PlacedControls mp = ControlBuilder(midpoints).Place(*mpLayout, kExtraPointsMidpointCells);
    List1 = {mp.At<QListWidget>(1), mp.At<QListWidget>(2)};
    for (QListWidget* list : List1) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setFont(FontForLogicalName("Default"));
        list->setMinimumSize(110, 240);
        for (int p = 1; p <= ExtraPointsSelectionModel::kPoints; ++p) {
            if (p == 2)
                continue; // the Earth has no midpoints of its own here
            auto* item = new QListWidgetItem(TheGlyphMap().ToDrawable(PointGlyphOrBlank(p)) + " " +
                                                 Q(PointNames[static_cast<std::size_t>(p)]),
                                             list);
            item->setData(Qt::UserRole, p);
        }
    }
    mpLayout->addWidget(new QLabel("+", midpoints), 1, 1, 3, 1, Qt::AlignCenter);
    auto* onButton = mp.At<QPushButton>(4);
    auto* offButton = mp.At<QPushButton>(5);
    auto* clearButton = mp.At<QPushButton>(6);
    lblMPSel = mp.At<QLabel>(7);
    MPSel = mp.At<QListWidget>(8);
    MPSel->setFont(FontForLogicalName("Default"));
    MPSel->setMinimumWidth(140);

    auto* fixed = new QGroupBox("Fixed Positions", this);
    const PlacedControls positions =
        ControlBuilder(fixed).Place(*new QGridLayout(fixed), kExtraPointsFixedCells);
    txtFixed = positions.At<QLineEdit>(1);
    txtFixed->setText(Q(ZodiacDegMinSecText(0)));
    btnAdd = positions.At<QPushButton>(2);
    lblFixed = positions.At<QLabel>(3);
    btnDel = positions.At<QPushButton>(4);
    lstFixed = positions.At<QListWidget>(5);

    auto* other = new QGroupBox("Other Points", this);
    auto* otherLayout = new QGridLayout(other);
    for (int box = 1; box <= 4; ++box) {
        const auto b = static_cast<std::size_t>(box);
        txtExtra.at(b) = new QLineEdit(kNone, other);
        txtExtra.at(b)->setReadOnly(true);
        // The file boxes are read-only, so the Delete key is caught by eventFilter, which clears
        // the box's file in the model.
        txtExtra.at(b)->installEventFilter(this);
        btnExtra.at(b) = new QPushButton(" >", other);
        btnExtra.at(b)->setFixedWidth(32);
        // Each box takes two grid rows, the caption above the field and its button: box 3 has its
        // caption in row 4 and its field in row 5.
        otherLayout->addWidget(new QLabel(ExtraPointFileBoxes().at(b).caption, other), 2 * box - 2,
                               0);
        otherLayout->addWidget(txtExtra.at(b), 2 * box - 1, 0);
        otherLayout->addWidget(btnExtra.at(b), 2 * box - 1, 1);
        // `box` is captured by value, since the loop variable is gone by the time the button is
        // clicked.
        connect(btnExtra.at(b), &QPushButton::clicked, this, [this, box] { ChooseFile(box); });
    }
    auto* cusps = new QGroupBox("House Cusps", this);
    auto* cuspLayout = new QVBoxLayout(cusps);
    chkCusps = new QCheckBox("Include house cusps as extra points", cusps);
    cuspLayout->addWidget(chkCusps);

    auto* saveButton = new QPushButton("&Save", this);
    auto* cancelButton = new QPushButton("&Cancel", this);

    grid->addWidget(midpoints, 2, 0, 1, 2);
    grid->addWidget(fixed, 3, 0);
    grid->addWidget(other, 3, 1);
    grid->addWidget(cusps, 4, 0, 1, 2);
    grid->addLayout(CommandRow({}, {saveButton, cancelButton}), 5, 0, 1, 2);

    connect(onButton, &QPushButton::clicked, this, [this] { SwitchMidpoints(true); });
    connect(offButton, &QPushButton::clicked, this, [this] { SwitchMidpoints(false); });
    connect(clearButton, &QPushButton::clicked, this, [this] {
        model_.Clear();
        Refresh();
    });
    // A click on a chosen midpoint takes it out of the selection.
    connect(MPSel, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Read before Refresh, which clears the list and deletes this item. The number holds both
        // points: 315 gives 315 / 100 = 3 and 315 % 100 = 15.
        const int data = item->data(Qt::UserRole).toInt();
        model_.SetMidpoint(data / 100, data % 100, false);
        Refresh();
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddPosition(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeletePosition(); });
    connect(chkCusps, &QCheckBox::toggled, this, [this](bool on) { model_.SetCusps(on); });
    // Rewrites the typed text in the standard form once editing ends; text that is no angle turns
    // into position 0.
    connect(txtFixed, &QLineEdit::editingFinished, this, [this] {
        txtFixed->setText(
            Q(ZodiacDegMinSecText(TypedFixedPosition(ProgramNumberText(txtFixed->text())))));
    });
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ExtraPointsSelectionEditor::Open(const std::string& path, const std::string& name, int kind,
                                      const std::string& kindTitle)
{
    path_ = path;
    setWindowTitle(Q("Select " + kindTitle));
    FileName->setText(Q(name));
    std::string bytes;
    ReadWholeFile(path, bytes);
    model_.Load(kind, bytes);
    const bool full = model_.FullMode();
    // These controls belong to full mode only; btnExtra[2] is the Arabic parts button.
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkCusps, btnExtra[2], btnAdd, btnDel, txtFixed, lstFixed})
        w->setEnabled(full);
    // Without the blocker, setting the check box from the model would send toggled and call
    // SetCusps in return.
    const QSignalBlocker quiet(chkCusps);
    chkCusps->setChecked(model_.Cusps());
    Refresh();
}

// Rebuilds the lists, counts and file boxes from the model, so it must follow each change to it.
void ExtraPointsSelectionEditor::Refresh()
{
    MPSel->clear();
    const auto pairs = model_.Midpoints();
    for (const auto& [a, b] : pairs) {
        auto* item = new QListWidgetItem(TheGlyphMap().ToDrawable(MidpointGlyphs(a, b)), MPSel);
        // Packs the pair into one number for the click handler. Points go up to 50, so b stays
        // below 100 and the two cannot run together.
        item->setData(Qt::UserRole, 100 * a + b);
    }
    lblMPSel->setText(QString::number(pairs.size()) + " Selected Midpoints");
    MPSel->setBackgroundRole(pairs.empty() ? QPalette::Button : QPalette::Base);
    // Taken before clear, which resets the current row to -1.
    const int keep = lstFixed->currentRow();
    lstFixed->clear();
    for (const std::string& text : model_.PositionTexts())
        lstFixed->addItem(Q(text));
    const int count = lstFixed->count();
    lblFixed->setText(QString::number(count) + " Selected");
    // Keeps the old row where it still exists: row 4 with 3 entries left becomes row 2, and -1
    // becomes row 0.
    if (count > 0)
        lstFixed->setCurrentRow(std::clamp(keep, 0, count - 1));
    // Decided again on each refresh, because the button needs an entry to delete as well as full
    // mode.
    btnDel->setEnabled(model_.FullMode() && count > 0);
    for (int box = 1; box <= 4; ++box) {
        const std::string& file = model_.File(box);
        // The "None" text is only shown; the model holds an empty name.
        txtExtra.at(static_cast<std::size_t>(box))->setText(file.empty() ? kNone : Q(file));
    }
}

void ExtraPointsSelectionEditor::SwitchMidpoints(bool on)
{
    // Both lists hold the same points, so the left one can supply the full set. With nothing
    // selected on either side, the command switches every pair of the 49 listed points, 49 * 48 /
    // 2 = 1176 midpoints.
    std::vector<int> all;
    for (int i = 0; i < List1[0]->count(); ++i)
        all.push_back(List1[0]->item(i)->data(Qt::UserRole).toInt());
    model_.Switch(ChosenPoints(List1[0]), ChosenPoints(List1[1]), all, on);
    Refresh();
}

void ExtraPointsSelectionEditor::AddPosition()
{
    const double value = TypedFixedPosition(ProgramNumberText(txtFixed->text()));
    // Shows the position as it was understood, even when it is then refused as a duplicate.
    txtFixed->setText(Q(ZodiacDegMinSecText(value)));
    if (model_.AddPosition(value)) {
        Refresh();
        // New positions go at the end of the model's list, so the last row is the one just added.
        lstFixed->setCurrentRow(lstFixed->count() - 1);
    }
}

void ExtraPointsSelectionEditor::DeletePosition()
{
    const int row = lstFixed->currentRow();
    if (row < 0)
        return;
    model_.DeletePosition(row);
    Refresh();
    // Refresh alone would keep the row number and so select the entry after the deleted one. This
    // moves to the entry before: deleting row 2 selects row 1, and deleting row 0 stays at 0.
    if (lstFixed->count() > 0)
        lstFixed->setCurrentRow(std::max(row - 1, 0));
}

void ExtraPointsSelectionEditor::ChooseFile(int box)
{
    const std::string current = model_.File(box);
    const std::string chosen = AskExtraPointFile(box, current);
    // An empty answer changes nothing; a box is emptied with the Delete key instead.
    if (!chosen.empty() && chosen != current) {
        model_.SetFile(box, chosen);
        Refresh();
    }
}

bool ExtraPointsSelectionEditor::Save()
{
    return WriteEditedFile(path_, model_.SaveBytes());
}

bool ExtraPointsSelectionEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in a file box names no file.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        for (int box = 1; box <= 4; ++box)
            if (watched == txtExtra.at(static_cast<std::size_t>(box))) {
                model_.SetFile(box, "");
                Refresh();
                // True ends the event here, so the line edit does not see the key. For box 2
                // outside full mode SetFile ignores the call and the name stays.
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

// Within fkPoints the subkind is what the editor calls its kind: 7 opens it in full mode. exec
// returns only when the dialog has closed, so the local editor outlives its use.
void OpenExtraPointsSelectionEditor(const FileEditRequest& request)
{
    std::string title, extension;
    GetFileKindInfo(fkPoints, request.subkind, title, extension);
    ExtraPointsSelectionEditor editor(request.parent);
    editor.Open(request.Path(), request.name, request.subkind, title);
    editor.exec();
}

} // namespace zn
