// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/user_menu.h"

#include <filesystem>

#include "core/basic/file_open.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/shell/outside_programs.h"
#include "core/text/split.h"
#include "core/text/trim.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// The settings section with the remembered answers, kept as numbered pairs "Command1" and
// "Answer1", "Command2" and "Answer2" and so on.
constexpr char kApprovals[] = "User Menu Approvals";

// The menu's fixed first entry. Its command is empty because RunUserMenuItem handles item 1
// itself.
UserMenuItem BuiltInItem()
{
    return {"&Assign to Menu...", "", "Edit, rearrange or add items to this menu"};
}

} // namespace

// Counts the built-in item too, so it starts at 1 and must always change together with
// UserMenuItems; RunUserMenuItem relies on it as the limit for its index.
std::int16_t UserMenuCount = 1;
std::vector<UserMenuItem> UserMenuItems = {BuiltInItem()};
ZN_PROGRAM_STATE_RESET(kResetCore + 20, UserMenuItems, ResetUserMenu);

namespace {

// The command as the approvals keep it: in brackets, so that the settings
// file keeps its blanks and quotes as they stand.
std::string StoredCommand(const std::string& command)
{
    return "[" + command + "]";
}

std::string MenuFilePath()
{
    return FolderPaths[fpSettings] + kUserMenuFileName;
}

// The items of a comma-delimited line: an item runs to the next comma outside
// double quotes, blanks around it dropped; an item that is one quoted text
// loses its quotes (a caption may so hold commas), any other keeps them (a
// command's quoted words stay whole for its splitting).
std::vector<std::string> DelimitedItems(const std::string& line)
{
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    auto finish = [&] {
        std::string t = TrimBlanksAndTabs(item);
        // The quotes go only when the second one is the last character: "Maps, large" in quotes
        // loses them, while two quoted words side by side keep all of theirs.
        if (t.size() >= 2 && t.front() == '"' && t.back() == '"' && t.find('"', 1) == t.size() - 1)
            t = t.substr(1, t.size() - 2);
        items.push_back(t);
        item.clear();
    };
    for (char c : line) {
        // A quote switches the state and is also kept in the item, as `finish` needs to see it.
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted)
            finish();
        else
            item += c;
    }
    // The last item has no comma after it. A blank line gives no items at all, but "a,b," gives
    // three, the third empty.
    if (!TrimBlanksAndTabs(item).empty() || !items.empty())
        finish();
    return items;
}

} // namespace

void ResetUserMenu()
{
    UserMenuItems = {BuiltInItem()};
    UserMenuCount = 1;
}

// Expects command, caption and tip in that order and ignores further items. With fewer than three
// it leaves `item` untouched.
bool ReadUserMenuLine(const std::string& line, UserMenuItem& item)
{
    const std::vector<std::string> items = DelimitedItems(line);
    if (items.size() < 3)
        return false;
    item.command = items[0];
    item.caption = items[1];
    item.tip = items[2];
    return true;
}

void LoadUserMenu()
{
    // Resetting first keeps a second load from doubling the items, and leaves the built-in one in
    // place on every early return.
    ResetUserMenu();
    const std::string path = MenuFilePath();
    if (!EnsureUserFile(kUserMenuFileName, fpSettings)) {
        const int answer = ShowMessage("Missing File: " + path +
                                           "\n\nThis may indicate a problem with your Zenthra "
                                           "installation.\n\nHide this warning in future?",
                                       msg::YesNo, "Missing File");
        // Yes creates an empty file, so the next load finds one and does not ask again.
        if (answer == msg::Yes) {
            std::int16_t created = OpenDataFile(path, dfOutput, 0, false, false);
            CloseDataFile(created);
        }
        return;
    }
    std::int16_t file = OpenDataFile(path, dfInput, 0, false, false);
    DataFile* data = DataFileOf(file);
    if (!data) {
        ShowMessage(FileOpenErrorText(path, kErrFileNotFound, FileErrorDescription(53)),
                    msg::OKOnly, "File Open Error");
        return;
    }
    std::string line;
    while (data->ReadLine(line)) {
        // An empty last line is no item and ends the load. A line with fewer than three items ends
        // it too, also a blank one in the middle; items read before it stay in the menu.
        if (TrimBlanksAndTabs(line).empty() && data->AtEnd())
            break;
        UserMenuItem item;
        if (!ReadUserMenuLine(line, item))
            break;
        UserMenuItems.push_back(item);
        ++UserMenuCount;
    }
    CloseDataFile(file);
}

