// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/output/pdf_print_file.h"

#include <QPageSize>

#include <cstdio>

#include "platform/record_io.h"

namespace zn {

PdfPrintFile::PdfPrintFile(const std::string& path, int dpi)
    : path_(path), temporary_(path + ".part")
{
    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(temporary_));
    writer_->setResolution(dpi);
    writer_->setPageSize(QPageSize(QPageSize::A4));
    // Without margins the drawing coordinates start at the paper's edge.
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer_->setCreator("Zenthra");
    writer_->setTitle("Zenthra - Chart Page");
}

PdfPrintFile::~PdfPrintFile()
{
    // The writer must go first, because it holds the temporary file open. A job that was never
    // committed, or whose move failed, then has its file deleted.
    writer_.reset();
    if (!committed_)
        std::remove(temporary_.c_str());
}

PageTarget PdfPrintFile::Target()
{
    PageTarget target;
    target.Printer = writer_.get();
    // The callback captures this object and Printer points at its writer, so the target must not
    // be used after Commit or after this object is destroyed.
    target.AbortJob = [this]() { aborted_ = true; };
    return target;
}

bool PdfPrintFile::Commit()
{
    // After a successful commit the temporary file is gone, so a second call returns false without
    // touching the target.
    if (aborted_ || committed_)
        return false;
    writer_.reset(); // closes the file
    committed_ = ReplaceWithTemporary(temporary_, path_);
    return committed_;
}

} // namespace zn
