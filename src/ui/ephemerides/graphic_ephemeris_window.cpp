// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/ephemerides/graphic_ephemeris_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgGenerator>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "pages/ephemerides/printed_graph.h"
#include "pages/output/pdf_print_file.h"
#include "pages/output/picture_conversions.h"
#include "pages/print/graphic_ephemeris_print.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/window_placement.h"
#include "ui/ephemerides/ephemeris_copy_rules.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_dialog.h"

namespace zn {

namespace {

// The graph's size in logical pixels: a year reads at about four pixels a
// day; the window scrolls over it.
constexpr int kGraphWidth = 1500;
constexpr int kGraphHeight = 900;

// Becomes null by itself when the window is deleted, which closing it does; ShowGraphicEphemeris
// then makes a new one.
QPointer<GraphicEphemerisWindow> g_window;

// An empty result means that the picture could not be encoded; callers test for that.
QByteArray BmpBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP"))
        bytes.clear();
    return bytes;
}

// JPEG and GIF go through a bitmap in a temporary file of our own, which
// is removed however the conversion ends.
bool ConvertedPicture(const QImage& picture, bool jpeg, const std::string& path, std::string& error)
{
    const QByteArray bmp = BmpBytes(picture);
    QTemporaryFile temporary(
        QDir(QString::fromStdString(FolderPaths[fpTemporary])).filePath("~bmp-XXXXXX.bm~"));
    // The order matters: the file has its name only once it is open, and the flush puts the bytes
    // on disk before the converter reads them by that name. A short write counts as a failure.
    if (bmp.isEmpty() || !temporary.open() || temporary.write(bmp) != bmp.size() ||
        !temporary.flush()) {
        error = "the temporary picture could not be written";
        return false;
    }
    const std::string source = temporary.fileName().toStdString();
    const bool written =
        jpeg ? BMPToJPG(source, path, ProgramSettings.JPEGQuality) : BMPToGIF(source, path);
    if (!written)
        error = "the picture could not be written to " + path;
    return written;
}

} // namespace

// The picture the window scrolls over.
class GraphPicture : public QWidget {
  public:
    // Keeps a reference to the window's image, not a copy, so an image replaced by PrepareGraph is
    // shown at the next repaint. The image must outlive this widget's painting.
    explicit GraphPicture(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // White shows while no run has prepared an image yet.
        painter.fillRect(rect(), Qt::white);
        if (!image_.isNull())
            painter.drawImage(0, 0, image_);
    }

  private:
    const QImage& image_;
};

GraphicEphemerisWindow::GraphicEphemerisWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("GraphicEphemeris");
    setWindowTitle("Graphic Ephemeris");
    setAttribute(Qt::WA_DeleteOnClose);
    // The sink reaches the window through a QPointer, so a call made after the window is gone
    // finds null and is dropped instead of using a deleted object.
    sink_ = std::make_shared<ForwardingGraphSink>(
        [window = QPointer<GraphicEphemerisWindow>(this)]() -> EphemerisGraphSink* {
            return window.data();
        });
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    lblCaption = new QLabel(this);
    // Room for two lines of caption is kept from the start, so a caption of one or two lines does
    // not shift the graph below it.
    lblCaption->setMinimumHeight(2 * lblCaption->fontMetrics().height() + 4);
    top->addWidget(lblCaption, 1);
    btnPrint = new QPushButton("&Print", this);
    btnCopy = new QPushButton("Cop&y...", this);
    btnQuit = new QPushButton("&Quit", this);
    top->addWidget(btnPrint);
    top->addWidget(btnCopy);
    top->addWidget(btnQuit);
    layout->addLayout(top);
    scroll_ = new QScrollArea(this);
    picture_ = new GraphPicture(image_, scroll_);
    picture_->resize(kGraphWidth, kGraphHeight);
    scroll_->setWidget(picture_);
    scroll_->setBackgroundRole(QPalette::Base);
    layout->addWidget(scroll_, 1);
    lblStatus = new QLabel(this);
    layout->addWidget(lblStatus);
    // There is nothing to print or copy until a run has prepared a graph; EndRun enables both
    // buttons.
    btnPrint->setEnabled(false);
    btnCopy->setEnabled(false);
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { CopySend(); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { Quit(); });
    // Not maximised, the window holds the whole graph where the screen
    // allows: the graph, the scroll area's frame, the caption and status
    // lines and the margins.
    const QMargins edge = layout->contentsMargins();
    const int frame = 2 * scroll_->frameWidth();
    resize(OpeningSize(*this, QSize(kGraphWidth + frame + edge.left() + edge.right(),
                                    kGraphHeight + frame + edge.top() + edge.bottom() +
                                        lblCaption->minimumHeight() +
                                        lblStatus->sizeHint().height() + 2 * layout->spacing())));
    RestoreWindowPlacement(*this, "GraphicEphemeris", 2);
}

