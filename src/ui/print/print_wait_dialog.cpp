#include "ui/print/print_wait_dialog.h"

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

#include <memory>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "pages/print/print_queue.h"
#include "platform/message_service.h"
#include "ui/print/qprinter_port.h"

namespace zn {

namespace {

const char* const kPdfEntry = "PDF file...";

// The printer chosen last in this run; the system's default is never
// changed.
QString& LastPrinter()
{
    static QString name;
    return name;
}

} // namespace

PrintWaitDialog::PrintWaitDialog(const PrintJobRequest& request, QWidget* parent) : QDialog(parent)
{
    model_.Request = request;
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
    QString chosen = LastPrinter();
    if (chosen.isEmpty() || !names.contains(chosen))
        chosen = QPrinterInfo::defaultPrinterName();
    printers_->setCurrentIndex(names.contains(chosen) ? static_cast<int>(names.indexOf(chosen))
                                                      : printers_->count() - 1);
    printerRow->addWidget(printers_, 1);
    layout->addLayout(printerRow);
    noPrinter_ = new QLabel("No printer is installed: the output can go into a PDF file.", this);
    noPrinter_->setVisible(names.isEmpty());
    layout->addWidget(noPrinter_);

    auto* options = new QGridLayout;
    colour_ = new QRadioButton("Color/&GreyScale", this);
    black_ = new QRadioButton("&Black Only", this);
    colour_->setChecked(true);
    options->addWidget(colour_, 0, 0);
    options->addWidget(black_, 1, 0);
    auto* copiesLabel = new QLabel("C&opies", this);
    copies_ = new QLineEdit("1", this);
    copies_->setMaximumWidth(50);
    copiesLabel->setBuddy(copies_);
    options->addWidget(copiesLabel, 0, 1, Qt::AlignRight);
    options->addWidget(copies_, 0, 2);
    layout->addLayout(options);

    auto* frame = new QGroupBox("Print Status", this);
    auto* frameLayout = new QVBoxLayout(frame);
    status_ = new QLabel(frame);
    status_->setMinimumWidth(300);
    frameLayout->addWidget(status_);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    print_ = new QPushButton("&Print", this);
    queue_ = new QPushButton("&Queue...", this);
    setup_ = new QPushButton("&Setup...", this);
    preview_ = new QPushButton("Pre&view...", this);
    auto* cancel = new QPushButton("&Cancel", this);
    for (QPushButton* b : {print_, queue_, setup_, preview_, cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    print_->setDefault(true);
    queue_->setEnabled(model_.QueueEnabled());

    connect(print_, &QPushButton::clicked, this, [this] { PrintNow(); });
    connect(queue_, &QPushButton::clicked, this, [this] { QueueNow(); });
    connect(setup_, &QPushButton::clicked, this, [this] { Setup(); });
    connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(colour_, &QRadioButton::toggled, this, [this] { ShowColourChoice(); });
    connect(printers_, &QComboBox::currentIndexChanged, this,
            [this] { setup_->setEnabled(!ChosenPrinter().isEmpty()); });
    setup_->setEnabled(!ChosenPrinter().isEmpty());
    ShowColourChoice();
}

QString PrintWaitDialog::ChosenPrinter() const
{
    const QString name = printers_->currentText();
    return name == kPdfEntry ? QString() : name;
}

void PrintWaitDialog::ShowColourChoice()
{
    model_.BlackOnly = black_->isChecked();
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
            ShowMessage("The printer \"" + name.toStdString() +
                            "\" cannot be used. Choose another printer or a PDF file.",
                        msg::OKOnly | msg::Exclamation, "Print");
            return false;
        }
        printer.setColorMode(model_.BlackOnly ? QPrinter::GrayScale : QPrinter::Color);
        return true;
    }
    QString path = PdfPath;
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(this, "Print into a PDF File", {},
                                            "PDF files (*.pdf *.PDF)");
    if (path.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
}

void PrintWaitDialog::PrintNow()
{
    model_.Copies = CopiesFromText(copies_->text().toStdString());
    copies_->setText(QString::number(model_.Copies));
    QPrinter printer(QPrinter::HighResolution);
    if (!PrepareFor(printer))
        return;
    // A PDF file holds one copy: the next copy would replace it.
    if (ChosenPrinter().isEmpty())
        model_.Copies = 1;
    LastPrinter() = ChosenPrinter();
    prompt_->setText("Please wait for printer...");
    for (QPushButton* b : {print_, queue_, setup_, preview_})
        b->setEnabled(false);
    std::unique_ptr<QPrinterPort> port;
    printed_ = model_.PrintAll([&]() -> PrinterPort* {
        status_->setText(QString("Printing copy %1...").arg(printed_ + 1));
        status_->repaint();
        port = std::make_unique<QPrinterPort>(printer);
        return port.get();
    });
    port.reset();
    if (!model_.Error.empty()) {
        ShowMessage(model_.Error, msg::OKOnly | msg::Exclamation, model_.Request.Caption);
        prompt_->setText(QString::fromStdString(model_.Request.Prompt));
        print_->setEnabled(true);
        setup_->setEnabled(!ChosenPrinter().isEmpty());
        preview_->setEnabled(true);
        queue_->setEnabled(model_.QueueEnabled());
        return;
    }
    accept();
}

void PrintWaitDialog::QueueNow()
{
    model_.Copies = CopiesFromText(copies_->text().toStdString());
    if (!model_.QueueAll()) {
        ShowMessage("The job could not be added: the print queue holds at most 32767 copies.",
                    msg::OKOnly | msg::Exclamation, "Print Queue");
        return;
    }
    accept();
}

void PrintWaitDialog::Setup()
{
    const QString name = ChosenPrinter();
    if (name.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Print Setup");
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted) {
        const int index = printers_->findText(printer.printerName());
        if (index >= 0)
            printers_->setCurrentIndex(index);
    }
}

void PrintWaitDialog::Preview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(windowTitle());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPrinterPort port(*p);
        std::string error;
        if (model_.Request.PrintCopy)
            model_.Request.PrintCopy(port, model_.ColourCount(), error);
    });
    preview.exec();
}

void PrintWaitDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (SoundsOn())
        PlaySoundFile(FolderPaths[fpProgram] + "sparkle.wav");
}

int ShowPrintWait(const PrintJobRequest& request, QWidget* parent)
{
    PrintWaitDialog dialog(request, parent);
    dialog.exec();
    return dialog.CopiesPrinted();
}

} // namespace zn
