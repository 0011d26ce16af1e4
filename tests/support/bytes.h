// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zn::test {

// Record bytes for fixtures, written field by field in little-endian order and
// independently of the codecs under test. Writes go to a cursor that starts at
// 0 and advances; At moves it, so a ruler comment can be followed offset by
// offset. A write past the end grows the bytes (zero-filled).
//
//   Bytes d(115);                         // 115 zero bytes
//   d.Text("Renee", 50).At(98).I16(1962); // name(50) | ... | 98 year i16
class Bytes {
  public:
    Bytes() = default;
    explicit Bytes(size_t size) : bytes_(size, '\0') {}

    // The bytes of `values`, each taken modulo 256: Of({0x80, 0, 5}).
    static std::string Of(std::initializer_list<int> values);

    Bytes& At(size_t offset);
    size_t Position() const { return at_; }

    Bytes& U8(int value);  // the low 8 bits
    Bytes& I16(int value); // the low 16 bits, so 0xFFFF and -1 give the same bytes
    Bytes& I32(std::int32_t value);
    Bytes& F32(float value);
    Bytes& F64(double value);
    // `text` cut or padded with `pad` to exactly `width` bytes.
    Bytes& Text(std::string_view text, size_t width, char pad = ' ');
    Bytes& Raw(std::string_view bytes);
    // `count` copies of `byte`.
    Bytes& Fill(size_t count, char byte);

    const std::string& Str() const { return bytes_; }
    operator const std::string&() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

  private:
    std::string bytes_;
    size_t at_ = 0;
};

// Little-endian fields read back from bytes at `offset`, for checking what a
// codec wrote without reading it through the codec itself.
std::int16_t I16At(std::string_view bytes, size_t offset);
std::int32_t I32At(std::string_view bytes, size_t offset);
float F32At(std::string_view bytes, size_t offset);
double F64At(std::string_view bytes, size_t offset);

} // namespace zn::test
