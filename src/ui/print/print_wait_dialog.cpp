// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/print_wait_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "pages/print/print_routines.h"
#include "pages/print/print_state.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/print/print_wait_controls.h"
#include "ui/print/qprinter_port.h"

namespace zn {

namespace {

// Builds the dialog that prints a job to a printer or PDF file, queues it or previews it. The
// controls are read into model_, which runs the copies and decides what may be used, and
// EnableButtons carries its state back to the controls. PrintNow readies the printer through
// PrepareFor before it marks the model as printing. While it prints, and between BeginQueueRun and
// EndQueueRun, g_activeStatus points at the dialog's status label, through which ShowPrintStatus
// reports progress from outside the class.
const char* const kPdfEntry = "PDF file...";
const char* const kIdlePrompt = "Send output to printer?";

// The dialog that prints or runs the queue now, for the status line.
PrintWaitDialog* g_active = nullptr;
// Borrowed from the dialog that owns the label, and null when nothing runs. EndQueueRun must
// follow BeginQueueRun before that dialog is destroyed, or the pointer would outlive the label.
QLabel* g_activeStatus = nullptr;

} // namespace

QString PreferredPrinter()
{
    const QString kept = QString::fromStdString(ProgramSettings.PrinterName);
    if (!kept.isEmpty() && QPrinterInfo::availablePrinterNames().contains(kept))
        return kept;
    return QPrinterInfo::defaultPrinterName();
}

PrintWaitDialog::PrintWaitDialog(const PrintJobRequest& request, QWidget* parent) : QDialog(parent)
{
    // Set before the controls are made, because EnableButtons at the end of the constructor
    // already reads the request.
    model_.Request = request;
    model_.LoadScheme = LoadPrintColourScheme;
    setWindowTitle(QString::fromStdString(request.Caption));
    auto* layout = new QVBoxLayout(this);
    prompt_ = new QLabel(QString::fromStdString(request.Prompt), this);
    layout->addWidget(prompt_);

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel("Printer:", this));
    printers_ = new QComboBox(this);
    const QStringList names = QPrinterInfo::availablePrinterNames();
    printers_->addItems(names);
    printers_->addItem(kPdfEntry);
    const QString chosen = PreferredPrinter();
    // The PDF entry was added last, so it is the fallback when no installed printer is chosen:
    // with three printers it is row 3.
    printers_->setCurrentIndex(names.contains(chosen) ? static_cast<int>(names.indexOf(chosen))
                                                      : printers_->count() - 1);
    printerRow->addWidget(printers_, 1);
    layout->addLayout(printerRow);
    noPrinter_ = new QLabel("No printer is installed: the output can go into a PDF file.", this);
    noPrinter_->setVisible(names.isEmpty());
    layout->addWidget(noPrinter_);

    auto* options = new QGridLayout;
    const std::vector<QWidget*> made =
        ControlBuilder(this).Place(*options, kPrintWaitOptionCells).All();
    // The positions follow kPrintWaitOptionCells, as those of the buttons below follow
    // kPrintWaitButtons; a change of order in either table must be repeated here.
    colour_ = qobject_cast<QRadioButton*>(made[0]);
    black_ = qobject_cast<QRadioButton*>(made[1]);
    copies_ = qobject_cast<QLineEdit*>(made[2]);
    qobject_cast<QLabel*>(made[3])->setBuddy(copies_);
    layout->addLayout(options);

    auto* frame = new QGroupBox("Print Status", this);
    auto* frameLayout = new QVBoxLayout(frame);
    status_ = new QLabel(frame);
    status_->setMinimumWidth(300);
    frameLayout->addWidget(status_);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    const PlacedControls commands = PlaceInColumn(this, *buttons, kPrintWaitButtons);
    print_ = commands.At<QPushButton>(0);
    queue_ = commands.At<QPushButton>(1);
    setup_ = commands.At<QPushButton>(2);
    preview_ = commands.At<QPushButton>(3);
    cancel_ = commands.At<QPushButton>(4);
    layout->addLayout(buttons);

