// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/object_properties_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "pages/drawing/qt_text.h"
#include "pages/output/object_properties.h"
#include "ui/common/case_free_filters.h"
#include "ui/common/control_builder.h"
#include "ui/designer/object_properties_controls.h"

namespace zn {

// Shows the rows of an ObjectPropertiesModel in a list and edits the selected one in a combo box
// that serves both as a list of choices and as a text field. User actions go to the model first,
// and Sync then rebuilds the widgets from it, so the widgets hold nothing of their own but text
// not yet committed. Typed text reaches the model through CommitEditor, on loss of focus, on Enter
// or from Save. While Sync runs, syncing_ is set so that the signals and focus events it raises
// are not taken for edits.
ObjectPropertiesWindow::ObjectPropertiesWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmProps");
    setWindowTitle("Object Properties");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* column = new QVBoxLayout(this);
    lblObject = new QLabel(this);
    QFont bold = lblObject->font();
    bold.setBold(true);
    lblObject->setFont(bold);
    column->addWidget(lblObject);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setHeaderLabels({"Property", "Value"});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->header()->setStretchLastSection(true);
    ListView1->setColumnWidth(0, 150);
    ListView1->setMinimumWidth(380);
    ListView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(ListView1);
    auto* editRow = new QHBoxLayout;
    auto* buttons = new QHBoxLayout;
    QBoxLayout* const boxes[] = {column, editRow, buttons};
    const PlacedControls made =
        ControlBuilder(this).PlaceInBoxes(ObjectPropertiesControls(), boxes);
    Label1 = made.At<QLabel>(0);
    made.Take(cmbProperty, "cmbProperty")
        ->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    made.Take(btnMore, "btnMore")->setFixedWidth(32);
    made.Take(btnSave, "btnSave");
    made.Take(btnCancel, "btnCancel");
    column->addLayout(editRow);
    column->addLayout(buttons);

    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SelectRow(ListView1->indexOfTopLevelItem(item) + 1); });
    // Arrow keys move the current item without a click, so this signal is needed too. Refilling
    // the list in Sync also raises it, with a null item when the list is emptied.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!syncing_ && item)
            SelectRow(ListView1->indexOfTopLevelItem(item) + 1);
    });
    connect(cmbProperty, &QComboBox::activated, this, [this](int index) {
        if (syncing_ || !model_.Editor().isList)
            return;
        model_.ChooseEntry(index);
        Sync();
    });
    connect(btnMore, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    cmbProperty->installEventFilter(this);
    if (cmbProperty->lineEdit())
        cmbProperty->lineEdit()->installEventFilter(this);

    // Cancel merely rejects the dialog and does not touch this flag, so it has to be true from the
    // start.
    PropertiesCancelled = true;
    model_.FillPropertyList(1);
    Sync();
}

void ObjectPropertiesWindow::Sync()
{
    syncing_ = true;
    lblObject->setText(Q(model_.ObjectName()));
    ListView1->clear();
    for (const PropertyRow& row : model_.Rows())
        new QTreeWidgetItem(ListView1, {Q(row.name), Q(row.value)});
    const int current = model_.CurrentRow();
    if (current >= 1)
        ListView1->setCurrentItem(ListView1->topLevelItem(current - 1));
    const PropertyEditor& editor = model_.Editor();
    Label1->setText(Q(editor.label));
    cmbProperty->clear();
    cmbProperty->setEditable(!editor.isList);
    // Leaving the editable state deletes the line edit and returning to it creates a new one,
    // which needs the filter again. Installing it twice on the same object does not make it run
    // twice.
    if (!editor.isList && cmbProperty->lineEdit())
        cmbProperty->lineEdit()->installEventFilter(this);
    for (const std::string& entry : editor.entries)
        cmbProperty->addItem(Q(entry));
    if (editor.isList)
        cmbProperty->setCurrentIndex(editor.selected);
    else
        cmbProperty->setEditText(Q(editor.text));
    cmbProperty->setEnabled(current >= 1);
    btnMore->setEnabled(editor.moreEnabled);
    syncing_ = false;
    FitHeight();
}

void ObjectPropertiesWindow::FitHeight()
{
    const int rows = static_cast<int>(model_.Rows().size());
    const int rowHeight =
        rows > 0 ? ListView1->sizeHintForRow(0) : ListView1->fontMetrics().height() + 4;
    // The vertical scroll bar is off, so the list must be tall enough for its rows or the last
    // ones could not be reached. A header of 24 pixels and five rows of 20 give 24 + 100 + 6 =
    // 130.
    ListView1->setFixedHeight(ListView1->header()->sizeHint().height() + rowHeight * rows + 6);
    adjustSize();
    setFixedSize(sizeHint());
}

void ObjectPropertiesWindow::SelectRow(int row)
{
    if (syncing_)
        return;
    // Typed text is not committed here. A click on the list takes the focus from the editor first,
    // which commits the text to the old row.
    model_.SelectRow(row);
    Sync();
}

void ObjectPropertiesWindow::CommitEditor()
{
    // Choices of a list row are written by ChooseEntry as they are made, and row 0 means that no
    // row is selected.
    if (syncing_ || model_.Editor().isList || model_.CurrentRow() < 1)
        return;
    model_.CommitText(cmbProperty->currentText().toStdString());
    Sync();
}

void ObjectPropertiesWindow::ChooseFile()
{
    PropertyFileDialog request;
    if (!model_.FileDialogFor(request))
        return;
    const std::string chosen =
        chooseFile ? chooseFile(request) : ShowPropertyFileDialog(this, request);
    // A cancelled dialog arrives here as an empty path.
    model_.TakeChosenFile(chosen);
    Sync();
}

void ObjectPropertiesWindow::Save()
{
    CommitEditor();
    accept();
    // Cleared last, so a handler that runs during accept() still sees the edit as cancelled. Read
    // the flag after the dialog has closed.
    PropertiesCancelled = false;
}

void ObjectPropertiesWindow::closeEvent(QCloseEvent* event)
{
    PropertiesCancelled = true;
    QDialog::closeEvent(event);
}

bool ObjectPropertiesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !syncing_) {
        auto* focus = static_cast<QFocusEvent*>(event);
        // A pop-up of the combo box's own does not end the edit.
        if (focus->reason() != Qt::PopupFocusReason)
            CommitEditor();
    } else if (event->type() == QEvent::FocusIn && cmbProperty->lineEdit()) {
        cmbProperty->lineEdit()->selectAll();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitEditor();
            // The key is consumed even on a list row, where CommitEditor does nothing. Passed on,
            // Enter could press the dialog's default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::string ShowPropertyFileDialog(QWidget* parent, const PropertyFileDialog& request)
{
    QFileDialog dialog(parent, Q(request.title), Q(request.startFolder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setNameFilters(CaseFreeNameFilters(request.filter));
    if (!request.fileName.empty())
        dialog.selectFile(Q(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first().toStdString();
}

} // namespace zn
