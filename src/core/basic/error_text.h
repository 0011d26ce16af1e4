#pragma once

#include <string>

namespace zn {

// The description text of a classic Basic runtime error number, as the old
// runtime gave it ("File not found" for 53). Numbers without a text of their
// own give "Application-defined or object-defined error".
std::string RuntimeErrorDescription(int number);

} // namespace zn
