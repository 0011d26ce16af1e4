/*
 * Defines the global owning pointer to the print queue, null until an instance is assigned.
 */
#include "pages/output/print_queue.h"

namespace zn {

std::unique_ptr<PrintQueue> ThePrintQueue;

} // namespace zn
