#pragma once

#include <memory>

namespace zn {

// The queue of print jobs. Start-up creates the one instance after the
// charts of the previous run are restored; the main window empties it when
// it closes. Jobs are added by the printing windows.
class PrintQueue {
  public:
    int JobCount() const { return jobs_; }
    void Clear() { jobs_ = 0; }

  private:
    int jobs_ = 0;
};

extern std::unique_ptr<PrintQueue> ThePrintQueue;

} // namespace zn
