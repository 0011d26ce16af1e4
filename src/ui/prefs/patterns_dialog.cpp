// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/patterns_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages/messages.h"
#include "pages/wheel/aspect_pattern_figure.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/prefs/patterns_controls.h"

namespace zn {

namespace {

// Shows the aspect patterns with a preview and a switch for the selected one. User actions go to
// the model first, and FromModel then copies the model's state back into the widgets, so the
// widgets hold no state of their own. Actions that save report through Written, which shows a
// message on failure. The syncing_ flag keeps that copying from being taken for a user's
// selection.
constexpr std::int32_t kFigureBackground = 0xFFFFFF;

// The preview box: the selected pattern's figure, or the plain background.
class PatternPicture : public QWidget {
  public:
    PatternPicture(const PatternsModel& model, QWidget* parent) : QWidget(parent), model_(model)
    {
        setObjectName("Picture1");
        setMinimumSize(220, 220);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (const AspectPatternDef* def = model_.SelectedDefinition())
            DrawAspectPatternFigure(painter, 0, 0, width(), height(), *def, kFigureBackground);
    }

  private:
    // A reference to the dialog's model, read at paint time, so update() is enough to show a new
    // selection.
    const PatternsModel& model_;
};

} // namespace

PatternsDialog::PatternsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPatterns");
    setWindowTitle("Aspect Patterns");
    setModal(true);
    Picture1 = new PatternPicture(model_, this);
    auto* left = new QVBoxLayout;
    PlaceInColumn(this, *left, kPatternListControls).Take(lstPatterns, "lstPatterns");
    // Index 1 is the list, below its heading at 0, so the list takes the spare height.
    left->setStretch(1, 1);
    QFont fixed = lstPatterns->font();
    fixed.setFamily("DejaVu Sans Mono");
    lstPatterns->setFont(fixed);
    auto* right = new QVBoxLayout;
    PlaceInColumn(this, *right, kPatternPreviewControls).Take(chkEnabled, "chkEnabled");
    // Index 1 puts the preview between the heading and the check box, which were both placed by
    // the control table.
    right->insertWidget(1, Picture1, 1);
    btnCancel = ControlBuilder(this).Button("btnCancel", "&Quit");

    auto* row = new QHBoxLayout;
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row, 1);
    all->addLayout(CommandRow({}, {btnCancel}));
    resize(560, 360);

    connect(lstPatterns, &QListWidget::currentRowChanged, this, [this](int row) {
        if (syncing_)
            return;
        model_.lstPatterns_Click(row);
        FromModel();
    });
    connect(lstPatterns, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        model_.lstPatterns_Click(lstPatterns->row(item));
        // The row is passed to the model just before this, so the double click acts on the item
        // under the mouse.
        Written(model_.lstPatterns_DblClick());
        FromModel();
    });
    // clicked comes only from the user, not from setChecked, so this handler needs no syncing_
    // test. FromModel runs even after a failed write, so the box ends up showing the model's value
    // rather than the raw tick.
    connect(chkEnabled, &QCheckBox::clicked, this, [this](bool ticked) {
        Written(model_.chkEnabled_Click(ticked));
        FromModel();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    model_.Form_Load();
    FromModel();
}

void PatternsDialog::Written(bool ok)
{
    if (!ok)
        ShowMessage(PatternsNotSavedText(model_.overlayPath), msg::Exclamation, "Zenthra");
}

void PatternsDialog::FromModel()
{
    // clear, addItem and setCurrentRow can emit currentRowChanged; without the flag the handler
    // would change the model's selection and call FromModel again from inside itself.
    syncing_ = true;
    // Items are rebuilt only when the number of lines differs; otherwise just their texts are
    // replaced, and the existing items stay valid.
    if (lstPatterns->count() != static_cast<int>(model_.Lines.size())) {
        lstPatterns->clear();
        for (std::size_t i = 0; i < model_.Lines.size(); ++i)
            lstPatterns->addItem(QString());
    }
    for (std::size_t i = 0; i < model_.Lines.size(); ++i)
        lstPatterns->item(static_cast<int>(i))->setText(QString::fromStdString(model_.Lines[i]));
    lstPatterns->setCurrentRow(model_.Selected);
    chkEnabled->setEnabled(model_.CheckEnabled);
    chkEnabled->setChecked(model_.Checked);
    Picture1->update();
    syncing_ = false;
}

void RunPatternsDialog(QWidget* parent)
{
    PatternsDialog dialog(parent);
    dialog.exec();
}

} // namespace zn
