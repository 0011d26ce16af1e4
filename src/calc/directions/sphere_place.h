// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/settings/calc_settings.h"

namespace zn {

// The place of one point on the celestial sphere as primary directions use
// it: declination, right ascension, the chart's latitude and RAMC, and what
// follows from them (ascensional difference, oblique ascension and
// descension, semi-arcs, meridian distances, the Placidus mundane position,
// the Regiomontanus pole and the oblique ascension under it). Degrees
// throughout. Mundane positions: 0 rising, 90 lower meridian, 180 setting,
// 270 upper meridian. Values that cannot be formed (the ascensional
// difference of a circumpolar point, an arcsine beyond 1) are NaN, which no
// range test accepts.
class Speculum {
  public:
    // From a point (1..100) of a calculated chart slot (1..114): its
    // longitude less the chart's zodiac offset and its latitude, the
    // obliquity of the chart's moment.
    void InitToChart(int slot, int point, const CalcSettings& calc);
    // From a longitude on the ecliptic (latitude 0, no offset removed) and
    // the obliquity, latitude and RAMC stored with a chart slot.
    void InitToZodiacPt(double longitude, int slot);
    void Init(double rightAscension, double declination, double latitude, double ramc);

    double Declination() const { return declination_; }
    double Latitude() const { return latitude_; }
    double RightAscension() const { return rightAscension_; }
    double RAMC() const { return ramc_; }
    double AscensionalDifference() const;
    double ObliqueAscension() const;
    double ObliqueDescension() const;
    double DaySemiArc() const;
    double NightSemiArc() const;
    // Positive east of the meridian (before culmination), -180..180.
    double UpperMeridianDistance() const;
    double LowerMeridianDistance() const;
    double MeridianDistance() const; // 0..90
    double PlacidusMundanePosition() const;
    bool CrossesHorizon() const;
    double ZenithDistance() const;
    double Pole() const;
    double AscensionalDifferenceUnderPole() const;
    double ObliqueAscensionUnderPole() const; // not reduced to 0..360
    double RegioMundanePosition() const { return ObliqueAscensionUnderPole(); }

    // The diagnostic line of the debug trace: two blanks, the name, six
    // blanks and the AD, RA, declination, day semi-arc, upper meridian
    // distance, oblique ascension and mundane position, each in nine
    // characters. No window, report or file receives it.
    std::string DebugPrint(const std::string& pointName) const;
    // The heading line matching DebugPrint's columns, kept as HeadingText.
    void DebugPrintHeadings();
    const std::string& HeadingText() const { return heading_; }
    // "##0.##" right-aligned in nine characters: 5.5 gives six blanks and
    // "5.5"; 123.456 three blanks and "123.46".
    static std::string OutputFormat(double angle);

  private:
    void Compute() const;
    void ComputePole() const;

    double declination_ = 0;
    double latitude_ = 0;
    double rightAscension_ = 0;
    double ramc_ = 90;

    mutable bool computed_ = false;
    mutable bool poleComputed_ = false;
    mutable bool circumpolar_ = false;
    mutable double ad_ = 0, oa_ = 0, od_ = 0, dsa_ = 0, nsa_ = 0, umd_ = 0, mundane_ = 0;
    mutable double zd_ = 0, pole_ = 0, adp_ = 0, oap_ = 0;
    std::string heading_;
};

} // namespace zn
