// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/output/picture_conversions.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "pages/drawing/metafile_loader.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/wmf_player.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// The largest picture side a GIF can hold (16-bit fields).
constexpr int kLargestGifSide = 65535;
// Metafiles carry no resolution of their own unless placeable: their units
// are taken as screen pixels.
constexpr double kScreenPixelsPerInch = 96.0;
// Dots per inch of the PDF page: a picture 2 inches wide is drawn across 1200 units.
constexpr int kPdfResolution = 600;

// A file that cannot be opened or decoded gives a null image, which the callers must test for.
QImage ReadBitmap(const std::string& path)
{
    // The output steps hand in a temporary file with no image suffix: the
    // format is known from the bytes.
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    return image;
}

bool WriteBytes(const std::string& path, std::string_view bytes)
{
    return !path.empty() && WriteFileAtomically(path, bytes);
}

// Write callback for giflib. UserData is the string handed to EGifOpen, and returning the full
// length reports success; giflib takes a shorter count as a write error.
int AppendToString(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

// Rounds up to a power of two, which giflib requires of a colour map: 1 gives 2, 5 gives 8, and
// 256 stays 256. The palettes passed in never exceed 256 colours.
int PaletteSizeFor(int colours)
{
    int size = 2;
    while (size < colours)
        size *= 2;
    return size;
}

// Indices into a palette of exactly the picture's colours; false when it has
// more than 256.
bool ExactPalette(const QImage& image, std::vector<GifByteType>& indices,
                  std::vector<GifColorType>& palette)
{
    std::unordered_map<QRgb, GifByteType> seen;
    indices.resize(static_cast<std::size_t>(image.width()) *
                   static_cast<std::size_t>(image.height()));
    std::size_t at = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs 32 bits per pixel, so the image must already be converted to
        // Format_RGB32, as BMPToGIF does.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is masked off so that pixels differing only there count as one colour.
            const QRgb colour = line[x] & 0xFFFFFFu;
            auto found = seen.find(colour);
            if (found == seen.end()) {
                // The 257th distinct colour ends the attempt. The indices and palette are then
                // partly filled and must not be used.
                if (seen.size() == 256)
                    return false;
                // The size is taken before the insertion, so the first colour gets index 0, the
                // next 1, and each index equals the colour's position in the palette.
                found = seen.emplace(colour, static_cast<GifByteType>(seen.size())).first;
                palette.push_back({static_cast<GifByteType>(qRed(colour)),
                                   static_cast<GifByteType>(qGreen(colour)),
                                   static_cast<GifByteType>(qBlue(colour))});
            }
            indices[at++] = found->second;
        }
    }
    return true;
}

bool QuantisedPalette(const QImage& image, std::vector<GifByteType>& indices,
                      std::vector<GifColorType>& palette)
{
    const auto count =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    // giflib's quantiser takes red, green and blue as three separate planes, so the packed pixels
    // are split up first.
    std::vector<GifByteType> red(count), green(count), blue(count);
    std::size_t at = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++at) {
            red[at] = static_cast<GifByteType>(qRed(line[x]));
            green[at] = static_cast<GifByteType>(qGreen(line[x]));
            blue[at] = static_cast<GifByteType>(qBlue(line[x]));
        }
    }
    // Passed in as the most colours allowed; giflib writes back the number it settled on, and the
    // palette is cut to that below.
    int size = 256;
    palette.assign(256, GifColorType{0, 0, 0});
    indices.assign(count, 0);
    if (GifQuantizeBuffer(static_cast<unsigned>(image.width()),
                          static_cast<unsigned>(image.height()), &size, red.data(), green.data(),
                          blue.data(), indices.data(), palette.data()) != GIF_OK)
        return false;
    palette.resize(static_cast<std::size_t>(std::clamp(size, 1, 256)));
    return true;
}

bool EncodeGif(const QImage& image, std::string& bytes)
{
    std::vector<GifByteType> indices;
    std::vector<GifColorType> palette;
    // The exact palette is tried first because quantising may alter colours. The fallback starts
    // over with an empty palette and refills the indices.
    if (!ExactPalette(image, indices, palette)) {
        palette.clear();
        if (!QuantisedPalette(image, indices, palette))
            return false;
    }
    const int size = PaletteSizeFor(static_cast<int>(palette.size()));
    // The added black entries only bring the palette up to a power of two; no pixel refers to
    // them. Five colours get three such entries.
    palette.resize(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    // giflib copies the palette into a map that this function owns, so each path from here on must
    // reach GifFreeMapObject.
    ColorMapObject* map = GifMakeMapObject(size, palette.data());
    if (!map)
        return false;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendToString, &error);
    // From here a failure only clears the flag. The later steps are skipped, but closing the GIF
    // and freeing the map still happen.
    bool ok = gif != nullptr;
    ok = ok &&
         EGifPutScreenDesc(gif, image.width(), image.height(), map->BitsPerPixel, 0, map) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    // The indices lie row after row without padding: in a picture 100 wide, row 2 starts at index
    // 200.
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * image.width(),
                         image.width()) == GIF_OK;
    // Closing writes the GIF's end marker and releases the giflib handle, so it is needed after a
    // failure too. If it fails, the bytes are incomplete and the result is false.
    if (gif && EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    return ok;
}

