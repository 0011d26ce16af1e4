// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/search_ll_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"

namespace zn {

SearchLLDialog::SearchLLDialog(SearchLLModel& model, QWidget* parent)
    : QDialog(parent), model_(model)
{
    setWindowTitle("Radius Search");
    LatD = new QLineEdit(QString::fromStdString(model.LatD), this);
    LonD = new QLineEdit(QString::fromStdString(model.LonD), this);
    Distance = new QLineEdit(ShownNumber(model.Distance), this);
    btnOK = new QPushButton("&Start Search", this);
    btnCancel = new QPushButton("&Cancel", this);
    btnOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Search around:-", this), 0, 0, 1, 3);
    auto* latLabel = new QLabel("L&atitude:", this);
    latLabel->setBuddy(LatD);
    auto* lonLabel = new QLabel("L&ongitude:", this);
    lonLabel->setBuddy(LonD);
    auto* distanceLabel = new QLabel("&Distance:", this);
    distanceLabel->setBuddy(Distance);
    grid->addWidget(latLabel, 1, 0);
    grid->addWidget(LatD, 1, 1);
    grid->addWidget(lonLabel, 2, 0);
    grid->addWidget(LonD, 2, 1);
    grid->addWidget(distanceLabel, 3, 0);
    grid->addWidget(Distance, 3, 1);
    grid->addWidget(new QLabel("Minutes", this), 3, 2);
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
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (box && event->type() == QEvent::FocusOut) {
        if (box == LatD || box == LonD) {
            std::string& text = box == LatD ? model_.LatD : model_.LonD;
            text = ProgramNumberText(box->text());
            const bool good = box == LatD ? model_.LeaveLatD() : model_.LeaveLonD();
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
    model_.LatD = ProgramNumberText(LatD->text());
    model_.LonD = ProgramNumberText(LonD->text());
    if (!ReadNumberBox(*Distance, model_.Distance))
        return;
    request_ = model_.Start();
    accept();
}

} // namespace zn
