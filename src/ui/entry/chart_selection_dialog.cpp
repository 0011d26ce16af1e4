// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_selection_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QPointer>
#include <QScreen>

#include <algorithm>

#include "ui/common/control_builder.h"
#include "ui/common/dialog_state.h"

namespace zn {

// Runs one shared window in two roles: a modeless progress display during a search, and a modal
// chooser among the moments found. As a display, ShowProgress fills and shows it while the search
// polls the callback from ReturnSelectProgress, which handles waiting events and reports Cancel
// through DialogCancelled. As a chooser, ChooseRows hides it, loads the rows, resets the flags and
// runs it modally, so that a Cancel left from the progress phase cannot answer for the choice. The
// flags are global and shared by both roles.
bool ReturnSelectMulti = false;
bool ReturnSelectCancelled = false;

ChartSelectionDialog::ChartSelectionDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Return Selection");
    LabelPrompt = new QLabel("Select which chart/s to calculate", this);
    LabelRet = new QLabel(this);
    LabelRet->setWordWrap(true);
    ReturnList = new QTreeWidget(this);
    ReturnList->setHeaderHidden(true);
    ReturnList->setRootIsDecorated(false);
    ReturnList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ReturnList->setUniformRowHeights(true);
    lblMultiSelect = new QLabel("Ctrl + Mouse for multiple selections", this);
    OKButton = new QPushButton("&OK", this);
    CancelButton = new QPushButton("&Cancel", this);
    OKButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelPrompt);
    layout->addWidget(LabelRet);
    layout->addWidget(ReturnList, 1);
    layout->addLayout(CommandRow({lblMultiSelect}, {OKButton, CancelButton}));

    // Without auto-default a focused Cancel button does not take Enter as a click; the key passes
    // on to keyPressEvent, which confirms the current row.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(ReturnList, &QTreeWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });
    connect(ReturnList, &QTreeWidget::itemClicked, this, [this] { ReturnList_Click(); });
    // The design size is the least; only the height may grow, to the screen's.
    resize(420, 320);
    setMinimumSize(420, 320);
    setMaximumWidth(420);
    if (const QScreen* screen = QApplication::primaryScreen())
        setMaximumHeight(std::max(320, screen->availableGeometry().height()));
}

void ChartSelectionDialog::OKButton_Click()
{
    ReturnSelectMulti = false;
    ReturnSelectCancelled = false;
    accept();
}

void ChartSelectionDialog::CancelButton_Click()
{
    reject();
}

// The Cancel button, Esc and the close box all meet here. In the modeless phase there is no exec
// result to look at, so DialogCancelled is what tells the running search to stop.
void ChartSelectionDialog::reject()
{
    // Esc and the close box: as Cancel.
    DialogCancelled = true;
    ReturnSelectMulti = false;
    ReturnSelectCancelled = true;
    QDialog::reject();
}

void ChartSelectionDialog::ReturnList_Click()
{
    if (ReturnSelectMulti)
        return;
    QTreeWidgetItem* current = ReturnList->currentItem();
    // A Ctrl click can select further rows in this selection mode, so everything but the current
    // row is cleared again. selectedItems returns its own list, which the deselecting does not
    // alter during the loop.
    for (QTreeWidgetItem* item : ReturnList->selectedItems())
        if (item != current)
            item->setSelected(false);
}

void ChartSelectionDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter confirms a current row; without one it does nothing.
        if (ReturnList->currentItem() && OKButton->isEnabled())
            OKButton_Click();
        // The key is used up even when nothing was confirmed; passed on to QDialog, it would click
        // the default button.
        return;
    }
    QDialog::keyPressEvent(event);
}

void ChartSelectionDialog::paintEvent(QPaintEvent* event)
{
    // Nothing signals a change of the global flag, so the hint is brought in line with it at each
    // repaint.
    lblMultiSelect->setVisible(ReturnSelectMulti);
    QDialog::paintEvent(event);
}

void ChartSelectionDialog::ShowProgress(const std::string& caption, const std::string& text)
{
    // Only a hidden window starts a new phase; further texts in the same phase leave a Cancel
    // standing.
    if (!isVisible())
        DialogCancelled = false;
    setWindowTitle(QString::fromStdString(caption));
    ReturnList->clear();
    LabelPrompt->setVisible(false);
    LabelRet->setText(QString::fromStdString(SelectionLabelText(text)));
    LabelRet->setVisible(true);
    // With OK off, neither the button nor Enter can confirm a window without rows; Load turns it
    // on again.
    OKButton->setEnabled(false);
    if (!isVisible()) {
        // An earlier choice leaves the window modal, and a change of modality takes effect only
        // when the window is next shown, so it is switched off before show.
        setModal(false);
        show();
    }
    // The search holds the thread, so the text would not be painted unless the waiting events are
    // run here.
    QApplication::processEvents();
}

