// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/test_env.h"

// Runs the tests between setup and removal of the private environment and returns their result.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    zn::test::SetUpPrivateEnvironment();
    int rc = RUN_ALL_TESTS();
    zn::test::TearDownPrivateEnvironment();
    return rc;
}
