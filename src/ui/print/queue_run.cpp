#include "ui/print/queue_run.h"

#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages/messages.h"
#include "pages/print/print_queue.h"
#include "platform/message_service.h"
#include "ui/print/queue_print_host.h"

namespace zn {

namespace {

// The run's window: the item being printed and Cancel.
class QueueRunHost : public QueuePrintHost {
  public:
    QueueRunHost(QPrinter& printer, QWidget* parent) : QueuePrintHost(&printer), window_(parent)
    {
        window_.setWindowTitle("Print Queue Items");
        auto* layout = new QVBoxLayout(&window_);
        prompt_ = new QLabel(&window_);
        prompt_->setMinimumWidth(360);
        layout->addWidget(prompt_);
        auto* cancel = new QPushButton("Cancel", &window_);
        layout->addWidget(cancel, 0, Qt::AlignRight);
        QObject::connect(cancel, &QPushButton::clicked, [this] { Cancel = true; });
    }
    void RunStarted() override
    {
        QueuePrintHost::RunStarted();
        window_.show();
    }
    void ShowProgress(const std::string& prompt) override
    {
        prompt_->setText(QString::fromStdString(prompt));
        prompt_->repaint();
    }
    void RunEnded() override { window_.hide(); }

  private:
    QDialog window_;
    QLabel* prompt_ = nullptr;
};

} // namespace

void StartPrintQueue(QWidget* parent)
{
    if (!ThePrintQueue || ThePrintQueue->QueueSize() == 0)
        return;
    if (ShowMessage(ThePrintQueue->QueueDescription() + "  Do you wish to print them all now?",
                    msg::OKCancel | msg::Question, "Start Print Queue") != msg::OK)
        return;
    const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull()) {
        ShowMessage("No printer is installed: the print queue cannot be printed.",
                    msg::OKOnly | msg::Exclamation, "Start Print Queue");
        return;
    }
    QPrinter printer(chosen, QPrinter::HighResolution);
    QueueRunHost host(printer, parent);
    ThePrintQueue->PrintAll(host);
}

void ClearPrintQueue()
{
    if (!ThePrintQueue)
        return;
    if (ShowMessage(ThePrintQueue->QueueDescription() +
                        " Clearing the queue will cause these jobs to be lost. Do you wish to "
                        "clear the queue?",
                    msg::OKCancel | msg::Question, "Clear Print Queue") == msg::OK)
        ThePrintQueue->Clear(true);
}

bool MayDropPrintQueue()
{
    if (!ThePrintQueue || ThePrintQueue->QueueSize() == 0)
        return true;
    return ShowMessage(ThePrintQueue->QueueDescription() +
                           " Closing the program will cause these jobs to be lost. Do you wish "
                           "to close it?",
                       msg::OKCancel | msg::Question, "Print Queue") == msg::OK;
}

} // namespace zn
