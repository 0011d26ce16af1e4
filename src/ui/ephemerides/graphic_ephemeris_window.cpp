#include "ui/ephemerides/graphic_ephemeris_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "pages/print/graphic_ephemeris_print.h"
#include "ui/common/window_placement.h"
#include "ui/ephemerides/printed_graph.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_dialog.h"

namespace zn {

namespace {

// The graph's size in logical pixels: a year reads at about four pixels a
// day; the window scrolls over it.
constexpr int kGraphWidth = 1500;
constexpr int kGraphHeight = 900;

QPointer<GraphicEphemerisWindow> g_window;

// Forwards the run's calls to the window while it exists.
class WindowSink : public EphemerisGraphSink {
  public:
    explicit WindowSink(GraphicEphemerisWindow* window) : window_(window) {}
    void BeginRun() override
    {
        if (window_)
            window_->BeginRun();
    }
    void PrepareGraph(const GraphState& graph, double jdStart, double jdEnd) override
    {
        if (window_)
            window_->PrepareGraph(graph, jdStart, jdEnd);
    }
    void SetCaption(const std::string& caption) override
    {
        if (window_)
            window_->SetCaption(caption);
    }
    void DrawTrackSegment(int point, double jd, double step, double previous,
                          double current) override
    {
        if (window_)
            window_->DrawTrackSegment(point, jd, step, previous, current);
    }
    void Refresh() override
    {
        if (window_)
            window_->Refresh();
    }
    void DrawFinishedGraph(const GraphState& graph) override
    {
        if (window_)
            window_->DrawFinishedGraph(graph);
    }
    void EndRun() override
    {
        if (window_)
            window_->EndRun();
    }
    void ShowPrintStatus(const std::string& text) override
    {
        if (window_)
            window_->ShowPrintStatus(text);
    }

  private:
    QPointer<GraphicEphemerisWindow> window_;
};

} // namespace

// The picture the window scrolls over.
class GraphPicture : public QWidget {
  public:
    explicit GraphPicture(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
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
    sink_ = std::make_shared<WindowSink>(this);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    lblCaption = new QLabel(this);
    lblCaption->setMinimumHeight(2 * lblCaption->fontMetrics().height() + 4);
    top->addWidget(lblCaption, 1);
    btnPrint = new QPushButton("&Print", this);
    btnQuit = new QPushButton("&Quit", this);
    top->addWidget(btnPrint);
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
    btnPrint->setEnabled(false);
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { Quit(); });
    resize(1000, 700);
    RestoreWindowPlacement(*this, "GraphicEphemeris");
}

GraphicEphemerisWindow::~GraphicEphemerisWindow()
{
    StoreWindowPlacement(*this, "GraphicEphemeris");
}

void GraphicEphemerisWindow::Quit()
{
    // During a run the button cancels it; the run ends at its next step.
    if (DynamicState.DynamicRunActive) {
        DynamicState.DynamicCancelRequested = true;
        return;
    }
    close();
}

void GraphicEphemerisWindow::BeginRun()
{
    if (!isVisible())
        show();
    finished_ = false;
    btnPrint->setEnabled(false);
    btnQuit->setText("&Cancel");
    lblStatus->clear();
}

void GraphicEphemerisWindow::RefreshLooks(const GraphState& graph)
{
    if (GraphicEphemerisReport)
        looks_ = GraphLooksOf(graph, *GraphicEphemerisReport, DynamicState);
}

void GraphicEphemerisWindow::PrepareGraph(const GraphState& graph, double jdStart, double jdEnd)
{
    options_ = GraphOptionsOf(DynamicState);
    RefreshLooks(graph);
    const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
    image_ = QImage(QSize(kGraphWidth, kGraphHeight) * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    layout_.emplace(graph, jdStart, jdEnd, QSizeF(kGraphWidth, kGraphHeight));
    QPainter painter(&image_);
    PaintGraphFrame(painter, *layout_, graph, options_, looks_, QString());
    picture_->update();
}

void GraphicEphemerisWindow::SetCaption(const std::string& caption)
{
    caption_ = QString::fromStdString(caption).replace("\r\n", "\n");
    lblCaption->setText(caption_);
}

void GraphicEphemerisWindow::DrawTrackSegment(int point, double jd, double step, double previous,
                                              double current)
{
    if (!layout_ || image_.isNull())
        return;
    // The plotted points are known from the run's first step on.
    if (looks_.tracks.find(point) == looks_.tracks.end())
        RefreshLooks(GraphicEphemerisGraph);
    static const GraphLabel kPlain;
    const auto found = looks_.tracks.find(point);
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
    finished_ = true;
    RefreshLooks(graph);
    Redraw();
}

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
    btnPrint->setEnabled(layout_.has_value());
    btnQuit->setText("&Quit");
}

void GraphicEphemerisWindow::ShowPrintStatus(const std::string& text)
{
    lblStatus->setText(QString::fromStdString(text));
}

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
    request.PrintCopy = [this](PrinterPort& port, float colours, std::string& error) {
        PrintOptions options = PrintOptionsNow();
        options.ColourCount = static_cast<int>(colours);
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

GraphicEphemerisWindow& ShowGraphicEphemeris(QWidget* parent)
{
    if (!g_window)
        g_window = new GraphicEphemerisWindow(parent);
    g_window->show();
    g_window->raise();
    return *g_window;
}

std::shared_ptr<EphemerisGraphSink> GraphicEphemerisSink(QWidget* parent)
{
    return ShowGraphicEphemeris(parent).Sink();
}

GraphicEphemerisWindow* LoadedGraphicEphemeris()
{
    return g_window.data();
}

} // namespace zn
