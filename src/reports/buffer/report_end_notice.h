// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zn {

// What a closed report tells the report window: ReportEnd hands it the
// report's line count, from which the window sets its scroll range (maximum
// lines - 1, a page of 20 lines). The window installs it; until then
// nothing listens.
class ReportEndNotice {
  public:
    virtual ~ReportEndNotice() = default;
    virtual void ReportEnded(std::int32_t lineCount) = 0;
};
void InstallReportEndNotice(std::shared_ptr<ReportEndNotice> notice);
ReportEndNotice& CurrentReportEndNotice();

// Records the line count of every report ended (tests).
class RecordingReportEndNotice : public ReportEndNotice {
  public:
    void ReportEnded(std::int32_t lineCount) override { ended.push_back(lineCount); }
    std::vector<std::int32_t> ended;
};

} // namespace zn
