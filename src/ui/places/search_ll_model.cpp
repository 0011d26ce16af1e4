// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/search_ll_model.h"

#include <algorithm>

#include "core/basic/vb.h"
#include "core/values/angle_text.h"
#include "platform/program_state.h"

namespace zn {

// Keeps the texts of the radius search and turns them into a request in degrees. The radius
// outlives each model: Start stores it here, and the next model's constructor shows it again in
// minutes.
float SearchRadiusDegrees = 0;

SearchLLModel::SearchLLModel(std::string latitudeText, std::string longitudeText)
    : LatD(std::move(latitudeText)), LonD(std::move(longitudeText)), Distance("5")
{
    // A stored 0.5 degrees shows as 30; a stored 0 keeps the "5".
    if (SearchRadiusDegrees > 0)
        Distance = CStr(SearchRadiusDegrees * 60);
}

bool SearchLLModel::LeaveLatD()
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(LatD, value, error);
    if (error)
        return false;
    LatD = LatitudeText(value);
    return true;
}

bool SearchLLModel::LeaveLonD()
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLongitude(LonD, value, error);
    if (error)
        return false;
    LonD = LongitudeText(value);
    return true;
}

void SearchLLModel::LeaveDistance()
{
    double v = ValOr(Distance, 0);
    if (v < 0)
        v = 1;
    if (v > 5400)
        v = 5400;
    Distance = CStr(v);
}

RadiusSearchRequest SearchLLModel::Start()
{
    RadiusSearchRequest request;
    VbBool error = VbFalse;
    ParseLatitude(LatD, request.Latitude, error);
    ParseLongitude(LonD, request.Longitude, error);
    // The limits are applied again because Start does not rely on LeaveDistance having run: "90"
    // gives 1.5 degrees and "7000" is cut to 5400, giving 90.
    request.Radius = static_cast<float>(std::clamp(ValOr(Distance, 0), 0.0, 5400.0) / 60);
    SearchRadiusDegrees = request.Radius;
    return request;
}

// After a reset the next window offers "5" again.
ZN_PROGRAM_STATE_RESET(kResetUi + 5, SearchRadiusDegrees, [] { SearchRadiusDegrees = 0; });

} // namespace zn
