// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/startup_script.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Walks one script path through the states that decide whether it may be run: missing, plain with
// mode 0755, writable by others, and replaced by a link.
TEST(StartupScript, TrustedOnlyWhenPlainAndNotWritableByOthers)
{
    const std::string folder = test::MakeTempFolder("program");
    const std::string script = StartupScriptPath(folder);
    EXPECT_EQ(script, folder + "script_init.sh");
    EXPECT_FALSE(StartupScriptIsTrusted(script, folder)) << "missing";

    test::WriteFileBytes(script, "#!/bin/sh\n");
    ::chmod(script.c_str(), 0755);
    EXPECT_TRUE(StartupScriptIsTrusted(script, folder));

    // 0775 adds write permission for the group and 0757 for everyone else; either one alone is
    // enough to refuse.
    for (mode_t open : {0775, 0757}) {
        ::chmod(script.c_str(), open);
        EXPECT_FALSE(StartupScriptIsTrusted(script, folder)) << std::oct << open;
    }

    ::unlink(script.c_str());
    const std::string elsewhere = test::MakeTempFolder("other") + "real.sh";
    // The target would pass by itself, so the refusal is due to the link.
    test::WriteFileBytes(elsewhere, "#!/bin/sh\n");
    ::chmod(elsewhere.c_str(), 0755);
    ASSERT_EQ(::symlink(elsewhere.c_str(), script.c_str()), 0);
    EXPECT_FALSE(StartupScriptIsTrusted(script, folder)) << "a link is not followed";
}

} // namespace
} // namespace zn
