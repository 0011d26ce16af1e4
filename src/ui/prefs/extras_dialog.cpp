// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/extras_dialog.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/resource_strings.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/click_rows.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_helpers.h"
#include "ui/common/locale_numbers.h"
#include "ui/prefs/extras_controls.h"
#include "ui/prefs/extras_source_choice.h"
#include "ui/prefs/glyph_picker.h"

namespace zn {

namespace {

// Shows an ExtrasModel as a modal window and sends user actions back to it. The model holds the
// state: a handler passes the action on, then FromModel rewrites the controls, with syncing_ set
// so that the rewriting is not taken for a click. Typing in the abbreviation or glyph box takes a
// shorter path that updates one list row. GlyphPickerFont is shared with the glyph picker, so it
// is saved at opening and put back at closing, and closed_ makes that happen once. The font lookup
// here is handed to the model as a callback.
bool FontInstalled(const std::string& name)
{
    return IsLogicalGlyphFont(name) ||
           QFontDatabase::families().contains(QString::fromStdString(name));
}

} // namespace

GlyphBox::GlyphBox(QWidget* parent) : QWidget(parent)
{
    setObjectName("txtGlyph");
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(90, 34);
}

// Keys and the picker both add bytes through here, so the limit of three, the width of a record's
// glyph field, holds for both. A byte beyond it is dropped without calling `changed`.
void GlyphBox::Insert(unsigned char byte)
{
    if (bytes.size() >= 3)
        return;
    bytes += static_cast<char>(byte);
    update();
    if (changed)
        changed();
}

void GlyphBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), isEnabled() ? background : palette().color(QPalette::Button));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QString text = TheGlyphMap().ToDrawable(bytes);
    painter.setFont(FontForText(glyphFont, text));
    painter.setPen(colour);
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void GlyphBox::keyPressEvent(QKeyEvent* event)
{
    // Backspace is used up here even when the box is empty, so it does not travel on to the
    // dialog.
    if (event->key() == Qt::Key_Backspace) {
        if (!bytes.empty()) {
            bytes.pop_back();
            update();
            if (changed)
                changed();
        }
        return;
    }
    const QString text = event->text();
    // Control characters stay out: Esc arrives as character 27 and falls through to the base
    // class, which ignores it, so that the dialog gets it and closes.
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 256) {
        Insert(static_cast<unsigned char>(text[0].unicode()));
        return;
    }
    QWidget::keyPressEvent(event);
}

ExtrasDialog::ExtrasDialog(std::int16_t formMode, const std::string& path, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmExtras");
    setModal(true);
    // The mode and the font lookup go in before any loading: LoadFileForEdit applies the limit for
    // user-defined points by the mode, and Form_Load selects the first point, which asks whether
    // its font is installed.
    model_.formMode = formMode;
    model_.fontInstalled = FontInstalled;
    model_.LoadFileForEdit(path);
    // The picker shows the standard glyph font while the editor is open.
    savedPickerFont_ = GlyphPickerFont;
    GlyphPickerFont = StandardGlyphFontName();

    QGroupBox* selectedFrame = BuildSelectedFrame();
    QGroupBox* availableFrame = BuildAvailableFrame();
    QGroupBox* typeFrame = BuildTypeFrame();
    BuildSourceControls();
    BuildCommandButtons();
    QGridLayout* look = BuildLookControls();
    LayOutControls(selectedFrame, availableFrame, typeFrame, look);
    // The rows refer to controls by name, so this has to follow the builders.
    ConnectClickRows(*this, kExtrasClicks, [this](const auto& row) {
        row.run(model_);
        FromModel();
    });

    // Needs the records read by LoadFileForEdit. It also makes the caption and the first lists, so
    // the title and FromModel come after it.
    model_.Form_Load();
    setWindowTitle(QString::fromStdString(model_.Caption));
    FromModel();
}

QGroupBox* ExtrasDialog::BuildSelectedFrame()
{
    auto* selectedFrame = new QGroupBox(QString::fromStdString(GetResourceText(1500, 13)), this);
    selectedFrame->setObjectName("Frame2");
    (new QVBoxLayout(selectedFrame))
        ->addWidget(ControlBuilder(selectedFrame).Make(lstSelected, "lstSelected"));
    connect(lstSelected, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing and refilling the list in FromModel moves the current row as well. Without this
        // test each refresh would reach the model as a click, with row -1 after the clear, and
        // start another refresh.
        if (syncing_)
            return;
        model_.lstSelected_Click(row);
        FromModel();
    });
    return selectedFrame;
}

