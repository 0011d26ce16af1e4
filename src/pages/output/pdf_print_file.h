// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QPdfWriter>

#include <memory>
#include <string>

#include "pages/output/page_output.h"

namespace zn {

// A print job into a PDF file: pages are written to a temporary file beside
// the target, which replaces the target only when the job is committed; an
// aborted or uncommitted job leaves the target as it was.
class PdfPrintFile {
  public:
    // A job of one page size (millimetres) at a resolution.
    PdfPrintFile(const std::string& path, int dpi = 600);
    ~PdfPrintFile();
    PdfPrintFile(const PdfPrintFile&) = delete;
    PdfPrintFile& operator=(const PdfPrintFile&) = delete;

    QPdfWriter& Writer() { return *writer_; }
    // The target a page is drawn on; its abort marks the job abandoned.
    PageTarget Target();
    bool Aborted() const { return aborted_; }
    // Moves the finished file over the target; false for an aborted job or
    // when the file cannot be moved.
    bool Commit();

  private:
    std::string path_;
    std::string temporary_;
    std::unique_ptr<QPdfWriter> writer_;
    bool aborted_ = false;
    bool committed_ = false;
};

} // namespace zn
