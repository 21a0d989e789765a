#pragma once
// A real table window with its waits, its sounds and its random source
// replaced: the pacing records every sleep and every pass over pending events
// (and keeps a clock that only the sleeps move), the wave player records every
// call, and the random source deals the cards a test asks for.

#include "ui/AppFocusHook.h"
#include "engine/Cards.h"
#include "ui/Controls.h"
#include "engine/Dealer.h"
#include "ui/IButton.h"
#include "ui/ImgTrans.h"
#include "assets/MyCards.h"
#include "platform/Pacing.h"
#include "assets/Pictures.h"
#include "engine/PlayerVariables.h"
#include "platform/RecordingSoundOutput.h"
#include "table/TableWindow.h"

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

// One timeline of everything the table waits for or plays.
using Timeline = std::vector<std::string>;

class RecordingPacing : public Pacing {
  public:
    explicit RecordingPacing(Timeline& timeline) : timeline_(timeline) {}

    void Sleep(int ms) override {
        timeline_.push_back("sleep " + std::to_string(ms));
        sleeps.push_back(ms);
        clockMs_ += ms;
        if (onSleep)
            onSleep(ms);
    }
    void DoEvents() override {
        timeline_.push_back("events");
        if (onDoEvents)
            onDoEvents();
    }
    int64_t NowSeconds() override { return startSeconds + clockMs_ / 1000; }

    std::vector<int> sleeps;
    std::function<void(int)> onSleep;
    std::function<void()> onDoEvents;
    int64_t startSeconds = 1'000'000;

  private:
    Timeline& timeline_;
    int64_t clockMs_ = 0;
};

// Deals the cards queued (card numbers 1..52) and, once the queue is empty,
// numbers from a fixed-seed generator.
class ScriptedCards : public UniformSource {
  public:
    double Next() override {
        if (queue.empty())
            return fallback_.Next();
        const int n = queue.front();
        queue.pop_front();
        return (n - 0.5) / kCardCount;
    }
    void Reseed(float) override { ++reseeds; }

    std::deque<int> queue;
    int reseeds = 0;

  private:
    MixingRandom fallback_{12345};
};

// Card number of a rank (1 ace .. 13 king) and suit (1 spades .. 4 hearts).
constexpr int CardOf(int rank, int suit) {
    return (suit - 1) * 13 + rank;
}
inline constexpr int S = Spades, D = Diamonds, C = Clubs, H = Hearts;

struct TableHarness {
    explicit TableHarness(int soundDevices = 1, const QString& iniText = {},
                          const ui::ScreenMetrics& metrics = ui::ScreenMetrics::Standard())
        : pacing(timeline), sound(soundDevices) {
        vars.IniFile = (dir.path() + QStringLiteral("/Kestrel.ini")).toStdString();
        if (!iniText.isEmpty()) {
            QFile ini(QString::fromStdString(vars.IniFile));
            if (ini.open(QIODevice::WriteOnly))
                ini.write(iniText.toUtf8());
        }
        sound.onPlay = [this](const RecordingSoundOutput::Call& call) {
            timeline.push_back(SoundName(call.image) + "/" + std::to_string(call.flags));
        };
        table = std::make_unique<TableWindow>(vars, hook, metrics, &kestrel::Picture,
                                              MyCards::Instance(), sound, pacing, cards, nullptr);
        defaultMessage = table->showMessage;
        table->showMessage = [this](const QString& title, const QString& text) {
            messages.push_back({title, text, vars.Credits});
        };
    }

    // Builds the table as the program does (Form_Load) and clears the records.
    void Load() {
        table->Load();
        Clear();
    }

    void Clear() {
        timeline.clear();
        sound.calls.clear();
        pacing.sleeps.clear();
    }

    // The name of a sound buffer of this table ("purge" for a stop request).
    std::string SoundName(const QByteArray* image) const {
        if (!image)
            return "purge";
        static const char* names[] = {"Win", "Card", "Deal", "Lose", "Coin", "CoinEnd"};
        for (int i = 0; i < kTableSoundCount; ++i) {
            if (image == &table->Sounds().Get(static_cast<TableSound>(i)))
                return names[i];
        }
        return "?";
    }
    std::vector<std::string> SoundCalls() const {
        std::vector<std::string> out;
        for (const auto& call : sound.calls)
            out.push_back(SoundName(call.image) + "/" + std::to_string(call.flags));
        return out;
    }

    // A DEAL of five chosen cards.
    void Deal(std::vector<int> five) {
        cards.queue.assign(five.begin(), five.end());
        table->cmdDeal_Click();
    }
    // Holds the given slots by clicking their cards, then draws the queued
    // replacements.
    void Draw(std::vector<int> held, std::vector<int> replacements = {}) {
        for (int slot : held)
            ClickCard(slot);
        cards.queue.assign(replacements.begin(), replacements.end());
        table->cmdDraw_Click();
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
        QWidget* card = Widget("dCard", slot);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() / 2));
    }

    // Face index shown by a card place: its plain face, its held face, or -1.
    int ShownFace(int slot) const {
        const qint64 key = Ctl<ui::ImgTrans>("dCard", slot)->Picture().cacheKey();
        for (int k = 0; k < kCardCount; ++k) {
            if (MyCards::Instance().Face(k).cacheKey() == key)
                return k;
        }
        return -1;
    }
    bool ShowsHiLite(int slot) const {
        const qint64 key = Ctl<ui::ImgTrans>("dCard", slot)->Picture().cacheKey();
        for (int k = 0; k < kCardCount; ++k) {
            if (MyCards::Instance().HiLite(k).cacheKey() == key)
                return true;
        }
        return false;
    }
    bool ShowsBack(int slot, int design) const {
        return Ctl<ui::ImgTrans>("dCard", slot)->Picture().cacheKey() ==
               MyCards::Instance().CardBack(design).cacheKey();
    }

    // The credit read-out as the player sees it on the six digit places:
    // ' ' dark, '-' the minus picture, '0'..'9' the digit pictures.
    std::string ReadoutShown() const {
        std::string text;
        for (int i = 0; i < 6; ++i) {
            auto* place = Ctl<ui::Image>("iDigit", i);
            if (place->isHidden()) {
                text += ' ';
                continue;
            }
            const qint64 key = place->Picture().cacheKey();
            char c = '?';
            if (key == Ctl<ui::Image>("iMinus")->Picture().cacheKey())
                c = '-';
            for (int d = 0; d <= 9; ++d) {
                if (key == Ctl<ui::Image>("iNum", d)->Picture().cacheKey())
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
        return {};
    }

    QTemporaryDir dir;
    Timeline timeline;
    PlayerVariables vars;
    ui::AppFocusHook hook;
    RecordingPacing pacing;
    RecordingSoundOutput sound;
    ScriptedCards cards;
    struct Message {
        QString title;
        QString text;
        int32_t creditsMeanwhile;
    };
    std::vector<Message> messages;
    std::function<void(const QString&, const QString&)> defaultMessage;
    std::unique_ptr<TableWindow> table;
};

} // namespace kestrel::test
