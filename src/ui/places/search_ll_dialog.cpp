// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/search_ll_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <array>

#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/places/search_ll_controls.h"

namespace zn {

// Connects the three boxes of the radius search window to a SearchLLModel. The constructor fills
// them from the model, the event filter passes a box's text to the model when the box loses the
// focus and shows the standard form that comes back, and Start Search reads all three again before
// it builds the request. Texts go in through ProgramNumberText and come out through ShownNumber.
// The model is held by reference and must outlive the dialog.
SearchLLDialog::SearchLLDialog(SearchLLModel& model, QWidget* parent)
    : QDialog(parent), model_(model)
{
    setWindowTitle("Radius Search");
    auto* grid = new QGridLayout;
    const std::array<QGridLayout*, 1> grids{grid};
    const PlacedControls placed = ControlBuilder(this).PlaceInGrids(SearchLLControls(), grids);
    placed.Take(LatD, "LatD")->setText(QString::fromStdString(model.LatD));
    placed.Take(LonD, "LonD")->setText(QString::fromStdString(model.LonD));
    placed.Take(Distance, "Distance")->setText(ShownNumber(model.Distance));
    placed.Take(btnOK, "btnOK");
    placed.Take(btnCancel, "btnCancel");
    auto* buttons = CommandRow({}, {btnOK, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    for (QLineEdit* box : {LatD, LonD, Distance})
        box->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool SearchLLDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Selecting waits for the event loop, because the mouse press that gives the focus would
        // otherwise set the cursor afterwards and clear the selection.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (box && event->type() == QEvent::FocusOut) {
        if (box == LatD || box == LonD) {
            std::string& text = box == LatD ? model_.LatD : model_.LonD;
            text = ProgramNumberText(box->text());
            const bool good = box == LatD ? model_.LeaveLatD() : model_.LeaveLonD();
            // The focus is still moving while FocusOut is handled, so a refused box takes it back
            // only once that move is over. With the box as context, the call is dropped if the box
            // is destroyed first.
            if (good)
                box->setText(ShownNumber(text));
            else
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        } else if (box == Distance) {
            if (!ReadNumberBox(*box, model_.Distance))
                return QDialog::eventFilter(watched, event);
            model_.LeaveDistance();
            box->setText(ShownNumber(model_.Distance));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SearchLLDialog::btnOK_Click()
{
    // Enter presses the default button without taking the focus from the box being typed in, so
    // the model may still hold older texts at this point.
    model_.LatD = ProgramNumberText(LatD->text());
    model_.LonD = ProgramNumberText(LonD->text());
    if (!ReadNumberBox(*Distance, model_.Distance))
        return;
    request_ = model_.Start();
    accept();
}

} // namespace zn
