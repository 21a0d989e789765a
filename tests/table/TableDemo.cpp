// The game table by itself, to play by hand: real pictures, real sounds (when
// the machine has an output), real pauses. Not a test.
//
//   table_demo [--cards N,N,...] [--credits N] [--settings FILE] [--play 1]
//
// --cards deals the given card numbers (1..52: ace..king of spades, diamonds,
// clubs, hearts) first, then random cards; --credits sets the balance after
// the table is built; --settings reads the settings from FILE (a fresh file
// by default); --play 1 plays one hand by itself (DEAL, hold all, DRAW) and
// closes the table, for listening to it without a display.
#include "ui/AppFocusHook.h"
#include "engine/Dealer.h"
#include "ui/HelpViewer.h"
#include "assets/MyCards.h"
#include "platform/Pacing.h"
#include "assets/Pictures.h"
#include "engine/PlayerVariables.h"
#include "platform/SoundOutput.h"
#include "table/TableWindow.h"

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
        const int n = cards_.front();
        cards_.pop_front();
        return (n - 0.5) / kestrel::kCardCount;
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

    kestrel::PlayerVariables vars;
    vars.IniFile = settings.toStdString();
    kestrel::ui::AppFocusHook hook;
    auto sound = kestrel::MakeSoundOutput();
    kestrel::Pacing pacing;
    ChosenThenRandom random(chosen);
    kestrel::HelpViewer help;
    kestrel::TableWindow table(vars, hook, kestrel::ui::ScreenMetrics::FromPrimaryScreen(),
                               &kestrel::Picture, kestrel::MyCards::Instance(), *sound, pacing,
                               random, &help);
    QObject::connect(&table, &kestrel::ui::Form::Unloaded, &app, &QCoreApplication::quit);
    table.Load();
    if (credits != 0) {
        vars.Credits = credits;
        table.ShowBalance();
    }
    if (play) {
        QTimer::singleShot(300, &table, [&table] {
            table.cmdDeal_Click();
            for (int k = 1; k <= 5; ++k)
                table.DCard_Click(k);
            table.cmdDraw_Click();
            QTimer::singleShot(1500, &table, [&table] { table.cmdExit_Click(); });
        });
    }
    return app.exec();
}
