// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/acs_place_model.h"

#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/values/angle_text.h"
#include "data/places/atlas_library.h"
#include "platform/program_state.h"

namespace zn {

// Holds the choice shared by the look-up dialog and its chooser, and the rules that fill it. The
// mode and names must be set before the model is used, because captions, details and the effect of
// a choice depend on them. Highlight remembers a row, and Choose later turns that row into
// AtlasChosenIndex.
std::uint8_t AtlasChoiceMode = AtlasChooseCountry;
std::string AtlasChoiceCountry;
std::string AtlasChoicePlace;
std::int32_t AtlasChosenIndex = 0;

void ResetAtlasChoice()
{
    AtlasChoiceMode = AtlasChooseCountry;
    AtlasChoiceCountry.clear();
    AtlasChoicePlace.clear();
    AtlasChosenIndex = 0;
}

namespace {

// Cuts at the null first, so that blanks standing before it become trailing ones and are trimmed.
std::string LibraryText(const std::string& text)
{
    return SimplifyAnsiLetters(TrimBlanks(StripAtNull(text)));
}

} // namespace

AcsPlaceModel::AcsPlaceModel(std::vector<AtlasListRow> rows, int selected)
    : rows_(std::move(rows)),
      selected_(selected >= 0 && selected < static_cast<int>(rows_.size()) ? selected : -1)
{
}

std::string AcsPlaceModel::Caption() const
{
    switch (AtlasChoiceMode) {
    case AtlasChoosePlace:
        return "Select Place in " + AtlasChoiceCountry;
    case AtlasChooseCountryOfPlace:
        return "Select Country or State for \"" + AtlasChoicePlace + "\"";
    default:
        return "Select Country or State";
    }
}

bool AcsPlaceModel::StateButtonVisible() const
{
    return AtlasChoiceMode == AtlasChoosePlace;
}

std::string AcsPlaceModel::Highlight(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        // Forgets the earlier row too, so a following Choose records 0.
        selected_ = -1;
        return {};
    }
    selected_ = row;
    const std::int32_t index = rows_[static_cast<std::size_t>(row)].ItemData;
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    if (AtlasChoiceMode != AtlasChoosePlace)
        return LibraryText(atlas.ZGetCountryAtIndexA(index));
    AtlasCityData data{};
    atlas.ZGetDataFields(index, data);
    const std::string city = LibraryText(atlas.ZGetCityAtIndexA(index));
    const std::string county =
        LibraryText(atlas.ZGetCountyNameFromNumberA(data[AtlasPlaceCodeSlot] % 1000));
    std::string text = city;
    if (!county.empty())
        text += ", " + county;
    // The slots count 3600 to the degree: 146700 becomes 40.75.
    text += "\n" + LatitudeText(data[AtlasLatitudeSlot] / 3600.0) + "  " +
            LongitudeText(data[AtlasLongitudeSlot] / 3600.0);
    return text;
}

void AcsPlaceModel::Choose()
{
    if (rows_.empty() || selected_ < 0) {
        AtlasChosenIndex = 0;
        return;
    }
    const AtlasListRow& row = rows_[static_cast<std::size_t>(selected_)];
    AtlasChosenIndex = row.ItemData;
    if (AtlasChoiceMode != AtlasChoosePlace)
        AtlasChoiceCountry = row.Text;
}

void AcsPlaceModel::Cancel()
{
    AtlasChosenIndex = 0;
}

void AcsPlaceModel::ChangeState()
{
    Cancel();
    // Tells this way out from a plain Cancel, which also leaves index 0.
    stateRequested_ = true;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 2, AtlasChoice, ResetAtlasChoice);

} // namespace zn