QGroupBox* ExtrasDialog::BuildAvailableFrame()
{
    auto* availableFrame = new QGroupBox(QString::fromStdString(GetResourceText(1500, 14)), this);
    availableFrame->setObjectName("Frame3");
    ControlBuilder(availableFrame)
        .Make(lstAvailable, "lstAvailable")
        ->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(availableFrame))->addWidget(lstAvailable);
    return availableFrame;
}

QGroupBox* ExtrasDialog::BuildTypeFrame()
{
    auto* typeFrame = new QGroupBox(QString::fromStdString(GetResourceText(1500, 12)), this);
    typeFrame->setObjectName("Frame1");
    const PlacedControls types =
        ControlBuilder(typeFrame).Place(*new QGridLayout(typeFrame), kExtrasKindCells);
    // Texts 2 to 11 name the kinds 0 to 9, so kind 3 takes text 5.
    for (size_t i = 0; i < optPType.size(); ++i)
        types.Take(optPType[i], kExtrasKindCells[i].name)
            ->setText(Q(GetResourceText(1500, 2 + static_cast<int>(i))));
    return typeFrame;
}

// The fixed position box and the source file of the chosen kind.
void ExtrasDialog::BuildSourceControls()
{
    const ControlBuilder make(this);
    make.Make(txtFixed, "txtFixed")->installEventFilter(this);
    connect(txtFixed, &QLineEdit::editingFinished, this, [this] {
        // The model normalises the entry, and text it can't parse becomes position 0. The box is
        // then rewritten, so the user sees the value that will be used.
        model_.txtFixed_LostFocus(ProgramNumberText(txtFixed->text()));
        txtFixed->setText(ShownNumber(model_.FixedText));
    });
    btnFile = make.Button("btnFile", Q(GetResourceText(1500, 15)), false);
    make.Make(lblFile, "lblFile");
    connect(btnFile, &QPushButton::clicked, this, [this] { ChooseSourceFile(); });
}

void ExtrasDialog::BuildCommandButtons()
{
    // Enter is kept for the lists and the boxes.
    const ControlBuilder make(this);
    btnAdd = make.Button("btnAdd", Q(GetResourceText(1500, 16)), false);
    auto add = [this] {
        // Takes the box as it stands, since AddSelectedPoints parses FixedText itself for a fixed
        // position.
        model_.FixedText = ProgramNumberText(txtFixed->text());
        // Selection changes in this list are not reported to the model as they happen, so the rows
        // are collected at the moment of adding. Their order doesn't matter here because the model
        // sorts them.
        model_.AvailableSelection.clear();
        for (const QListWidgetItem* item : lstAvailable->selectedItems())
            model_.AvailableSelection.push_back(lstAvailable->row(item));
        model_.AddSelectedPoints();
        FromModel();
    };
    connect(btnAdd, &QPushButton::clicked, this, add);
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this, add);
    btnDel = make.Button("btnDel", Q(GetResourceTextPart(100, 24, 1)), false);
    btnSave = make.Button("btnSave", Q(GetResourceTextPart(100, 23, 1)), false);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        // After a failed save the window stays open with the points still in the model, so the
        // user can try again or cancel.
        if (!model_.SavePointFile())
            return;
        // Set before closing, or the destructor would run Cancel and put the shared point count
        // back to what it was at loading, although the new points are saved.
        closed_ = true;
        GlyphPickerFont = savedPickerFont_;
        accept();
    });
    btnCancel = make.Button("btnCancel", Q(GetResourceTextPart(100, 3, 1)), false);
    btnCancel->setToolTip(QString::fromStdString(GetResourceTextPart(100, 3, 2)));
    connect(btnCancel, &QPushButton::clicked, this, &ExtrasDialog::reject);
}

