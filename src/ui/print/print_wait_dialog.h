#pragma once

#include <QDialog>

#include "ui/print/print_wait_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace zn {

// The one print dialog of the output windows: the printer (or a PDF file
// when none is installed), colour or black output, copies, the printer's
// own set-up, a preview of one copy, print now or queue for later.
class PrintWaitDialog : public QDialog {
  public:
    PrintWaitDialog(const PrintJobRequest& request, QWidget* parent = nullptr);
    PrintWaitModel& Model() { return model_; }
    // The chosen printer's name; empty for a PDF file.
    QString ChosenPrinter() const;
    // Where a PDF print goes; asked for when empty.
    QString PdfPath;
    int CopiesPrinted() const { return printed_; }

    void PrintNow();
    void QueueNow();
    void Setup();
    void Preview();

  protected:
    // The ready chime.
    void showEvent(QShowEvent* event) override;

  private:
    bool PrepareFor(QPrinter& printer);
    void ShowColourChoice();

    PrintWaitModel model_;
    QLabel* prompt_ = nullptr;
    QLabel* noPrinter_ = nullptr;
    QComboBox* printers_ = nullptr;
    QRadioButton* colour_ = nullptr;
    QRadioButton* black_ = nullptr;
    QLineEdit* copies_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* queue_ = nullptr;
    QPushButton* setup_ = nullptr;
    QPushButton* preview_ = nullptr;
    QLabel* status_ = nullptr;
    int printed_ = 0;
};

// Shows the dialog modally for a request; the copies printed.
int ShowPrintWait(const PrintJobRequest& request, QWidget* parent = nullptr);

} // namespace zn