// Closing deletes the window, so the placement is stored on that way too.
GraphicEphemerisWindow::~GraphicEphemerisWindow()
{
    StoreWindowPlacement(*this, "GraphicEphemeris");
}

// During a run the first press only asks for the cancel and the window stays open. EndRun turns
// the button back into Quit, and a press after that closes the window.
void GraphicEphemerisWindow::Quit()
{
    if (CancelRunOrMarkQuit(GraphicEphemerisHooks().markQuit))
        close();
}

void GraphicEphemerisWindow::BeginRun()
{
    if (!isVisible())
        show();
    // Stays false unless DrawFinishedGraph is called, so EndRun reports no task step for a run
    // that never got that far.
    finished_ = false;
    btnPrint->setEnabled(false);
    btnCopy->setEnabled(false);
    btnQuit->setText("&Cancel");
    lblStatus->clear();
}

// Without a report the looks of the last refresh stay in use.
void GraphicEphemerisWindow::RefreshLooks(const GraphState& graph)
{
    if (GraphicEphemerisReport)
        looks_ = GraphLooksOf(graph, *GraphicEphemerisReport, DynamicState);
}

void GraphicEphemerisWindow::PrepareGraph(const GraphState& graph, double jdStart, double jdEnd)
{
    // Taken once for each run: later redraws, prints and copies use these options even if
    // DynamicState has changed since.
    options_ = GraphOptionsOf(DynamicState);
    RefreshLooks(graph);
    const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
    // The image has the screen's real pixels while painting keeps logical coordinates. At a ratio
    // of 2 it is 3000 by 1800 pixels and is still drawn on as 1500 by 900.
    image_ = QImage(QSize(kGraphWidth, kGraphHeight) * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // Built in logical pixels, the same units as the painter on the image. From here on a set
    // layout_ is the sign that there is a graph to draw, print or copy.
    layout_.emplace(graph, jdStart, jdEnd, QSizeF(kGraphWidth, kGraphHeight));
    QPainter painter(&image_);
    // Painted with an empty caption; Redraw hands over the real one.
    PaintGraphFrame(painter, *layout_, graph, options_, looks_, QString());
    picture_->update();
}

void GraphicEphemerisWindow::SetCaption(const std::string& caption)
{
    // Line ends become single newlines here, once for the label, the redrawn image and the printed
    // page, which all use caption_.
    caption_ = QString::fromStdString(caption).replace("\r\n", "\n");
    lblCaption->setText(caption_);
}

void GraphicEphemerisWindow::DrawTrackSegment(int point, double jd, double step, double previous,
                                              double current)
{
    // A segment that comes before PrepareGraph has no layout to be placed by and is dropped.
    if (!layout_ || image_.isNull())
        return;
    // The plotted points are known from the run's first step on.
    if (looks_.tracks.find(point) == looks_.tracks.end())
        RefreshLooks(GraphicEphemerisGraph);
    static const GraphLabel kPlain;
    // Looked up again because RefreshLooks may have replaced the whole map. A point still missing
    // is drawn with the plain label.
    const auto found = looks_.tracks.find(point);
    // Only the image changes here; the screen follows when the run calls Refresh, which spares a
    // repaint for each segment.
    QPainter painter(&image_);
    PaintTrackSegment(painter, *layout_, GraphicEphemerisGraph,
                      found == looks_.tracks.end() ? kPlain : found->second, jd, step, previous,
                      current);
}

void GraphicEphemerisWindow::Refresh()
{
    picture_->update();
}

void GraphicEphemerisWindow::DrawFinishedGraph(const GraphState& graph)
{
    // Set before Redraw, which passes it on to PaintGraph.
    finished_ = true;
    RefreshLooks(graph);
    Redraw();
}

// Paints the whole graph anew over the segments drawn during the run, now with the caption.
void GraphicEphemerisWindow::Redraw()
{
    if (!layout_ || image_.isNull())
        return;
    QPainter painter(&image_);
    PaintGraph(painter, *layout_, GraphicEphemerisGraph, options_, looks_, caption_, finished_);
    painter.end();
    picture_->update();
}

void GraphicEphemerisWindow::EndRun()
{
    // Depends on the layout and not on finished_, so the part drawn by a run that stopped early
    // can be printed and copied too.
    btnPrint->setEnabled(layout_.has_value());
    btnCopy->setEnabled(layout_.has_value());
    btnQuit->setText("&Quit");
    // A finished graph shown is the step a recorded task keeps.
    if (finished_)
        ReportGraphicEphemerisStep(7);
}

void GraphicEphemerisWindow::ShowPrintStatus(const std::string& text)
{
    lblStatus->setText(QString::fromStdString(text));
}

// A null painter only asks whether there is a graph: the answer is true or false and nothing is
// drawn.
bool GraphicEphemerisWindow::DrawForPrinter(QPainter* painter, const QRectF& page)
{
    if (!layout_)
        return false;
    if (painter == nullptr)
        return true;
    DrawGraphOnPage(*painter, page, *layout_, options_, looks_, caption_, finished_);
    return true;
}

PrintJobRequest GraphicEphemerisWindow::PrintRequest()
{
    PrintJobRequest request;
    request.Source = "Graphic Ephemeris";
    request.Caption = "Print Graphic Ephemeris";
    request.Prompt = "Send graphic ephemeris to printer?";
    // Runs when the job is printed, so the print options, the report and the graph are those of
    // that moment, not of the request's making. It holds a plain pointer to the window, which must
    // still exist then.
    request.PrintCopy = [this](PrinterPort& port, float colours, std::string& error) {
        PrintOptions options = PrintOptionsNow();
        options.ColourCount = static_cast<int>(colours);
        // Without a report the radix chart is passed as 0.
        const int radix = GraphicEphemerisReport ? GraphicEphemerisReport->RadixDynChartID() : 0;
        const PrintResult printed = PrintGraphicEphemeris(
            port,
            [this](QPainter* painter, const QRectF& page) { return DrawForPrinter(painter, page); },
            options, DynamicState.Blocks[drtEphemeris], radix);
        error = printed.Error;
        return printed.Ok;
    };
    return request;
}

void GraphicEphemerisWindow::Print()
{
    if (!layout_)
        return;
    ShowPrintWait(PrintRequest(), this);
}

// Draws the graph afresh as vectors instead of embedding image_, so the result does not depend on
// the screen's pixel ratio. Without a layout the result is empty.
QByteArray GraphicEphemerisWindow::SvgBytes() const
{
    QByteArray bytes;
    if (!layout_)
        return bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kGraphWidth, kGraphHeight));
    // The same measures as the size, so one unit of the drawing is one logical pixel of the
    // layout.
    svg.setViewBox(QRect(0, 0, kGraphWidth, kGraphHeight));
    svg.setTitle("Graphic Ephemeris");
    QPainter painter(&svg);
    DrawGraphOnPage(painter, QRectF(0, 0, kGraphWidth, kGraphHeight), *layout_, options_, looks_,
                    caption_, finished_);
    // Ending the painter completes the SVG document in the buffer; bytes read before that would be
    // cut short.
    painter.end();
    return bytes;
}

