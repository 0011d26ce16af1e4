// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/lumora_options_model.h"

#include <cmath>

#include <filesystem>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "net/news/lumora_options.h"

namespace zn {

namespace {

// Loads and saves the three news options and supplies the control layout of their window. Load()
// replaces an unusable interval by the default, while Save() limits it, writes all three keys in
// one batch and then may update the running program's options. SameFile decides that last step:
// equal texts match at once, other paths match when they lead to the same existing file, and an
// error counts as no match.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return a == b || std::filesystem::equivalent(a, b, ec);
}

} // namespace

void LumoraOptionsModel::Load(const std::string& userFile)
{
    // Any number but 0 means on, so the -1 that Save() writes reads back as on.
    AutoCheck = ValOr(ReadSetting(kNewsAutoCheckKey, userFile), 0) != 0;
    // NAN fails both comparisons below, so text without a number ends at the default. The fraction
    // goes before the range test: 9999.5 becomes 9999 and is kept, while 10000 is out of range.
    const double interval = Fix(ValOr(ReadSetting(kNewsAutoCheckIntervalKey, userFile), NAN));
    Interval = interval >= kMinInterval && interval <= kMaxInterval
                   ? static_cast<int>(interval)
                   : static_cast<int>(Val(kNewsAutoCheckIntervalKey.defaultText));
    ShowOnUpdate = ValOr(ReadSetting(kNewsAutoCheckShowOnUpdateKey, userFile), 0) != 0;
}

bool LumoraOptionsModel::Save(const std::string& userFile) const
{
    const int interval = Interval < kMinInterval   ? kMinInterval
                         : Interval > kMaxInterval ? kMaxInterval
                                                   : Interval;
    SettingsWriteBatch batch; // the three options in one rewrite of the file
    // The chain stops at the first failed write, and Commit() is reached only after all three
    // succeeded.
    const bool written =
        WriteSetting(kNewsAutoCheckKey, AutoCheck ? "-1" : "0", userFile) &&
        WriteSetting(kNewsAutoCheckIntervalKey, std::to_string(interval), userFile) &&
        WriteSetting(kNewsAutoCheckShowOnUpdateKey, ShowOnUpdate ? "-1" : "0", userFile) &&
        batch.Commit();
    if (written && SameFile(userFile, FolderPaths[fpSettings] + kNewsSettingsFileName)) {
        LumoraAutoCheck = AutoCheck;
        // The limits above make the narrowing harmless: 9999 is well below 32767.
        LumoraAutoCheckInterval = static_cast<std::int16_t>(interval);
        LumoraAutoCheckShowOnUpdate = ShowOnUpdate;
    }
    return written;
}

std::span<const ControlCell> LumoraOptionsControls()
{
    using K = ControlKind;
    // Static, because the returned span refers to this table after the function has ended.
    static constexpr ControlCell kCells[] = {
        {"chkAutoCheck", K::CheckBox, "&Check for new news, events and articles automatically", 0,
         0, 1, 3},
        {"lblInterval", K::Label, "Check every", 1, 1},
        {.name = "spnInterval",
         .kind = K::SpinBox,
         .row = 1,
         .column = 2,
         .grid = kPlacedByWindow,
         .minimum = LumoraOptionsModel::kMinInterval,
         .maximum = LumoraOptionsModel::kMaxInterval},
        {"chkShowOnUpdate", K::CheckBox,
         "&Tell me when new items have arrived, or when there is no internet connection", 2, 1, 1,
         2},
    };
    return kCells;
}

} // namespace zn