// Expands the placeholders, splits the text into words and takes the first as the program. False
// means that no word was left, and `request` is then unchanged.
bool UserCommandRequest(const std::string& command, ProcessRequest& request)
{
    std::string text;
    for (size_t i = 0; i < command.size(); ++i) {
        // "%S" becomes the program folder and "%U" is dropped; any other "%" stays as it is. This
        // happens before the splitting, so a "%S" path must stand in double quotes if the program
        // folder can hold blanks.
        if (command[i] == '%' && i + 1 < command.size() &&
            (command[i + 1] == 'S' || command[i + 1] == 'U')) {
            if (command[i + 1] == 'S')
                text += FolderPaths[fpProgram];
            ++i;
            continue;
        }
        text += command[i];
    }
    // Words at blanks; a word in double quotes stays whole.
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            // A quote starts a word even if nothing follows inside it, so a pair of empty quotes
            // gives an empty argument. Quotes may also join parts: a"b c"d is the one word ab cd.
            // A quote left open runs to the end of the text.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    if (words.empty())
        return false;
    request = ProcessRequest{};
    request.program = words.front();
    request.arguments.assign(words.begin() + 1, words.end());
    // A bare name is looked for in the program folder first; if there is no such file it stays
    // bare.
    if (request.program.find('/') == std::string::npos) {
        const std::string local = FolderPaths[fpProgram] + request.program;
        std::error_code ec;
        if (std::filesystem::is_regular_file(local, ec))
            request.program = local;
    }
    // An existing file that is not a program is opened as a document through xdg-open. Its path
    // then becomes the only argument, and words that followed it in the command are dropped.
    if (std::filesystem::is_regular_file(request.program) && !IsProgramFile(request.program)) {
        request.arguments = {request.program};
        request.program = "xdg-open";
    }
    return true;
}

bool ConfirmUserCommand(const std::string& command, const ProcessRequest& request)
{
    // The search ends at the first number without a command, and `n` then is the free place where
    // the new pair is written. Gaps in the numbering would hide the pairs after them.
    int n = 1;
    for (;; ++n) {
        const std::string key = "Command" + std::to_string(n);
        const std::string stored = ReadIniString(kApprovals, key);
        if (stored.empty())
            break;
        // The whole command text is compared, so an edited command is asked about again. Anything
        // other than "Yes", also a missing answer, counts as a refusal.
        if (stored == StoredCommand(command))
            return ReadIniString(kApprovals, "Answer" + std::to_string(n)) == "Yes";
    }
    // The question shows the expanded program and arguments, whereas the answer is stored under
    // the command as written in the menu file.
    std::string shown = "This menu item starts the program:\r\n\r\n" + request.program;
    if (!request.arguments.empty()) {
        shown += "\r\n\r\nwith the arguments:";
        for (const std::string& a : request.arguments)
            shown += "\r\n" + a;
    }
    shown += "\r\n\r\nDo you wish to run it? Your answer is remembered for this menu item.";
    const bool yes = ShowMessage(shown, msg::YesNo | msg::Question, "Zenthra") == msg::Yes;
    // The command and its answer are one record: written together.
    SettingsWriteBatch batch;
    WriteIniString(kApprovals, "Command" + std::to_string(n), StoredCommand(command));
    WriteIniString(kApprovals, "Answer" + std::to_string(n), yes ? "Yes" : "No");
    batch.Commit();
    return yes;
}

void RunUserMenuItem(int item)
{
    if (item == 1) {
        const std::string path = MenuFilePath();
        // The file may not exist yet, so an empty one is created to give the editor something to
        // open.
        if (!std::filesystem::exists(path)) {
            std::int16_t created = OpenDataFile(path, dfOutput, 0, false, false);
            CloseDataFile(created);
        }
        LaunchDocument("xdg-open", {path});
        return;
    }
    // Menu numbers start at 1 and the vector at 0: item 2, the first from the file, is element 1.
    // Other numbers are ignored.
    if (item < 2 || item > UserMenuCount)
        return;
    const std::string& command = UserMenuItems[static_cast<size_t>(item - 1)].command;
    ProcessRequest request;
    // The order matters: a command without words ends here before the user is asked about it.
    if (!UserCommandRequest(command, request) || !ConfirmUserCommand(command, request))
        return;
    LaunchDocument(request.program, request.arguments);
}

} // namespace zn
