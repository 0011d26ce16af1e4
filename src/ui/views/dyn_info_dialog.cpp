// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dyn_info_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/calc_settings.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "pages/text/dynamic_report_copy.h"
#include "ui/views/dynamic_view.h"
#include "ui/views/event_chart.h"

namespace zn {

// Shows the summary of one dynamic report line in a box: the interpretation text on top and a
// picture of the transit's summary under it. ShowDynamicItemSummary checks the line, has
// DynamicItemSummary gather the content and hands it to DynInfoDialog, whose constructor paints
// the picture through PaintSummary from the cells that DynInfoSummaryCells lays out. The box is
// complete once constructed, so DynInfoShown can examine it without its being run.
// ConnectDynamicViewCommands ties the summary, the event chart and the report copy to the hooks of
// a DynamicView.
std::function<void(DynInfoDialog&)> DynInfoShown;

namespace {

constexpr int kLineHeight = 18;

// The summary lines, the report lines among them, then the radix aspects
// three to a row.
QImage PaintSummary(DynamicReportClass& report, const DynamicTransitSummary& summary, int width)
{
    // The height is counted with the same line height the cells are laid out with; if the two
    // differed, the last rows could fall outside the image.
    const int height = DynInfoSummaryHeight(summary, kLineHeight);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont text = FontForLogicalName("Default");
    text.setPointSizeF(9);
    QFont glyph = FontForLogicalName("VU Vozade 3");
    glyph.setPointSizeF(11);
    for (const DynInfoSummaryCell& cell :
         DynInfoSummaryCells(report, summary, DynamicState, width, kLineHeight)) {
        painter.setFont(cell.glyphFont ? glyph : text);
        painter.setPen(cell.coloured ? QColorOfRgb(cell.colour) : QColor(Qt::black));
        // With no horizontal flag the text starts at the cell's left edge, so the boxes of
        // neighbouring aspect cells may overlap without their texts moving.
        painter.drawText(QRect(cell.left, cell.top, cell.width, cell.height), Qt::AlignVCenter,
                         cell.mapGlyphs ? TheGlyphMap().ToDrawable(cell.text)
                                        : QString::fromStdString(cell.text));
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
    // Without an interpretation the text box shrinks to 40 pixels and the summary moves up.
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
    // The lambda is stored in the view it refers to, so the reference stays valid for as long as
    // the hook does.
    view.showItemInfo = [&view](DynamicReportClass& report, int event) {
        ShowDynamicItemSummary(report, event, &view);
    };
    view.showEventChart = [](DynamicReportClass& report, int event) {
        ShowEventChart(report, event);
    };
    view.copyReport = [](DynamicReportClass& report) { CopyDynamicReportToClipboard(report, -1); };
}

} // namespace zn