// The selected point's abbreviation, glyph, font and colour.
QGridLayout* ExtrasDialog::BuildLookControls()
{
    auto* look = new QGridLayout;
    QGridLayout* const grids[] = {look};
    const ControlBuilder make(this);
    make.PlaceInGrids(kExtrasAbbrCells, grids).Take(txtAbbr, "txtAbbr");
    // textEdited is sent for typing but not for setText, so ShowLook can fill the box without this
    // handler writing the text back to the record.
    connect(txtAbbr, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.txtAbbr_Change(text.toStdString());
        // Only the row's text is refreshed. FromModel would set the box's own text again and move
        // the cursor to the end at each key.
        ShowSelectedRowText();
    });
    // Created between the two tables because Qt's default tab order follows the order of creation:
    // abbreviation, glyph, then the buttons.
    txtGlyph = new GlyphBox(this);
    look->addWidget(txtGlyph, 1, 1);
    txtGlyph->background = QColorOfRgb(ProgramSettings.BackColor);
    txtGlyph->changed = [this] {
        model_.txtGlyph_Change(txtGlyph->bytes);
        ShowSelectedRowText();
    };
    const PlacedControls placed = make.PlaceInGrids(kExtrasLookCells, grids);
    placed.Take(lblFont, "lblFont");
    placed.Take(btnFont, "btnFont");
    placed.Take(btnColor, "btnColor");
    placed.Take(btnCharMap, "btnCharMap");
    auto* lookButtons = new QHBoxLayout;
    lookButtons->addWidget(btnFont);
    lookButtons->addWidget(btnColor);
    look->addLayout(lookButtons, 3, 0, 1, 3);
    connect(btnFont, &QPushButton::clicked, this, [this] {
        if (model_.Selected < 0)
            return;
        bool ok = false;
        QFont start = FontForLogicalName(model_.Look.font);
        const QFont chosen = QFontDialog::getFont(&ok, start, this, "Select Font for Glyph");
        // Only the family goes on. The size and style picked in the font dialog are dropped, as a
        // record stores just a font name.
        if (ok)
            ApplyFont(chosen.family().toStdString());
    });
    connect(btnColor, &QPushButton::clicked, this, [this] {
        if (model_.Selected < 0)
            return;
        // The record's own colour, not the one in the glyph box, which ShowLook may have adjusted
        // against the background.
        const std::int32_t now = model_.Records[static_cast<size_t>(model_.Selected)].glyphColour;
        const QColor chosen =
            QColorDialog::getColor(QColorOfRgb(now), this, "Select Color for Glyph");
        if (!chosen.isValid())
            return;
        model_.ColourChosen(DrawColourOf(chosen));
        // The chosen colour as it is, not adjusted for the background.
        txtGlyph->colour = chosen;
        txtGlyph->update();
    });
    connect(btnCharMap, &QPushButton::clicked, this, [this] {
        // The picker hands over one byte per call while it is open, and each goes through the
        // glyph box, so the record and the list row follow at once.
        GlyphPicker picker([this](unsigned char byte) { InsertGlyphByte(byte); }, this);
        picker.exec();
    });
    return look;
}

