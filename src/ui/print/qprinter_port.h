// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <memory>

#include "pages/drawing/painter_draw_context.h"
#include "pages/print/printer_port.h"

namespace zn {

// The printing routines' port on a QPrinter (a printer of the system or a
// PDF file). Each document sets its own orientation and is one copy: copies
// are looped by the caller, QPrinter's own count stays 1. A printer of the
// system takes each document as a job of its own. A PDF file takes them all
// (the documents follow each other as pages of the one file) until Finish;
// a document that fails there spoils the whole file, which is abandoned.
// The printer must outlive the port.
class QPrinterPort : public PrinterPort {
  public:
    explicit QPrinterPort(QPrinter& printer);
    ~QPrinterPort() override;

    bool BeginDocument(const std::string& name, PrintOrientation orientation) override;
    bool NewPage() override;
    bool EndDocument() override;
    void AbortDocument() override;
    double PageWidth() const override;
    double PageHeight() const override;
    bool SetFont(const std::string& name, double points, bool bold, bool italic) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight() const override;
    void SetTextColour(std::int32_t colour) override;
    bool DrawText(double x, double y, const std::string& text) override;
    bool PageTargetOf(const std::string& documentName, PageTarget& target) override;
    DrawContext* Context() override;
    QPainter* Painter() override { return painter_.isActive() ? &painter_ : nullptr; }
    // A PDF file handed over whole takes no further document.
    QPagedPaintDevice* WholeDevice(const std::string& documentName) override;

    // Ends the PDF file; false when it was abandoned or could not be
    // written. Does nothing for a printer of the system.
    bool Finish();
    // Documents delivered so far.
    int Documents() const { return documents_; }

  private:
    // Starts a document on the open file, or opens the printer.
    bool Open(const std::string& name, QPageLayout::Orientation orientation);
    void ResetPainter();

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    std::unique_ptr<PainterDrawContext> context_;
    bool oneFile_ = false;
    bool pagesDrawn_ = false; // the file holds a page already
    bool saved_ = false;      // the painter's state was saved for a page
    bool spoilt_ = false;
    bool handedOver_ = false;
    int documents_ = 0;
};

} // namespace zn
