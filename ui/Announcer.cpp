// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Announcer.h"

#include "ui/AccessibleControls.h"

namespace kestrel::ui {

namespace {

// A sentence ends with its stop; news without one gets a full stop.
QString AsSentence(const QString& news) {
    QString sentence = news.trimmed();
    if (!sentence.isEmpty() && !sentence.endsWith(QLatin1Char('.')) &&
        !sentence.endsWith(QLatin1Char('!')) && !sentence.endsWith(QLatin1Char('?')))
        sentence += QLatin1Char('.');
    return sentence;
}

} // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
    InstallAccessibleControls();
    setObjectName(QStringLiteral("announcer"));
    // No size, no paint, no input: nothing of it can be seen or clicked.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    gather_.setSingleShot(true);
    gather_.setInterval(kGatherMs);
    connect(&gather_, &QTimer::timeout, this, &Announcer::Flush);
}

void Announcer::Say(const QString& news) {
    const QString sentence = AsSentence(news);
    if (sentence.isEmpty())
        return;
    waiting_.append(sentence);
    emit NewsGiven(sentence);
    gather_.start(); // from now: news that follows closely joins this
}

void Announcer::Flush() {
    gather_.stop();
    if (waiting_.isEmpty())
        return;
    words_ = waiting_.join(QLatin1Char(' '));
    waiting_.clear();
    // Shown again with the new words: a screen reader speaks a notification
    // each time it appears.
    hide();
    setAccessibleName(words_);
    show();
    emit Announced(words_);
}

Announcer& AnnouncerOf(QWidget* window) {
    if (auto* found = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new Announcer(window);
}

QString SpokenSentences(const QString& shownText) {
    QStringList sentences;
    QString text = shownText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString sentence = AsSentence(line);
        if (!sentence.isEmpty())
            sentences.append(sentence);
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace kestrel::ui
