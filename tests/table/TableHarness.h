// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real table window with its clock, its sounds and its random source
// replaced: the clock records every pause and yield of the timed steps and
// runs them when the test says (the harness's Deal, Draw and Load run them to
// the end), the wave player records every call, and the random source deals
// the cards a test asks for.

#include "assets/MyCards.h"
#include "assets/Pictures.h"
#include "engine/Cards.h"
#include "engine/Deck.h"
#include "engine/Machine.h"
#include "platform/RecordingSoundOutput.h"
#include "settings/GameSettings.h"
#include "settings/SettingsFile.h"
#include "table/TableWindow.h"
#include "tests/engine/ScriptedCards.h"
#include "tests/support/VirtualClock.h"
#include "ui/AppFocusHook.h"
#include "ui/Controls.h"
#include "ui/HelpViewer.h"
#include "ui/PictureButton.h"
#include "ui/TransparentPicture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::test {

// Names the cases of a parameterised test by their `name` field.
struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

// The index of the card of a rank (1 ace .. 13 king) and suit.
constexpr int CardOf(int rank, Suit suit) {
    return Card::Of(rank, suit).index;
}
inline constexpr Suit S = Suit::Spades, D = Suit::Diamonds, C = Suit::Clubs, H = Suit::Hearts;

struct TableHarness {
    // `help`, when given, is the viewer the table's help calls go to.
    explicit TableHarness(int soundDevices = 1, const QString& iniText = {},
                          const ui::ScreenMetrics& metrics = ui::ScreenMetrics::Standard(),
                          HelpViewer* help = nullptr)
        : clock(&timeline), sound(soundDevices),
          settingsFile((dir.path() + QStringLiteral("/Kestrel.ini")).toStdString()) {
        if (!iniText.isEmpty()) {
            QFile ini(QString::fromStdString(settingsFile.Path()));
            if (ini.open(QIODevice::WriteOnly))
                ini.write(iniText.toUtf8());
        }
        sound.onPlay = [this](const RecordingSoundOutput::Call& call) {
            timeline.push_back(SoundCallName(call));
        };
        table = std::make_unique<TableWindow>(TableParts{.machine = machine,
                                                         .settings = settings,
                                                         .settingsFile = settingsFile,
                                                         .hook = hook,
                                                         .metrics = metrics,
                                                         .pictures = &kestrel::Picture,
                                                         .cards = MyCards::Instance(),
                                                         .sound = sound,
                                                         .clock = clock,
                                                         .random = cards,
                                                         .help = help});
        defaultMessage = table->showMessage;
        // The message is closed at once, unless the test keeps it open.
        table->showMessage = [this](const QString& title, const QString& text,
                                    std::function<void()> closed) {
            messages.push_back({title, text, machine.Balance()});
            if (keepMessagesOpen)
                closeMessage = std::move(closed);
            else
                closed();
        };
    }

    // Builds the table as the program does (OnOpen, then its opening steps)
    // and clears the records.
    void Open() {
        table->Open();
        clock.RunUntilIdle();
        Clear();
    }

    // Opens the table with the sound switch and every sound option on, the
    // cards turned at `cardSpeed`.
    void OpenWithEverySound(int cardSpeed) {
        Open();
        settings.sound = true;
        settings.dealSounds = true;
        settings.coinSounds = true;
        settings.cardSpeed = cardSpeed;
    }

    // Runs the timed steps waiting, to the end.
    void Run() { clock.RunUntilIdle(); }

    void Clear() {
        timeline.clear();
        sound.calls.clear();
        clock.pauses.clear();
    }

    // The name of a sound buffer of this table ("purge" for a stop request).
    std::string SoundName(const QByteArray* image) const {
        if (!image)
            return "purge";
        static const char* names[] = {"Win", "Card", "Deal", "Lose", "Coin", "CoinEnd"};
        for (int i = 0; i < kGameSoundCount; ++i) {
            if (image == &table->Sounds().Get(static_cast<GameSound>(i)))
                return names[i];
        }
        return "?";
    }
    // A call as the timelines write it: "Card" played in the background,
    // "Card/waited" played while the table waits for its end, "stop".
    std::string SoundCallName(const RecordingSoundOutput::Call& call) const {
        if (!call.image)
            return "stop";
        return SoundName(call.image) + (call.waited ? "/waited" : "");
    }
    std::vector<std::string> SoundCalls() const {
        std::vector<std::string> out;
        for (const auto& call : sound.calls)
            out.push_back(SoundCallName(call));
        return out;
    }

    // A fresh machine with this balance (and the bet it had), as if the run
    // had reached it; between hands only.
    void SetBalance(int32_t balance) { machine = Machine(balance, machine.Bet()); }
    // The bet, changed the way the bet buttons change it (between hands).
    void SetBet(int bet) {
        while (machine.Bet() < bet && machine.RaiseBet()) {
        }
        while (machine.Bet() > bet && machine.LowerBet()) {
        }
    }

