// SPDX-License-Identifier: GPL-3.0-or-later
// The game table by itself, to play by hand: real pictures, real sounds (when
// the machine has an output), real pauses. Not a test.
//
//   table_demo [--cards N,N,...] [--credits N] [--settings FILE] [--play 1]
//
// --cards deals the given cards (indexes 0..51: ace..king of spades,
// diamonds, clubs, hearts) first, then random cards; --credits starts the
// machine with that balance; --settings reads the settings from FILE (a fresh file
// by default); --play 1 plays one hand by itself (DEAL, hold all, DRAW) and
// closes the table, for listening to it without a display.
#include "assets/MyCards.h"
#include "assets/Pictures.h"
#include "engine/Deck.h"
#include "engine/Machine.h"
#include "platform/Clock.h"
#include "platform/SoundOutput.h"
#include "settings/SettingsFile.h"
#include "table/TableWindow.h"
#include "ui/AppFocusHook.h"
#include "ui/HelpViewer.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>

namespace {

// Deals the chosen cards first, then random ones.
class ChosenThenRandom : public kestrel::UniformSource {
  public:
    explicit ChosenThenRandom(std::deque<int> cards) : cards_(std::move(cards)) {}
    double Next() override {
        if (cards_.empty())
            return random_.Next();
        const int index = cards_.front();
        cards_.pop_front();
        return (index + 0.5) / kestrel::kCardCount;
    }
    void Reseed(float seed) override { random_.Reseed(seed); }

  private:
    std::deque<int> cards_;
    kestrel::MixingRandom random_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    std::deque<int> chosen;
    int credits = 0;
    bool play = false;
    QTemporaryDir settingsDir;
    QString settings = settingsDir.path() + QStringLiteral("/Kestrel.ini");
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--cards")) {
            for (const QString& n : args[i + 1].split(QLatin1Char(',')))
                chosen.push_back(n.toInt());
        } else if (args[i] == QLatin1String("--credits")) {
            credits = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--play")) {
            play = args[i + 1] == QLatin1String("1");
        } else if (args[i] == QLatin1String("--settings")) {
            settings = args[i + 1];
        }
    }

    kestrel::Machine machine(credits, kestrel::Machine::kMinBet);
    kestrel::GameSettings gameSettings;
    const kestrel::SettingsFile settingsFile(settings.toStdString());
    kestrel::ui::AppFocusHook hook;
    auto sound = kestrel::MakeSoundOutput();
    kestrel::Clock clock;
    ChosenThenRandom random(chosen);
    kestrel::HelpViewer help;
    kestrel::TableWindow table(
        kestrel::TableParts{.machine = machine,
                            .settings = gameSettings,
                            .settingsFile = settingsFile,
                            .hook = hook,
                            .metrics = kestrel::ui::ScreenMetrics::FromPrimaryScreen(),
                            .pictures = &kestrel::Picture,
                            .cards = kestrel::MyCards::Instance(),
                            .sound = *sound,
                            .clock = clock,
                            .random = random,
                            .help = &help});
    QObject::connect(&table, &kestrel::ui::Form::Closed, &app, &QCoreApplication::quit);
    table.Open();
    if (play) {
        QTimer::singleShot(300, &table, [&table] {
            table.DealHand();
            for (int k = 1; k <= 5; ++k)
                table.ToggleHold(k);
            table.DrawCards();
            QTimer::singleShot(1500, &table, [&table] { table.Exit(); });
        });
    }
    return app.exec();
}
