// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zn::fuzz {

// The input as bytes.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A private folder for the run (created once under the system's temporary
// folder, ending in '/'): readers that take a path read their input from a
// file written there. Nothing outside it is touched.
const std::string& ScratchFolder();

// Writes the bytes to ScratchFolder() + name and returns the path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

} // namespace zn::fuzz
