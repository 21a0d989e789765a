#pragma once
// The program-wide values of one run: balance, bet, statistics, the page the
// payoffs/statistics window opens on, the mirrors of the eight settings and
// the paths. main() owns the one instance and hands it to the windows by
// reference; a test builds a fresh one.

#include <cstdint>
#include <string>

namespace kestrel {

struct PlayerVariables {
    // Game values; none is kept between runs.
    int32_t Credits = 0;
    int32_t Bet = 1;
    int32_t HandsPlayed = 0;
    int32_t HandsWon = 0;
    int16_t DispMode = 0; // 1 = payoffs page, anything else = statistics page

    // The balance the statistics count from; every run starts at 0.
    static constexpr int32_t StartingScore = 0;

    // Settings mirrors. They start at 0 / false and are read from the
    // settings file when the table is built.
    bool Audio = false; // the table's sound switch
    int16_t CardSpeed = 0;
    int16_t CardBack = 0;
    bool CardLabels = false;
    bool FlashLED = false;
    bool StatsOnExit = false;
    bool Flip = false;
    bool CoinPayoff = false;

    // Paths: the program folder (ending in '/'), the settings file and the
    // section every setting lives in.
    std::string AppPath;
    std::string IniFile;
    std::string IniSection;
};

// Turn-over pause before each card is shown, in milliseconds, for a card
// speed: 0 slow, 1 medium, 2 fast; any other value turns cards at once.
constexpr int TurnOverPauseMs(int cardSpeed) {
    switch (cardSpeed) {
    case 0:
        return 190;
    case 1:
        return 92;
    case 2:
        return 45;
    default:
        return 0;
    }
}

} // namespace kestrel
