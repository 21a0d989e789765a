// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Announcer: news a screen reader speaks without the keyboard focus moving,
// such as the cards just dealt, the result of a hand or the credits after
// it.
//
// A screen reader (Orca) does not speak a label whose text changes, nor an
// alert event; it does speak an object whose role is a notification each
// time it is shown. So a window says its news through an announcer: a widget
// of no size in the window, which paints nothing and takes no input, seen by
// assistive technology as a notification named with the news. Each
// announcement hides it, gives it the words and shows it again.
//
// News given in quick succession is said as one announcement, in the order
// given: a screen reader cuts off what it is saying when the next
// announcement comes, so the cards of a draw and the result that follows a
// tenth of a second later are said together rather than the one cutting off
// the other. An announcement is shown once no news has come for kGatherMs.

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace kestrel::ui {

class Announcer : public QWidget {
    Q_OBJECT
  public:
    // How long the announcer waits after a piece of news for more to join it.
    static constexpr int kGatherMs = 150;

    // An announcer inside `window` (a child widget of no size at its top left
    // corner, hidden until the first announcement).
    explicit Announcer(QWidget* window);

    // Gives a piece of news: a sentence or a few ("High pair. Payoff is 2.").
    // Empty news is dropped.
    void Say(const QString& news);
    // Shows the news waiting now as one announcement, without waiting further.
    void Flush();
    // The words of the last announcement (empty before the first).
    const QString& Words() const { return words_; }
    // True while news waits to be announced.
    bool Waiting() const { return !waiting_.isEmpty(); }

  signals:
    // A piece of news was given (Say).
    void NewsGiven(const QString& news);
    // An announcement was shown with these words.
    void Announced(const QString& words);

  private:
    QStringList waiting_;
    QString words_;
    QTimer gather_;
};

// The announcer of a window: the one among its children, made there the
// first time it is asked for.
Announcer& AnnouncerOf(QWidget* window);

// Words for a screen reader from text shown in a window: its line breaks (CR
// LF or LF) become sentence ends, and a full stop ends the last line.
// "Best hold: 1 3\r\nExpected return: 1.52" reads "Best hold: 1 3. Expected
// return: 1.52."
QString SpokenSentences(const QString& shownText);

} // namespace kestrel::ui
