// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility tests run on the private desktop a11y-start.sh made (its
// folder in KESTREL_TEST_A11Y_DIR): an X server, a session bus and the
// accessibility bus. Only while assistive technology listens does Qt raise
// accessibility events; with the bus there (and Qt told to serve it always)
// it does, and the tests record the events in its place.
#include "tests/access/AccessTesting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QByteArray ReadLine(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine().trimmed();
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no desktop.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const QString session = qEnvironmentVariable("KESTREL_TEST_A11Y_DIR");
    const QByteArray display = ReadLine(session + QStringLiteral("/display"));
    const QByteArray bus = ReadLine(session + QStringLiteral("/bus"));
    if (session.isEmpty() || display.isEmpty() || bus.isEmpty()) {
        std::fprintf(stderr, "no accessibility session (KESTREL_TEST_A11Y_DIR, a11y-start.sh)\n");
        return 1;
    }
    qputenv("DISPLAY", display);
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    qputenv("XDG_RUNTIME_DIR", (session + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");

    QApplication app(argc, argv);
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!QAccessible::isActive()) {
        std::fprintf(stderr, "accessibility did not become active on the bus\n");
        return 1;
    }
    kestrel::access::test::EventLog::Install();
    return RUN_ALL_TESTS();
}
