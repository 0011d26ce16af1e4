// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/image_draw.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/text/entry_text.h"
#include "core/text/path_text.h"
#include "pages/drawing/metafile_loader.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/wmf_player.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Pictures above this many pixels are not decoded (a 16384 x 16384 picture).
constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 28;

// What a source file was when it was converted: the conversion is used
// again only for the same path, time and size.
struct SourceStamp {
    // Filled by StampOf and compared as a whole, so a change in any one field forces a new
    // conversion.
    std::string Path;
    std::filesystem::file_time_type Time{};
    std::uintmax_t Size = 0;
    bool operator==(const SourceStamp&) const = default;
};

// Indexed by slot number directly, which leaves element 0 unused. An empty stamp means no
// conversion to reuse.
std::array<SourceStamp, 4> LastConvertedSource; // slots 1..3

// False when the time or the size cannot be read; the stamp is then only partly filled and must
// not be used.
bool StampOf(const std::string& path, SourceStamp& stamp)
{
    std::error_code ec;
    stamp.Path = path;
    stamp.Time = std::filesystem::last_write_time(path, ec);
    if (ec)
        return false;
    stamp.Size = std::filesystem::file_size(path, ec);
    return !ec;
}

// A picture file decoded by the image readers, refused before decoding when
// it declares too many pixels.
QImage ReadPicture(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    if (size.isValid() &&
        std::int64_t{size.width()} * std::int64_t{size.height()} > kMaxPicturePixels)
        return {};
    return reader.read();
}

// Draws nothing for a null picture, so callers can hand over a failed decode unchecked. Tiles keep
// the picture's own size and run from the top left corner of the rect. No clip is set here, so one
// must already be on the context if tiles may not show beyond the right and bottom edges.
void DrawPicture(DrawContext& dc, const QImage& picture, const DeviceBox& rect, bool tile)
{
    if (picture.isNull())
        return;
    if (!tile) {
        dc.DrawImage(rect, picture);
        return;
    }
    const TileGrid grid = TilesFor(rect, picture.width(), picture.height());
    for (std::int32_t c = 1; c <= grid.Columns; ++c)
        for (std::int32_t r = 1; r <= grid.Rows; ++r) {
            const std::int32_t left = rect.Left + (c - 1) * picture.width();
            const std::int32_t top = rect.Top + (r - 1) * picture.height();
            dc.DrawImage({left, top, left + picture.width(), top + picture.height()}, picture);
        }
}

// Encodes in memory first, so the destination is not touched when the encoding fails.
bool WritePictureAsBmp(const QImage& picture, const std::string& destination)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        return false;
    return WriteFileAtomically(
        destination, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

TileGrid TilesFor(const DeviceBox& rect, std::int32_t tileW, std::int32_t tileH)
{
    // Keeps a tile without size out of the divisions below.
    if (tileW <= 0 || tileH <= 0)
        return {};
    // One more than the whole tiles that fit, to cover the remainder: width 100 with tiles of 30
    // gives 3 + 1 = 4, the last from 90 to 120. An exact fit gets the extra tile too. Floor
    // matters for a reversed rect: width -10 gives -1 + 1 = 0 tiles, where integer division would
    // give 1.
    return {static_cast<std::int32_t>(std::floor(static_cast<double>(rect.Width()) / tileW)) + 1,
            static_cast<std::int32_t>(std::floor(static_cast<double>(rect.Height()) / tileH)) + 1};
}

// Fields are filled in as read even when the checks fail, so callers must look at Valid before
// using them.
BmpHeaderInfo ReadBmpHeaders(const std::string& bytes)
{
    BmpHeaderInfo info;
    // 54 bytes are the 14-byte file header and the 40-byte info header, so all the reads below
    // stay inside the data.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return info;
    RecordReader header(bytes, 2);
    const std::uint32_t fileSize = header.UInt32();
    header.Seek(10);
    info.PixelOffset = header.UInt32();
    const std::uint32_t headerSize = header.UInt32();
    info.Width = header.Int32();
    info.Height = header.Int32();
    // Skips the plane count at offset 26.
    header.Seek(28);
    info.BitsPerPixel = header.UInt16();
    // A negative height marks rows stored from the top down. Widening before abs keeps the lowest
    // 32-bit value from overflowing.
    const std::int64_t height = std::abs(std::int64_t{info.Height});
    const bool knownDepth = info.BitsPerPixel == 1 || info.BitsPerPixel == 4 ||
                            info.BitsPerPixel == 8 || info.BitsPerPixel == 16 ||
                            info.BitsPerPixel == 24 || info.BitsPerPixel == 32;
    // The offsets must lie inside the file as it is, and inside the size the
    // header states; the picture must have pixels and not too many.
    info.Valid = headerSize >= 40 && info.PixelOffset >= 14 + headerSize &&
                 info.PixelOffset <= bytes.size() && fileSize <= bytes.size() &&
                 info.PixelOffset <= fileSize && info.Width > 0 && height > 0 && knownDepth &&
                 std::int64_t{info.Width} * height <= kMaxPicturePixels;
    return info;
}

void DrawBmpFile(const std::string& path, DrawContext& dc, const DeviceBox& rect, bool tile)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return;
    // The headers are checked before Qt decodes anything, so a picture declaring too many pixels
    // costs no more than reading the file.
    if (!ReadBmpHeaders(bytes).Valid)
        return;
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                              static_cast<int>(bytes.size()), "BMP"))
        return;
    DrawPicture(dc, picture, rect, tile);
}

