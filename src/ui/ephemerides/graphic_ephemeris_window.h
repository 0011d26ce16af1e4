#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "calc/dynamic/ephemeris_graph.h"
#include "pages/ephemeris/ephemeris_graph_painter.h"
#include "ui/print/print_wait_model.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace zn {

class GraphPicture;

// The graphic ephemeris: a plain scrolling window of ours that shows the
// graph a run draws through its sink (tracks, grid lines, glyph labels) and
// prints it. "&Cancel" stops a run; "&Quit" closes the window.
class GraphicEphemerisWindow : public QWidget {
  public:
    explicit GraphicEphemerisWindow(QWidget* parent = nullptr);
    ~GraphicEphemerisWindow() override;

    // What a run draws through; the run holds it weakly, so it goes with the
    // window.
    std::shared_ptr<EphemerisGraphSink> Sink() const { return sink_; }
    // The picture as it stands.
    const QImage& Picture() const { return image_; }
    // The graph drawn again from the recorded run (after a finished run).
    void Redraw();
    // Print through the print dialog (the graph cannot be queued from here).
    PrintJobRequest PrintRequest();
    void Print();
    // The finished graph fitted into a page rectangle; false when there is
    // none. A null painter only asks.
    bool DrawForPrinter(QPainter* painter, const QRectF& page);

    QLabel* lblCaption = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnQuit = nullptr;

    // The sink's calls.
    void BeginRun();
    void PrepareGraph(const GraphState& graph, double jdStart, double jdEnd);
    void SetCaption(const std::string& caption);
    void DrawTrackSegment(int point, double jd, double step, double previous, double current);
    void Refresh();
    void DrawFinishedGraph(const GraphState& graph);
    void EndRun();
    void ShowPrintStatus(const std::string& text);

  private:
    void Quit();
    void RefreshLooks(const GraphState& graph);

    std::shared_ptr<EphemerisGraphSink> sink_;
    QScrollArea* scroll_ = nullptr;
    GraphPicture* picture_ = nullptr;
    QImage image_;
    QString caption_;
    GraphOptions options_;
    GraphLooks looks_;
    std::optional<GraphLayout> layout_;
    bool finished_ = false;
};

// The one graphic ephemeris window, made on first use and shown; its sink is
// what a graphic ephemeris run draws through.
GraphicEphemerisWindow& ShowGraphicEphemeris(QWidget* parent);
std::shared_ptr<EphemerisGraphSink> GraphicEphemerisSink(QWidget* parent);
// The window while it exists, else nullptr.
GraphicEphemerisWindow* LoadedGraphicEphemeris();

} // namespace zn
