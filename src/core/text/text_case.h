#pragma once

#include <string>
#include <string_view>

namespace zn {

// The letters A-Z and a-z in the other case; every other byte, UTF-8
// sequences included, stays as it is. For names the program spells in a fixed
// way (file names, extensions, command words, codes); the case rules of typed
// Windows-1252 text are UpperCp1252 (core/text/entry_text.h).
std::string LowerCaseAscii(std::string_view text);
std::string UpperCaseAscii(std::string_view text);

} // namespace zn
