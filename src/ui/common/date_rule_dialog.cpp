// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/date_rule_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/tables/resource_strings.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_helpers.h"

namespace zn {

// Runs a modal form on top of a DateRuleEditor, which holds the rule and decides what the controls
// show and which of them are enabled. A user's edit goes through Apply, which changes the editor
// and then has Show copy the editor's control state back into the widgets. The date box works
// differently: its text reaches the editor when the focus moves and on OK, through eventFilter and
// accept. The constructor loads from DateRuleExchange and RulePreviewDate, so both must be set
// before the dialog is created.
DateRuleDialog::DateRuleDialog(QWidget* parent, DateRuleEditor::Clock now)
    : QDialog(parent), editor_(std::move(now))
{
    const ControlBuilder make(this);
    setObjectName(QStringLiteral("frmDate"));
    setWindowTitle(QStringLiteral("Report Start Date"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Date Selection Options"), this);
    auto* grid = new QGridLayout(frame);
    const PlacedControls cells = ControlBuilder(frame).Place(*grid, kDateRuleCells);
    for (int i = 0; i < 3; ++i) {
        auto*& option = optDate[static_cast<std::size_t>(i)];
        cells.Take(option, "optDate" + std::to_string(i));
        // clicked is emitted for the user's click and not for setChecked, so filling the buttons
        // in Show does not come back here.
        connect(option, &QRadioButton::clicked, this,
                [this, i] { Apply([this, i] { editor_.OptionClick(i); }); });
    }
    cells.Take(txtDate, "txtDate");
    cells.Take(chkBack, "chkBack");
    cells.Take(cmbPeriod, "cmbPeriod");
    for (const std::string& entry : DateRuleEditor::PeriodEntries())
        cmbPeriod->addItem(Q(entry));
    cells.Take(chkAdjust, "chkAdjust");
    cells.Take(txtAdjust, "txtAdjust");
    cells.Take(cmbAdjust, "cmbAdjust");
    for (const std::string& entry : DateRuleEditor::UnitEntries())
        cmbAdjust->addItem(Q(entry));

    btnOK = make.Button("btnOK", Q(GetResourceTextPart(100, 1, 1)));
    btnOK->setToolTip(Q(GetResourceTextPart(100, 1, 2)));
    // Enter in a field presses the default button while the date box may still have the focus,
    // which is why accept has to look at the typed date itself.
    btnOK->setDefault(true);
    btnQuit = make.Button("btnQuit", Q(GetResourceTextPart(100, 3, 1)));
    btnQuit->setToolTip(Q(GetResourceTextPart(100, 3, 2)));
    auto* buttons = CommandRow({}, {btnOK, btnQuit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(chkBack, &QCheckBox::clicked, this,
            [this](bool on) { Apply([this, on] { editor_.BackClick(on); }); });
    connect(cmbPeriod, &QComboBox::activated, this,
            [this](int entry) { Apply([this, entry] { editor_.PeriodClick(entry); }); });
    connect(chkAdjust, &QCheckBox::clicked, this,
            [this](bool on) { Apply([this, on] { editor_.AdjustClick(on); }); });
    // Unlike clicked and activated, valueChanged is also emitted when Show calls setValue; the
    // filling_ test in Apply stops that echo.
    connect(txtAdjust, &QSpinBox::valueChanged, this, [this](int value) {
        Apply([this, value] { editor_.AdjustTextChanged(std::to_string(value)); });
    });
    connect(cmbAdjust, &QComboBox::activated, this,
            [this](int entry) { Apply([this, entry] { editor_.AdjustUnitClick(entry); }); });
    connect(btnOK, &QPushButton::clicked, this, &DateRuleDialog::accept);
    connect(btnQuit, &QPushButton::clicked, this, &DateRuleDialog::reject);
    txtDate->installEventFilter(this);

    // The radix goes in before Load, because Load ends in a preview that evaluates the rule
    // against it.
    editor_.SetPreviewRadix(RulePreviewDate());
    editor_.Load(DateRuleExchange());
    Show();
}

// Runs one edit and refreshes the form. A call that arrives while Show is filling the widgets is
// dropped, so a programmatic change is not taken for an edit.
void DateRuleDialog::Apply(const std::function<void()>& edit)
{
    if (filling_)
        return;
    edit();
    Show();
}

// Copies the whole control state, not just the part the last event touched, because a single edit
// can change the previewed date and several enabled states at once.
void DateRuleDialog::Show()
{
    filling_ = true;
    const DateRuleControls& d = editor_.Controls();
    for (std::size_t i = 0; i < optDate.size(); ++i) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
        // lifted while each button gets its state.
        optDate[i]->setAutoExclusive(false);
        optDate[i]->setChecked(static_cast<int>(i) == d.baseIndex);
        optDate[i]->setAutoExclusive(true);
    }
    // setText drops the selection and moves the cursor to the end, so it is called only when the
    // text differs.
    if (txtDate->text() != Q(d.dateText))
        txtDate->setText(Q(d.dateText));
    SetControlEnabled(*txtDate, d.dateEnabled);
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
    filling_ = false;
}

// Follows the focus of the date box. On the way in, the editor remembers the month and year; on
// the way out, the text is parsed into the rule. The event still goes on to the base class in
// either case.
bool DateRuleDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDate && event->type() == QEvent::FocusIn) {
        editor_.DateFocusIn(txtDate->text().toStdString());
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, txtDate, [box = txtDate] { SelectAllText(*box); });
    } else if (watched == txtDate && event->type() == QEvent::FocusOut) {
        // A message box or a drop-down taking the focus does not leave the box.
        // Nor does Cancel: the text is dropped with the dialog, and a complaint
        // would swallow the click that leaves it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Qt has already recorded the new focus widget when it delivers FocusOut, so focusWidget()
        // tells where the focus is going.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            QApplication::focusWidget() != btnQuit) {
            // On failure the typed text stays for correction. The focus is sent back by a zero
            // timer because the focus change is still under way while this event is handled.
            if (editor_.DateFocusOut(txtDate->text().toStdString()))
                Show();
            else
                QTimer::singleShot(0, txtDate, [box = txtDate] { box->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The tests run in order: a disabled box shows only a computed date and is not parsed, text equal
// to the editor's is not an edit, and only then is the text parsed.
void DateRuleDialog::accept()
{
    // A date typed but not yet left counts; one that does not parse keeps
    // the dialog open.
    if (txtDate->isEnabled() && txtDate->text() != Q(editor_.Controls().dateText) &&
        !editor_.DateFocusOut(txtDate->text().toStdString())) {
        txtDate->setFocus();
        return;
    }
    // Written before the base class emits accepted and finished, so a slot on those signals
    // already finds the new rule.
    DateRuleExchange() = editor_.Rule();
    QDialog::accept();
}

// After Cancel the exchange still holds the copy made on entry, so reading it back without testing
// ok leaves the rule as it was. What the exchange held before the call is lost.
bool EditDateRule(DateRule& rule, const DateTimeRecord& preview, QWidget* parent)
{
    DateRuleExchange() = rule;
    RulePreviewDate() = preview;
    DateRuleDialog dialog(parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    rule = DateRuleExchange();
    return ok;
}

} // namespace zn