// Code 10 writes a PDF file and code 2 fills the clipboard, leaving the path unused; every other
// code writes the SVG to the path.
bool GraphicEphemerisWindow::CreateEphemWMF(int destinationCode, const std::string& path,
                                            std::string& error)
{
    if (!layout_) {
        error = "there is no graphic ephemeris to copy";
        return false;
    }
    if (destinationCode == 10) {
        PdfPrintFile pdf(path);
        // The page is set up before the painter starts, so that the first page already has this
        // size and orientation.
        pdf.Writer().setPageSize(QPageSize(QPageSize::A4));
        pdf.Writer().setPageOrientation(QPageLayout::Landscape);
        pdf.Writer().setTitle("Graphic Ephemeris");
        pdf.Writer().setCreator("Zenthra");
        {
            // The painter lives in a block of its own: it has to end, and so finish the page,
            // before Commit.
            QPainter painter(&pdf.Writer());
            // The page rectangle is the painter's whole viewport in the writer's own pixels, so
            // the drawing follows the writer's resolution.
            DrawForPrinter(&painter, QRectF(QPointF(0, 0), QSizeF(painter.viewport().size())));
        }
        if (!pdf.Commit()) {
            error = "the PDF file " + path + " could not be written";
            return false;
        }
        return true;
    }
    const QByteArray svg = SvgBytes();
    if (destinationCode == 2) {
        // The clipboard of this platform takes no metafile: the drawing goes
        // as SVG beside the picture.
        auto* data = new QMimeData;
        data->setImageData(image_);
        data->setData("image/svg+xml", svg);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        return true;
    }
    return WriteFileAtomically(path, std::string_view(svg.constData(), svg.size()), &error);
}

