#include "pages/model/page_object_classes.h"
#include "pages/output/print_queue.h"

namespace zn {

std::unique_ptr<PrintQueue> ThePrintQueue;
std::unique_ptr<PageObjectClasses> PageObjectKinds;

} // namespace zn
