// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kestrel {

QString ProgramFolder() {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QString folder = exe.canonicalPath();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace kestrel
