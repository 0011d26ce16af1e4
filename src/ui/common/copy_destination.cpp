// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/copy_destination.h"

#include <array>

namespace zn {

// Translates between a copy code from 1 to 10 and its pair of destination and file type. Both
// directions read the one table kCodes, where a code is the position plus one, so reordering rows
// changes what a stored code means.
int CopyDestinationCode = 1;
// Empty until assigned; calling it while empty throws std::bad_function_call.
std::function<void(QWidget* parent)> ShowCopyOptions;

namespace {

struct CopyPair {
    CopyDestinationKind destination;
    CopyFileType type;
};

// Code k at element k - 1.
constexpr std::array<CopyPair, 10> kCodes = {{{cdClipboard, cftBitmap},
                                              {cdClipboard, cftMetafile},
                                              {cdFile, cftBitmap},
                                              {cdFile, cftMetafile},
                                              {cdFile, cftJpeg},
                                              {cdEMail, cftJpeg},
                                              {cdFile, cftGif},
                                              {cdEMail, cftGif},
                                              {cdFile, cftPdf},
                                              {cdEMail, cftPdf}}};

// Any code outside 1 to 10 reads as code 1, clipboard and bitmap.
const CopyPair& PairOf(int code)
{
    return kCodes[static_cast<std::size_t>(code >= 1 && code <= 10 ? code - 1 : 0)];
}

} // namespace

CopyDestinationKind CopyDestinationOf(int code)
{
    return PairOf(code).destination;
}

CopyFileType CopyFileTypeOf(int code)
{
    return PairOf(code).type;
}

// File with JPEG is element 4, so code 5. A pair not in the table, such as clipboard with JPEG,
// gives 0; test for it, since PairOf would read 0 as code 1.
int CopyCodeOf(CopyDestinationKind destination, CopyFileType type)
{
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i].destination == destination && kCodes[i].type == type)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace zn
