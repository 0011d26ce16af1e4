// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zn::test {

// A path in the build tree's artifacts folder, where the GUI tests keep the
// pictures a person should look at after every run; the folder is made here.
inline std::string ArtifactPath(const std::string& name)
{
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    return std::string(ZN_ARTIFACTS_DIR) + name;
}

// The folder that ZN_KEEP_RENDERS names (for pictures kept only on request),
// or nullptr when it is not set.
inline const char* KeptRendersFolder()
{
    return std::getenv("ZN_KEEP_RENDERS");
}

// Saves `image` as `name` in the ZN_KEEP_RENDERS folder, when one is set.
inline void KeepRender(const QImage& image, const std::string& name)
{
    if (const char* keep = KeptRendersFolder())
        image.save(QString(keep) + "/" + QString::fromStdString(name));
}

} // namespace zn::test
