// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/copy_options_model.h"

#include <cmath>

#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "ui/common/dialog_state.h"

namespace zn {

// Keeps the copy dialog's destination, file type and options consistent with each other. One
// stored code stands for a destination and type together: loading splits it in two, and accepting
// joins the two again. A change of destination ends in optType_Click, which derives the enabled
// options from the type, and the quality passes through UpDown1_Change so that number and text
// agree.
void CopyOptionsModel::Form_Load()
{
    const double stored = ReadSettingValue(kCopyDestinationKey);
    CopyDestinationCode = stored >= 1 && stored <= 10 ? static_cast<int>(stored) : 1;
    FileType = CopyFileTypeOf(CopyDestinationCode);
    optDest_Click(CopyDestinationOf(CopyDestinationCode));
    // The destination's rules may have moved the type; the code's own type
    // is what the dialog opens on, and it is one the destination takes.
    FileType = CopyFileTypeOf(CopyDestinationCode);
    Captions = ProgramSettings.MFCaptions;
    Monochrome = ProgramSettings.MFMonochrome;
    UpDown1_Change(ProgramSettings.JPEGQuality >= 1 && ProgramSettings.JPEGQuality <= 100
                       ? ProgramSettings.JPEGQuality
                       : 1);
    optType_Click(FileType);
    DialogCancelled = true;
}

void CopyOptionsModel::optDest_Click(CopyDestinationKind destination)
{
    Destination = destination;
    const bool rasterAndMetafile = destination != cdEMail;
    const bool fileTypes = destination == cdFile || destination == cdEMail;
    TypeEnabled = {rasterAndMetafile, rasterAndMetafile, fileTypes, fileTypes, fileTypes};
    for (CopyFileType type : {cftJpeg, cftGif, cftPdf})
        if (FileType == type && !TypeEnabled[type])
            FileType = cftBitmap;
    // E-mail takes neither, so the type becomes GIF here even when JPEG or PDF was selected and is
    // enabled. Form_Load therefore sets the type again after this call.
    if (!TypeEnabled[cftBitmap] && !TypeEnabled[cftMetafile])
        FileType = cftGif;
    optType_Click(FileType);
}

void CopyOptionsModel::optType_Click(CopyFileType type)
{
    FileType = type;
    OptionsEnabled = type == cftMetafile || type == cftPdf;
    QualityEnabled = type == cftJpeg;
}

void CopyOptionsModel::txtQuality_LostFocus(const std::string& text)
{
    // The limits are tested on the double, before the cast, so a huge number never reaches the
    // int: 85.9 gives 85, 0.5 gives 1.
    const double value = ValOr(text, 0);
    int quality = 1;
    if (value > 100)
        quality = 100;
    else if (value >= 1)
        quality = static_cast<int>(std::floor(value));
    UpDown1_Change(quality);
}

void CopyOptionsModel::UpDown1_Change(int value)
{
    Quality = value;
    QualityText = std::to_string(value);
}

void CopyOptionsModel::btnOK_Click()
{
    DialogCancelled = false;
    // A pair without a code gives 0; the code loaded earlier then stays and is the one written
    // below.
    if (const int code = CopyCodeOf(Destination, FileType); code != 0)
        CopyDestinationCode = code;
    ProgramSettings.MFCaptions = Captions;
    ProgramSettings.MFMonochrome = Monochrome;
    ProgramSettings.JPEGQuality = static_cast<int16_t>(Quality);
    WriteSettingValue(kCopyDestinationKey, CopyDestinationCode);
}

} // namespace zn