    connect(print_, &QPushButton::clicked, this, [this] { PrintNow(); });
    connect(queue_, &QPushButton::clicked, this, [this] { QueueNow(); });
    connect(setup_, &QPushButton::clicked, this, [this] { Setup(); });
    connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    // Listening to one of the two radio buttons is enough, as choosing either one toggles this
    // one.
    connect(colour_, &QRadioButton::toggled, this, [this] { ShowColourChoice(); });
    connect(printers_, &QComboBox::currentIndexChanged, this, [this] { EnableButtons(); });
    // The controls were filled before the signals were connected, so their first state is set by
    // hand.
    EnableButtons();
    ShowColourChoice();
}

QString PrintWaitDialog::ChosenPrinter() const
{
    const QString name = printers_->currentText();
    return name == kPdfEntry ? QString() : name;
}

void PrintWaitDialog::EnableButtons()
{
    const bool idle = model_.PrintEnabled();
    print_->setEnabled(idle);
    // A preview needs a job that can draw a copy, and the set-up needs a real printer, so it is
    // off for the PDF entry.
    preview_->setEnabled(idle && static_cast<bool>(model_.Request.PrintCopy));
    setup_->setEnabled(idle && !ChosenPrinter().isEmpty());
    queue_->setEnabled(model_.QueueEnabled());
    printers_->setEnabled(idle);
    copies_->setEnabled(idle);
    colour_->setEnabled(idle);
    black_->setEnabled(idle);
    // Cancel depends on Printing alone and so stays usable during a queue run, when it is the way
    // to stop.
    cancel_->setEnabled(!model_.Printing);
}

void PrintWaitDialog::ShowColourChoice()
{
    model_.BlackOnly = black_->isChecked();
    // The shared colour count follows the radio buttons at once, without waiting for Print.
    PrintColourCount = model_.ColourCount();
    for (QRadioButton* b : {colour_, black_}) {
        QFont f = b->font();
        f.setBold(b->isChecked());
        b->setFont(f);
    }
}

bool PrintWaitDialog::PrepareFor(QPrinter& printer)
{
    const QString name = ChosenPrinter();
    if (!name.isEmpty()) {
        printer.setPrinterName(name);
        if (!printer.isValid()) {
            PrintColourCount = 256;
            ShowMessage(UnreadablePrinterMessage(name.toStdString()),
                        msg::OKOnly | msg::Exclamation, "Print");
            // Selects the PDF entry in the last row, which also refreshes the buttons through the
            // change signal. Nothing is printed yet: the user has to press Print again.
            printers_->setCurrentIndex(printers_->count() - 1);
            return false;
        }
        printer.setColorMode(model_.BlackOnly ? QPrinter::GrayScale : QPrinter::Color);
        return true;
    }
    // A path asked for here is not kept in PdfPath, so the next PDF print asks again unless the
    // caller has set one.
    QString path = PdfPath;
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(this, kPrintPdfCaption, {}, kPrintPdfFilter);
    if (path.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setColorMode(model_.BlackOnly ? QPrinter::GrayScale : QPrinter::Color);
    return true;
}

void PrintWaitDialog::PrintNow()
{
    model_.Copies = CopiesFromText(copies_->text().toStdString());
    // Written back so that the user sees the number really used when the text was not a usable
    // count.
    copies_->setText(QString::number(model_.Copies));
    QPrinter printer(QPrinter::HighResolution);
    // Leaves before the prompt, the cursor and the Printing mark are changed, so giving up needs
    // nothing undone.
    if (!PrepareFor(printer))
        return;
    model_.PrinterChosen(ChosenPrinter().toStdString());
    prompt_->setText("Please wait for printer...");
    model_.Printing = true;
    EnableButtons();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_active = this;
    g_activeStatus = status_;
    // One port for every copy: a PDF file takes all of them.
    QPrinterPort port(printer);
    printed_ = model_.PrintAll([&]() -> PrinterPort* {
        status_->setText(QString("Printing copy %1...").arg(printed_ + 1));
        // Drawn at once, because the event loop does not get to paint the label while this method
        // is printing.
        status_->repaint();
        return &port;
    });
    // Finish is called only when no copy failed, so the first error is the one that is kept.
    if (model_.Error.empty() && !port.Finish())
        model_.Error = "The PDF file could not be written.";
    g_active = nullptr;
    g_activeStatus = nullptr;
    QApplication::restoreOverrideCursor();
    prompt_->setText(QString::fromStdString(model_.Request.Prompt));
    status_->clear();
    EnableButtons();
    // On false the dialog stays open with its prompt and buttons already restored, ready for
    // another try.
    if (!model_.TellPrinted())
        return;
    prompt_->setText(kIdlePrompt);
    accept();
}

void PrintWaitDialog::QueueNow()
{
    model_.Copies = CopiesFromText(copies_->text().toStdString());
    copies_->setText(QString::number(model_.Copies));
    // When the copies were not queued the dialog stays open and keeps its choices.
    if (!AskAndQueueCopies(model_))
        return;
    prompt_->setText(kIdlePrompt);
    accept();
}

void PrintWaitDialog::Setup()
{
    const QString name = ChosenPrinter();
    if (name.isEmpty())
        return;
    // The printer's own settings for this print; the choice is kept in the
    // program's settings, never made the system's default.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print Setup");
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted) {
        // A printer missing from the list gives -1 and leaves the selection alone, though its name
        // is still kept in the settings below.
        const int index = printers_->findText(printer.printerName());
        if (index >= 0)
            printers_->setCurrentIndex(index);
        ProgramSettings.PrinterName = printer.printerName().toStdString();
    }
}

