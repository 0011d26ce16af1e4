// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <string>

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
// own set-up, a preview of one copy, print now or queue for later. A queue
// run shows its progress in it, with only Cancel working.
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
    // Makes a printer ready for the chosen printer or PDF file; false when
    // the user gave up or the printer cannot be used (said so, and the PDF
    // file offered instead).
    bool PrepareFor(QPrinter& printer);

    // The queue run's progress window: caption "Print Queue Items", only
    // Cancel enabled; Cancel sets CancelRequest and the dialog stays.
    void BeginQueueRun();
    void SetPrompt(const std::string& prompt);
    void EndQueueRun();
    // Told each prompt a queue run shows.
    std::function<void(const std::string&)> OnPrompt;

    // Cancel, Escape and the close box.
    void reject() override;

  protected:
    // The ready chime.
    void showEvent(QShowEvent* event) override;

  private:
    void ShowColourChoice();
    void EnableButtons();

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
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    int printed_ = 0;
};

// The printer the settings name ("PrinterName") when it is installed, else
// the system's default; empty when the system has no printer. The system's
// default is never changed.
QString PreferredPrinter();

// Shows the dialog modally for a request; the copies printed.
int ShowPrintWait(const PrintJobRequest& request, QWidget* parent = nullptr);

} // namespace zn
