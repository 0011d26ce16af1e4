// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/aspect_edit_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QFontMetrics>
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
#include <QToolButton>
#include <QVBoxLayout>

#include "calc/aspects/aspect_manager.h"
#include "core/settings/file_kinds.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/qt_text.h"
#include "pages/fonts/glyph_set.h"
#include "platform/codepage.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/locale_numbers.h"
#include "ui/files/aspect_edit_controls.h"
#include "ui/files/editor_registry.h"
#include "ui/files/file_manager_window.h"

namespace zn {

namespace {

// Shows one aspect set in a dialog and passes each edit to an AspectEditModel that holds the
// working copy. Most user actions go through Run, which copies the boxes into the model, performs
// the action and then calls Refresh to write the model back into the controls. The flag
// refreshing_ keeps the signals and focus changes that Refresh causes from starting another
// action. Leaving a box or pressing Enter in it arrives through eventFilter, and saving goes
// through OKButton_Click. Open must succeed before the dialog is executed, because it loads the
// model and fills both lists.
Qt::PenStyle PenStyleOf(int dash)
{
    switch (dash) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Serves as the background of boxes that cannot be edited and as the focus frame of the sample
// when the aspect is not a user one.
const QColor kLightGrey(0xC0, 0xC0, 0xC0);

// Sets read-only and background together. The editable colour comes from the application palette,
// since the box's own palette may still hold the grey of an earlier call.
void SetBoxState(QLineEdit* box, bool editable)
{
    box->setReadOnly(!editable);
    QPalette p = box->palette();
    p.setColor(QPalette::Base,
               editable ? QApplication::palette().color(QPalette::Base) : kLightGrey);
    box->setPalette(p);
}

// The lists hold glyph-font bytes, which are no UTF-8: the glyph part of a
// row goes through the glyph map, as everywhere the screen draws glyphs. An
// aspect without a glyph of its own shows the glyph set's, as on the wheel.
QString AspectListRow(const AspectEditModel& model, int n)
{
    // Rows count aspects from 1, so list item i shows record i + 1.
    const AspectRecord& r = model.Set().Record(n);
    return QString::fromLatin1(r.Enabled ? "+ " : "   ") +
           TheGlyphMap().ToDrawable(AspectGlyphOf(r, n)) + ' ' + Q(TrimTrailingBlanks(r.Name));
}

QString RatioListRow(const AspectEditModel& model, int point)
{
    // The ratio after the tab is a number cell: it follows the desktop's mark.
    const QString entry =
        Q(model.RatioEntryText(point, "", PointNames[static_cast<size_t>(point)]));
    // Position just past the last tab. Without a tab lastIndexOf gives -1, the sum is 0, and the
    // whole entry is treated as the number.
    const qsizetype tab = entry.lastIndexOf(u'\t') + 1;
    return TheGlyphMap().ToDrawable(PointGlyphOrBlank(point)) + entry.left(tab) +
           ShownNumber(entry.mid(tab).toStdString());
}

// The row font reaches the symbol typefaces for glyphs the text face lacks.
void UseGlyphFamilies(QListWidget* list)
{
    QFont font = list->font();
    font.setFamilies(GlyphFontFamilies());
    list->setFont(font);
}

} // namespace

AspectSample::AspectSample(QWidget* parent) : QWidget(parent)
{
    setObjectName("Window1");
    // Strong focus lets both a click and the Tab key reach the sample; without focus keyPressEvent
    // would receive no glyph.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(90, 60);
    setAutoFillBackground(true);
    QPalette p = palette();
    // This white is also what paintEvent compares the aspect's colour with, so changing it changes
    // which glyphs fall back to the text colour.
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// Keeps copies of what to draw and schedules a repaint; paintEvent reads nothing from the model.
void AspectSample::Show(const std::string& glyph, std::int32_t colour, int lineStyle,
                        bool userAspect)
{
    glyph_ = glyph;
    colour_ = colour;
    lineStyle_ = lineStyle;
    user_ = userAspect;
    update();
}

void AspectSample::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QColor colour = QColorOfRgb(colour_);
    // A glyph in the box's own colour would vanish: it takes the text colour.
    if (colour == palette().color(QPalette::Window))
        colour = palette().color(QPalette::WindowText);
    const QString drawn = TheGlyphMap().ToDrawable(glyph_);
    QFont font = FontForText(FontForLogicalName("Default"), drawn);
    // All measures derive from the widget's size. At 90 by 60 the glyph is 20 pixels high, centred
    // on y = 27 in the rectangle from y = 12 with height 30, which leaves the lower part to the
    // line.
    font.setPixelSize(height() / 3);
    painter.setFont(font);
    painter.setPen(colour);
    const int x = width() / 2;
    const int y = height() / 2 - 3;
    painter.drawText(QRect(x - width() / 2, y - height() / 4, width(), height() / 2),
                     Qt::AlignCenter, drawn);
    QPen pen(colour);
    // One code carries either a dash or a width: code 2 gives a dotted line of width 1, code -3 a
    // solid line of width 3.
    pen.setStyle(PenStyleOf(LineStyleDash(lineStyle_)));
    pen.setWidth(LineStyleWidth(lineStyle_));
    // The default square cap would lengthen the line by half its width at both ends; a flat cap
    // stops it exactly at the given points.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // At height 60 the line lies at y = 51, below the glyph.
    const int lineY = static_cast<int>(0.85 * height());
    painter.drawLine(2, lineY, width() - 2, lineY);
    if (hasFocus()) {
        // The focus frame tells whether typing has an effect: text colour for a user aspect, light
        // grey for the others.
        QPen dotted(user_ ? palette().color(QPalette::WindowText) : kLightGrey);
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(1, 1, width() - 3, height() - 3);
    }
}

void AspectSample::keyPressEvent(QKeyEvent* event)
{
    // Masks out the other modifiers, such as the keypad flag, so that they do not spoil the
    // comparison with plain Ctrl. Ctrl+Shift+V does not count as a paste.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_V && mods == Qt::ControlModifier) {
        const QString text = QApplication::clipboard()->text();
        // Takes just the first character of the clipboard. The key is consumed even when the
        // clipboard holds no text.
        if (!text.isEmpty() && typed)
            typed(text.left(1).toStdString());
        return;
    }
    const QString text = event->text();
    // Codes below 32, such as Tab, Backspace and Escape, are no glyphs. They go on to the base
    // class, so Escape can still close the dialog.
    if (!text.isEmpty() && text.at(0).unicode() >= 32 && typed) {
        typed(text.left(1).toStdString());
        return;
    }
    QWidget::keyPressEvent(event);
}

// The repaint on gaining and on losing focus draws or removes the dotted frame.
void AspectSample::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void AspectSample::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

AspectEditWindow::AspectEditWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("AspectEdit");
    setWindowTitle("Edit Aspect Set");
    // The order matters: the later builders place controls that BuildFields creates, and
    // ConnectControls looks up and dereferences controls that must exist by then.
    BuildFields();
    QGroupBox* details = BuildDetailsBox();
    BuildAdvancedPanels();
    LayOutControls(details);
    ConnectControls();

