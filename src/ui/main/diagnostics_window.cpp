// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/diagnostics_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/qt_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/helper_libs.h"
#include "ui/common/control_builder.h"
#include "ui/main/diagnostics_model.h"
#include "ui/main/main_window.h"

namespace zn {

namespace {

// Builds the diagnostics window and ties its controls to the widget-free rules of the model.
// Output is painted into one pixmap kept by the window, and the label shows it only after it is
// set again. ClearOutput has to come before any painting, because it creates that pixmap and
// restarts the line count from which WriteLine takes its position. The two line edits convert into
// each other when they lose the focus, which the window sees through an event filter.
constexpr int kOutputWidth = 520, kOutputHeight = 330;

} // namespace

DiagnosticsWindow::DiagnosticsWindow(MainMenu* main, QWidget* parent)
    : QWidget(parent, Qt::Window), main_(main)
{
    const ControlBuilder make(this);
    setObjectName("TarvelTestForm");
    setWindowTitle("Tarvel Test");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    // While this is set FontStrategy_Click returns at once, so filling the list cannot switch the
    // strategy.
    loading_ = true;
    const PlacedControls placed = make.Place(*grid, DiagnosticsControls());
    placed.Take(FontStrategy, "FontStrategy");
    placed.Take(ChkForceWebEmail, "ChkForceWebEmail");
    placed.Take(Speak, "Speak");
    placed.Take(RegCheck, "RegCheck");
    placed.Take(ShowGlyphs, "ShowGlyphs");
    placed.Take(Input2, "Input2");
    placed.Take(InputText, "InputText");
    placed.Take(Picture1, "Picture1");
    FontStrategy->addItems({"Classic", "TrueType Glyphs", "TrueType Everywhere"});
    FontStrategy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FontStrategy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off the list must show its three rows in full, so its height comes
    // from the row hint, the frame and a small margin.
    FontStrategy->setFixedHeight(3 * FontStrategy->sizeHintForRow(0) +
                                 2 * FontStrategy->frameWidth() + 4);
    FontStrategy->setMinimumWidth(FontStrategy->sizeHintForColumn(0) +
                                  2 * FontStrategy->frameWidth() + 8);
    grid->setRowStretch(10, 1);
    Picture1->setFixedSize(kOutputWidth, kOutputHeight);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Strategies count from 1 and rows from 0: strategy 2 selects row 1. This and the check box
    // are set before the signals are connected, so showing the current state changes nothing.
    if (TheFontManager)
        FontStrategy->setCurrentRow(TheFontManager->FontStrategy() - 1);
    ChkForceWebEmail->setChecked(ProgramSettings.ForceWebEmail != 0);
    Input2->setText("2014.01.09");
    Input2->installEventFilter(this);
    InputText->installEventFilter(this);
    connect(FontStrategy, &QListWidget::currentRowChanged, this, [this] { FontStrategy_Click(); });
    // On is kept as -1 and off as 0; reading it above takes any nonzero value as on.
    connect(ChkForceWebEmail, &QCheckBox::toggled, this,
            [](bool on) { ProgramSettings.ForceWebEmail = on ? -1 : 0; });
    connect(Speak, &QPushButton::clicked, this, [this] { Speak_Click(); });
    connect(RegCheck, &QPushButton::clicked, this, [this] { RegCheck_Click(); });
    connect(ShowGlyphs, &QPushButton::clicked, this, [this] { ShowGlyphs_Click(); });
    ClearOutput();
    loading_ = false;
    // Fills the Julian day from the date set above, so both fields agree when the window opens.
    Input2_LostFocus();
}

bool DiagnosticsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == Input2)
            Input2_LostFocus();
        else if (watched == InputText)
            InputText_LostFocus();
    }
    // The event is passed on, not swallowed: the line edit still needs its own focus-out handling.
    return QWidget::eventFilter(watched, event);
}

void DiagnosticsWindow::ClearOutput()
{
    output_ = QPixmap(kOutputWidth, kOutputHeight);
    output_.fill(Qt::white);
    Picture1->setPixmap(output_);
    lines_.clear();
}

