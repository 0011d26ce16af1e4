// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/test_env.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    zn::test::SetUpPrivateEnvironment();
    // The windows open on a desktop screen of 1600 by 1000 pixels at 96 dots
    // per inch, not the offscreen platform's small default; a test may hand
    // its children a screen of its own.
    QTemporaryDir screenFolder;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.startsWith("offscreen:") && screenFolder.isValid()) {
        const QString config = screenFolder.filePath("screen.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens":[{"name":"zn","x":0,"y":0,"width":1600,"height":1000,)"
                       R"("logicalDpi":96,"logicalBaseDpi":96}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication app(argc, argv);
    int rc = RUN_ALL_TESTS();
    zn::test::TearDownPrivateEnvironment();
    return rc;
}
