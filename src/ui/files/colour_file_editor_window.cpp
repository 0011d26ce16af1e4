// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/colour_file_editor_window.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/file_kinds.h"
#include "core/tables/colour_files.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/files/colour_file_editor_controls.h"
#include "ui/files/editor_registry.h"

namespace zn {

// Shows the glyphs of one colour file in a grid and lets the user pick an item, give it a new
// colour and save the file. The dialog owns the model and the grid keeps a reference to it, so
// both work on the same items and selection. Mouse and arrow keys act on the model first, then the
// grid's `changed` callback runs Refresh, which relabels and repaints. Open must come before Save,
// because it loads the model and stores the path that Save writes to.
ColourGridBox::ColourGridBox(ColourFileEditModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    // A plain QWidget takes no keyboard focus by default; without this the arrow keys would not
    // reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(360, 300);
}

void ColourGridBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const std::int32_t background = reverse ? 0 : kWhite;
    painter.fillRect(rect(), QColorOfRgb(background));
    const int n = model_.Count();
    // An empty model has only its background painted, and leaves before the divisions by columns
    // and rows.
    if (n < 1)
        return;
    const ColourGrid g = model_.Grid();
    // Whole-number division can leave a narrow strip unused at the right and bottom: 365 pixels
    // over 4 columns gives cells of 91 and 1 pixel over.
    const int cellWidth = width() / g.columns;
    const int cellHeight = height() / g.rows;
    const int subkind = model_.Subkind();
    const bool nakshatra = subkind == cfkNakshatras || subkind == cfkNakshatraFills;
    const bool fill = subkind == cfkSignFills || subkind == cfkNakshatraFills;
    // The nakshatra font is taken only while its manager exists; otherwise those glyphs fall back
    // to the common font, though still not bold.
    QFont base = nakshatra && TheNakshatraMgr ? FontForLogicalName(TheNakshatraMgr->Font())
                                              : FontForLogicalName("VU Vozade 3");
    base.setBold(!nakshatra);
    base.setPointSize(n > 36 ? 18 : 24);
    for (int i = 1; i <= n; ++i) {
        // Items count from 1 and run down a column before the next one starts: with 6 rows, item 8
        // gives 7 / 6 = column 1 and 7 % 6 = row 1. The selection frame below uses the same sum
        // and must change with it.
        const int column = (i - 1) / g.rows;
        const int row = (i - 1) % g.rows;
        const QRect cell(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
        QColor glyphColour = QColorOfRgb(AdjustDrawColour(model_.Colour(i), background));
        // Fill sub-kinds show the colour as a swatch with a black glyph on it; a glyph in the
        // swatch's own colour could not be seen. The inset keeps neighbouring swatches apart.
        if (fill) {
            painter.fillRect(cell.adjusted(2, 2, -3, -3),
                             QColorOfRgb(AdjustDrawColour(model_.Colour(i), background)));
            glyphColour = Qt::black;
        }
        const QString text = TheGlyphMap().ToDrawable(model_.Item(i).glyph);
        painter.setFont(FontForText(base, text));
        painter.setPen(glyphColour);
        painter.drawText(cell, Qt::AlignCenter, text);
    }
    const int s = model_.Selected();
    // Framed after all the cells, so that no swatch painted later covers the border. A selection
    // below 1 means none.
    if (s >= 1) {
        const QRect cell(((s - 1) / g.rows) * cellWidth, ((s - 1) % g.rows) * cellHeight,
                         cellWidth - 2, cellHeight - 2);
        QPen pen(reverse ? Qt::white : Qt::black);
        pen.setWidth(3);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
}

void ColourGridBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = event->position();
    // A press that hits no item gives a number below 1 and leaves the selection as it was.
    if (const int item = model_.ItemAt(p.x(), p.y(), width(), height()); item >= 1) {
        model_.Select(item);
        if (changed)
            changed();
    }
}

// Second half of a drag: the press selected the source item, and the item under the pointer at
// release goes to the model as the drop target.
void ColourGridBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = event->position();
    // Drop stands before the test of `changed`, so the model takes the drop even when no callback
    // is set.
    if (model_.Drop(model_.ItemAt(p.x(), p.y(), width(), height())) && changed)
        changed();
}

