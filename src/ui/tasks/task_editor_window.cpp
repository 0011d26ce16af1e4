// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/tables/resource_strings.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/control_helpers.h"
#include "ui/tasks/task_editor_controls.h"

namespace zn {

namespace {

// Builds the task editor dialog from tables of controls, passes what the user does to the model
// and fills the widgets from the model's view. Most edits run through Apply, which calls the model
// and then Show; Show raises filling_ so that the signals it causes are not taken for edits. The
// date, time and duration boxes are handled when the focus leaves them, in eventFilter, and
// CommitTypedText collects what is still being typed when OK is chosen. Closing goes through
// accept and reject, where the model keeps the edits or offers to undo them.
void SetBoxText(QLineEdit* box, const std::string& text)
{
    if (box->text() != Q(text))
        box->setText(Q(text));
}

// Checks entry `index` of a set of options; -1 (or any other number) checks none.
template <std::size_t N> void CheckOption(const std::array<QRadioButton*, N>& options, int index)
{
    for (std::size_t i = 0; i < N; ++i) {
        // Qt does not let the checked button of an exclusive group be unchecked by itself, so
        // exclusiveness is lifted while the state is set. Otherwise an index of -1 would leave the
        // old option checked.
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(static_cast<int>(i) == index);
        options[i]->setAutoExclusive(true);
    }
}

// A focus change that only visits another window (a message box, a list's
// drop-down) does not leave the box.
bool LeavesTheWindow(const QEvent* event)
{
    // The cast holds only for focus events, so the caller must test the event type first.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The options a table made from `first` on, in their order.
template <std::size_t N>
void TakeOptions(const PlacedControls& placed, std::size_t first,
                 std::array<QRadioButton*, N>& options)
{
    // The order in the table decides which option gets which index, and the model receives that
    // index on a click. An entry that is no radio button would give a null pointer.
    for (std::size_t i = 0; i < N; ++i)
        options[i] = qobject_cast<QRadioButton*>(placed.All()[first + i]);
}

// A box that is just losing the focus cannot simply take it back, since the change is still under
// way. The zero timer waits for the event loop, and with the box as its context it is dropped if
// the box is destroyed first.
void FocusLater(QWidget* box)
{
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

void SelectAllLater(QLineEdit* box)
{
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, box, [box] { SelectAllText(*box); });
}

} // namespace

// Makes all controls, then connects them, and only then opens the model and fills the window. The
// widgets get Qt parents, which delete them, so the member pointers own nothing.
TaskEditorWindow::TaskEditorWindow(TaskList& list, QWidget* parent, DateRuleEditor::Clock now)
    : QDialog(parent), model_(list, std::move(now))
{
    const ControlBuilder make(this);
    setObjectName(QStringLiteral("frmTasks"));
    setWindowTitle(QStringLiteral("Task List"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    const PlacedControls texts = make.Place(*layout, kTaskEditorTextCells);
    texts.Take(txtTitle, "txtTitle");
    texts.Take(txtDesc, "txtDesc");

    auto* tasks = new QGroupBox(QStringLiteral("Tasks"), this);
    const PlacedControls steps = ControlBuilder(tasks).PlaceInGrids(kTaskStepControls, {});
    steps.Take(lstSubTasks, "lstSubTasks")->setMinimumWidth(520);
    // Room for nine lines of text in the list's own font.
    lstSubTasks->setMinimumHeight(9 * lstSubTasks->fontMetrics().lineSpacing());
    steps.Take(btnDelete, "btnDelete");
    steps.Take(lblBaseCharts, "lblBaseCharts");
    auto* tasksLayout = new QVBoxLayout(tasks);
    tasksLayout->addWidget(lstSubTasks);
    tasksLayout->addLayout(CommandRow({lblBaseCharts}, {btnDelete}));

    fraSave = new QGroupBox(QStringLiteral("Save Option"), this);
    fraSave->setObjectName(QStringLiteral("fraSave"));
    auto* saveLayout = new QVBoxLayout(fraSave);
    TakeOptions(PlaceInColumn(fraSave, *saveLayout, kTaskSaveOptions), 0, optSave);
    saveLayout->addStretch();

    // The duration and the save option share one place: a step has at most one of them.
    fraDuration = new QGroupBox(QStringLiteral("Report Duration"), this);
    fraDuration->setObjectName(QStringLiteral("fraDuration"));
    const PlacedControls duration =
        ControlBuilder(fraDuration).Place(*new QGridLayout(fraDuration), kTaskDurationCells);
    duration.Take(Period, "Period");
    // The unit options start at entry 2 of the table, so an entry added or removed ahead of them
    // means changing this number.
    TakeOptions(duration, 2, optUnit);

    // Made before the date frame, so that the tab order follows the window.
    // One place of the size of the larger frame, so that choosing another
    // step moves no control of the window.
    options_ = new QStackedWidget(this);
    options_->addWidget(fraSave);
    options_->addWidget(fraDuration);

    // Has to run before the layout and the event filter below, which use fraDate, txtDate and
    // txtTime.
    BuildDateFrame();

    btnOK = make.Button("btnOK", Q(GetResourceTextPart(100, 1, 1)));
    btnOK->setToolTip(Q(GetResourceTextPart(100, 1, 2)));
    btnOK->setDefault(true);
    btnQuit = make.Button("btnQuit", Q(GetResourceTextPart(100, 3, 1)));
    btnQuit->setToolTip(Q(GetResourceTextPart(100, 3, 2)));

    layout->addWidget(tasks, 2, 0, 1, 3);
    auto* options = new QVBoxLayout;
    options->addWidget(options_);
    // The stretch takes the spare height, so the options stay at the top beside a taller date
    // frame.
    options->addStretch();
    layout->addLayout(options, 3, 0, 1, 2);
    layout->addWidget(fraDate, 3, 2);
    layout->addLayout(CommandRow({}, {btnOK, btnQuit}), 4, 0, 1, 3);

    // The textEdited signal comes from typing and not from setText, so the title and the
    // description go straight to the model without the filling_ test. They need no refill either.
    connect(txtTitle, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.TitleChanged(t.toStdString()); });
    connect(txtDesc, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.DescriptionChanged(t.toStdString()); });
    // This signal also fires when Show refills the list or sets its row; Apply drops it then.
    connect(lstSubTasks, &QListWidget::currentRowChanged, this,
            [this](int row) { Apply([this, row] { model_.SelectStep(row); }); });
    // The result is not needed: a refused deletion has shown its message, and the refill finds the
    // list unchanged.
    connect(btnDelete, &QPushButton::clicked, this,
            [this] { Apply([this] { model_.DeleteStep(); }); });
    // The clicked signal does not fire when CheckOption sets a button from code. The index is
    // captured by value, as the loop variable is gone by the time of a click.
    for (int i = 0; i < 2; ++i)
        connect(optSave[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { Apply([this, i] { model_.SaveOptionClick(i); }); });
    for (int i = 0; i < 3; ++i)
        connect(optUnit[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { Apply([this, i] { model_.DurationUnitClick(i); }); });
    connect(btnOK, &QPushButton::clicked, this, &TaskEditorWindow::accept);
    connect(btnQuit, &QPushButton::clicked, this, &TaskEditorWindow::reject);
    // Only these boxes are checked on leaving. Their object names must be the ones that BoxLeft
    // compares with.
    for (QLineEdit* box : {txtDate, txtTime, Period})
        box->installEventFilter(this);

    // Open selects the first step and takes the snapshot, so it must come before the first Show.
    model_.Open();
    Show();
}

// Makes the date frame and connects the controls in it, apart from the date and time boxes, whose
// text is taken when they lose the focus.
void TaskEditorWindow::BuildDateFrame()
{
    fraDate = new QGroupBox(QStringLiteral("Date && Time Options"), this);
    fraDate->setObjectName(QStringLiteral("fraDate"));
    const PlacedControls placed =
        ControlBuilder(fraDate).Place(*new QGridLayout(fraDate), kTaskDateCells);
    TakeOptions(placed, 0, optDate);
    for (int i = 0; i < 3; ++i)
        connect(optDate[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { Apply([this, i] { model_.OptionClick(i); }); });
    placed.Take(txtDate, "txtDate");
    placed.Take(txtTime, "txtTime");
    placed.Take(chkBack, "chkBack");
    placed.Take(cmbPeriod, "cmbPeriod");
    // The position of an entry in the box is the number that PeriodClick receives, so the entries
    // must stay in the order the rule editor gives them.
    for (const std::string& entry : DateRuleEditor::PeriodEntries())
        cmbPeriod->addItem(Q(entry));
    placed.Take(chkAdjust, "chkAdjust");
    placed.Take(txtAdjust, "txtAdjust");
    placed.Take(cmbAdjust, "cmbAdjust");
    for (const std::string& entry : DateRuleEditor::UnitEntries())
        cmbAdjust->addItem(Q(entry));
    placed.Take(txtBaseCht, "txtBaseCht");

    connect(chkBack, &QCheckBox::clicked, this,
            [this](bool on) { Apply([this, on] { model_.BackClick(on); }); });
    connect(cmbPeriod, &QComboBox::activated, this,
            [this](int entry) { Apply([this, entry] { model_.PeriodClick(entry); }); });
    connect(chkAdjust, &QCheckBox::clicked, this,
            [this](bool on) { Apply([this, on] { model_.AdjustClick(on); }); });
    // A spin box reports a value set from code as well as one typed, so this connection depends on
    // Apply ignoring signals while the window is being filled.
    connect(txtAdjust, &QSpinBox::valueChanged, this, [this](int value) {
        Apply([this, value] { model_.AdjustTextChanged(std::to_string(value)); });
    });
    connect(cmbAdjust, &QComboBox::activated, this,
            [this](int entry) { Apply([this, entry] { model_.AdjustUnitClick(entry); }); });
    connect(txtBaseCht, &QSpinBox::valueChanged, this, [this](int value) {
        Apply([this, value] { model_.BaseChartChanged(std::to_string(value)); });
    });
}

void TaskEditorWindow::Apply(const std::function<void()>& edit)
{
    // Without this test, setting the list's row or a spin box in Show would call the model and
    // Show again from within Show.
    if (filling_)
        return;
    edit();
    // The whole window is filled again after each edit, since one click can change the state of
    // several controls. An edit the model ignored is thereby shown back as it was.
    Show();
}

void TaskEditorWindow::Show()
{
    filling_ = true;
    const TaskEditorView& v = model_.View();
    const DateRuleControls& d = model_.Dates();

    // Boxes whose text is already right are not touched, so the cursor keeps its place in them.
    SetBoxText(txtTitle, v.title);
    SetBoxText(txtDesc, v.description);
    // The list is rebuilt only when the number of steps differs. Otherwise just the changed lines
    // are rewritten, which keeps the current row.
    if (lstSubTasks->count() != static_cast<int>(v.lines.size())) {
        lstSubTasks->clear();
        for (const std::string& line : v.lines)
            lstSubTasks->addItem(Q(line));
    } else {
        for (int i = 0; i < lstSubTasks->count(); ++i)
            if (lstSubTasks->item(i)->text() != Q(v.lines[static_cast<std::size_t>(i)]))
                lstSubTasks->item(i)->setText(Q(v.lines[static_cast<std::size_t>(i)]));
    }
    lstSubTasks->setCurrentRow(v.listIndex);
    lblBaseCharts->setText(Q(v.baseChartsLabel));
    btnDelete->setEnabled(v.deleteEnabled);

    fraSave->setEnabled(v.saveEnabled);
    CheckOption(optSave, v.saveIndex);
    // A step without a duration shows the save page, which is disabled unless the step saves a
    // chart.
    options_->setCurrentWidget(v.durationVisible ? fraDuration : fraSave);
    SetBoxText(Period, v.periodText);
    CheckOption(optUnit, v.durationUnit);
    for (int i = 0; i < 3; ++i) {
        QFont font = optUnit[static_cast<std::size_t>(i)]->font();
        font.setBold(i == v.durationUnit);
        optUnit[static_cast<std::size_t>(i)]->setFont(font);
    }

    fraDate->setEnabled(v.dateFrameEnabled);
    // A disabled frame shows the first option, whatever base the rule editor holds.
    CheckOption(optDate, v.dateFrameEnabled ? d.baseIndex : 0);
    SetBoxText(txtDate, d.dateText);
    SetControlEnabled(*txtDate, v.dateFrameEnabled && d.dateEnabled);
    SetBoxText(txtTime, v.timeText);
    SetControlEnabled(*txtTime, v.timeEnabled);
    SetCheckBox(*chkBack, d.backChecked);
    chkBack->setEnabled(d.backEnabled);
    cmbPeriod->setCurrentIndex(d.periodIndex);
    SetControlEnabled(*cmbPeriod, d.periodEnabled);
    SetCheckBox(*chkAdjust, d.adjustChecked);
    chkAdjust->setEnabled(d.adjustEnabled);
    const int amount = DateRuleEditor::WholeNumber(d.adjustText);
    if (txtAdjust->value() != amount)
        txtAdjust->setValue(amount);
    SetControlEnabled(*txtAdjust, d.adjustFieldsEnabled);
    cmbAdjust->setCurrentIndex(d.adjustUnitIndex);
    SetControlEnabled(*cmbAdjust, d.adjustFieldsEnabled);
    // The maximum goes first, because a spin box limits a new value to its range. With an old
    // maximum of 2, chart 5 would be cut to 2.
    txtBaseCht->setMaximum(v.baseChartMax);
    // A step without a date frame may leave the text empty, so the value is held at 1 or more.
    const int baseChart = std::max(1, DateRuleEditor::WholeNumber(v.baseChartText));
    if (txtBaseCht->value() != baseChart)
        txtBaseCht->setValue(baseChart);
    SetControlEnabled(*txtBaseCht, v.baseChartEnabled);
    filling_ = false;
}

bool TaskEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn;
    // Leaving a box for Cancel checks nothing: the edits may be dropped, and a
    // complaint would swallow the click.
    const bool out = event->type() == QEvent::FocusOut && !LeavesTheWindow(event) &&
                     QApplication::focusWidget() != btnQuit;
    // Everything else goes on unhandled, and handled focus events are passed on below too, so the
    // box still does its own focus work.
    if (!in && !out)
        return QDialog::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (in && box) {
        if (box == txtDate)
            model_.DateFocusIn(txtDate->text().toStdString());
        SelectAllLater(box);
    } else if (out && box) {
        // A refused text is left in the box, as Show would replace it with the model's, and the
        // focus returns for a correction.
        if (model_.BoxLeft(box->objectName().toStdString(), box->text().toStdString()))
            Show();
        else
            FocusLater(box);
    }
    return QDialog::eventFilter(watched, event);
}

// Enter can choose OK while a box still has the focus, so no focus change has handed its text
// over. Boxes that already agree with the model are skipped, and at the first refused text the
// focus goes there and the window stays open.
bool TaskEditorWindow::CommitTypedText()
{
    if (txtDate->isEnabled() && txtDate->text() != Q(model_.Dates().dateText)) {
        if (!model_.DateFocusOut(txtDate->text().toStdString())) {
            txtDate->setFocus();
            return false;
        }
    }
    if (txtTime->isEnabled() && txtTime->text() != Q(model_.View().timeText)) {
        if (!model_.TimeFocusOut(txtTime->text().toStdString())) {
            txtTime->setFocus();
            return false;
        }
    }
    // A duration cannot be refused, so it needs no failure path. The test on durationVisible skips
    // the text left in the hidden box.
    if (model_.View().durationVisible && Period->text() != Q(model_.View().periodText))
        model_.PeriodFocusOut(Period->text().toStdString());
    return true;
}

void TaskEditorWindow::accept()
{
    if (!CommitTypedText())
        return;
    // The typed text is already in the list by now, so the comparison with the snapshot includes
    // it.
    model_.Ok();
    QDialog::accept();
}

// When the user declines to drop the changes, the dialog stays open with the edits as they are.
void TaskEditorWindow::reject()
{
    // Escape, Cancel and the close box all come here.
    if (model_.Cancel())
        QDialog::reject();
}

void ShowTaskEditor(QWidget* parent)
{
    // The window edits the program's list in place, so nothing is copied back when exec returns.
    TaskEditorWindow window(CurrentTaskList(), parent);
    window.exec();
}

} // namespace zn
