// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogDeps.h"

#include "platform/ProgramFolder.h"
#include "ui/Announcer.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/SkinnedWindow.h"
#include "ui/TransparentPicture.h"

#include <QKeySequence>
#include <QShortcut>

namespace kestrel::dialogs {

QString HelpFilePath() {
    return ProgramFolder() + QStringLiteral("Kestrel.hlp");
}

QString HelpFileOf(const DialogDeps& deps) {
    return deps.HelpFile.isEmpty() ? HelpFilePath() : deps.HelpFile;
}

QPixmap CaptionIconOf(const ui::SkinnedWindow& window) {
    if (const auto* image = window.Ctl<ui::Image>(QStringLiteral("captionIcon")))
        return image->Picture();
    if (const auto* picture = window.Ctl<ui::TransparentPicture>(QStringLiteral("captionIcon")))
        return picture->Picture();
    return {};
}

DialogDeps WithOwnerIcons(const DialogDeps& deps, const ui::SkinnedWindow& owner) {
    DialogDeps filled = deps;
    if (filled.WindowIcon.isNull())
        filled.WindowIcon = owner.windowIcon();
    if (filled.CaptionIcon.isNull())
        filled.CaptionIcon = CaptionIconOf(owner);
    return filled;
}

void ShowOwnerIcons(ui::SkinnedWindow& dialog, const DialogDeps& deps) {
    if (!deps.WindowIcon.isNull())
        dialog.setWindowIcon(deps.WindowIcon);
    if (auto* icon = dialog.Ctl<ui::Image>(QStringLiteral("captionIcon")))
        icon->SetPicture(deps.CaptionIcon);
}

void FitLabelToText(ui::Label& label) {
    if (label.AutoSize() || label.wordWrap())
        return;
    const ui::ScreenMetrics& metrics = label.Metrics();
    const double needed = metrics.ToTwipsX(label.sizeHint().width());
    const QRectF designed = ui::TwipsGeometry(&label, metrics);
    const double width = designed.width();
    if (needed <= width)
        return;
    double left = designed.left();
    if (label.Alignment() == ui::TextAlign::Right)
        left -= needed - width;
    else if (label.Alignment() == ui::TextAlign::Center)
        left -= (needed - width) / 2;
    ui::SetTwipsGeometry(&label, QRectF(left, designed.top(), needed, designed.height()), metrics);
}

void FitLabelsToText(ui::Form& form) {
    for (const auto& control : form.Controls()) {
        if (auto* label = control->As<ui::Label>())
            FitLabelToText(*label);
    }
}

void OnEscape(QWidget& dialog, std::function<void()> action) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &dialog);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &dialog, std::move(action));
}

void AnnounceContent(QWidget& dialog, const QString& words) {
    ui::AnnouncerOf(&dialog).Say(words);
}

} // namespace kestrel::dialogs
