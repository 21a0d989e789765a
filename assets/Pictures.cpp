// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <mutex>

// The resources live in a static library; nothing references their
// registration object, so the linker would drop it unless it is asked for.
static void RegisterKestrelPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace kestrel {

QPixmap PictureAtDensity(const QString& name, int density) {
    static std::once_flag registered;
    std::call_once(registered, RegisterKestrelPictures);
    if (name.isEmpty() || name.contains(QStringLiteral("..")) || (density != 1 && density != 2))
        return QPixmap();
    const QString suffix = density == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
    const QString path = QStringLiteral(":/pictures/") + name + suffix;
    if (!QFile::exists(path))
        return QPixmap();
    QPixmap picture(path, "PNG");
    picture.setDevicePixelRatio(density);
    return picture;
}

int ScreenPictureDensity() {
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

QPixmap Picture(const QString& name) {
    const int density = ScreenPictureDensity();
    QPixmap picture = PictureAtDensity(name, density);
    // A picture without a twin is drawn from the ordinary one.
    if (picture.isNull() && density != 1)
        picture = PictureAtDensity(name, 1);
    return picture;
}

} // namespace kestrel
