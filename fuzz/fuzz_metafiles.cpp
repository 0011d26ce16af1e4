// SPDX-License-Identifier: AGPL-3.0-or-later
// A picture as a page draws it: a metafile (header read, then played onto a
// recording device) and, inside it, the device-independent bitmaps.
#include <QGuiApplication>

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "pages/drawing/image_draw.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/drawing/wmf_player.h"
#include "pages/drawing/wmf_writer.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Text extents come from real fonts, which want an application.
    static int argc = 1;
    static char name[] = "fuzz_metafiles";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
    const std::string bytes(fuzz::Bytes(data, size));
    WmfInfo info;
    (void)ReadWmfInfo(bytes, info);
    RecordingDrawContext dc;
    (void)PlayWmf(bytes, dc, DeviceBox{0, 0, 400, 300});
    (void)DecodeDib(bytes);
    (void)ReadBmpHeaders(bytes);
    return 0;
}
