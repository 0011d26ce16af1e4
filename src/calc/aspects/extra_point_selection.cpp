// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/extra_point_selection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/record_io.h"

namespace zn {

namespace {

// Converts extra-point selection files between raw bytes and structures. Both readers take the
// header size from the version word and share one header decoder; ReadExtraPointsHeader then
// refuses a file too short for its counts, while DecodeExtraPointSelection keeps what the bytes
// hold and drops unusable entries. Encoding a selection writes version 2 with counts taken from
// its lists, so a version 1 file that is decoded and encoded again comes out as version 2.
constexpr int kPairBytes = 4;
constexpr int kPositionBytes = 8;
constexpr int kHighestMidpointPoint = 50;

// r must stand just past the version word. The reads follow the file layout one after another, so
// their order is fixed.
ExtraPointsHeader DecodeHeader(RecordReader& r, std::int16_t version)
{
    ExtraPointsHeader h;
    h.Version = 2;
    h.Name = r.FixedText(80);
    h.File1 = r.FixedText(255);
    h.File2 = r.FixedText(255);
    h.File3 = r.FixedText(255);
    h.Count1 = r.Int16();
    h.Count2 = r.Int16();
    if (version != 1) {
        h.File4 = r.FixedText(255);
        for (int n = 1; n <= 12; ++n)
            h.Flags.at(static_cast<std::size_t>(n)) = r.Int16();
    }
    return h;
}

// Too few bytes for a version word count as version 2, whose header size then exceeds the bytes
// present.
std::int16_t VersionOf(std::string_view bytes)
{
    if (bytes.size() < 2)
        return 2;
    RecordReader r(bytes);
    return r.Int16();
}

// Texts blank padded; with unsetEmpty an empty text stays zero bytes, as a
// field that was never set.
std::string HeaderBytes(const ExtraPointsHeader& header, bool unsetEmpty)
{
    RecordWriter w;
    auto text = [&](const std::string& value, std::size_t width) {
        w.FixedText(value, width, unsetEmpty && value.empty() ? '\0' : ' ');
    };
    w.Int16(header.Version);
    text(header.Name, 80);
    text(header.File1, 255);
    text(header.File2, 255);
    text(header.File3, 255);
    w.Int16(header.Count1);
    w.Int16(header.Count2);
    if (header.Version != 1) {
        text(header.File4, 255);
        for (int n = 1; n <= 12; ++n)
            w.Int16(header.Flags.at(static_cast<std::size_t>(n)));
    }
    return w.Take();
}

} // namespace

int ExtraPointsHeaderBytes(std::int16_t version)
{
    return version == 1 ? kExtraPointsHeaderBytesV1 : kExtraPointsHeaderBytesV2;
}

bool ReadExtraPointsHeader(std::string_view bytes, ExtraPointsHeader& header)
{
    if (bytes.size() < 2)
        return false;
    const std::int16_t version = VersionOf(bytes);
    const auto size = static_cast<std::size_t>(ExtraPointsHeaderBytes(version));
    if (bytes.size() < size)
        return false;
    RecordReader r(bytes, 2);
    const ExtraPointsHeader h = DecodeHeader(r, version);
    if (h.Count1 < 0 || h.Count2 < 0)
        return false;
    // Negative counts are out by now; cast to size_t they would become huge sizes. A version 1
    // header with 3 midpoints and 2 positions needs 851 + 12 + 16 = 879 bytes, and bytes beyond
    // that are accepted.
    const std::size_t needed = size + static_cast<std::size_t>(h.Count1) * kPairBytes +
                               static_cast<std::size_t>(h.Count2) * kPositionBytes;
    if (needed > bytes.size())
        return false;
    // Assigned only here, so a failed read leaves the caller's header as it was.
    header = h;
    return true;
}

std::string WriteExtraPointsHeader(const ExtraPointsHeader& header)
{
    return HeaderBytes(header, false);
}

ExtraPointSelection DecodeExtraPointSelection(std::string_view bytes)
{
    ExtraPointSelection s;
    const std::int16_t version = VersionOf(bytes);
    const auto size = static_cast<std::size_t>(ExtraPointsHeaderBytes(version));
    if (bytes.size() < size)
        return s;
    RecordReader r(bytes, 2);
    s.header = DecodeHeader(r, version);
    std::size_t left = bytes.size() - size;
    // With 10 bytes after the header and a count of 5, 10 / 4 allows 2 pairs, and the 2 bytes left
    // hold no position.
    const auto pairs = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::int16_t>(s.header.Count1, 0)), left / kPairBytes);
    for (std::size_t i = 0; i < pairs; ++i) {
        // Both numbers are read before the check, so a dropped pair still moves the reader on to
        // the next one.
        const int a = r.Int16();
        const int b = r.Int16();
        if (a >= 1 && b <= kHighestMidpointPoint && a < b)
            s.midpoints.emplace_back(a, b);
    }
    left -= pairs * kPairBytes;
    const auto positions =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int16_t>(s.header.Count2, 0)),
                              left / kPositionBytes);
    // A position is a longitude; one no chart has (NaN, 1e300) is dropped, as
    // a midpoint of unknown points is.
    for (std::size_t i = 0; i < positions; ++i)
        if (const double p = r.Double(); std::isfinite(p) && std::fabs(p) <= 360)
            s.positions.push_back(p);
    return s;
}

std::string EncodeExtraPointSelection(const ExtraPointSelection& selection)
{
    ExtraPointsHeader h = selection.header;
    // Set before HeaderBytes, which picks the layout by it; the lists start at byte 1130. The
    // counts are 16-bit fields, so a list may hold at most 32767 entries.
    h.Version = 2;
    h.Count1 = static_cast<std::int16_t>(selection.midpoints.size());
    h.Count2 = static_cast<std::int16_t>(selection.positions.size());
    RecordWriter w(HeaderBytes(h, true));
    w.Seek(kExtraPointsHeaderBytesV2);
    for (const auto& [a, b] : selection.midpoints) {
        w.Int16(static_cast<std::int16_t>(a));
        w.Int16(static_cast<std::int16_t>(b));
    }
    for (const double p : selection.positions)
        w.Double(p);
    return w.Take();
}

} // namespace zn
