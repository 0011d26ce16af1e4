#pragma once

#include <QWidget>

namespace zn {

// "Start Print Queue": asks, then prints every queued copy on the chosen
// printer while a small window shows the progress and offers Cancel.
void StartPrintQueue(QWidget* parent);
// "Clear Print Queue": asks, then empties the queue.
void ClearPrintQueue();
// Closing the main window with queued jobs: true when the user lets them go.
bool MayDropPrintQueue();

} // namespace zn
