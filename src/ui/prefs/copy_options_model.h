// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "ui/common/copy_destination.h"

namespace zn {

// The picture copy dialog ("Copy Image To...") without the window: where a
// picture goes (clipboard, file, e-mail attachment), in which file type, and
// the captions, monochrome and JPEG quality options. Each opening starts from
// the stored "CopyDestination" and the program settings; OK leaves the choice
// in CopyDestinationCode and the settings, any other close leaves
// DialogCancelled set and changes nothing.
class CopyOptionsModel {
  public:
    // Reads "CopyDestination" (outside 1..10: 1), selects its destination
    // and type, takes the options, and sets DialogCancelled.
    void Form_Load();

    CopyDestinationKind Destination = cdClipboard;
    CopyFileType FileType = cftBitmap;
    // Enabled state of the five types, by CopyFileType.
    std::array<bool, 5> TypeEnabled{true, true, false, false, false};
    bool Captions = true, Monochrome = false;
    bool OptionsEnabled = false; // captions and monochrome: metafile and PDF
    bool QualityEnabled = false; // JPEG only
    int Quality = 100;           // the up-down control, 1..100
    std::string QualityText = "100";

    // A click on a destination: enables the types it takes and moves the
    // selection off a type it does not take (e-mail: to GIF).
    void optDest_Click(CopyDestinationKind destination);
    void optType_Click(CopyFileType type);
    // The quality box's text as it stands when the box loses the focus:
    // less than 1 or no number gives 1, more than 100 gives 100, the whole
    // part is kept.
    void txtQuality_LostFocus(const std::string& text);
    // The up-down control's value shown in the box.
    void UpDown1_Change(int value);
    // Clears DialogCancelled, sets the code and the options, writes
    // "CopyDestination".
    void btnOK_Click();
};

} // namespace zn