    // A DEAL of five chosen cards (card indexes), shown to its end.
    void Deal(std::vector<int> five) {
        cards.queue.assign(five.begin(), five.end());
        table->DealHand();
        Run();
    }
    // Holds the given slots by clicking their cards, then draws the queued
    // replacements; the draw is shown to its end.
    void Draw(std::vector<int> held, std::vector<int> replacements = {}) {
        for (int slot : held)
            ClickCard(slot);
        cards.queue.assign(replacements.begin(), replacements.end());
        table->DrawCards();
        Run();
    }

    template <class T> T* Ctl(const char* name, int index = -1) const {
        return table->Ctl<T>(QLatin1String(name), index);
    }
    ui::Control& Control(const char* name, int index = -1) const {
        return *table->Controls().Find(QLatin1String(name), index);
    }
    QWidget* Widget(const char* name, int index = -1) const {
        return Control(name, index).Widget();
    }
    bool Visible(const char* name, int index = -1) const { return Control(name, index).Visible(); }

    // A left click in the middle of a card, as the player makes it.
    void ClickCard(int slot) {
        QWidget* card = Widget("cardSlot", slot);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() / 2));
    }

    // Face index shown by a card place: its plain face, its held face, or -1.
    int ShownFace(int slot) const {
        const qint64 key = Ctl<ui::TransparentPicture>("cardSlot", slot)->Picture().cacheKey();
        for (int k = 0; k < kCardCount; ++k) {
            if (MyCards::Instance().Face(k).cacheKey() == key)
                return k;
        }
        return -1;
    }
    bool ShowsHiLite(int slot) const {
        const qint64 key = Ctl<ui::TransparentPicture>("cardSlot", slot)->Picture().cacheKey();
        for (int k = 0; k < kCardCount; ++k) {
            if (MyCards::Instance().HiLite(k).cacheKey() == key)
                return true;
        }
        return false;
    }
    bool ShowsBack(int slot, int design) const {
        return Ctl<ui::TransparentPicture>("cardSlot", slot)->Picture().cacheKey() ==
               MyCards::Instance().CardBack(design).cacheKey();
    }

    // The credit read-out as the player sees it on the six digit places:
    // ' ' dark, '-' the minus picture, '0'..'9' the digit pictures.
    std::string ReadoutShown() const {
        std::string text;
        for (int i = 0; i < 6; ++i) {
            auto* place = Ctl<ui::Image>("creditDigit", i);
            if (place->isHidden()) {
                text += ' ';
                continue;
            }
            const qint64 key = place->Picture().cacheKey();
            char c = '?';
            if (key == Ctl<ui::Image>("minusPicture")->Picture().cacheKey())
                c = '-';
            for (int d = 0; d <= 9; ++d) {
                if (key == Ctl<ui::Image>("digitPicture", d)->Picture().cacheKey())
                    c = static_cast<char>('0' + d);
            }
            text += c;
        }
        return text;
    }

    // Key events sent the way the window system sends them: to the control
    // with the focus (the window when none has it).
    QWidget* KeyTarget() const {
        QWidget* focus = table->focusWidget();
        return focus ? focus : table.get();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}, bool autoRepeat = false) {
        KeyDown(key, mods, autoRepeat);
        KeyUp(key, mods, autoRepeat);
    }
    void KeyDown(Qt::Key key, Qt::KeyboardModifiers mods = {}, bool autoRepeat = false) {
        QKeyEvent press(QEvent::KeyPress, key, mods, KeyText(key, mods), autoRepeat);
        QApplication::sendEvent(KeyTarget(), &press);
    }
    void KeyUp(Qt::Key key, Qt::KeyboardModifiers mods = {}, bool autoRepeat = false) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, KeyText(key, mods), autoRepeat);
        QApplication::sendEvent(KeyTarget(), &release);
    }
    static QString KeyText(Qt::Key key, Qt::KeyboardModifiers mods) {
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return {};
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return QString(QChar('0' + (key - Qt::Key_0)));
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            const char letter = static_cast<char>('a' + (key - Qt::Key_A));
            return QString(QChar(mods & Qt::ShiftModifier ? letter - 'a' + 'A' : letter));
        }
        return {};
    }

    QTemporaryDir dir;
    Timeline timeline;
    Machine machine;
    GameSettings settings;
    ui::AppFocusHook hook;
    VirtualClock clock;
    RecordingSoundOutput sound;
    SettingsFile settingsFile;
    ScriptedCards cards;
    struct Message {
        QString title;
        QString text;
        int32_t balanceMeanwhile;
    };
    std::vector<Message> messages;
    bool keepMessagesOpen = false;
    std::function<void()> closeMessage; // of a message kept open
    std::function<void(const QString&, const QString&, std::function<void()>)> defaultMessage;
    std::unique_ptr<TableWindow> table;
};

} // namespace kestrel::test
