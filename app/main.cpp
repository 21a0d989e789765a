// SPDX-License-Identifier: GPL-3.0-or-later
// Kestrel: five-card draw poker, "Jacks or better to win."
//
// The program reads no command-line arguments and no environment of its own;
// the toolkit is given only the program's name.
#include "app/Program.h"
#include "platform/ProcessEnd.h"

#include <QApplication>

int main(int, char** argv) {
    int status = 0;
    {
        int qtArgc = 1;
        char* qtArgv[] = {argv[0], nullptr};
        QApplication app(qtArgc, qtArgv);
        QApplication::setApplicationName(QStringLiteral("Kestrel"));
        QGuiApplication::setDesktopFileName(QStringLiteral("kestrel"));
        // The program ends when its last window is unloaded, not when the
        // last window happens to be hidden (the splash goes before the table
        // shows).
        QApplication::setQuitOnLastWindowClosed(false);

        kestrel::Program program;
        status = program.Run();
    }
    // The settings are saved and every window and the sound output are gone.
    kestrel::EndProcess(status);
}
