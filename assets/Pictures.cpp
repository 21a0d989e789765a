#include "assets/Pictures.h"

#include <QFile>
#include <mutex>

// The resources live in a static library; nothing references their
// registration object, so the linker would drop it unless it is asked for.
static void RegisterKestrelPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace kestrel {

QPixmap Picture(const QString& name) {
    static std::once_flag registered;
    std::call_once(registered, RegisterKestrelPictures);
    if (name.isEmpty() || name.contains(".."))
        return QPixmap();
    const QString path = QStringLiteral(":/pictures/") + name + QStringLiteral(".png");
    if (!QFile::exists(path))
        return QPixmap();
    return QPixmap(path, "PNG");
}

} // namespace kestrel
