// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/rectify_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/calc_settings.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/form_services.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Shows a chart's date, clock time, angles and place in six boxes and hands what is typed or
// stepped to a RectifyModel, which works out the dependent values. After a text is read or a step
// made, ShowModel rewrites all the boxes, since one change can alter several. A box is read when
// it loses the focus or Enter is pressed in it; arrow keys and arrow buttons go through StepField.
// Apply lets the model write a chart and pass it to the constructor's callback; OK applies first
// when the boxes differ from what was last applied.
constexpr const char* kRectifyFormName = "Rectify";

} // namespace

Rectify::Rectify(int slot, std::function<bool(int slot)> showInChartWindow, QWidget* parent)
    : QDialog(parent), showInChartWindow_(std::move(showInChartWindow))
{
    setModal(true);
    setObjectName(kRectifyFormName);
    // Loaded before the widgets are made: the title needs the chart's name, and the step lists
    // need the entry numbers that Load brings into 1..5.
    model_.Load(slot, CalcOptions());
    setWindowTitle(Q(model_.Caption()));

    auto* grid = new QGridLayout;
    // Takes the rows that kRectifyFieldRows marks wideOnly, now two (Lat and Long); at() throws if
    // the table ever marks a third.
    std::array<QWidget*, 2> placeRows{};
    std::size_t wide = 0;
    for (int i = 0; i < kRectifyFields; ++i) {
        const RectifyFieldRow& field = kRectifyFieldRows[static_cast<std::size_t>(i)];
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        QBoxLayout* const lines[] = {line};
        const PlacedControls cells = ControlBuilder(row).PlaceInBoxes(field.cells, lines);
        auto* box = cells.At<QLineEdit>(1);
        box->installEventFilter(this);
        auto* up = cells.At<QToolButton>(2);
        auto* down = cells.At<QToolButton>(3);
        TimMCAsc[static_cast<std::size_t>(i)] = box;
        UpButtons[static_cast<std::size_t>(i)] = up;
        DownButtons[static_cast<std::size_t>(i)] = down;
        connect(up, &QToolButton::clicked, this, [this, i] { StepField(i, -1); });
        connect(down, &QToolButton::clicked, this, [this, i] { StepField(i, 1); });
        connect(box, &QLineEdit::returnPressed, this, [this, i] { TimMCAsc_LostFocus(i); });
        grid->addWidget(row, field.row, field.column);
        if (field.wideOnly)
            placeRows.at(wide++) = row;
    }

    auto* steps = new QWidget(this);
    auto* stepColumn = new QGridLayout(steps);
    stepColumn->setContentsMargins(0, 0, 0, 0);
    const PlacedControls stepCells = ControlBuilder(steps).Place(*stepColumn, kRectifyStepCells);
    // Each list shows the entry chosen last (1..5) and keeps the next one.
    auto stepList = [this](QComboBox* list, const std::array<RectifyStep, 5>& entries,
                           std::int16_t& chosen) {
        for (const RectifyStep& s : entries)
            list->addItem(QString::fromUtf8(s.caption), s.amount);
        // Entries count from 1, list rows from 0: entry 3, the default, selects row 2, "1 minute"
        // in the time list.
        list->setCurrentIndex(chosen - 1);
        // The reference leads to one of the two global indexes, so it stays valid after this call
        // and the choice outlives the dialog. The signal comes from a user's choice, not from
        // setCurrentIndex.
        connect(list, qOverload<int>(&QComboBox::activated), this,
                [&chosen](int index) { chosen = static_cast<std::int16_t>(index + 1); });
    };
    stepList(stepCells.Take(cmbStepTime, "cmbStepTime"), kRectifyTimeSteps, RectifyTimeStepIndex);
    stepList(stepCells.Take(cmbStepAng, "cmbStepAng"), kRectifyAngleSteps, RectifyAngleStepIndex);
    grid->addWidget(steps, 2, 1, 2, 1);
    wideOnly_ = {placeRows[0], placeRows[1], steps, nullptr};

    auto* buttons = new QGridLayout;
    const PlacedControls row = ControlBuilder(this).Place(*buttons, kRectifyButtonCells);
    row.Take(chkTransparent, "chkTransparent");
    row.Take(btnOptions, "btnOptions");
    row.Take(btnApply, "btnApply");
    row.Take(btnOK, "btnOK");
    row.Take(CancelButton, "CancelButton");
    buttons->setColumnStretch(1, 1);
    connect(chkTransparent, &QCheckBox::toggled, this,
            [this](bool on) { SetFormTranslucent(*this, on); });
    connect(btnOptions, &QPushButton::clicked, this, &Rectify::btnOptions_Click);
    connect(btnApply, &QPushButton::clicked, this, &Rectify::btnApply_Click);
    connect(btnOK, &QPushButton::clicked, this, &Rectify::btnOK_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The window keeps the size its layout asks for, so hiding the wide rows shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ShowModel();
    // Designed wide: the toggle runs once and the window opens narrow.
    btnOptions->setText(QStringLiteral("&More <<"));
    // wide_ starts true, so this call turns it false and the caption ends as "&More >>".
    btnOptions_Click();
    // The place is restored, not the size: the window has a fixed border.
    RestoreWindowPlacement(*this, kRectifyFormName);
    setWindowState(Qt::WindowNoState);
}

void Rectify::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The size follows the form shown (narrow or wide), whatever the
    // window system proposed.
    adjustSize();
}

