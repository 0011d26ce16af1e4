// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/int_print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/program_settings.h"
#include "reports/interpretations/interp_file.h"
#include "ui/common/control_builder.h"

namespace zn {

// Lets the user choose text categories and genders for an interpretation report and then runs it.
// The choices live in model_, which starts from the categories in the program settings. A category
// change goes into the model, the model works out what is enabled, and ModelToWidgets shows the
// result. OK asks for a file if the report is exported, runs the report and closes the dialog.
IntPrintDialog::IntPrintDialog(QWidget* parent, bool view, int slot1, int slot2)
    : QDialog(parent), model_(MakeIntPrintModel(ProgramSettings.TextCats, view, slot1, slot2)),
      slot1_(slot1)
{
    setWindowTitle("Select Text for Report");
    auto* layout = new QVBoxLayout(this);
    auto* cats = new QGroupBox("Text Categories", this);
    auto* catLayout = new QVBoxLayout(cats);
    // One index n serves the caption, the check box and the model's checked and enabled entries,
    // so these must keep the same order.
    for (int n = 0; n < kInterpReportSections; ++n) {
        auto* box = new QCheckBox(kIntPrintCategoryCaptions[n], cats);
        checkCat_[static_cast<std::size_t>(n)] = box;
        catLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, n](bool on) {
            model_.checked[static_cast<std::size_t>(n)] = on;
            // The enabling is worked out from the checked values, so it follows the assignment;
            // all boxes are then refreshed, as one category may affect others.
            UpdateIntPrintEnabling(model_);
            ModelToWidgets();
        });
    }
    layout->addWidget(cats);
    auto* genders = new QHBoxLayout;
    // k is the chart and g the gender, 0 for male and 1 for female. Each frame is the parent of
    // its own two buttons, which keeps the choice for one chart independent of the other.
    for (int k = 0; k <= 1; ++k) {
        auto* frame = new QGroupBox("Gender:", this);
        frmGender_[static_cast<std::size_t>(k)] = frame;
        auto* v = new QVBoxLayout(frame);
        for (int g = 0; g <= 1; ++g) {
            auto* option = new QRadioButton(g == 0 ? "Male" : "Female", frame);
            optGender_[static_cast<std::size_t>(k)][static_cast<std::size_t>(g)] = option;
            v->addWidget(option);
            // clicked is emitted for the user's action and not for setChecked, so ModelToWidgets
            // can set these buttons without a signal blocker.
            connect(option, &QRadioButton::clicked, this,
                    [this, k, g] { ChooseIntPrintGender(model_, k, g); });
        }
        genders->addWidget(frame);
    }
    layout->addLayout(genders);
    okButton_ = new QPushButton(IntPrintOkCaption(model_), this);
    auto* cancel = new QPushButton("&Cancel", this);
    layout->addLayout(CommandRow({}, {okButton_, cancel}));
    connect(okButton_, &QPushButton::clicked, this, [this] { OkButton_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last because it touches every check box, frame and option made above.
    ModelToWidgets();
}

void IntPrintDialog::ModelToWidgets()
{
    for (int n = 0; n < kInterpReportSections; ++n) {
        QCheckBox* box = checkCat_[static_cast<std::size_t>(n)];
        // Without the blocker, setChecked would emit toggled, whose handler changes the model and
        // calls this method again from within the loop.
        const QSignalBlocker quiet(box);
        box->setChecked(model_.checked[static_cast<std::size_t>(n)]);
        box->setEnabled(model_.enabled[static_cast<std::size_t>(n)]);
    }
    for (int k = 0; k <= 1; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Both frames depend on the second chart: without it they are disabled, carry the plain
        // title and get no button checked here.
        frmGender_[i]->setEnabled(model_.hasSecondChart);
        frmGender_[i]->setTitle(model_.hasSecondChart
                                    ? QString::fromStdString(model_.genderCaptions[i])
                                    : QString("Gender:"));
        // The stored gender is the button's index: gender[1] = 1 checks "Female" in the second
        // frame.
        if (model_.hasSecondChart)
            optGender_[i][static_cast<std::size_t>(model_.gender[i])]->setChecked(true);
    }
}

void IntPrintDialog::OkButton_Click()
{
    std::string exportPath;
    // A report for viewing needs no file, so the file dialog appears for an export alone.
    if (!model_.view)
        exportPath = QFileDialog::getSaveFileName(this, kIntPrintExportCaption,
                                                  QString::fromStdString(IntPrintExportPath()),
                                                  kIntPrintExportFilter)
                         .toStdString();
    // The wait cursor is handed over as a wrapper, so the report routine decides which part of its
    // work runs under it. Qt stacks override cursors, so each one set needs its own restore.
    RunIntPrintReport(model_, slot1_, exportPath, [](const std::function<void()>& work) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        work();
        QApplication::restoreOverrideCursor();
    });
    accept();
}

} // namespace zn
