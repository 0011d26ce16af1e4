// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/partner_gender_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/common/control_builder.h"

namespace zn {

namespace {

// Asks for the gender of two charts and hands the answers back as text. Ask sets the two slots and
// calls Run, which loads the charts into the model, shows them and waits in a modal loop. Clicks
// on the options go straight into the model, and ShowModel copies the model back to the widgets
// after loading and after a successful OK. The model therefore holds the answer, and the buttons
// only mirror it.
QGroupBox* ChartFrame(const QString& caption, QRadioButton*& male, QRadioButton*& female,
                      QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    male = new QRadioButton(QStringLiteral("Male"), frame);
    female = new QRadioButton(QStringLiteral("Female"), frame);
    // Each frame's pair is exclusive within itself only.
    auto* group = new QButtonGroup(frame);
    group->addButton(male);
    group->addButton(female);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(male);
    layout->addWidget(female);
    return frame;
}

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while both
// are set. Without that, a gender that is neither word could not clear an earlier choice. The
// buttons must belong to a group, as ChartFrame arranges.
void Select(QRadioButton* male, QRadioButton* female, const std::string& gender)
{
    auto* group = male->group();
    group->setExclusive(false);
    male->setChecked(gender == "Male");
    female->setChecked(gender == "Female");
    group->setExclusive(true);
}

} // namespace

ChartEvents::ChartEvents(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Personal Details"));
    setModal(true);
    Chart1 = ChartFrame(QStringLiteral("Name 1"), optGenderM1, optGenderF1, this);
    Chart2 = ChartFrame(QStringLiteral("Name 2"), optGenderM2, optGenderF2, this);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdCncl = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOk->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart1);
    layout->addWidget(Chart2);
    layout->addLayout(CommandRow({}, {cmdOk, cmdCncl}));

    // The clicked signal comes from the user and not from setChecked, so Select can update the
    // buttons without writing to the model again.
    connect(optGenderM1, &QRadioButton::clicked, this, [this] { model_.Choose(1, "Male"); });
    connect(optGenderF1, &QRadioButton::clicked, this, [this] { model_.Choose(1, "Female"); });
    connect(optGenderM2, &QRadioButton::clicked, this, [this] { model_.Choose(2, "Male"); });
    connect(optGenderF2, &QRadioButton::clicked, this, [this] { model_.Choose(2, "Female"); });
    connect(cmdOk, &QPushButton::clicked, this, &ChartEvents::cmdOk_Click);
    connect(cmdCncl, &QPushButton::clicked, this, &ChartEvents::cmdCncl_Click);
    // Escape and the window frame cancel as the button does.
    connect(this, &QDialog::rejected, this, [this] { model_.Cancel(); });
}

void ChartEvents::LoadCharts()
{
    model_.LoadSlots(Chart1Pointer, Chart2Pointer);
    ShowModel();
}

void ChartEvents::ShowModel()
{
    Chart1->setTitle(QString::fromStdString(model_.Chart1Name));
    Chart2->setTitle(QString::fromStdString(model_.Chart2Name));
    Select(optGenderM1, optGenderF1, model_.Chart1Gender);
    Select(optGenderM2, optGenderF2, model_.Chart2Gender);
}

// When a gender is missing the window just stays open. Ok may switch the second chart's gender, so
// the options are refreshed before closing.
void ChartEvents::cmdOk_Click()
{
    if (!model_.Ok())
        return;
    ShowModel();
    accept();
}

// The rejected signal clears the model a second time, which changes nothing.
void ChartEvents::cmdCncl_Click()
{
    model_.Cancel();
    reject();
}

bool ChartEvents::Run()
{
    LoadCharts();
    return exec() == QDialog::Accepted;
}

// Both strings are overwritten whatever the outcome; after a cancel they are empty, because the
// model has been cleared.
bool QtPartnerGenderAsker::Ask(int slot1, int slot2, std::string& gender1, std::string& gender2)
{
    ChartEvents window;
    window.Chart1Pointer = slot1;
    window.Chart2Pointer = slot2;
    const bool chosen = window.Run();
    gender1 = window.Chart1Gender();
    gender2 = window.Chart2Gender();
    return chosen;
}

} // namespace zn
