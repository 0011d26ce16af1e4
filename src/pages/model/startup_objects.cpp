#include "pages/model/page_object_classes.h"

namespace zn {

std::unique_ptr<PageObjectClasses> PageObjectKinds;

} // namespace zn
