// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace zn {

// Where a picture goes, as the picture copy dialog leaves it: destination and
// file type in one code.
//   1 clipboard bitmap   2 clipboard metafile
//   3 file bitmap        4 file metafile       5 file JPEG
//   6 e-mail JPEG        7 file GIF            8 e-mail GIF
//   9 file PDF          10 e-mail PDF
extern int CopyDestinationCode;

enum CopyDestinationKind { cdClipboard = 0, cdFile = 1, cdEMail = 2 };
enum CopyFileType { cftBitmap = 0, cftMetafile = 1, cftJpeg = 2, cftGif = 3, cftPdf = 4 };

// The destination and type of a code 1..10; any other code reads as 1.
CopyDestinationKind CopyDestinationOf(int code);
CopyFileType CopyFileTypeOf(int code);
// The code of a pair; 0 for a pair that has none (e-mail of a bitmap or a
// metafile, the clipboard with JPEG, GIF or PDF).
int CopyCodeOf(CopyDestinationKind destination, CopyFileType type);

// Shows the picture copy dialog modally over `parent`; afterwards
// DialogCancelled says whether it was closed without OK, and
// CopyDestinationCode and the MFCaptions, MFMonochrome and JPEGQuality
// settings hold the choice. Installed by the main window.
extern std::function<void(QWidget* parent)> ShowCopyOptions;

} // namespace zn
