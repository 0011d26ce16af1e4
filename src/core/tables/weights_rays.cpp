// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/weights_rays.h"

#include <cmath>
#include <vector>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "platform/paths.h"
#include "platform/program_state.h"

namespace zn {

// Fills a table of point weights and a table of sign rays by laying values read from files over
// whatever the tables already hold. Weights come from a flat list and are stored one by one, so a
// number that cannot be used ends the reading but keeps the entries before it. Rays are settled
// sign by sign in a copy, which replaces the table entry only when its values pass the checks;
// otherwise the built-in rays go in.
std::array<int16_t, 101> PointWeights{};
std::array<SignRays, 13> SignRaysTable{};

SignRays BuiltinSignRays(int sign)
{
    // Rays of Aries .. Pisces.
    static const std::vector<std::vector<uint8_t>> kRays = {
        {1, 7}, {4}, {2}, {3, 7}, {1, 5}, {2, 6}, {3}, {4}, {6, 5, 4}, {7, 3, 1}, {5}, {2, 6}};
    SignRays result;
    // A sign outside 1..12 gets an empty result with count 0.
    if (sign < 1 || sign > 12)
        return result;
    const std::vector<uint8_t>& rays = kRays[sign - 1];
    result.count = static_cast<int16_t>(rays.size());
    for (size_t r = 0; r < rays.size(); ++r)
        result.ray[r + 1] = rays[r];
    // Slots beyond the count get ratio 1 too. LoadRaysTable takes the present ratio as its
    // default, so a file that raises the count may leave the new ratio out, though not the new
    // ray, whose default is 0.
    for (int r = 1; r <= 3; ++r)
        result.ratio[r] = 1.0f;
    return result;
}

void LoadPointWeights()
{
    if (!EnsureUserFile("Weights.fil", fpSettings))
        return;
    std::string path = ResolveCaseInsensitive(FolderPaths[fpSettings] + "Weights.fil");
    int16_t file = OpenDataFile(path, dfInput);
    if (file == 0)
        return;
    // Numbers are separated by commas or line ends; blank lines carry none,
    // an empty field between two commas reads as 0.
    DataFile* data = DataFileOf(file);
    std::string line;
    int entry = 1;
    bool stop = false;
    while (!stop && entry <= 100 && data->ReadLine(line)) {
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        size_t start = 0;
        // A comma at the end of a line opens one more, empty field: "5," fills two entries, 5 and
        // 0.
        while (entry <= 100) {
            size_t comma = line.find(',', start);
            std::string item =
                line.substr(start, comma == std::string::npos ? comma : comma - start);
            double value = 0;
            try {
                value = Val(item);
            } catch (const VbError&) {
                stop = true;
                break;
            }
            // Values below 32767.5 round to 32767 at most and so fit int16_t. The negated test
            // also stops at NaN, which fails every comparison.
            if (!(std::fabs(value) < 32767.5)) {
                stop = true;
                break;
            }
            PointWeights[entry++] = static_cast<int16_t>(RoundHalfEven(value));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    CloseDataFile(file);
}

void LoadRaysTable()
{
    std::string name = ProgramSettings.UseRaysBaker ? "raysbakr.ini" : "rays.ini";
    std::string path = ResolveCaseInsensitive(FolderPaths[fpProgram] + name);
    std::string badSigns;
    for (int s = 1; s <= 12; ++s) {
        std::string section = "Sign" + std::to_string(s);
        SignRays rays = SignRaysTable[s];
        double count = ReadIniValue(section, "NumRays", rays.count, path);
        // The count is checked before rounding, so 3.2 is refused, while a ray is checked after
        // it, so 7.4 passes as 7.
        bool bad = !(count >= 0 && count <= 3);
        if (!bad) {
            rays.count = static_cast<int16_t>(RoundHalfEven(count));
            for (int r = 1; r <= rays.count && !bad; ++r) {
                std::string slot = std::to_string(r);
                double ray = ReadIniValue(section, "Ray" + slot, rays.ray[r], path);
                double ratio = ReadIniValue(section, "Ratio" + slot, rays.ratio[r], path);
                double rounded = RoundHalfEven(ray);
                bad = !(rounded >= 1 && rounded <= 7) || !std::isfinite(ratio);
                // Converting a double outside the range of uint8_t is undefined, hence the 0 for a
                // bad ray; the copy is then dropped.
                rays.ray[r] = static_cast<uint8_t>(bad ? 0 : rounded);
                rays.ratio[r] = static_cast<float>(ratio);
            }
        }
        if (bad) {
            // One bad slot gives up the whole sign, including slots already read well.
            SignRaysTable[s] = BuiltinSignRays(s);
            badSigns += (badSigns.empty() ? "" : ", ") + std::to_string(s);
        } else {
            SignRaysTable[s] = rays;
        }
    }
    if (!badSigns.empty())
        ShowMessage("Invalid rays entries in file: \r\n" + path + "\r\n\r\nSign " + badSigns +
                        ": the built-in rays are used instead.",
                    48, "Non-Fatal File Error");
}

ZN_PROGRAM_STATE_RESET(kResetCore + 13, PointWeights, [] { PointWeights = {}; });

} // namespace zn