Rectify::~Rectify()
{
    // Stored on destruction, so the place is kept whichever way the dialog was closed.
    StoreWindowPlacement(*this, kRectifyFormName);
}

// setText sends neither returnPressed nor a focus event, so filling the boxes starts no new
// reading.
void Rectify::ShowModel()
{
    for (int i = 0; i < kRectifyFields; ++i)
        TimMCAsc[static_cast<std::size_t>(i)]->setText(Q(model_.Text(i)));
}

void Rectify::btnOptions_Click()
{
    QString caption = btnOptions->text();
    // Drops the blank and the two arrow signs; the rest, with its shortcut mark, is kept for the
    // new caption.
    caption.chop(3);
    wide_ = !wide_;
    btnOptions->setText(caption + (wide_ ? QStringLiteral(" <<") : QStringLiteral(" >>")));
    for (QWidget* w : wideOnly_)
        if (w)
            w->setVisible(wide_);
    adjustSize();
}

void Rectify::TimMCAsc_LostFocus(int field)
{
    // A message shown while a text is being read can take the focus and send FocusOut again; the
    // flag drops that nested call.
    if (reading_)
        return;
    reading_ = true;
    QLineEdit* box = TimMCAsc[static_cast<std::size_t>(field)];
    // The angles and coordinates may be typed as decimals with the desktop's
    // mark; the date and the time are no decimals.
    const std::string text = field >= rfMC ? ProgramNumberText(box->text().trimmed())
                                           : box->text().trimmed().toStdString();
    // On failure the focus is set later, from the event loop, because the box may still be losing
    // it now; with the box as context the call is dropped if the box is gone.
    if (model_.Take(field, text)) {
        ShowModel();
    } else {
        // The parser has said why; the box keeps the focus.
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
    }
    reading_ = false;
}

// The model steps its own values, and processEvents paints the new texts at once, so a quick run
// of steps stays visible.
void Rectify::StepField(int field, int direction)
{
    model_.StepField(field, direction);
    ShowModel();
    QApplication::processEvents();
}

void Rectify::btnApply_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pointer and the texts come back on every path.
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } back;
    // An unreadable date is refused and the model's date stands. A readable one also recalculates
    // the MC and Ascendant from the clock time.
    model_.Enter(rfDate, TimMCAsc[rfDate]->text().trimmed().toStdString());
    model_.Apply(showInChartWindow_);
    ShowModel();
}

void Rectify::btnOK_Click()
{
    std::array<std::string, kRectifyFields> shown;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = TimMCAsc[i]->text().trimmed().toStdString();
    // Untouched boxes equal the texts Load recorded, so OK then closes without making a copy of
    // the chart.
    if (model_.DiffersFromApplied(shown))
        btnApply_Click();
    accept();
}

bool Rectify::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < kRectifyFields; ++i) {
        if (watched != TimMCAsc[static_cast<std::size_t>(i)])
            continue;
        // FocusOut and FocusIn are not consumed: they go on to the base class, and the box still
        // handles them itself.
        if (event->type() == QEvent::FocusOut) {
            TimMCAsc_LostFocus(i);
        } else if (event->type() == QEvent::FocusIn && i != rfAsc) {
            QLineEdit* box = TimMCAsc[static_cast<std::size_t>(i)];
            // Delayed until the mouse press that gave the focus is handled, as that press would
            // clear the selection.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // Returning true keeps the key from the line edit, which has no further use of it
                // after the step.
                StepField(i, key == Qt::Key_Up ? -1 : 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zn
