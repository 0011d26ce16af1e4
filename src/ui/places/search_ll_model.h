// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The radius search window (SearchLL): a point and a distance in minutes of
// arc, handed to the atlas look-up dialog, which lists the places of its
// current country within that distance (a square in degrees, the longitude
// difference wrapped at 180).

// The last radius searched, in degrees; 0 until the first search. Kept while
// the program runs.
extern float SearchRadiusDegrees;

struct RadiusSearchRequest {
    float Radius = 0;     // degrees
    double Latitude = 0;  // north positive
    double Longitude = 0; // west positive
};

class SearchLLModel {
  public:
    // The boxes as the atlas dialog fills them; the distance shows the last
    // one used, or "5".
    SearchLLModel(std::string latitudeText, std::string longitudeText);

    std::string LatD, LonD, Distance;

    // Leaving a coordinate box: false after the parser's message (the focus
    // goes back); else the box shows the value in the standard form.
    bool LeaveLatD();
    bool LeaveLonD();
    // Leaving the distance box: a number below 0 becomes 1, one above 5400
    // (90 degrees) 5400, a text that is not a number 0.
    void LeaveDistance();
    // Start Search: the point and the radius (distance / 60), kept for the
    // next opening.
    RadiusSearchRequest Start();
};

} // namespace zn
