// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/font_select_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/qt_text.h"
#include "pages/fonts/font_manager.h"
#include "ui/common/control_builder.h"

namespace zn {

namespace {

// Lets the user choose a screen font, a printer font and the size of printed reports, with a
// sample under each list. ShowFontSelectionDialog gathers the font families and opens the dialog,
// whose constructor hands them to the model and then builds the controls from the rows the model
// picked. From there the signals write each new row into the model and redraw the samples. The
// font manager and the settings are not changed until OKButton_Click calls the model's Select, so
// leaving by Cancel needs no undo.
QString Lines(const std::array<const char*, 3>& lines)
{
    return QString::fromLatin1(lines[0]) + '\n' + QString::fromLatin1(lines[1]) + '\n' +
           QString::fromLatin1(lines[2]);
}

// A sample in a font family at 9 points, not italic.
void ShowSample(QLabel& box, const QString& family, const QString& text)
{
    QFont font(family);
    font.setPointSizeF(9);
    font.setItalic(false);
    box.setFont(font);
    box.setText(text);
}

// The row is set before the caller connects any signal, so building the list doesn't call the
// handlers. A focused value of -1, as for an empty list, leaves no row current.
QListWidget* FontList(const std::vector<std::string>& names, int focused, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    for (const std::string& name : names)
        list->addItem(Q(name));
    if (focused >= 0 && focused < list->count()) {
        list->setCurrentRow(focused);
        list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtTop);
    }
    list->setMinimumWidth(200);
    return list;
}

} // namespace

// Keeps a reference to the font manager, which must therefore outlive the dialog.
FontSelectDialog::FontSelectDialog(std::vector<std::string> screenFonts,
                                   std::vector<std::string> printerFonts, FontManager& fonts,
                                   bool printerAvailable, QWidget* parent)
    : QDialog(parent), fonts_(fonts)
{
    setWindowTitle("Font Selection");
    setObjectName("FontSelect");
    // Comes before the controls, which take their entries and starting rows from the model.
    model_.Open(std::move(screenFonts), std::move(printerFonts), fonts, ProgramSettings.RepFontSize,
                printerAvailable);

    ScreenFontList_ = FontList(model_.ScreenFonts(), model_.screenFocused, this);
    ScreenFontList_->setObjectName("ScreenFontList");
    PrinterFontList_ = FontList(model_.PrinterFonts(), model_.printerFocused, this);
    PrinterFontList_->setObjectName("PrinterFontList");
    FontExample_ = new QLabel(this);
    FontExample2_ = new QLabel(this);
    for (QLabel* sample : {FontExample_, FontExample2_}) {
        sample->setFrameShape(QFrame::Panel);
        sample->setFrameShadow(QFrame::Sunken);
        sample->setAutoFillBackground(true);
        sample->setBackgroundRole(QPalette::Base);
        sample->setMinimumHeight(64);
        sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    cmbSize_ = new QComboBox(this);
    cmbSize_->setObjectName("cmbSize");
    for (const std::string& size : FontSelectModel::SizeEntries())
        cmbSize_->addItem(Q(size));
    // Rows and sizes run in step, so the model's index can be used as the row directly: row 0 is 6
    // points and row 4 is 10.
    cmbSize_->setCurrentIndex(model_.sizeIndex);

    auto* select = new QPushButton("&Select", this);
    select->setObjectName("OKButton");
    select->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("CancelButton");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Screen Font", this), 0, 0);
    grid->addWidget(new QLabel("Printer Font", this), 0, 1);
    grid->addWidget(ScreenFontList_, 1, 0);
    grid->addWidget(PrinterFontList_, 1, 1);
    grid->addWidget(FontExample_, 2, 0);
    grid->addWidget(FontExample2_, 2, 1);
    grid->addLayout(
        CommandRow({new QLabel("Font Size for printed reports", this), cmbSize_}, {select, cancel}),
        3, 0, 1, 2);

    // The row is stored first, because both sample methods ask the model for the font. A row of -1
    // is stored as it is and reads back as an empty name.
    connect(ScreenFontList_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.screenFocused = row;
        ScreenFontList_Click();
        // The printer sample falls back on the screen font.
        PrinterFontList_Click();
    });
    connect(PrinterFontList_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.printerFocused = row;
        PrinterFontList_Click();
    });
    // An empty box reports -1, which is stored as 0 because Select uses the index without checking
    // it.
    connect(cmbSize_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.sizeIndex = index < 0 ? 0 : index; });
    // The first click of the pair has already made the row current, so the model holds the right
    // font by the time Select runs.
    for (QListWidget* list : {ScreenFontList_, PrinterFontList_})
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });
    connect(select, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The starting rows were set before the signals were connected, so the first samples have to
    // be drawn here.
    ScreenFontList_Click();
    PrinterFontList_Click();
    resize(520, 420);
}

void FontSelectDialog::ScreenFontList_Click()
{
    ShowSample(*FontExample_, Q(model_.FocusedScreenFont()), Lines(FontSelectModel::SampleLines()));
}

// Shows one of three things: nothing without a printer font, the usual sample if the screen knows
// the family, or a notice in the screen font. The check is needed because Qt silently puts another
// font in place of an unknown family, and the sample would then show the wrong letters.
void FontSelectDialog::PrinterFontList_Click()
{
    const std::string printer = model_.FocusedPrinterFont();
    if (printer.empty()) {
        FontExample2_->clear();
        return;
    }
    // A printer font the screen has no form of shows, in the screen font,
    // that no sample can be drawn.
    if (QFontDatabase::families().contains(Q(printer), Qt::CaseInsensitive))
        ShowSample(*FontExample2_, Q(printer), Lines(FontSelectModel::SampleLines()));
    else
        ShowSample(*FontExample2_, Q(model_.FocusedScreenFont()),
                   Lines(FontSelectModel::NoScreenSampleLines()));
}

void FontSelectDialog::OKButton_Click()
{
    // The choices are stored before the dialog closes, so code that runs after exec already finds
    // the new fonts and size.
    model_.Select(fonts_);
    accept();
}

void ShowFontSelectionDialog(QWidget* parent)
{
    // The dialog needs a font manager to read from and write to, so without one the command does
    // nothing.
    if (!TheFontManager)
        return;
    // Reading the families can take a moment. The wait cursor is taken back before the dialog
    // opens, since it would otherwise stay over the dialog for the whole modal run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families())
        families.push_back(family.toStdString());
    // The printer draws with the fonts of the system the screen uses.
    std::vector<std::string> printerFonts =
        PrinterAvailable ? families : std::vector<std::string>{};
    QApplication::restoreOverrideCursor();
    // The printer list is a copy made earlier, so moving families away here doesn't empty it.
    FontSelectDialog dialog(std::move(families), std::move(printerFonts), *TheFontManager,
                            PrinterAvailable, parent);
    dialog.exec();
}

} // namespace zn
