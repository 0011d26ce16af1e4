// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The radix point codes of ingress lines: 100 + house, 200 + sign.
constexpr int kHouseIngressPoint = 100;
constexpr int kSignIngressPoint = 200;

// One point of a direction search: its kind (0 a plain chart point), its
// chart point number and its stored longitude (negative when retrograde;
// the magnitude is the place).
struct DirectionSearchPoint {
    int PType = 0;
    int P1 = 0;
    double Longitude = 0;
};

// What the primary direction search needs of the report it fills: the
// date range (Julian days, the chart's time scale), the write-time flag,
// the radix points (significators) and directed points (promissors), 1..n,
// and the store of one line. The dynamic engine hands in its report; tests
// hand in a recording one.
class PrimaryDirectionReport {
  public:
    virtual ~PrimaryDirectionReport() = default;
    virtual double JulDayStart() const = 0;
    virtual double JulDayEnd() const = 0;
    // Keeps the write-time flag and sets it; Pop restores the kept one.
    virtual void PushWriteTime(bool value) = 0;
    virtual void PopWriteTime() = 0;
    virtual int RadixPointCount() const = 0;
    virtual int DirectedPointCount() const = 0;
    virtual DirectionSearchPoint RadixPoint(int i) const = 0;
    virtual DirectionSearchPoint DirectedPoint(int i) const = 0;
    virtual void StoreTransits(int trPoint, int aspect, int raPoint, const std::string& eventSym,
                               double trPos, bool trRetro, bool trShowSign, double raPos,
                               bool raRetro, bool raShowSign, int trHouse, int raHouse,
                               double julDay, int trTyp) = 0;
};

// Sets the report's write-time flag for a scope and restores it on every
// way out, an exception included.
class WriteTimeScope {
  public:
    WriteTimeScope(PrimaryDirectionReport& report, bool value) : report_(report)
    {
        report_.PushWriteTime(value);
    }
    ~WriteTimeScope() { report_.PopWriteTime(); }
    WriteTimeScope(const WriteTimeScope&) = delete;
    WriteTimeScope& operator=(const WriteTimeScope&) = delete;

  private:
    PrimaryDirectionReport& report_;
};

} // namespace zn
