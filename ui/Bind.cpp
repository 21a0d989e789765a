// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Bind.h"

namespace kestrel::ui {

namespace {

// "kestrel::ui::PictureButton" reads "PictureButton".
QString ShortClassName(const char* name) {
    const QString full = QString::fromLatin1(name);
    const qsizetype colons = full.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? full : full.mid(colons + 2);
}

} // namespace

void FailToBind(const ControlCollection& controls, const QString& name, int index,
                const char* wanted, const Control* found) {
    const QString window = controls.WindowName().isEmpty() ? QStringLiteral("(unnamed window)")
                                                           : controls.WindowName();
    const QString control = index >= 0 ? QStringLiteral("%1(%2)").arg(name).arg(index) : name;
    const QString what = found
                             ? QStringLiteral("%1: control \"%2\" is of type %3, not %4")
                                   .arg(window, control, found->TypeName(), ShortClassName(wanted))
                             : QStringLiteral("%1: the design has no control \"%2\" (wanted: %3)")
                                   .arg(window, control, ShortClassName(wanted));
    throw BindError(what.toStdString());
}

} // namespace kestrel::ui
