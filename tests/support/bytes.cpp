// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/bytes.h"

#include <bit>
#include <cstring>

namespace zn::test {

// Builds little-endian record bytes and reads single fields back. The writers for numbers, text
// and fills all end in Raw, which alone grows the bytes and moves the cursor, so calls can be
// chained in record order. The readers share one helper and keep no state.
std::string Bytes::Of(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v & 0xFF));
    return out;
}

Bytes& Bytes::At(size_t offset)
{
    at_ = offset;
    return *this;
}

Bytes& Bytes::Raw(std::string_view bytes)
{
    // The gap left by moving the cursor past the end is filled with zeros here; bytes already
    // there are overwritten, not shifted.
    if (bytes_.size() < at_ + bytes.size())
        bytes_.resize(at_ + bytes.size(), '\0');
    bytes_.replace(at_, bytes.size(), bytes);
    at_ += bytes.size();
    return *this;
}

Bytes& Bytes::U8(int value)
{
    return Raw(std::string(1, static_cast<char>(value & 0xFF)));
}

Bytes& Bytes::I16(int value)
{
    // 1962 is 0x07AA and is written as AA 07.
    return U8(value).U8(value >> 8);
}

Bytes& Bytes::I32(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        U8(static_cast<int>((bits >> (8 * i)) & 0xFF));
    return *this;
}

Bytes& Bytes::F32(float value)
{
    return I32(std::bit_cast<std::int32_t>(value));
}

Bytes& Bytes::F64(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The low half goes first: 1.0 gives four zero bytes, then 00 00 F0 3F.
    I32(static_cast<std::int32_t>(bits & 0xFFFFFFFFu));
    return I32(static_cast<std::int32_t>(bits >> 32));
}

Bytes& Bytes::Text(std::string_view text, size_t width, char pad)
{
    std::string field(text.substr(0, width));
    field.resize(width, pad);
    return Raw(field);
}

Bytes& Bytes::Fill(size_t count, char byte)
{
    return Raw(std::string(count, byte));
}

namespace {
// Goes from the highest byte down, so AA 07 gives 0x07, then 0x07AA. Reading past the end throws
// std::out_of_range, and the unsigned cast stops bytes from 0x80 up from spreading their sign.
std::uint64_t UnsignedAt(std::string_view bytes, size_t offset, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}
} // namespace

std::int16_t I16At(std::string_view bytes, size_t offset)
{
    return static_cast<std::int16_t>(UnsignedAt(bytes, offset, 2));
}

std::int32_t I32At(std::string_view bytes, size_t offset)
{
    return static_cast<std::int32_t>(UnsignedAt(bytes, offset, 4));
}

float F32At(std::string_view bytes, size_t offset)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(UnsignedAt(bytes, offset, 4)));
}

double F64At(std::string_view bytes, size_t offset)
{
    return std::bit_cast<double>(UnsignedAt(bytes, offset, 8));
}

} // namespace zn::test
