// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calc/ephemerides/ephemeris_graph.h"
#include "pages/ephemerides/ephemeris_graph_painter.h"
#include "ui/ephemerides/graphic_ephemeris_hooks.h"
#include "ui/print/print_wait_model.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace zn {

class GraphPicture;
class SaveFileDialog;

// The graphic ephemeris: a plain scrolling window of ours that shows the
// graph a run draws through its sink (tracks, grid lines, glyph labels),
// prints it and copies it. "&Cancel" stops a run; "&Quit" closes the window.
class GraphicEphemerisWindow : public QWidget, public EphemerisGraphSink {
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
    bool HasGraph() const { return layout_.has_value(); }

    // The picture copy dialog's choice (CopyDestinationCode), the file asked
    // for where the choice goes to a file.
    void CopySend();
    // Copies the graph as it stands by a copy code: 1 clipboard bitmap, 2
    // clipboard metafile, 3 bitmap file, 4 metafile file, 5 JPEG file, 7 GIF
    // file, 9 PDF file. `path` names the file of 3, 4, 5, 7 and 9. False,
    // with the reason, when there is no graph or the file cannot be written.
    bool CopyGraph(int copyCode, const std::string& path, std::string& error);
    // The metafile forms: 2 the clipboard, 4 the metafile file `path`, 10 a
    // PDF file `path`. The metafile is SVG, the drawing's own vector form.
    bool CreateEphemWMF(int destinationCode, const std::string& path, std::string& error);

    QLabel* lblCaption = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnQuit = nullptr;
    // Where the copy asks for its file; unset, the system's save dialog.
    SaveFileDialog* fileDialog = nullptr;

    // The sink's calls.
    void BeginRun() override;
    void PrepareGraph(const GraphState& graph, double jdStart, double jdEnd) override;
    void SetCaption(const std::string& caption) override;
    void DrawTrackSegment(int point, double jd, double step, double previous,
                          double current) override;
    void Refresh() override;
    void DrawFinishedGraph(const GraphState& graph) override;
    void EndRun() override;
    void ShowPrintStatus(const std::string& text) override;

  private:
    void Quit();
    QByteArray SvgBytes() const;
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