void ChartSelectionDialog::Load(const ChartSelectionList& list)
{
    setWindowTitle(QString::fromStdString(list.caption));
    LabelRet->setText(QString::fromStdString(SelectionLabelText(list.label)));
    LabelRet->setVisible(!list.label.empty());
    ReturnList->clear();
    const int columns = SelectionColumns(list.lines);
    ReturnList->setColumnCount(columns);
    // Tab stops are dialog units: a quarter of the average character width.
    const int unit = std::max(1, QFontMetrics(ReturnList->font()).averageCharWidth());
    const std::vector<int> spans = SelectionTabSpans(list.tabStops, columns);
    // With an average character 7 pixels wide, a span of 60 units gives 60 * 7 / 4 = 105 pixels.
    // The floor of 8 keeps a column visible when two stops coincide or run backwards.
    for (int c = 0; c + 1 < columns; ++c)
        ReturnList->setColumnWidth(c, std::max(8, spans[static_cast<size_t>(c)] * unit / 4));
    for (size_t i = 0; i < list.lines.size(); ++i) {
        auto* item = new QTreeWidgetItem(ReturnList);
        const std::vector<std::string> fields = SelectionLineFields(list.lines[i]);
        for (size_t c = 0; c < fields.size(); ++c)
            item->setText(static_cast<int>(c), QString::fromStdString(fields[c]));
        // A row beyond the end of the flags counts as not selected.
        item->setSelected(i < list.selected.size() && list.selected[i]);
    }
    // A field wider than its tab stop pushes the rest along, as text at tab
    // stops does: the column grows to hold it.
    for (int c = 0; c + 1 < columns; ++c) {
        // Read before the resize overwrites it: a stop width of 105 grows to 130 for contents that
        // wide, and stays 105 for contents of 60.
        const int stopWidth = ReturnList->columnWidth(c);
        ReturnList->resizeColumnToContents(c);
        ReturnList->setColumnWidth(c, std::max(stopWidth, ReturnList->columnWidth(c)));
    }
    // Enter needs a current row, and NoUpdate makes the first row current without touching the
    // preselection set above.
    if (ReturnList->topLevelItemCount() > 0)
        ReturnList->setCurrentItem(ReturnList->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    OKButton->setEnabled(true);
    LabelPrompt->setVisible(true);
}

std::vector<bool> ChartSelectionDialog::Selected() const
{
    std::vector<bool> selected;
    for (int i = 0; i < ReturnList->topLevelItemCount(); ++i)
        selected.push_back(ReturnList->topLevelItem(i)->isSelected());
    return selected;
}

ChartSelectionDialog& SharedReturnSelect()
{
    // Kept for the whole run: the searches reuse it for progress and choice.
    static QPointer<ChartSelectionDialog> window;
    // The QPointer becomes null if the window is ever deleted, so the next use creates a new one
    // instead of following a dead pointer.
    if (!window)
        window = new ChartSelectionDialog(nullptr);
    return *window;
}

ProgressCallback ReturnSelectProgress()
{
    // Both numbers go unread; the callback serves to let a click on Cancel through and to report
    // it.
    return [](std::int64_t, std::int64_t) {
        QApplication::processEvents();
        return !DialogCancelled;
    };
}

namespace {

// Shown modal as the chooser; false on Cancel.
bool ChooseRows(ChartSelectionDialog& dialog, const ChartSelectionList& list,
                std::vector<bool>& selected)
{
    // Ends the progress phase; the window has to be hidden for the modal setting below to take
    // hold when exec shows it.
    dialog.hide();
    dialog.Load(list);
    ReturnSelectMulti = true;
    // The test after exec reads this flag too, so a Cancel from the progress phase would turn an
    // accepted choice into a refusal.
    DialogCancelled = false;
    ReturnSelectCancelled = false;
    // Override cursors are stacked and each restore removes one, so the loop runs until none
    // covers the chooser.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    dialog.setModal(true);
    const bool accepted = dialog.exec() == QDialog::Accepted && !DialogCancelled;
    // After Cancel the caller's flags keep the preselection, so only the return value tells the
    // two cases apart.
    if (accepted)
        selected = dialog.Selected();
    return accepted;
}

} // namespace

bool QtChartSelection::ChooseCharts(ChartSelectionList& list)
{
    // The flags are passed twice, inside the list and as the output. That works because Load has
    // read the preselection before the choice replaces it.
    return ChooseRows(SharedReturnSelect(), list, list.selected);
}

void QtReturnSelection::ShowProgress(const std::string& caption, const std::string& text)
{
    SharedReturnSelect().ShowProgress(caption, text);
}

bool QtReturnSelection::ChooseReturns(const std::vector<std::string>& lines,
                                      std::vector<bool>& selected)
{
    // This list carries no tab stops, so each column before the last starts at 40 units and widens
    // to fit its texts.
    return ChooseRows(SharedReturnSelect(), ReturnSelectionList(lines, selected), selected);
}

void QtReturnSelection::Hide()
{
    SharedReturnSelect().hide();
}

} // namespace zn
