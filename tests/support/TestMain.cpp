// SPDX-License-Identifier: GPL-3.0-or-later
// The one entry point of the tests that need an application object. Without
// a display they run on the offscreen platform; figures are formatted in the
// user's locale, so the tests run in an English one.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "en_US.UTF-8");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
