// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help file's topics, by number: the generator writes each page under
// its number and links pages by it, and each window opens the help at its
// own page with F1. Numbers are the file's: a page keeps its number for good.

#include <array>
#include <optional>
#include <string_view>

namespace kestrel::help {

inline constexpr int kContentsTopic = 0;
inline constexpr int kHowToPlayTopic = 1;
inline constexpr int kOptionsTopic = 2;
inline constexpr int kCardBackTopic = 3;
inline constexpr int kPayTableTopic = 4;
inline constexpr int kShortcutsTopic = 5;
inline constexpr int kStatisticsTopic = 6;
inline constexpr int kSettingsFileTopic = 7;
inline constexpr int kPlayingWellTopic = 8;
inline constexpr int kStrategyChartTopic = 9;
inline constexpr int kGamesTopic = 10;
inline constexpr int kTrainerTopic = 11;
// Every game has a page, from this number on in the order of kGames.
inline constexpr int kFirstGameTopic = 12;

// The names the generator's page texts use for the numbers
// ("[[options|Options]]", "@topic options Options").
struct NamedTopic {
    std::string_view name;
    int number;
};

inline constexpr std::array<NamedTopic, 12> kNamedTopics{{
    {"contents", kContentsTopic},
    {"how-to-play", kHowToPlayTopic},
    {"options", kOptionsTopic},
    {"card-back", kCardBackTopic},
    {"pay-table", kPayTableTopic},
    {"shortcuts", kShortcutsTopic},
    {"statistics", kStatisticsTopic},
    {"settings-file", kSettingsFileTopic},
    {"playing-well", kPlayingWellTopic},
    {"strategy-chart", kStrategyChartTopic},
    {"games", kGamesTopic},
    {"trainer", kTrainerTopic},
}};

constexpr std::optional<int> TopicNamed(std::string_view name) {
    for (const NamedTopic& topic : kNamedTopics)
        if (topic.name == name)
            return topic.number;
    return std::nullopt;
}

} // namespace kestrel::help
