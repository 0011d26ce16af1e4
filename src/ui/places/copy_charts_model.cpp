// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/copy_charts_model.h"

#include "core/messages/messages.h"
#include "core/messages/text_input.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "data/places/place_record.h"
#include "platform/message_service.h"
#include "ui/places/place_db_model.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace zn {

// Lists the ".plc" files of one folder, keeps one of them as the destination and appends the
// source's selected records to it. Refresh reads the folder and Choose sets the index and the OK
// state together; Copy relies on both. The source model is held by reference and must outlive this
// object. File paths are made by plain joining, so the folder text has to end with its separator.
CopyChartsModel::CopyChartsModel(const PlaceDbModel& source, std::string folder)
    : source_(source), folder_(std::move(folder))
{
    Refresh();
}

std::string CopyChartsModel::FromLabel() const
{
    return " " + TrimTrailingBlanks(source_.FileName) + ".plc";
}

void CopyChartsModel::Refresh()
{
    // The choice is remembered by name, because its index may differ once the folder has been read
    // again.
    const std::string previous =
        chosen_ >= 0 && chosen_ < static_cast<int>(files_.size()) ? files_[chosen_] : "";
    files_.clear();
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = e.path().filename().string();
        // The length test demands something before the ending: "Home.PLC" is listed, a file called
        // just ".plc" is not.
        if (e.is_regular_file(ec) && name.size() > 4 &&
            LowerCaseAscii(name.substr(name.size() - 4)) == ".plc")
            files_.push_back(name);
    }
    // Lower-casing both sides puts "alps" before "Zoo"; a plain byte comparison would put capitals
    // first.
    std::sort(files_.begin(), files_.end(), [](const std::string& a, const std::string& b) {
        return LowerCaseAscii(a) < LowerCaseAscii(b);
    });
    chosen_ = -1;
    okEnabled_ = false;
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i] == previous)
            Choose(static_cast<int>(i));
    // The fallback may land on the source file itself; Choose then leaves OK disabled.
    if (chosen_ < 0 && !files_.empty())
        Choose(0);
}

void CopyChartsModel::Choose(int index)
{
    // An index outside the list, such as the -1 of a list without a current row, leaves the choice
    // and the OK state as they were.
    if (index < 0 || index >= static_cast<int>(files_.size()))
        return;
    chosen_ = index;
    // FileName carries no ending, so it is added before comparing: source "HOME" and entry
    // "home.plc" count as the same file.
    okEnabled_ = LowerCaseAscii(TrimTrailingBlanks(files_[static_cast<size_t>(index)])) !=
                 LowerCaseAscii(TrimTrailingBlanks(source_.FileName) + ".plc");
}

bool CopyChartsModel::Create()
{
    std::string name;
    if (!AskUserText("Places", "Enter a name for the new place file.", name))
        return false;
    name = TrimBlanks(name);
    // A typed ending is dropped because one is added below: "Trip.plc" becomes "Trip" and the file
    // "Trip.plc", not "Trip.plc.plc".
    if (name.size() > 4 && LowerCaseAscii(name.substr(name.size() - 4)) == ".plc")
        name.resize(name.size() - 4);
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        ShowMessage("\"" + name + "\" cannot be used as a file name.", msg::Exclamation, "Places");
        return false;
    }
    const std::string path = folder_ + name + ".plc";
    // A file that already exists is not written, so its records stay; it simply becomes the
    // choice.
    if (!std::filesystem::exists(path) && !WritePlaceBytes(path, {}))
        return false;
    Refresh();
    // Refresh goes back to the earlier choice, so the new file must be chosen after it.
    for (size_t i = 0; i < files_.size(); ++i)
        if (files_[i] == name + ".plc")
            Choose(static_cast<int>(i));
    return true;
}

int CopyChartsModel::Copy()
{
    if (!okEnabled_ || chosen_ < 0)
        return 0;
    const std::string destination = folder_ + files_[static_cast<size_t>(chosen_)];
    std::string from;
    if (!ReadPlaceBytes(source_.FilePath(), from))
        return 0;
    // The destination is later written back as a whole, so its present records have to be read
    // first. An unreadable file ends the copy before any question is asked.
    std::string to;
    if (!ReadPlaceBytes(destination, to))
        return 0;
    // A stray tail after the last whole record is never a record: the first
    // copy goes where the next whole record starts.
    to.resize(static_cast<size_t>(PlaceRecordCountOf(static_cast<std::int64_t>(to.size()))) *
              PlaceRecordBytes);
    // Yes asks again for each record, No copies all selected ones without asking, Cancel leaves
    // the destination untouched.
    const int first = ShowMessage(
        " " + std::to_string(source_.SelectedCount()) +
            " records have been selected for copying. Do you wish to confirm the copying of "
            "each record individually?",
        msg::YesNoCancel + msg::Question, "Copy Records");
    if (first == msg::Cancel)
        return 0;
    int copied = 0;
    bool cancelled = false;
    for (int p = 0; p < source_.Count() && !cancelled; ++p) {
        if (!source_.IsSelected(p))
            continue;
        // List positions count from 0 but PlaceOrder is read from 1, so row 0 uses PlaceOrder[1].
        // The record is only a view into the source bytes, which must stay unchanged during the
        // loop.
        const std::string_view record =
            PlaceRecordBytesOf(from, PlaceFile.PlaceOrder[static_cast<size_t>(p) + 1]);
        if (record.empty())
            continue;
        bool copy = true;
        if (first == msg::Yes) {
            const int answer = ShowMessage(
                PlaceRecordQuestion("Copy the following place record?", DecodePlaceRecord(record)),
                msg::YesNoCancel + msg::Question, "Confirm Copy");
            // Cancel skips this record and ends the loop, but keeps those accepted before: answers
            // Yes, No, Cancel leave one record to be written.
            cancelled = answer == msg::Cancel;
            copy = answer == msg::Yes;
        }
        if (copy) {
            to.append(record);
            ++copied;
        }
    }
    // All accepted records go out in one write; with none accepted the file is not rewritten.
    if (copied > 0 && !WritePlaceBytes(destination, to))
        return 0;
    if (cancelled)
        ShowMessage("Copying was stopped. " + std::to_string(copied) + " records have been copied.",
                    msg::Information, "Copy Completed");
    else
        ShowMessage("Selected records have been copied successfully. If you wish to remove them "
                    "from the source file, then select the DELETE button.",
                    msg::Information, "Copy Completed");
    return copied;
}

} // namespace zn