void DiagnosticsWindow::WriteLine(const std::string& text)
{
    // Line tops are 5, 30, 55 and so on. Thirteen lines fit the 330 pixels, the last from 305 to
    // 325.
    const int top = 5 + 25 * static_cast<int>(lines_.size());
    {
        // The inner block ends the painter before the label takes the pixmap, which must not be
        // under painting then.
        QPainter painter(&output_);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, top, output_.width() - 5, 20), Qt::AlignLeft | Qt::AlignTop,
                         Q(text));
    }
    Picture1->setPixmap(output_);
    lines_.push_back(text);
}

void DiagnosticsWindow::FontStrategy_Click()
{
    // The list reports row -1 when nothing is selected, and that must not become strategy 0.
    if (loading_ || !TheFontManager || FontStrategy->currentRow() < 0)
        return;
    // For this run only: the stored strategy is put back at once.
    const std::string stored = ReadSetting(kScreenFontStrategyKey);
    // The setting is read before this call and written after it, so whatever the call stores is
    // overwritten while the font manager keeps the new strategy.
    TheFontManager->FontStrategy(static_cast<std::int16_t>(FontStrategy->currentRow() + 1));
    WriteSetting(kScreenFontStrategyKey, stored);
    ClearOutput();
    if (main_)
        main_->RefreshCurrentChart();
}

void DiagnosticsWindow::Speak_Click()
{
    ClearOutput();
    WriteLine(kSpeechTestText);
    // A negative result means the speech failed; the notice then goes on a second, indented line.
    if (SpeakText(kSpeechTestText) < 0)
        WriteLine(std::string("  ") + kServiceNotAvailable);
}

void DiagnosticsWindow::RegCheck_Click()
{
    ClearOutput();
    for (const std::string& line : RegistryCheckLines())
        WriteLine(line);
}

// Paints straight into the pixmap instead of through WriteLine, so OutputLines is empty
// afterwards. Without a glyph set the area is left blank.
void DiagnosticsWindow::ShowGlyphs_Click()
{
    ClearOutput();
    if (!TheGlyphSet)
        return;
    // Opened only after ClearOutput, which replaces the pixmap this painter works on.
    QPainter painter(&output_);
    painter.setPen(Qt::black);
    QFont text = FontForLogicalName(FontManager::kStdScreenFont);
    text.setPointSize(8);
    QFont glyphs = FontForLogicalName(FontManager::kStdAstFont);
    glyphs.setPointSize(8);
    // The output area of 520 by 330 holds five columns of nine rows, so extra points after the
    // 45th are not drawn.
    for (const GlyphTableCell& cell :
         GlyphTableLayout(TheGlyphSet->NumExtraPoints(), output_.width(), output_.height())) {
        const auto n = static_cast<std::int16_t>(cell.extra);
        painter.setFont(text);
        painter.drawText(QRect(cell.textLeft, cell.top, cell.textRight - cell.textLeft, 30),
                         Qt::AlignLeft | Qt::AlignTop, Q(TheGlyphSet->ExtraAbbr(n)));
        const QString drawn = TheGlyphMap().ToDrawable(TheGlyphSet->ExtraChar(n));
        // The font is chosen anew for each glyph from the text really drawn, after the glyph map
        // has translated it.
        painter.setFont(FontForText(glyphs, drawn));
        painter.drawText(QRect(cell.textRight, cell.top, cell.glyphRight - cell.textRight, 30),
                         Qt::AlignLeft | Qt::AlignTop, drawn);
    }
    // Ended by hand because the painter would otherwise still be active when the label takes the
    // pixmap.
    painter.end();
    Picture1->setPixmap(output_);
}

// A text without two dots leaves the Julian day as it was. Setting a text moves no focus, so the
// two conversions do not set each other off.
void DiagnosticsWindow::Input2_LostFocus()
{
    double jd = 0;
    if (DiagnosticsJulianDayOfText(Input2->text().toStdString(), jd))
        InputText->setText(Q(DiagnosticsJulianDayText(jd)));
}

// Rewrites the date in the window's own form, such as " 2014. 1.9.", which the other conversion
// can split again: its first two dots leave "9." as the day.
void DiagnosticsWindow::InputText_LostFocus()
{
    const double jd = ValOr(InputText->text().toStdString(), 0);
    Input2->setText(Q(DiagnosticsDateText(jd)));
}

void ShowDiagnosticsWindow(MainMenu* main)
{
    // The window deletes itself on closing. QPointer then turns null, so the next call builds a
    // new window instead of using a dead one.
    static QPointer<DiagnosticsWindow> window;
    if (!window)
        window = new DiagnosticsWindow(main, main);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace zn
