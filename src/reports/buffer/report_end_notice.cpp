// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/buffer/report_end_notice.h"

#include <utility>

#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

namespace {

class NoReportEndNotice : public ReportEndNotice {
  public:
    void ReportEnded(std::int32_t /*lineCount*/) override {}
};

Seam<ReportEndNotice, NoReportEndNotice> g_notice;

} // namespace

void InstallReportEndNotice(std::shared_ptr<ReportEndNotice> notice)
{
    g_notice.Install(std::move(notice));
}

ReportEndNotice& CurrentReportEndNotice()
{
    return g_notice.Current();
}

// Installing null on a program state reset drops the listener, so none is carried over into the
// next state.
ZN_PROGRAM_STATE_RESET(kResetReports + 3, ReportEndNotice, [] { InstallReportEndNotice(nullptr); });

} // namespace zn
