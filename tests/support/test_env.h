// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn::test {

// Every test process runs with a private HOME and XDG folders under a fresh
// temporary folder, so no suite touches a real profile or sees another's files.
// Called once by the test mains before any test runs.
void SetUpPrivateEnvironment();
void TearDownPrivateEnvironment();
// Points HOME, the XDG folders and TMPDIR back at the private root, after a
// test moved them (a temporary home does).
void RestorePrivateEnvironment();

// The private root made by SetUpPrivateEnvironment (ends in '/').
const std::string& PrivateRoot();

// A fresh empty folder under the private root (ends in '/').
std::string MakeTempFolder(const std::string& hint = "t");

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Fixture file path under tests/fixtures/.
std::string FixturePath(const std::string& relative);

// The wheel and dial designs and the colour files that ship with the program.
inline const std::string kShippedDesigns =
    std::string(ZN_RESOURCES_DIR) + "User Files/Wheels & Dials/";
inline const std::string kShippedColours =
    std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";

} // namespace zn::test
