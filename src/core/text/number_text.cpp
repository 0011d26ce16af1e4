#include "core/text/number_text.h"

#include "core/basic/vb.h"

namespace zn {

std::string TwoDigitText(int n)
{
    return Format(n, "00");
}

} // namespace zn
