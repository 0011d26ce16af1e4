// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/point_selection_editor_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "calc/aspects/point_selection.h"
#include "core/settings/file_kinds.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/glyph_set.h"
#include "platform/record_io.h"
#include "ui/common/control_builder.h"
#include "ui/files/editor_registry.h"
#include "ui/files/extra_points_selection_window.h"
#include "ui/files/point_selection_editor_controls.h"

namespace zn {

namespace {

// Shows the model's two lists and sends clicks, Enter and the group buttons to the model, then
// refills both lists from it. Rows are added in model order, so a widget's row number is also the
// model's index, and sorting the widgets would break MoveCurrent. Saving and closing go through
// the model's functions too, with done deciding for every way of closing. The registered function
// builds a fresh editor for each request it handles here.
void FillList(QListWidget* list, const std::vector<PointEditItem>& items)
{
    list->clear();
    for (const PointEditItem& item : items) {
        // The first blank parts the glyph, which goes through the glyph map, from the plain name.
        // Load puts a blank into every text; without one, the second substr would throw. When the
        // glyph itself is a blank, the glyph part is empty.
        const std::size_t blank = item.text.find(' ');
        const QString text = TheGlyphMap().ToDrawable(item.text.substr(0, blank)) +
                             QString::fromStdString(item.text.substr(blank));
        auto* row = new QListWidgetItem(text, list);
        row->setData(Qt::UserRole, item.point);
    }
}

} // namespace

PointSelectionEditor::PointSelectionEditor(QWidget* parent) : QDialog(parent)
{
    FileName = new QLineEdit(this);
    FileName->setReadOnly(true);
    FileName->setFocusPolicy(Qt::NoFocus);
    FileName->setBackgroundRole(QPalette::Button);
    auto* grid = new QGridLayout(this);
    const PlacedControls lists = ControlBuilder(this).Place(*grid, kPointSelectionListCells);
    // At takes the position in kPointSelectionListCells: 0 and 1 are the captions, 2 and 3 the
    // lists. Reordering that table means changing these numbers.
    PointOn = lists.At<QListWidget>(2);
    PointOff = lists.At<QListWidget>(3);
    for (QListWidget* list : {PointOn, PointOff}) {
        list->setFont(FontForLogicalName("Default"));
        // Both objects need the filter: key and focus events reach the list itself, while mouse
        // events reach its viewport.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        list->setMinimumSize(200, 320);
    }

    auto* quick = new QGroupBox("Quick Select", this);
    const PlacedControls groups =
        ControlBuilder(quick).Place(*new QGridLayout(quick), kPointSelectionQuickCells);
    // The first four cells are the radio buttons in the order of PointEditGroup, so a button's
    // index is its group number. Cells 4 and 5 are On and Off.
    for (std::size_t i = 0; i < optGroup.size(); ++i)
        optGroup.at(i) = groups.At<QRadioButton>(i);
    connect(groups.At<QPushButton>(4), &QPushButton::clicked, this, [this] { QuickSelect(true); });
    connect(groups.At<QPushButton>(5), &QPushButton::clicked, this, [this] { QuickSelect(false); });

    auto* saveButton = new QPushButton("&Save", this);
    auto* cancelButton = new QPushButton("&Cancel", this);
    // After a successful save the model has no changes, so the accept that follows closes without
    // a question. A failed save leaves the window open.
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    // reject leads to done as well, so Cancel with unsaved changes still asks.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("File Name", this));
    nameRow->addWidget(FileName, 1);
    grid->addLayout(nameRow, 0, 0, 1, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(quick);
    side->addStretch(1);
    side->addWidget(saveButton);
    side->addWidget(cancelButton);
    grid->addLayout(side, 2, 2);
}

// Loading replaces the lists and clears the changed flag. An empty file shows every point as
// unselected.
void PointSelectionEditor::Open(const std::string& path, const std::string& name,
                                const std::string& kindTitle)
{
    path_ = path;
    name_ = name;
    setWindowTitle(QString::fromStdString("Select " + kindTitle));
    FileName->setText(QString::fromStdString(name));
    std::string bytes;
    ReadWholeFile(path, bytes);
    model_.Load(bytes, [](int point) { return PointGlyphOrBlank(point); });
    Fill();
}

void PointSelectionEditor::Fill()
{
    FillList(PointOn, model_.On());
    FillList(PointOff, model_.Off());
}

// Fill clears both widgets and with them their current rows, so the moved point is made current
// only afterwards, at the index Move returned. The focus follows it, so pressing Enter again moves
// the same point back.
void PointSelectionEditor::MoveCurrent(bool fromOn)
{
    QListWidget* from = fromOn ? PointOn : PointOff;
    QListWidget* to = fromOn ? PointOff : PointOn;
    const int at = model_.Move(fromOn, from->currentRow());
    if (at < 0)
        return;
    Fill();
    to->setCurrentRow(at);
    to->setFocus();
}

void PointSelectionEditor::QuickSelect(bool on)
{
    // Group 0, the planets, applies if no button is checked.
    int group = 0;
    for (int i = 0; i < 4; ++i)
        if (optGroup.at(static_cast<std::size_t>(i))->isChecked())
            group = i;
    model_.QuickSelect(on, group);
    Fill();
    (on ? PointOn : PointOff)->setFocus();
}

bool PointSelectionEditor::Save()
{
    return SavePointSelection(model_, path_);
}

// Leaving out the base call keeps the dialog open, which is how a Cancel answer or a failed save
// stops the closing.
void PointSelectionEditor::done(int result)
{
    if (MayClosePointSelection(model_, path_, name_))
        QDialog::done(result);
}

bool PointSelectionEditor::eventFilter(QObject* watched, QEvent* event)
{
    const bool on = watched == PointOn || watched == PointOn->viewport();
    const bool off = watched == PointOff || watched == PointOff->viewport();
    if (!on && !off)
        return QDialog::eventFilter(watched, event);
    // The release is used rather than the press, because by then the list has handled the press
    // and made the clicked item current, and MoveCurrent works on the current row.
    if (event->type() == QEvent::MouseButtonRelease) {
        QListWidget* list = on ? PointOn : PointOff;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the viewport, as itemAt expects. A release on the empty area
        // below the items moves nothing.
        if (list->itemAt(mouse->position().toPoint()) != nullptr)
            MoveCurrent(on);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MoveCurrent(on);
            // Enter is used up here; passed on, it could reach the dialog and press one of its
            // buttons.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && (watched == PointOn || watched == PointOff)) {
        // Only the focused list keeps a current item, so a click always
        // moves what the user sees chosen. Leaving the window is no move.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            static_cast<QListWidget*>(watched)->setCurrentRow(-1);
    }
    return QDialog::eventFilter(watched, event);
}

void RegisterPointSelectionEditor()
{
    // One editor for the kind: the extra-point kinds have an editor of their
    // own, the others share this one.
    RegisterFileEditor(fkPoints, kAnySubkind, [](const FileEditRequest& request) {
        if (IsExtraPointFileKind(request.subkind)) {
            OpenExtraPointsSelectionEditor(request);
            return;
        }
        std::string title, extension;
        GetFileKindInfo(fkPoints, request.subkind, title, extension);
        // exec blocks until the window closes, so the editor can live on the stack, and edits not
        // saved by then are gone with it.
        PointSelectionEditor editor(request.parent);
        editor.Open(request.Path(), request.name, title);
        editor.exec();
    });
}

} // namespace zn