// Codes 1, 3, 5 and 7 use the pixels on the screen, while 2, 4 and 9 go to CreateEphemWMF, where
// the graph is drawn again as vectors (code 2 adds the screen image). False always comes with a
// reason in `error` when it is decided here.
bool GraphicEphemerisWindow::CopyGraph(int copyCode, const std::string& path, std::string& error)
{
    if (!layout_ || image_.isNull()) {
        error = "there is no graphic ephemeris to copy";
        return false;
    }
    QImage picture = image_.convertToFormat(QImage::Format_RGB888);
    // With the ratio back at 1 the copy counts real pixels: an image made at ratio 2 goes out as
    // 3000 by 1800.
    picture.setDevicePixelRatio(1.0);
    switch (copyCode) {
    case 1:
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setImage(picture);
        return true;
    case 2:
        return CreateEphemWMF(2, "", error);
    case 3: {
        const QByteArray bmp = BmpBytes(picture);
        if (bmp.isEmpty()) {
            error = "the picture could not be encoded";
            return false;
        }
        return WriteFileAtomically(path, std::string_view(bmp.constData(), bmp.size()), &error);
    }
    case 4:
        return CreateEphemWMF(4, path, error);
    case 5:
    case 7:
        return ConvertedPicture(picture, copyCode == 5, path, error);
    case 9:
        // Copy code 9 is destination 10 there, the same pairing as in TaskDestinationOfCopy.
        return CreateEphemWMF(10, path, error);
    default:
        error = "this copy form is not available for the graphic ephemeris";
        return false;
    }
}

void GraphicEphemerisWindow::CopySend()
{
    if (!layout_)
        return;
    // Lives until the end of this call, which is long enough since the copy is carried out before
    // RunEphemerisCopySend returns. A fileDialog that is set takes its place.
    QtSaveFileDialog system;
    EphemerisCopySteps steps;
    steps.copy = [this](int code, const std::string& path, std::string& error) {
        return CopyGraph(code, path, error);
    };
    steps.recordStep = ReportGraphicEphemerisStep;
    RunEphemerisCopySend(this, fileDialog ? *fileDialog : system, steps);
}

// The parent counts only when the window is created; a window already open keeps its first one and
// is just brought to the front.
GraphicEphemerisWindow& ShowGraphicEphemeris(QWidget* parent)
{
    if (!g_window)
        g_window = new GraphicEphemerisWindow(parent);
    g_window->show();
    g_window->raise();
    return *g_window;
}

// Asking for the sink also opens the window, or raises the one that is open.
std::shared_ptr<EphemerisGraphSink> GraphicEphemerisSink(QWidget* parent)
{
    return ShowGraphicEphemeris(parent).Sink();
}

// Null while no window exists; unlike ShowGraphicEphemeris it never makes one.
GraphicEphemerisWindow* LoadedGraphicEphemeris()
{
    return g_window.data();
}

} // namespace zn