void DrawJpgFile(const std::string& path, DrawContext& dc, const DeviceBox& rect, std::int32_t tile)
{
    DrawPicture(dc, ReadPicture(path), rect, tile != 0);
}

std::string ConvertDestination(int slot)
{
    // Every slot without a case of its own shares the one temporary file, so a later conversion
    // there replaces the earlier one.
    switch (slot) {
    case csMainBackground:
        return FolderPaths[fpAppDataLocal] + "~ZNBack.bm~";
    case csChartBackground:
        return FolderPaths[fpProgram] + "~ZNView.bm~";
    default:
        return FolderPaths[fpTemporary] + "~ZNTempG.bmp";
    }
}

// Returns true at once when the slot's last source is unchanged and the destination still exists.
// The stamp does not record the destination, so a slot has to be used with one destination
// throughout.
bool ConvertImageToBmp(const std::string& source, const std::string& destination, int slot)
{
    if (slot < 1 || slot > 3)
        return false;
    // Taken before the picture is read: if the source changes during the conversion, the stored
    // stamp no longer matches and the next call converts again.
    SourceStamp stamp;
    if (!StampOf(source, stamp))
        return false;
    SourceStamp& last = LastConvertedSource[static_cast<size_t>(slot)];
    if (last == stamp && DataFileExists(destination))
        return true;
    // Forgotten before the work starts, so a failed conversion cannot leave the slot matching an
    // earlier source.
    last = {};
    const QImage picture = ReadPicture(source);
    if (picture.isNull() || !WritePictureAsBmp(picture, destination))
        return false;
    last = stamp;
    return true;
}

bool ScaleImageToBmp(const std::string& source, const std::string& destination, std::int32_t width,
                     std::int32_t height)
{
    if (width < 1 || height < 1 || width > 32767 || height > 32767)
        return false;
    const QImage picture = ReadPicture(source);
    if (picture.isNull())
        return false;
    // Stretches to exactly the requested size: a 400 x 200 picture asked for at 100 x 100 comes
    // out squeezed.
    const QImage scaled =
        picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // RGB888 has no alpha channel, so the bitmap is written with plain 24-bit colour.
    return WritePictureAsBmp(scaled.convertToFormat(QImage::Format_RGB888), destination);
}

void DrawBackgroundPicture(DrawContext& dc, const std::string& path, const DeviceBox& rect,
                           bool tile, int /*slot*/)
{
    // Upper case makes "jpg" and "JPG" take the same branch. Bitmaps go their own way for the
    // header checks in DrawBmpFile.
    const std::string type = UpperCp1252(ExtensionOf(path));
    if (type == "JPG" || type == "JPEG")
        DrawJpgFile(path, dc, rect, tile ? 1 : 0);
    else if (type == "BMP")
        DrawBmpFile(path, dc, rect, tile);
    else
        // Any other type the image readers know is drawn as decoded: no
        // bitmap copy on disk, which an installed read-only folder could
        // not hold anyway.
        DrawPicture(dc, ReadPicture(path), rect, tile);
}

void DrawImageFile(DrawContext& dc, const std::string& path, const DeviceBox& rect)
{
    if (!DataFileExists(path))
        return;
    const std::string type = UpperCp1252(ExtensionOf(path));
    if (type == "WMF") {
        // Leaves before the background mode is set, so on such a page the context stays as it was,
        // just as for a file that does not exist.
        if (dc.Traits().PageCopy)
            return;
        std::string records;
        if (LoadMetafileFromFile(path, records))
            PlayWmf(records, dc, rect);
    } else if (type == "JPG" || type == "JPEG")
        DrawJpgFile(path, dc, rect, 0);
    else if (type == "BMP")
        DrawBmpFile(path, dc, rect, false);
    else
        DrawPicture(dc, ReadPicture(path), rect, false);
    // Reached even when the picture could not be decoded. The mode stays transparent after the
    // call, so a caller that needs the old one must save and restore it.
    dc.SetBackMode(bkTransparent);
}

void ResetImageDraw()
{
    // With the stamps empty, the next conversion in each slot runs even if its destination file is
    // still there.
    LastConvertedSource = {};
}

ZN_PROGRAM_STATE_RESET(kResetPages + 6, ImageDraw, ResetImageDraw);

} // namespace zn
