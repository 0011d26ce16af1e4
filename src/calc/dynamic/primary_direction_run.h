// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/directions/direction_report.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_report_class.h"

namespace zn {

// The dynamic report as the primary direction search sees it: radix points
// first..first+count-1 and directed points from..to of the report's point
// set, numbered from 1 for the search and stored under their own indexes.
class DynamicDirectionReport : public PrimaryDirectionReport {
  public:
    DynamicDirectionReport(DynamicReportClass& report, int firstRadix, int radixCount,
                           int fromDirected, int toDirected)
        : report_(report), firstRadix_(firstRadix), radixCount_(radixCount),
          fromDirected_(fromDirected), toDirected_(toDirected)
    {
    }

    double JulDayStart() const override { return report_.JulDayStart(); }
    double JulDayEnd() const override { return report_.JulDayEnd(); }
    void PushWriteTime(bool value) override { report_.PushWriteTime(value); }
    void PopWriteTime() override { report_.PopWriteTime(); }
    int RadixPointCount() const override { return radixCount_; }
    int DirectedPointCount() const override
    {
        return toDirected_ >= fromDirected_ ? toDirected_ - fromDirected_ + 1 : 0;
    }
    DirectionSearchPoint RadixPoint(int i) const override;
    DirectionSearchPoint DirectedPoint(int i) const override;
    void StoreTransits(int trPoint, int aspect, int raPoint, const std::string& eventSym,
                       double trPos, bool trRetro, bool trShowSign, double raPos, bool raRetro,
                       bool raShowSign, int trHouse, int raHouse, double julDay,
                       int trTyp) override;

  private:
    DynamicReportClass& report_;
    int firstRadix_, radixCount_, fromDirected_, toDirected_;
};

// The primary directions of a directions pass with the method "Primary
// Mundane" or "Primary Zodiacal": the program's directions object set to
// the report's radix chart, the method's type and the request's converse,
// then the directions to the radix points and the ingresses.
void RunPrimaryDirections(DynamicReportClass& report, const DynamicDataClass& data, int firstRadix,
                          int radixCount, bool enterLeave, bool signIngress, bool houseIngress);

} // namespace zn