void ExtrasDialog::LayOutControls(QGroupBox* selectedFrame, QGroupBox* availableFrame,
                                  QGroupBox* typeFrame, QGridLayout* look)
{
    auto* left = new QVBoxLayout;
    left->addWidget(selectedFrame, 1);
    left->addLayout(look);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(btnAdd);
    middle->addWidget(btnDel);
    middle->addStretch(1);
    middle->addWidget(btnSave);
    middle->addWidget(btnCancel);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(btnFile);
    fileRow->addWidget(lblFile, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(typeFrame);
    right->addWidget(txtFixed);
    right->addLayout(fileRow);
    right->addWidget(availableFrame, 1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(middle);
    all->addLayout(right, 1);
    resize(820, 560);
}

ExtrasDialog::~ExtrasDialog()
{
    // Covers a window destroyed without Save or reject, for example one that was never shown: the
    // point count and the picker's font are still put back.
    if (!closed_) {
        model_.Cancel();
        GlyphPickerFont = savedPickerFont_;
    }
}

void ExtrasDialog::reject()
{
    // Cancel, Esc and the close box all arrive here, because QDialog turns a close into a reject.
    // The flag keeps the destructor from undoing a second time.
    if (!closed_) {
        closed_ = true;
        model_.Cancel();
        GlyphPickerFont = savedPickerFont_;
    }
    QDialog::reject();
}

void ExtrasDialog::ApplyFont(const std::string& font)
{
    model_.FontChosen(font);
    // Read after FontChosen, which has cut the name at a zero byte and trimmed it. The lists do
    // not depend on the font, so ShowLook is enough.
    GlyphPickerFont = model_.Look.font;
    ShowLook();
}

// The selected point's row follows its abbreviation and glyph as typed.
void ExtrasDialog::ShowSelectedRowText()
{
    // Row and record share an index, because FromModel adds one row per record in the same order.
    if (model_.Selected >= 0)
        lstSelected->item(model_.Selected)
            ->setText(QString::fromStdString(
                PointListText(model_.Records[static_cast<size_t>(model_.Selected)])));
}

void ExtrasDialog::InsertGlyphByte(unsigned char byte)
{
    if (model_.Selected < 0)
        return;
    txtGlyph->Insert(byte);
}

void ExtrasDialog::ChooseSourceFile()
{
    const int kind = model_.CurrentKind;
    // Only kinds 3 to 6 read their points from a file. The new name refills the available list, so
    // the whole window is refreshed.
    if (kind < 3 || kind > 6)
        return;
    model_.SourceFileChosen(
        kind, AskExtrasSourceFile(kind, model_.SourceFile[static_cast<size_t>(kind)]));
    FromModel();
}

void ExtrasDialog::ShowLook()
{
    const ExtraPointLook& look = model_.Look;
    SetControlEnabled(*txtAbbr, look.enabled);
    txtGlyph->setEnabled(look.enabled);
    btnFont->setEnabled(look.enabled);
    lblFont->setEnabled(look.enabled);
    btnColor->setEnabled(look.enabled && look.colourEnabled);
    btnCharMap->setEnabled(look.enabled);
    if (!look.enabled) {
        txtAbbr->clear();
        // The bytes are cleared directly, not through a key, so `changed` is not called and no
        // record is touched.
        txtGlyph->bytes.clear();
        lblFont->clear();
        txtGlyph->update();
        return;
    }
    txtAbbr->setText(QString::fromStdString(look.abbreviation));
    // A missing font is replaced for drawing only. The label below still names the font the record
    // asks for, in red, and the record keeps it.
    QFont font = look.fontMissing ? QFont("DejaVu Sans") : FontForLogicalName(look.font);
    font.setPointSize(14);
    txtGlyph->glyphFont = font;
    lblFont->setText(QString::fromStdString(look.font + (look.fontMissing ? " (Missing!)" : "")));
    QPalette palette = lblFont->palette();
    palette.setColor(QPalette::WindowText, look.fontMissing ? QColor(255, 0, 0) : Qt::black);
    lblFont->setPalette(palette);
    // Adjusted for display only; Look and the record keep the stored colour.
    txtGlyph->colour = QColorOfRgb(AdjustDrawColour(look.colour, ProgramSettings.BackColor));
    txtGlyph->bytes = look.glyph;
    txtGlyph->update();
}

void ExtrasDialog::FromModel()
{
    // Stays set until the end because both the clear and setCurrentRow below can report a new
    // current row.
    syncing_ = true;
    const std::vector<std::string> lines = model_.SelectedLines();
    lstSelected->clear();
    for (const std::string& line : lines)
        lstSelected->addItem(QString::fromStdString(line));
    lstSelected->setCurrentRow(model_.Selected);
    for (int i = 0; i < 10; ++i)
        optPType[static_cast<size_t>(i)]->setChecked(i == model_.CurrentKind);
    lstAvailable->clear();
    for (const AvailablePointRow& row : model_.Available) {
        auto* item = new QListWidgetItem(TheGlyphMap().ToDrawable(row.text), lstAvailable);
        item->setData(Qt::UserRole, row.data);
    }
    // The rows were rebuilt above and Qt's selection went with them, so it is restored from the
    // model.
    for (int row : model_.AvailableSelection)
        if (QListWidgetItem* item = lstAvailable->item(row))
            item->setSelected(true);
    if (model_.AvailableCurrent >= 0) {
        // NoUpdate moves the current row without changing the selection just restored.
        lstAvailable->setCurrentRow(model_.AvailableCurrent, QItemSelectionModel::NoUpdate);
        if (QListWidgetItem* top = lstAvailable->item(model_.AvailableTop))
            lstAvailable->scrollToItem(top, QAbstractItemView::PositionAtTop);
    }
    SetControlEnabled(*lstAvailable, model_.AvailableEnabled);
    SetControlEnabled(*txtFixed, model_.FixedEnabled);
    txtFixed->setText(ShownNumber(model_.FixedText));
    btnFile->setEnabled(model_.FileEnabled);
    lblFile->setEnabled(model_.FileEnabled);
    lblFile->setText(QString::fromStdString(model_.FileLabel));
    btnAdd->setEnabled(model_.AddEnabled);
    ShowLook();
    syncing_ = false;
}

void RunExtrasDialog(std::int16_t formMode, const std::string& path, QWidget* parent)
{
    ExtrasDialog dialog(formMode, path, parent);
    dialog.exec();
}

} // namespace zn