    // A cancelled dialog returns an invalid colour; the starting colour is then handed back, so
    // the aspect keeps the one it had.
    chooseColour = [this](std::int32_t colour, const std::string& title) {
        const QColor chosen = QColorDialog::getColor(QColorOfRgb(colour), this, Q(title));
        return chosen.isValid() ? DrawColourOf(chosen) : colour;
    };
}

// A maxLength of 0 leaves Qt's own limit in place. The event filter is what lets eventFilter see
// focus changes and Enter in the box.
QLineEdit* AspectEditWindow::MakeField(const char* name, int maxLength)
{
    auto* box = ControlBuilder(this).Make<QLineEdit>(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->installEventFilter(this);
    return box;
}

// The boxes, the lists and the buttons, in their tab order.
void AspectEditWindow::BuildFields()
{
    FileName_ = MakeField("FileName", 0);
    FileName_->setReadOnly(true);
    FileDesc_ = MakeField("FileDesc", 80);
    AspectNam_ = MakeField("AspectNam", 20);
    AspectAbb_ = MakeField("AspectAbb", 4);
    AspectAng_ = MakeField("AspectAng", 0);
    // Wide enough for the longest standard name and a full angle.
    const QFontMetrics metrics = AspectNam_->fontMetrics();
    AspectNam_->setMinimumWidth(metrics.horizontalAdvance("QuinqueUndecile") + 16);
    AspectAng_->setMinimumWidth(metrics.horizontalAdvance("180°00'00\"") + 16);
    const ControlBuilder make(this);
    Aspects_ = make.Make<QListWidget>("Aspects");
    // Several aspects can be selected at once, because disabling and enabling work on the whole
    // selection.
    Aspects_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    UseGlyphFamilies(Aspects_);
    Aspects_->setMinimumWidth(metrics.horizontalAdvance("+ W QuinqueUndecile") + 40);
    Window_ = new AspectSample(this);
    upStyle_ = make.Make<QToolButton>("UpDown1Up");
    upStyle_->setArrowType(Qt::UpArrow);
    downStyle_ = make.Make<QToolButton>("UpDown1Down");
    downStyle_->setArrowType(Qt::DownArrow);
    // Enter stays with the boxes: no button is the default.
    btnColor_ = make.Button("btnColor", "Color...", false);
    btnAdd_ = make.Button("btnAdd", "&Add Aspect...", false);
    btnDel_ = make.Button("btnDel", "&Del Aspect...", false);
    RemoveButton_ = make.Button("RemoveButton", "&Disable", false);
    RestoreButton_ = make.Button("RestoreButton", "&Enable", false);
    btnAdvanced_ = make.Button("btnAdvanced", "Ad&vanced...", false);
    okButton_ = make.Button("OKButton", "&Save", false);
    cancelButton_ = make.Button("CancelButton", "&Cancel", false);
}

QGroupBox* AspectEditWindow::BuildDetailsBox()
{
    auto* details = new QGroupBox("Aspect Details", this);
    auto* grid = new QGridLayout(details);
    ControlBuilder(details).Place(*grid, kAspectDetailCaptions);
    grid->addWidget(AspectNam_, 1, 0);
    grid->addWidget(AspectAbb_, 1, 1);
    grid->addWidget(AspectAng_, 1, 2);
    grid->addWidget(Window_, 1, 3, 3, 1);
    auto* styleColumn = new QVBoxLayout;
    styleColumn->addWidget(new QLabel("Linestyle"));
    styleColumn->addWidget(upStyle_);
    styleColumn->addWidget(downStyle_);
    grid->addLayout(styleColumn, 1, 4, 3, 1);
    grid->addWidget(btnColor_, 2, 0);
    // The two headings are created here because BuildOrbGrid places them; their texts come from
    // the model in Refresh.
    lblLuminaries_ = new QLabel(this);
    lblLuminaries_->setObjectName("lblLuminaries");
    lblOther_ = new QLabel(this);
    lblOther_->setObjectName("lblOther");
    grid->addLayout(BuildOrbGrid(), 4, 0, 1, 5);
    return details;
}

// The orbs: natal, progressed and transiting, applying and separating, for
// the luminaries and for the other points.
QGridLayout* AspectEditWindow::BuildOrbGrid()
{
    auto* orbs = new QGridLayout;
    // Each heading spans two columns, one for applying and one for separating orbs.
    orbs->addWidget(lblLuminaries_, 0, 1, 1, 2, Qt::AlignCenter);
    orbs->addWidget(lblOther_, 0, 3, 1, 2, Qt::AlignCenter);
    const PlacedControls cells = ControlBuilder(this).Place(*orbs, kAspectOrbCells);
    for (int box = 0; box < AspectEditModel::kOrbBoxes; ++box) {
        // The number in the object name is the model's box index, so AspOrb0 to AspOrb11 must
        // match the names in the cell table.
        QLineEdit* orb = cells.Get<QLineEdit>("AspOrb" + std::to_string(box));
        // These boxes do not come from MakeField, so they need the event filter installed here.
        orb->installEventFilter(this);
        AspOrb_[static_cast<size_t>(box)] = orb;
    }
    return orbs;
}

void AspectEditWindow::BuildAdvancedPanels()
{
    frm1_ = new QGroupBox("Orb &Types", this);
    frm1_->setObjectName("frm1");
    const PlacedControls types =
        PlaceInColumn(frm1_, *new QVBoxLayout(frm1_), kAspectOrbTypeControls);
    types.Take(optOrbType_[0], "optOrbType0");
    types.Take(optOrbType_[1], "optOrbType1");
    types.Take(optOrbType_[2], "optOrbType2");
    types.Take(chkSignAlso_, "chkSignAlso");
    frm2_ = new QGroupBox("Special &Options", this);
    frm2_->setObjectName("frm2");
    const PlacedControls special =
        PlaceInColumn(frm2_, *new QVBoxLayout(frm2_), kAspectSpecialControls);
    special.Take(chkUniDirect_, "chkUniDirect");
    special.Take(chkUseMoeity_, "chkUseMoeity");
    special.Take(chkTrueBody_, "chkTrueBody");
    ratioPanel_ = new QWidget(this);
    auto* ratios = new QVBoxLayout(ratioPanel_);
    ratios->setContentsMargins(0, 0, 0, 0);
    ratios->addWidget(new QLabel("PlanetRatios "));
    Points_ = new QListWidget(ratioPanel_);
    Points_->setObjectName("Points");
    Points_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    UseGlyphFamilies(Points_);
    ratios->addWidget(Points_);
    auto* ratioRow = new QHBoxLayout;
    txtRatio_ = MakeField("txtRatio", 0);
    // MakeField makes the box a child of the window; inside the panel it is shown and hidden
    // together with the panel.
    txtRatio_->setParent(ratioPanel_);
    ratioRow->addWidget(txtRatio_);
    ratioRow->addWidget(new QLabel("Current Planet's Ratio"));
    ratios->addLayout(ratioRow);
}

void AspectEditWindow::LayOutControls(QGroupBox* details)
{
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(new QLabel("File Name"));
    leftColumn->addWidget(FileName_);
    leftColumn->addWidget(new QLabel("Description"));
    leftColumn->addWidget(FileDesc_);
    leftColumn->addWidget(details);
    auto* listColumn = new QVBoxLayout;
    // The stretch factor gives spare height to the list, while the buttons below it keep their
    // natural size.
    listColumn->addWidget(Aspects_, 1);
    for (QPushButton* b :
         {btnAdd_, btnDel_, RemoveButton_, RestoreButton_, btnAdvanced_, okButton_, cancelButton_})
        listColumn->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addLayout(leftColumn, 1);
    top->addLayout(listColumn);
    auto* advanced = new QHBoxLayout;
    advanced->addWidget(frm1_);
    advanced->addWidget(frm2_);
    advanced->addWidget(ratioPanel_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(advanced);
}

void AspectEditWindow::ConnectControls()
{
    // Refresh selects rows itself, and those signals must not be read back as a choice of the
    // user.
    connect(Aspects_, &QListWidget::itemSelectionChanged, this, [this] {
        if (refreshing_)
            return;
        // Run takes the box texts first, while they still belong to the aspect shown before the
        // click. Aspects_Click then commits them to that aspect and shows the newly focused one.
        Run([this] {
            for (int i = 0; i < Aspects_->count(); ++i)
                model_.selected[static_cast<size_t>(i)] = Aspects_->item(i)->isSelected();
            // currentRow is -1 when the list has no current row; the model then gets entry 0.
            model_.focused = std::max(0, Aspects_->currentRow());
            model_.Aspects_Click();
        });
    });
    connect(Aspects_, &QListWidget::itemDoubleClicked, this,
            [this] { Run([this] { model_.Aspects_DblClick(); }); });
    connect(Points_, &QListWidget::itemSelectionChanged, this, [this] {
        if (refreshing_)
            return;
        Run([this] {
            for (int i = 0; i < Points_->count(); ++i)
                model_.pointSelected[static_cast<size_t>(i)] = Points_->item(i)->isSelected();
            model_.pointFocused = std::max(0, Points_->currentRow());
            model_.Points_Click();
        });
    });
    // The table's names must equal the object names given in BuildFields. The command is captured
    // by value, so the handler does not depend on the loop variable.
    for (const AspectModelCommand& command : AspectModelCommands())
        connect(findChild<QAbstractButton*>(command.name), &QAbstractButton::clicked, this,
                [this, command] { Run([this, command] { command.action(model_); }); });
    // chooseColour is read at the moment of the click, so a chooser assigned after construction is
    // the one used.
    connect(btnColor_, &QPushButton::clicked, this,
            [this] { Run([this] { model_.ChooseColour(chooseColour); }); });
    // The clicked signal comes from the user and not from setChecked, so Refresh can set the
    // buttons without triggering these handlers. The same holds for the check boxes below.
    for (int k = 0; k < 3; ++k)
        connect(optOrbType_[static_cast<size_t>(k)], &QRadioButton::clicked, this,
                [this, k] { Run([this, k] { model_.ChooseOrbType(k); }); });
    for (const AspectModelSwitch& option : AspectModelSwitches())
        connect(findChild<QCheckBox*>(option.name), &QCheckBox::clicked, this,
                [this, option](bool on) { Run([this, option, on] { option.set(model_, on); }); });
    // The description affects no other control, so it goes straight into the set without Run and
    // its full refresh at every key.
    connect(FileDesc_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.Set().Description = TrimBlanks(text.toStdString()).substr(0, 80);
    });
    Window_->typed = [this](const std::string& text) {
        Run([this, text] { model_.TypeGlyph(text); });
    };
    connect(okButton_, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

// When the model refuses the file, the controls stay untouched and the caller must not execute the
// dialog.
bool AspectEditWindow::Open(const std::string& folder, const std::string& editFile)
{
    if (!model_.Open(folder, editFile))
        return false;
    FileName_->setText(Q(model_.FileName()));
    FileDesc_->setText(Q(TrimBlanks(model_.Set().Description)));
    // Refresh updates the ratio rows but does not create them, so this list must be filled here,
    // once pointCount is known.
    FillRatioList();
    FillAspectList();
    Refresh();
    return true;
}

void AspectEditWindow::FillAspectList()
{
    // Clearing a list can change its selection. Open calls this while refreshing_ is false, so the
    // signals are blocked here instead.
    const QSignalBlocker block(Aspects_);
    Aspects_->clear();
    for (int n = 1; n <= model_.Count(); ++n)
        Aspects_->addItem(AspectListRow(model_, n));
}

void AspectEditWindow::FillRatioList()
{
    const QSignalBlocker block(Points_);
    Points_->clear();
    for (int p = 1; p <= model_.pointCount; ++p)
        Points_->addItem(RatioListRow(model_, p));
}

// Number texts are converted from the desktop's notation to the program's; ShownNumber in Refresh
// goes the other way. Name and abbreviation pass unchanged.
void AspectEditWindow::TakeBoxes()
{
    model_.nameText = AspectNam_->text().toStdString();
    model_.abbText = AspectAbb_->text().toStdString();
    model_.angleText = ProgramNumberText(AspectAng_->text());
    for (int box = 0; box < AspectEditModel::kOrbBoxes; ++box)
        model_.orbText[static_cast<size_t>(box)] =
            ProgramNumberText(AspOrb_[static_cast<size_t>(box)]->text());
    model_.ratioText = ProgramNumberText(txtRatio_->text());
}

// Calls made during a Refresh are dropped: hiding or disabling a focused box sends a focus-out
// event, which would otherwise start an action with half the controls updated.
void AspectEditWindow::Run(const std::function<void()>& action)
{
    if (refreshing_)
        return;
    TakeBoxes();
    action();
    Refresh();
}

void AspectEditWindow::Refresh()
{
    refreshing_ = true;
    const int n = model_.Current();
    // Adding or deleting an aspect changes the count and rebuilds the list; otherwise the rows are
    // rewritten in place.
    if (Aspects_->count() != model_.Count())
        FillAspectList();
    for (int i = 0; i < Aspects_->count(); ++i) {
        Aspects_->item(i)->setText(AspectListRow(model_, i + 1));
        Aspects_->item(i)->setSelected(model_.selected[static_cast<size_t>(i)]);
    }
    // NoUpdate moves the current row without altering the selection just restored above.
    Aspects_->setCurrentRow(model_.focused, QItemSelectionModel::NoUpdate);
    for (int p = 0; p < Points_->count(); ++p) {
        Points_->item(p)->setText(RatioListRow(model_, p + 1));
        Points_->item(p)->setSelected(model_.pointSelected[static_cast<size_t>(p)]);
    }
    Points_->setCurrentRow(model_.pointFocused, QItemSelectionModel::NoUpdate);
    AspectNam_->setText(Q(model_.nameText));
    AspectAbb_->setText(Q(model_.abbText));
    AspectAng_->setText(ShownNumber(model_.angleText));
    txtRatio_->setText(ShownNumber(model_.ratioText));
    const bool user = model_.IsUserAspect(n);
    // With no aspect shown n is 0, and the test for n > 0 keeps record 0 from being read.
    const bool enabled = n > 0 && model_.Set().Record(n).Enabled;
    for (QLineEdit* box : {AspectNam_, AspectAbb_, AspectAng_}) {
        SetBoxState(box, user && enabled);
        // Overrides the read-only state set just above. A disabled user aspect therefore has grey
        // boxes that still accept typing, while other aspects are both grey and read-only.
        box->setReadOnly(!user);
    }
    btnDel_->setEnabled(user);
    btnColor_->setVisible(user);
    btnAdd_->setEnabled(model_.CanAdd());
    RemoveButton_->setEnabled(model_.RemoveEnabled());
    RestoreButton_->setEnabled(model_.RestoreEnabled());
    for (int box = 0; box < AspectEditModel::kOrbBoxes; ++box) {
        QLineEdit* orb = AspOrb_[static_cast<size_t>(box)];
        orb->setText(ShownNumber(model_.orbText[static_cast<size_t>(box)]));
        orb->setVisible(model_.OrbBoxesVisible());
        const bool on = model_.OrbBoxEnabled(box);
        orb->setEnabled(on);
        SetBoxState(orb, on);
    }
    lblLuminaries_->setText(Q(model_.LuminaryHeading()));
    lblOther_->setText(Q(model_.OtherHeading()));
    // Qt ignores unchecking the checked button of an exclusive group; checking the right one
    // clears it, so the loop order does not matter.
    for (int k = 0; k < 3; ++k)
        optOrbType_[static_cast<size_t>(k)]->setChecked(model_.orbType == k);
    chkSignAlso_->setEnabled(model_.SignAlsoEnabled());
    for (const AspectModelSwitch& option : AspectModelSwitches())
        findChild<QCheckBox*>(option.name)->setChecked(option.get(model_));
    for (QWidget* w : {static_cast<QWidget*>(chkTrueBody_), static_cast<QWidget*>(chkUniDirect_)})
        w->setEnabled(model_.orbType != 2);
    // Moieties and point ratios apply to orb type 1 alone, whereas the two options above are
    // available for types 0 and 1.
    chkUseMoeity_->setEnabled(model_.orbType == 1);
    Points_->setEnabled(model_.orbType == 1);
    txtRatio_->setEnabled(model_.orbType == 1);
    btnAdvanced_->setEnabled(!model_.AdvancedOptionsInUse());
    frm1_->setVisible(model_.panelsShown);
    frm2_->setVisible(model_.panelsShown);
    ratioPanel_->setVisible(model_.panelsShown);
    // Without a shown aspect the sample keeps its last drawing.
    if (n > 0) {
        const AspectRecord& r = model_.Set().Record(n);
        Window_->Show(AspectGlyphOf(r, n), r.Colour, r.LineStyle, user);
    }
    refreshing_ = false;
}

void AspectEditWindow::OKButton_Click()
{
    // Save commits the shown aspect from the model's texts, so the boxes must be read first; a
    // shortcut can trigger the button while a box still has unsent text.
    TakeBoxes();
    // After a failed save the dialog stays open with the edits still in the model, so the user can
    // try again or cancel.
    if (!model_.Save()) {
        Refresh();
        return;
    }
    // The editor can run without a file manager; if there is one, its list is updated and the
    // saved file selected.
    if (FileManagerWindow* manager = CurrentFileManager())
        manager->RefreshAndSelect(model_.FileName(), ".asp");
    accept();
}

void AspectEditWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Swallowed so that QDialog does not look for a button to press.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// Handles the line edits that installed this filter: entering one selects its text, leaving it or
// pressing Enter applies its content. Other objects go to the base class.
bool AspectEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (event->type() == QEvent::FocusIn) {
        // Queued, because the mouse press that gives the focus is handled afterwards and would
        // place the caret and drop the selection.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut || enter) {
        const bool numberBox = box != FileDesc_ && box != AspectNam_ && box != AspectAbb_;
        // A number with thousands separators is not applied through LeaveBox. Enter is consumed,
        // while a focus-out still reaches the box, which needs it for its own state.
        if (numberBox && HasThousandsSeparators(box->text())) {
            std::string unread;
            ReadNumberBox(*box, unread);
            return enter;
        }
        // The text is copied before Run, whose Refresh rewrites the boxes.
        const std::string text =
            numberBox ? ProgramNumberText(box->text()) : box->text().toStdString();
        const std::string name = box->objectName().toStdString();
        // Boxes that need no immediate action, such as the abbreviation, are picked up by the next
        // TakeBoxes.
        if (model_.LeavingBoxActs(name))
            Run([this, name, text] { model_.LeaveBox(name, text); });
        // The set already holds the trimmed text from textEdited; this makes the box agree with
        // it, and waits until the focus leaves so that typing is not disturbed.
        if (box == FileDesc_ && event->type() == QEvent::FocusOut)
            FileDesc_->setText(Q(TrimBlanks(text)));
        if (enter)
            return box != FileDesc_;
    }
    return QDialog::eventFilter(watched, event);
}

void RegisterAspectSetEditor()
{
    // Both kinds share one handler. The window lives on the stack for a single modal run, so each
    // request starts with a fresh model and cancelling discards the working copy.
    for (int16_t kind : {fkAspectSet, fkAspectSetLater})
        RegisterFileEditor(kind, kAnySubkind, [](const FileEditRequest& request) {
            // The name goes through the aspect manager, and the window opens what EditFile returns
            // rather than the request's own name.
            TheAspectManager.SetEditFile(request.name);
            AspectEditWindow window(request.parent);
            if (window.Open(request.folder, TheAspectManager.EditFile()))
                window.exec();
        });
}

} // namespace zn
