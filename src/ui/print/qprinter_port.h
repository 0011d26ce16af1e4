#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "pages/print/printer_port.h"

namespace zn {

// The printing routines' port on a QPrinter (a printer of the system or a
// PDF file). Each document sets its own orientation and prints one copy:
// copies are looped by the caller. The printer must outlive the port.
class QPrinterPort : public PrinterPort {
  public:
    explicit QPrinterPort(QPrinter& printer) : printer_(printer) {}
    ~QPrinterPort() override;

    bool BeginDocument(const std::string& name, PrintOrientation orientation) override;
    bool NewPage() override;
    bool EndDocument() override;
    void AbortDocument() override;
    double PageWidth() const override;
    double PageHeight() const override;
    bool SetFont(const std::string& name, double points, bool bold) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight() const override;
    void SetTextColour(std::int32_t colour) override;
    bool DrawText(double x, double y, const std::string& text) override;

  private:
    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
};

} // namespace zn
