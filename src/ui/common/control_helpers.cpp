// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/control_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTreeWidget>

#include <cmath>

#include "ui/common/control_texts.h"

namespace zn {

// Connects the shared control rules to real Qt widgets. Decisions about texts and positions come
// from the functions of control_texts.h; the code here measures with the font, passes the numbers
// on and draws or stores the result. The remaining helpers read or change one widget directly and
// keep no state. ReadTwipsPerPixel sets the two shared screen values and needs the application
// object to exist: 96 dots per inch gives 15 twips per pixel, 144 gives 10, and with no screen 96
// is assumed.
void ReadTwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    ScreenTwipsPerPixelX = static_cast<std::int32_t>(std::nearbyint(1440.0 / dpiX));
    ScreenTwipsPerPixelY = static_cast<std::int32_t>(std::nearbyint(1440.0 / dpiY));
}

void PrintControlLabel(QPainter& painter, const QWidget& control, const std::string& text,
                       int position)
{
    const QFontMetrics m = painter.fontMetrics();
    const QString t = QString::fromStdString(text);
    const QRect c = control.geometry();
    // Both widths are measured because a label on the left has to end one space before the
    // control, while a centred one uses the bare text.
    const PrintedLabelSpot spot =
        PrintedLabelPlace(position, {c.left(), c.top(), c.width(), c.height()},
                          m.horizontalAdvance(t), m.horizontalAdvance(t + ' '), m.height());
    if (!spot.drawn)
        return;
    const QString shown = spot.spaceBefore ? ' ' + t : t;
    // The width is measured again on the text as shown, since the leading space for a label on the
    // right makes it wider than t.
    painter.drawText(QRect(QPoint(spot.x, spot.y), QSize(m.horizontalAdvance(shown), m.height())),
                     Qt::AlignLeft | Qt::AlignTop, shown);
}

QLabel* LabelAbove(const char* text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString(text).remove(' ').prepend("lbl"));
    return label;
}

void SelectAllText(QLineEdit& box)
{
    const QString text = box.text();
    // Only blanks are skipped, not tabs: "ab  " selects two characters, and a text of blanks alone
    // selects nothing.
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    box.setSelection(0, static_cast<int>(n));
}

void SetControlEnabled(QWidget& control, bool state)
{
    control.setEnabled(state);
    if (qobject_cast<QCheckBox*>(&control) || qobject_cast<QLabel*>(&control))
        return;
    QPalette p = control.palette();
    // The colours come from the application's palette, not the control's own, which may still hold
    // the grey of an earlier disabling; enabling again therefore restores the normal field colour.
    const QPalette standard = QGuiApplication::palette();
    p.setColor(QPalette::Base,
               state ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
    control.setPalette(p);
}

void SetCheckBox(QCheckBox& box, bool state)
{
    box.setChecked(state);
}

// Entries are added after those already in the box, so a caller refilling it must clear it first.
void FillComboFromValueList(const std::vector<double>& values, QComboBox& box, int style)
{
    for (const std::string& text : ValueListTexts(values, style))
        box.addItem(QString::fromStdString(text));
}

void FillComboFromTextList(const std::vector<std::string>& texts, QComboBox& box)
{
    for (const std::string& t : texts)
        if (!t.empty())
            box.addItem(QString::fromStdString(t));
}

void SelectComboEntryByData(QComboBox& box, std::int32_t value)
{
    // An entry without item data reads as 0, so looking for 0 can stop at such an entry.
    for (int i = 0; i < box.count(); ++i)
        if (box.itemData(i).toInt() == value) {
            box.setCurrentIndex(i);
            return;
        }
}

void ReadListColumnWidths(const QTreeWidget& list, ListColumnSettings& settings)
{
    // Sized before the loop writes by index. A negative count gives an empty list, and the loop
    // then does not run.
    settings.widths.resize(static_cast<size_t>(std::max(settings.count, 0)));
    for (std::int32_t i = 1; i <= settings.count; ++i)
        settings.widths[static_cast<size_t>(i - 1)] = list.columnWidth(i - 1);
}

// Counts top-level rows only; selected child items are left out.
std::int32_t CountSelectedListItems(const QTreeWidget& list)
{
    std::int32_t n = 0;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected())
            ++n;
    return n;
}

float SelectedItemCount(const QTreeWidget& list)
{
    return static_cast<float>(CountSelectedListItems(list));
}

std::string FitTextToWidth(const std::string& text, int width, const QFontMetrics& metrics)
{
    return ElidedToFit(text, [&](const std::u32string& s) {
        // Strictly wider, so a text exactly as wide as the room is kept whole.
        return metrics.horizontalAdvance(QString::fromStdU32String(s)) > width;
    });
}

void DrawSizeGrip(QPainter& painter, const QPalette& palette, int width, int height)
{
    painter.fillRect(0, 0, width, height, palette.color(QPalette::Button));
    const int w = width, h = height;
    // Each offset draws one ridge, a light diagonal with two dark ones next to it on the corner
    // side. In a 100 x 100 box, offset 5 runs light from (95,100) to (100,95), then dark from 96
    // and 97.
    for (int off : {5, 10, 15}) {
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(w - off, h, w, h - off);
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(w - off + 1, h, w, h - off + 1);
        painter.drawLine(w - off + 2, h, w, h - off + 2);
    }
}

} // namespace zn
