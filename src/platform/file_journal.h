// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zn {

// Files of one folder that change together (a chart file and its comments, a
// client list and its appointments, a restored pair) change through a
// journal: every new file is first complete and synced as a temporary file
// beside its target ("<target>.tmp-..."); the journal naming each temporary
// and the target it replaces ("-" for a target that goes) is then written
// and renamed into place, which commits the change; then the renames and
// removals are made and the journal removed. Whoever finds a committed
// journal (the writer itself, or the next reader after a crash) finishes it,
// so the files on disk are always the old set or the new set, never a mix.

struct FileJournalStep {
    std::string temporary; // kFileJournalRemove: the target is removed
    std::string target;
};
inline constexpr char kFileJournalRemove[] = "-";

// The journal of a change whose first target is `target`.
std::string FileJournalOf(const std::string& target);

// Fault injection: asked after each step (the temporary journal, the commit,
// each rename or removal); true stops the change dead there, as a crash would.
using FileJournalStop = std::function<bool()>;

// Commits the steps and carries them out. False when the journal could not
// be committed (the caller's temporary files are then its own to remove), or
// when a step failed after the commit (the next recovery finishes it), or when
// `stop` stopped it; `committed` tells the two apart.
bool CommitFileJournal(const std::string& journal, const std::vector<FileJournalStep>& steps,
                       bool& committed, const FileJournalStop& stop = {});

// Finishes the journal when it is a committed journal of ours (a regular file
// of the user's, every target among `targets`, every temporary beside its
// target); anything else is left alone. True when a journal was finished.
bool RecoverFileJournal(const std::string& journal, const std::vector<std::string>& targets,
                        const FileJournalStop& stop = {});

// Finishes every committed journal ("*.znj") of the folder: a change of
// several names (a rename of a pair) is found from whichever of its files is
// opened next.
void RecoverFolderJournals(const std::string& folder);

} // namespace zn
