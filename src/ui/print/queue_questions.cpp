// SPDX-License-Identifier: AGPL-3.0-or-later
// The questions about the print queue: adding a job to it, printing it
// now, clearing it, and losing it when the program closes.
#include "core/messages/messages.h"
#include "pages/print/print_queue.h"
#include "platform/message_service.h"
#include "ui/print/print_wait_model.h"
#include "ui/print/queue_run.h"

namespace zn {

// Puts the questions about the print queue to the user in message boxes, then acts on the reply or
// hands it back as a bool. Any reply but OK counts as a refusal and leaves the queue as it is.
// Each function allows for a null ThePrintQueue before calling into it.
bool AskAndQueueCopies(PrintWaitModel& model)
{
    const std::string queued =
        ThePrintQueue ? ThePrintQueue->QueueDescription() : "There are 0 items on the print queue.";
    if (ShowMessage(QueueAddQuestion(queued), msg::OKCancel | msg::Question,
                    "Add to Print Queue?") != msg::OK)
        return false;
    // A refusal by QueueAll is reported here, so the caller needs no message of its own for false.
    if (!model.QueueAll()) {
        ShowMessage(kQueueFullMessage, msg::OKOnly | msg::Exclamation, "Print Queue");
        return false;
    }
    return true;
}

bool MayStartPrintQueue()
{
    // An empty queue gives false without a question, just like a refusal.
    if (!ThePrintQueue || ThePrintQueue->QueueSize() == 0)
        return false;
    return ShowMessage(ThePrintQueue->QueueDescription() + "  Do you wish to print them all now?",
                       msg::OKCancel | msg::Question, "Start Print Queue") == msg::OK;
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
    // With nothing to lose the answer is true without a prompt, the reverse of MayStartPrintQueue.
    if (!ThePrintQueue || ThePrintQueue->QueueSize() == 0)
        return true;
    return ShowMessage(ThePrintQueue->QueueDescription() +
                           " Closing the program will cause these jobs to be lost. Do you wish "
                           "to close it?",
                       msg::OKCancel | msg::Question, "Print Queue") == msg::OK;
}

} // namespace zn
