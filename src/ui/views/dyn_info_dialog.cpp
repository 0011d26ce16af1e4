// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dyn_info_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/calc_settings.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "pages/text/dynamic_report_copy.h"
#include "pages/text/dynamic_report_lines.h"
#include "ui/views/dynamic_view.h"
#include "ui/views/event_chart.h"

namespace zn {

std::function<void(DynInfoDialog&)> DynInfoShown;

namespace {

constexpr int kLineHeight = 18;

// The summary lines, the report lines among them, then the radix aspects
// three to a row.
QImage PaintSummary(DynamicReportClass& report, const DynamicTransitSummary& summary, int width)
{
    const bool glyphs = DynamicState.DynGlyphsOn != 0;
    const bool colours = DynamicState.DynColorsOn != 0;
    const int height = DynInfoSummaryHeight(summary, kLineHeight);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont text = FontForLogicalName("Default");
    text.setPointSizeF(9);
    QFont glyph = FontForLogicalName("VU Vozade 3");
    glyph.setPointSizeF(11);
    int y = 3;
    for (const DynamicSummaryItem& item : summary.items) {
        if (item.event > 0) {
            // The line as the report's text form writes it.
            std::string line;
            try {
                DrawDynamicReport(report, dldText, {}, 0, item.event, line,
                                  DynamicState.DynamicReportColumns, false);
            } catch (const std::exception&) {
                // A line that cannot be written stays as far as it got.
            }
            painter.setFont(text);
            painter.setPen(Qt::black);
            painter.drawText(QRect(4, y, width - 8, kLineHeight), Qt::AlignVCenter,
                             QString::fromStdString(line).trimmed());
        } else {
            painter.setFont(text);
            painter.setPen(Qt::black);
            painter.drawText(QRect(4, y, width - 8, kLineHeight), Qt::AlignVCenter,
                             QString::fromStdString(item.text));
        }
        y += kLineHeight;
    }
    if (!summary.aspects.empty()) {
        painter.setFont(text);
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, y, width - 8, kLineHeight), Qt::AlignVCenter,
                         QString::fromStdString(summary.aspectsTitle));
        y += kLineHeight;
        for (size_t i = 0; i < summary.aspects.size(); ++i) {
            const DynamicRadixAspect& a = summary.aspects[i];
            const DynInfoAspectPlace place = DynInfoAspectAt(static_cast<int>(i));
            const int rowY = y + place.row * kLineHeight;
            const DynInfoAspectTexts t = DynInfoAspectTextsOf(a, glyphs);
            auto shown = [&t](const std::string& s) {
                return t.glyphs ? TheGlyphMap().ToDrawable(s) : QString::fromStdString(s);
            };
            auto cell = [&](double x, const QString& s, const QFont& font, QColor colour) {
                painter.setFont(font);
                painter.setPen(colours ? colour : QColor(Qt::black));
                painter.drawText(QRect(static_cast<int>(x * width), rowY, width / 3, kLineHeight),
                                 Qt::AlignVCenter, s);
            };
            cell(place.aspectX, shown(t.aspect), glyphs ? glyph : text,
                 QColorOfRgb(t.aspectColour));
            cell(place.pointX, shown(t.point), glyphs ? glyph : text, QColorOfRgb(t.pointColour));
            cell(place.orbX, QString::fromStdString(t.orb), text, Qt::black);
        }
    }
    return image;
}

} // namespace

DynInfoDialog::DynInfoDialog(DynamicReportClass& report, const DynInfoContent& content, int width,
                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName("DynInfo");
    setWindowTitle("Dynamic Item Summary");
    auto* layout = new QVBoxLayout(this);
    Interps = new QPlainTextEdit(this);
    Interps->setReadOnly(true);
    Interps->setPlainText(QString::fromStdString(content.interps).replace("\r\n", "\n"));
    Interps->setFixedWidth(width);
    Interps->setFixedHeight(content.interps.empty() ? 40 : 140);
    layout->addWidget(Interps);
    summary_ = PaintSummary(report, content.summary, width);
    ReportBox = new QLabel(this);
    ReportBox->setPixmap(QPixmap::fromImage(summary_));
    ReportBox->setFixedSize(summary_.size());
    layout->addWidget(ReportBox);
    OKButton = new QPushButton("OK", this);
    OKButton->setDefault(true);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowDynamicItemSummary(DynamicReportClass& report, int line, QWidget* parent)
{
    if (line < 1 || line > report.TranEvents())
        return;
    const CalcSettings calc = CalcOptions();
    const DynInfoContent content = DynamicItemSummary(report, line, DynamicState, calc);
    DynInfoDialog dialog(report, content, 720, parent);
    if (DynInfoShown)
        DynInfoShown(dialog);
    else
        dialog.exec();
}

void ConnectDynamicViewCommands(DynamicView& view)
{
    view.showItemInfo = [&view](DynamicReportClass& report, int event) {
        ShowDynamicItemSummary(report, event, &view);
    };
    view.showEventChart = [](DynamicReportClass& report, int event) {
        ShowEventChart(report, event);
    };
    view.copyReport = [](DynamicReportClass& report) { CopyDynamicReportToClipboard(report, -1); };
}

} // namespace zn
