#include "ui/common/dialog_state.h"

namespace zn {

bool DialogCancelled = false;

} // namespace zn