QPageSize PageOfInches(double width, double height)
{
    // A point is 1/72 inch, so 8.5 inches become 612 points. ExactMatch keeps Qt from replacing
    // the size with a similar standard one.
    return QPageSize(QSizeF(width * 72.0, height * 72.0), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

} // namespace

bool BMPToJPG(const std::string& bitmapFile, const std::string& jpegFile, int quality)
{
    const QImage image = ReadBitmap(bitmapFile);
    if (image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(quality, 1, 100));
    // JPEG has no transparency, so the image is brought to plain RGB before encoding.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return false;
    return WriteBytes(jpegFile,
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool BMPToGIF(const std::string& bitmapFile, const std::string& gifFile)
{
    const QImage read = ReadBitmap(bitmapFile);
    // A larger side could not be stored in the GIF's header, so the picture is refused rather than
    // scaled.
    if (read.isNull() || read.width() > kLargestGifSide || read.height() > kLargestGifSide)
        return false;
    const QImage image = read.convertToFormat(QImage::Format_RGB32);
    std::string bytes;
    return EncodeGif(image, bytes) && WriteBytes(gifFile, bytes);
}

bool WMFToPDF(const std::string& metafile, const std::string& pdfFile, const std::string& publisher,
              const std::string& program, const std::string& subject, const std::string& name)
{
    std::error_code error;
    // The size is checked before reading so that an oversized file is never loaded into memory.
    // The error code form reports a missing file without throwing.
    const std::uintmax_t fileSize = std::filesystem::file_size(metafile, error);
    std::string bytes;
    if (error || fileSize > kMaxMetafileFileBytes || !ReadWholeFile(metafile, bytes))
        return false;

    WmfInfo info;
    const bool wmf = ReadWmfInfo(bytes, info);
    QSvgRenderer svg;
    // SVG is tried only when the bytes are not a Windows metafile; when neither reader accepts
    // them, the conversion fails.
    if (!wmf && !svg.load(QByteArray::fromStdString(bytes)))
        return false;

    // The page is the picture's own size.
    double widthInches = 0, heightInches = 0;
    // A placeable metafile states its own units: bounds 2880 wide at 1440 units per inch make 2
    // inches. The absolute value allows for bounds that run backwards.
    if (wmf && info.Placeable && info.UnitsPerInch > 0) {
        widthInches = std::abs(info.Bounds.Width()) / static_cast<double>(info.UnitsPerInch);
        heightInches = std::abs(info.Bounds.Height()) / static_cast<double>(info.UnitsPerInch);
    } else if (wmf) {
        // A window extent of 960 counts as 960 screen pixels, giving 10 inches.
        widthInches = std::abs(info.WindowExtent.width()) / kScreenPixelsPerInch;
        heightInches = std::abs(info.WindowExtent.height()) / kScreenPixelsPerInch;
    } else {
        widthInches = svg.defaultSize().width() / kScreenPixelsPerInch;
        heightInches = svg.defaultSize().height() / kScreenPixelsPerInch;
    }
    // One missing side is enough to replace both, so the page never mixes a picture side with an
    // A4 side.
    if (widthInches <= 0 || heightInches <= 0) {
        widthInches = 210.0 / 25.4; // A4 when the picture names no size
        heightInches = 297.0 / 25.4;
    }

    QByteArray pdf;
    {
        // The inner block destroys the painter, writer and buffer, in that order, before the
        // finished bytes are used.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        // Size and margins must be set before painting begins. With no margins, the writer's width
        // and height below span the whole page.
        writer.setPageSize(PageOfInches(widthInches, heightInches));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const std::string& title = !name.empty() ? name : subject;
        std::string creator = program;
        // The comma appears only between two texts: "Prog" and "Pub" give "Prog, Pub", and an
        // empty program gives just "Pub".
        if (!publisher.empty())
            creator += (creator.empty() ? "" : ", ") + publisher;
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator(QString::fromStdString(creator));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        // A failed playback is remembered instead of returned at once, so that the painter is
        // still ended. Drawing an SVG reports no result and leaves this true.
        bool played = true;
        if (wmf) {
            PainterDrawContext dc(painter, CapsOfPaintDevice(writer));
            dc.PreparePainter();
            played = PlayWmf(bytes, dc, {0, 0, writer.width(), writer.height()});
        } else {
            svg.render(&painter, QRectF(0, 0, writer.width(), writer.height()));
        }
        // The painter is ended first, whatever the playback gave; either failure returns before
        // the target file is touched.
        if (!painter.end() || !played)
            return false;
    }
    return WriteBytes(pdfFile,
                      std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

} // namespace zn