void ColourGridBox::keyPressEvent(QKeyEvent* event)
{
    using Key = ColourFileEditModel::Key;
    switch (event->key()) {
    case Qt::Key_Left:
        model_.Move(Key::Left);
        break;
    case Qt::Key_Right:
        model_.Move(Key::Right);
        break;
    case Qt::Key_Up:
        model_.Move(Key::Up);
        break;
    case Qt::Key_Down:
        model_.Move(Key::Down);
        break;
    default:
        // Other keys go to the base class, which ignores them, so they travel on to the dialog;
        // that is how Escape still closes it.
        QWidget::keyPressEvent(event);
        return;
    }
    if (changed)
        changed();
}

ColourFileEditor::ColourFileEditor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Edit Colors");
    picDisplay = new ColourGridBox(model_, this);
    picDisplay->changed = [this] { Refresh(); };
    FileName = new QLineEdit(this);
    FileName->setReadOnly(true);
    FileName->setFocusPolicy(Qt::NoFocus);
    auto* grid = new QGridLayout(this);
    // The numbers given to At are places in the control tables, so reordering a table means
    // changing them here too.
    const PlacedControls item = ControlBuilder(this).Place(*grid, kColourItemCells);
    lblName = item.At<QLabel>(1);
    lblName->setFrameShape(QFrame::StyledPanel);
    auto* colourButton = item.At<QPushButton>(2);
    auto* saveButton = new QPushButton("&Save", this);
    auto* cancelButton = new QPushButton("&Cancel", this);
    auto* video = new QGroupBox("Video Style", this);
    const PlacedControls styles = PlaceInColumn(video, *new QVBoxLayout(video), kColourVideoCells);
    OptionNormal = styles.At<QRadioButton>(0);
    OptionReverse = styles.At<QRadioButton>(1);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("File Name", this));
    nameRow->addWidget(FileName, 1);
    grid->addLayout(nameRow, 0, 0, 1, 2);
    grid->addWidget(picDisplay, 1, 0, 6, 1);
    grid->addWidget(video, 4, 1);
    // Row 5 takes the spare height, which keeps the buttons at the bottom beside the grid, itself
    // spanning rows 1 to 6.
    grid->setRowStretch(5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 6, 1);

    chooseColour = [this](std::int32_t& colour, const std::string& title) {
        const QColor chosen =
            QColorDialog::getColor(QColorOfRgb(colour), this, QString::fromStdString(title));
        // A cancelled colour dialog returns an invalid colour; the caller's value is then left
        // untouched.
        if (!chosen.isValid())
            return false;
        colour = DrawColourOf(chosen);
        return true;
    };
    connect(colourButton, &QPushButton::clicked, this, [this] { ChooseColour(); });
    // The dialog closes only after a successful write, so a failed save leaves the edits on
    // screen.
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // One connection serves both buttons: radio buttons in one box exclude each other, so choosing
    // OptionNormal switches OptionReverse off and sends false here.
    connect(OptionReverse, &QRadioButton::toggled, this, [this](bool on) { SetReverse(on); });
}

bool ColourFileEditor::Open(const std::string& path, const std::string& name, int subkind)
{
    path_ = path;
    FileName->setText(QString::fromStdString(name));
    if (!OpenColourFile(model_, path, subkind))
        return false;
    // Puts the shared page device back to dark on white for each file, and through Refresh shows
    // the loaded items for the first time.
    SetReverse(false);
    return true;
}

void ColourFileEditor::SetReverse(bool reverse)
{
    picDisplay->reverse = reverse;
    // The page device gets the same background that paintEvent picks from `reverse`, so the two
    // must change together.
    CurrentPageDevice.BackgroundColour = reverse ? 0 : kWhite;
    CurrentPageDevice.ForegroundColour = reverse ? kWhite : 0;
    Refresh();
}

void ColourFileEditor::Refresh()
{
    const int s = model_.Selected();
    lblName->setText(s >= 1 ? QString::fromStdString(model_.Item(s).name) : QString());
    picDisplay->update();
}

void ColourFileEditor::ChooseColour()
{
    if (model_.ChooseSelectedColour(chooseColour))
        Refresh();
}

bool ColourFileEditor::Save()
{
    return SaveColourFile(model_, path_);
}

void RegisterColourFileEditor()
{
    RegisterFileEditor(fkColours, kAnySubkind, [](const FileEditRequest& request) {
        ColourFileEditor editor(request.parent);
        // When Open fails the window is never shown. exec blocks until the dialog closes, so the
        // editor can live on the stack.
        if (editor.Open(request.Path(), request.name, request.subkind))
            editor.exec();
    });
}

} // namespace zn