void PrintWaitDialog::Preview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(windowTitle());
    // The preview can ask for its pages more than once, so each request gets a port of its own.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        // The preview's printer is not a PDF file: each page the renderer
        // draws opens and closes it, so one copy is shown.
        QPrinterPort port(*p);
        std::string error;
        if (model_.Request.PrintCopy)
            model_.Request.PrintCopy(port, model_.ColourCount(), error);
    });
    preview.exec();
}

void PrintWaitDialog::BeginQueueRun()
{
    model_.QueueRun = true;
    // A Cancel left over from before must not stop the new run.
    CancelRequest = false;
    setWindowTitle(kQueueRunCaption);
    EnableButtons();
    g_active = this;
    g_activeStatus = status_;
}

void PrintWaitDialog::SetPrompt(const std::string& prompt)
{
    prompt_->setText(QString::fromStdString(prompt));
    // Shown at once, even if the queue run does not return to the event loop between items.
    prompt_->repaint();
    if (OnPrompt)
        OnPrompt(prompt);
}

void PrintWaitDialog::EndQueueRun()
{
    // Cleared before EnableButtons is called, since that method takes the state of the controls
    // from the model.
    model_.QueueRun = false;
    g_active = nullptr;
    g_activeStatus = nullptr;
    setWindowTitle(QString::fromStdString(model_.Request.Caption));
    prompt_->setText("Send output to printer now?");
    EnableButtons();
    // Only hidden, not closed with a result, so the owner of the dialog can use it for another
    // run.
    hide();
}

void PrintWaitDialog::reject()
{
    // The disabled Cancel button does not stop Escape or the close box, so they are held off here
    // while copies are printing.
    if (model_.Printing)
        return;
    // The model decides whether the dialog closes; in a queue run the press only asks the run to
    // stop.
    const bool close = model_.CancelPressed();
    prompt_->setText(kIdlePrompt);
    if (close)
        QDialog::reject();
}

void PrintWaitDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PlayReadySound();
}

int ShowPrintWait(const PrintJobRequest& request, QWidget* parent)
{
    PrintWaitDialog dialog(request, parent);
    dialog.exec();
    // Stays 0 when the user cancelled or queued the job, as only PrintNow sets the count.
    return dialog.CopiesPrinted();
}

// Can be called at any point of a print: without an active dialog the text is dropped. The label
// is repainted directly because printing keeps the event loop waiting.
void ShowPrintStatus(const std::string& text)
{
    if (g_activeStatus == nullptr)
        return;
    g_activeStatus->setText(QString::fromStdString(PrintStatusText(text)));
    g_activeStatus->repaint();
}

} // namespace zn
