// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Crash tests of writers: the write runs in a child process that is killed
// (SIGKILL) just before its first, second, ... call that changes a file, one
// run per call, until a run ends by itself. After every run the test reads
// the files back with the program's own readers, in this process, and must
// find the old state or the new one, never a mix.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/record_io.h"

namespace zn::test {

namespace kill_detail {
inline int killAt = 0;
inline int changesSeen = 0;
inline void KillAtNthChange()
{
    if (++changesSeen == killAt)
        ::raise(SIGKILL);
}
} // namespace kill_detail

// `prepare` sets the files up before each run, `write` is the writer, and
// `check(killedAt)` looks at the files after each run (killedAt 0: the run
// that ended by itself). Returns the number of file changes of a whole write.
inline int KillAtEveryChange(const std::function<void()>& prepare,
                             const std::function<void()>& write,
                             const std::function<void(int killedAt)>& check, int most = 400)
{
    for (int n = 1; n <= most; ++n) {
        prepare();
        const pid_t child = ::fork();
        if (child == 0) {
            kill_detail::killAt = n;
            kill_detail::changesSeen = 0;
            SetBeforeFileChangeHook(&kill_detail::KillAtNthChange);
            write();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        check(killed ? n : 0);
        if (!killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            return n - 1;
        }
    }
    ADD_FAILURE() << "the write never ended";
    return 0;
}

} // namespace zn::test
