// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/program_file_version.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace zn {

namespace {

// Executables of the older installations are a few megabytes; a file much
// larger than that is not read whole.
constexpr std::size_t kLargestProgramFile = 256u << 20;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;

std::uint32_t U32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

} // namespace

bool GetFileVersion(const std::string& path, ProgramFileVersion& version)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    if (size < 2 || size > kLargestProgramFile)
        return false;
    in.seekg(0);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != size || bytes.compare(0, 2, "MZ") != 0)
        return false;
    std::string key;
    for (char c : std::string("VS_VERSION_INFO")) {
        key += c;
        key += '\0';
    }
    key += std::string(2, '\0');
    // The block: wLength, wValueLength, wType (6 bytes), the key, padding to
    // 32 bits from the block's start, then the fixed file information
    // (signature, structure version, file version high and low words).
    for (std::size_t p = bytes.find(key); p != std::string::npos; p = bytes.find(key, p + 1)) {
        if (p < 6)
            continue;
        const std::size_t block = p - 6;
        std::size_t fixed = p + key.size();
        fixed += (4 - (fixed - block) % 4) % 4;
        if (fixed + 16 > bytes.size() || U32(bytes, fixed) != kFixedInfoSignature)
            continue;
        const std::uint32_t high = U32(bytes, fixed + 8), low = U32(bytes, fixed + 12);
        version.Major = static_cast<int>(high >> 16);
        version.Minor = static_cast<int>(high & 0xFFFF);
        version.Build = static_cast<int>(low >> 16);
        version.Revision = static_cast<int>(low & 0xFFFF);
        return true;
    }
    return false;
}

} // namespace zn
