// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/colour_scheme_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/files/folder_paths.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "ui/common/click_rows.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/control_helpers.h"
#include "ui/prefs/colour_scheme_controls.h"

namespace zn {

namespace {

// The sample: one row per colour file, each at the height of its label.
class SchemeSample : public QWidget {
  public:
    // The dialog is kept by reference and is also the parent that destroys this widget, so the
    // reference lasts as long as it is needed.
    SchemeSample(ColourSchemeDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
    {
        setObjectName("picDisplay");
        setMinimumWidth(420);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Colours are read from the model at each paint, so a call to update() is enough to show a
        // change.
        painter.fillRect(rect(), QColorOfRgb(dialog_.Model().SampleBackColour()));
        const ColourSampleFont sample = ColourSampleFontNow();
        QFont font = FontForLogicalName(sample.family);
        font.setPointSizeF(sample.points);
        font.setBold(true);
        const GlyphMap& map = TheGlyphMap();
        for (const ColourSampleRow& row : ColourSampleRows()) {
            // The row's top comes from the laid-out file label, so the sample follows the labels
            // when the layout changes.
            const int top = dialog_.SampleRowTop(row.label);
            if (row.squares) {
                // Squares are as high as a line of the sample font: at a height of 20 the third
                // one starts at x = 40.
                const int size = QFontMetrics(font).height();
                for (size_t i = 0; i < row.colours.size(); ++i)
                    painter.fillRect(static_cast<int>(i) * size, top, size, size,
                                     QColorOfRgb(row.colours[i]));
                continue;
            }
            QFont base = font;
            // A row with its own font changes only the family; size and bold stay those of the
            // sample.
            if (row.ownFont) {
                base = FontForLogicalName(row.font);
                base.setPointSizeF(font.pointSizeF());
                base.setBold(true);
            }
            int x = 0;
            // Glyphs and colours are read with the same index, so a row needs at least one colour
            // per glyph.
            for (size_t i = 0; i < row.glyphs.size(); ++i) {
                const QString text = map.ToDrawable(row.glyphs[i]);
                // The font can differ from glyph to glyph, so the measures must come from the one
                // actually used. The ascent is added because drawText expects the baseline, not
                // the top edge.
                const QFont used = FontForText(base, text);
                painter.setFont(used);
                painter.setPen(QColorOfRgb(row.colours[i]));
                const QFontMetrics metrics(used);
                painter.drawText(x, top + metrics.ascent(), text);
                x += metrics.horizontalAdvance(text);
            }
        }
    }

  private:
    ColourSchemeDialog& dialog_;
};

} // namespace

ColourSchemeDialog::ColourSchemeDialog(int thisDev, QWidget* parent) : QDialog(parent)
{
    const ControlBuilder make(this);
    setObjectName("frmCols");
    setWindowTitle("Chart/Report Color Scheme Selection");
    setModal(true);
    // Set before Form_Load runs at the end of the constructor.
    model_.ThisDev = thisDev;

    // Made in the window's order, which is also its order of focus.
    QGroupBox* devices = BuildDeviceChoice();
    BuildSchemeControls();
    QGridLayout* files = BuildColourFileRows();
    BuildPaletteChoice();
    QGroupBox* art = BuildArtSchemes();

    btnOK = make.Button("btnOK", "&OK");
    btnCancel = make.Button("btnCancel", "&Cancel");
    connect(btnOK, &QPushButton::clicked, this, [this] {
        model_.btnOK_Click();
        // Marks the dialog as settled, so that a later reject does not run the model's cancel
        // after its OK.
        closed_ = true;
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &ColourSchemeDialog::reject);

    picDisplay = new SchemeSample(*this, this);
    // The sample stands beside the file labels, its top level with the
    // first, so that each row meets its label.
    files->addWidget(new QLabel("Sample", this), 0, 2);
    // Spans rows 1 to 8, one for each colour file; row 0 holds the caption and row 9 the tile
    // controls.
    files->addWidget(picDisplay, 1, 2, 8, 1);
    files->setColumnStretch(2, 1);

    auto* schemeRow = new QHBoxLayout;
    schemeRow->addWidget(new QLabel("Scheme Name", this));
    schemeRow->addWidget(cmbScheme, 1);
    schemeRow->addWidget(btnSave);
    schemeRow->addWidget(btnDelete);
    auto* left = new QVBoxLayout;
    left->addWidget(devices);
    left->addLayout(schemeRow);
    left->addLayout(files);
    left->addWidget(Frame3);
    left->addWidget(art);
    left->addLayout(CommandRow({}, {btnOK, btnCancel}));
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);

    // The table refers to controls by name, so they must all be built by now. The whole window is
    // refreshed after each command, since one command can change what several controls show.
    ConnectClickRows(*this, kColourSchemeClicks, [this](const auto& row) {
        row.run(model_);
        FromModel();
    });
    model_.Form_Load();
    FromModel();
}

// "Screen Colors" and "Printer Colors": which device's scheme is edited.
QGroupBox* ColourSchemeDialog::BuildDeviceChoice()
{
    auto* devices = new QGroupBox("Screen and Printer Colors", this);
    const PlacedControls placed =
        PlaceInColumn(devices, *new QHBoxLayout(devices), kColourDeviceOptions);
    // Names are taken from the table that placed the buttons, so the array index and the option
    // number stay in step.
    for (int i = 0; i < 2; ++i)
        placed.Take(optDevice[static_cast<size_t>(i)],
                    kColourDeviceOptions[static_cast<size_t>(i)].name);

    return devices;
}

// The scheme's name box and its Save As and Delete buttons.
void ColourSchemeDialog::BuildSchemeControls()
{
    const ControlBuilder make(this);
    make.Make(cmbScheme, "cmbScheme")->setMinimumWidth(180);
    // The activated signal comes only from the user's choice, so refilling the box in FromModel
    // does not call back into the model.
    connect(cmbScheme, &QComboBox::activated, this, [this](int index) {
        model_.cmbScheme_Click(cmbScheme->itemText(index).toStdString());
        FromModel();
    });
    btnSave = make.Button("btnSave", "&Save As...");
    btnDelete = make.Button("btnDelete", "&Delete");
}

// One row per colour file (its kind and its file name, clicked to choose),
// and the background graphic's tile, stretch and clear.
QGridLayout* ColourSchemeDialog::BuildColourFileRows()
{
    auto* files = new QGridLayout;
    const PlacedControls rows = ControlBuilder(this).Place(*files, kColourFileCells);
    // Here k is the colour file kind, not the grid row: kind 6 stands in row 5 and kind 4 in row
    // 7.
    for (size_t k = 0; k < lblFile.size(); ++k) {
        rows.Take(lblColType[k], "lblColType_" + std::to_string(k));
        QLabel* file = rows.Take(lblFile[k], "lblFile_" + std::to_string(k));
        file->setFrameShape(QFrame::Panel);
        file->setFrameShadow(QFrame::Sunken);
        file->setMinimumWidth(140);
        file->setCursor(Qt::PointingHandCursor);
        // Needed for the swatch: FromModel shows the background colour by setting the Window
        // colour of label 4, which a label does not paint by default.
        file->setAutoFillBackground(true);
        // A QLabel has no clicked signal, so the clicks are caught in eventFilter.
        file->installEventFilter(this);
    }
    auto* tile = new QHBoxLayout;
    const PlacedControls graphic = PlaceInColumn(this, *tile, kColourGraphicControls);
    graphic.Take(optGraphic[0], "optGraphic_0");
    graphic.Take(optGraphic[1], "optGraphic_1");
    graphic.Take(btnClear, "btnClear");
    // Position 2 lies between the two options and Clear, so the spare width pushes the button to
    // the right.
    tile->insertStretch(2, 1);
    files->addLayout(tile, 9, 1);

    return files;
}

void ColourSchemeDialog::BuildPaletteChoice()
{
    Frame3 = new QGroupBox("Palette for 256 Color Screens", this);
    Frame3->setObjectName("Frame3");
    const PlacedControls placed =
        PlaceInColumn(Frame3, *new QHBoxLayout(Frame3), kColourPaletteOptions);
    for (int i = 0; i < 3; ++i)
        placed.Take(optPalette[static_cast<size_t>(i)],
                    kColourPaletteOptions[static_cast<size_t>(i)].name);
}

// The chart art's schemes for light and for dark backgrounds.
QGroupBox* ColourSchemeDialog::BuildArtSchemes()
{
    auto* art = new QGroupBox("Color Schemes for Chart Art", this);
    const PlacedControls placed = ControlBuilder(art).Place(*new QGridLayout(art), kColourArtCells);
    placed.Take(cmbArtScheme[0], "cmbArtScheme_0");
    placed.Take(cmbArtScheme[1], "cmbArtScheme_1");
    for (int i = 0; i < 2; ++i) {
        // The lambda copies i, which no longer exists when the signal arrives; 0 is the list for
        // light backgrounds and 1 the one for dark.
        connect(cmbArtScheme[static_cast<size_t>(i)], &QComboBox::activated, this,
                [this, i](int entry) {
                    model_.cmbArtScheme_Click(i, entry);
                    FromModel();
                });
    }

    return art;
}

int ColourSchemeDialog::SampleRowTop(int label) const
{
    // Both positions are measured in the same parent, so the difference is the offset inside the
    // sample: labels at y 120 and 168 give 48. Before the layout has run the positions mean
    // nothing yet.
    return lblFile[static_cast<size_t>(label)]->y() - lblFile[0]->y();
}

void ColourSchemeDialog::FromModel()
{
    syncing_ = true;
    const int dev = model_.ThisDev;
    for (int i = 0; i < 2; ++i) {
        QRadioButton* button = optDevice[static_cast<size_t>(i)];
        button->setChecked(i == dev);
        QFont bold = button->font();
        bold.setBold(i == dev);
        button->setFont(bold);
    }
    cmbScheme->clear();
    for (const std::string& name : model_.SchemeList)
        cmbScheme->addItem(QString::fromStdString(name));
    // A name that is not in the list gives -1, which leaves the box without a selection, just as
    // an empty name does.
    const int at = cmbScheme->findText(QString::fromStdString(model_.SchemeText));
    cmbScheme->setCurrentIndex(model_.SchemeText.empty() ? -1 : at);
    btnDelete->setEnabled(!model_.SchemeText.empty());
    // Label 4 is skipped because it shows the background colour itself instead of a file name.
    for (int k = 0; k < 8; ++k)
        if (k != 4)
            lblFile[static_cast<size_t>(k)]->setText(QString::fromStdString(model_.LabelText(k)));
    const bool screen = model_.BackgroundEnabled();
    // Kinds 4 and 5 are the background colour and graphic, which can be changed only while the
    // model allows a background.
    for (int k : {4, 5}) {
        SetControlEnabled(*lblFile[static_cast<size_t>(k)], screen);
        lblColType[static_cast<size_t>(k)]->setEnabled(screen);
    }
    // The background is read from Working[0], the screen's scheme, whichever device is edited.
    // When it is not available the swatch takes the button colour and so shows no choice.
    QPalette swatch = lblFile[4]->palette();
    swatch.setColor(QPalette::Window, screen ? QColorOfRgb(model_.Working[0].BackColor)
                                             : palette().color(QPalette::Button));
    lblFile[4]->setPalette(swatch);
    for (QWidget* w : {static_cast<QWidget*>(optGraphic[0]), static_cast<QWidget*>(optGraphic[1]),
                       static_cast<QWidget*>(btnClear)})
        w->setEnabled(screen);
    optGraphic[0]->setChecked(screen && model_.Working[0].TileGraphic);
    optGraphic[1]->setChecked(screen && !model_.Working[0].TileGraphic);
    // Unlike the background, the palette belongs to the device being edited.
    const int palette = model_.Working[static_cast<size_t>(dev)].Palette;
    for (int i = 0; i < 3; ++i)
        optPalette[static_cast<size_t>(i)]->setChecked(i == palette);
    Frame3->setEnabled(model_.PaletteEnabled);
    for (int i = 0; i < 2; ++i) {
        QComboBox* list = cmbArtScheme[static_cast<size_t>(i)];
        // The list is refilled before its index is set, because clearing it drops the selection.
        list->clear();
        for (const std::string& name : model_.ArtLists[static_cast<size_t>(i)])
            list->addItem(QString::fromStdString(name));
        list->setCurrentIndex(model_.ArtSelected[static_cast<size_t>(i)]);
    }
    // The sample has no copy of the colours and must be asked to paint again.
    picDisplay->update();
    syncing_ = false;
}

void ColourSchemeDialog::LabelClicked(int label)
{
    // Background colour and graphic need a Qt picker and are handled here; the other kinds go to
    // the model's own click handler.
    if (label == 4) {
        if (!model_.BackgroundEnabled())
            return;
        const std::int32_t now = model_.Working[0].BackColor;
        const QColor chosen =
            QColorDialog::getColor(QColorOfRgb(now), this, "Select Background Color");
        // A cancelled colour dialog returns an invalid colour, and the old one is then kept.
        if (!chosen.isValid())
            return;
        model_.SetBackColour(DrawColourOf(chosen));
    } else if (label == 5) {
        if (!model_.BackgroundEnabled())
            return;
        // The file dialog opens at the present graphic, or in the program folder when there is
        // none.
        const std::string now = model_.Working[0].BackGraphic;
        const QString chosen = QFileDialog::getOpenFileName(
            this, "Background Graphic",
            QString::fromStdString(now.empty() ? FolderPaths[fpProgram] : now),
            "Pictures (*.bmp *.gif *.jpg *.jpeg *.png *.svg);;All files (*)");
        model_.SetBackGraphic(chosen.toStdString());
    } else {
        model_.lblFile_Click(label);
    }
    FromModel();
}

bool ColourSchemeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on release, and only for an enabled label; returning true ends the handling of that
    // event. Everything else goes on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease)
        for (int k = 0; k < 8; ++k)
            if (watched == lblFile[static_cast<size_t>(k)] &&
                lblFile[static_cast<size_t>(k)]->isEnabled()) {
                LabelClicked(k);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

void ColourSchemeDialog::reject()
{
    // Cancel, Escape and closing the window all arrive here. The flag lets the model's cancel run
    // at most once, and not after OK.
    if (!closed_) {
        closed_ = true;
        model_.btnCancel_Click();
    }
    QDialog::reject();
}

void RunColourSchemeDialog(int thisDev, QWidget* parent)
{
    // exec returns when the window closes, and the dialog is destroyed together with its model.
    // Nothing is handed back, so the caller does not learn whether OK or Cancel was chosen.
    ColourSchemeDialog dialog(thisDev, parent);
    dialog.exec();
}

} // namespace zn
