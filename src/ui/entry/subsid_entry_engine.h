// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/derived/derived_dispatch.h"
#include "ui/entry/chart_selection.h"
#include "ui/entry/subsid_entry_model.h"

namespace zn {

// The calculation of the window's charts by the engines: the settings
// snapshot is taken once per command and handed to every chart; each new
// chart is kept (retained, listed, saved when AutoSave is on) as it is made.
class EngineSubsidiaryCalculator : public SubsidiaryCalculator {
  public:
    void Begin() override;
    bool CheckBase(int slot, int chartClass, int chartType, std::string& text) override;
    int Calc(int baseSlot, const SubsidiaryRequestRecord& request) override;
    int CalcCombined(const std::vector<std::int16_t>& ids, int count, const std::string& title1,
                     const std::string& title2, const SubsidiaryRequestRecord& request) override;
    bool TaskRecording() override;
    void RecordTaskStep(const SubsidiaryRequestRecord& request, std::int16_t baseId,
                        std::int16_t nextId) override;
    bool ReturnSelectCancelled() override { return SubsidiaryCancelFlag; }

  private:
    DerivedChartSettings settings_;
    // The return chooser's progress: its Cancel stops a return search.
    ProgressCallback progress_ = ReturnSelectProgress();
};

} // namespace zn
