// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Game.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace kestrel {

namespace {

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

int64_t ParseMultiplier(std::string_view field, size_t position, int64_t maxMultiplier) {
    field = Trim(field);
    if (field.empty())
        throw std::invalid_argument("multiplier " + std::to_string(position) +
                                    " of the pay table is empty");
    if (field.front() == '-')
        throw std::invalid_argument("multiplier " + QuotedExcerpt(field) + " is negative");
    int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error == std::errc::invalid_argument || end != field.data() + field.size())
        throw std::invalid_argument("multiplier " + QuotedExcerpt(field) +
                                    " is not a whole number of coins");
    if (error == std::errc::result_out_of_range || value > maxMultiplier)
        throw std::invalid_argument("multiplier " + QuotedExcerpt(field) + " is above " +
                                    std::to_string(maxMultiplier));
    return value;
}

} // namespace

const Game* FindGame(std::string_view key) {
    for (const Game& game : kGames)
        if (game.key == key)
            return &game;
    return nullptr;
}

const NamedPayTable* FindNamedTable(const Game& game, std::string_view name) {
    const std::string wanted = Lowered(name);
    for (const NamedPayTable& table : game.tables)
        if (Lowered(table.name) == wanted)
            return &table;
    return nullptr;
}

const NamedPayTable* NamedTableOf(const Game& game, const GamePayTable& pays) {
    for (const NamedPayTable& table : game.tables)
        if (table.pays == pays)
            return &table;
    return nullptr;
}

int64_t DealCount(const Game& game) {
    const int64_t n = game.deckCount;
    return n * (n - 1) * (n - 2) * (n - 3) * (n - 4) / 120;
}

int64_t PayPerCoin(const Game& game, const GamePayTable& pays, int category, int bet) {
    if (category < 0 || static_cast<size_t>(category) >= pays.size())
        return 0;
    const int64_t pay = pays[static_cast<size_t>(category)];
    if (game.royalBonusAtMaxCoins && category == game.NaturalRoyal() && bet < kMaxCoins)
        return std::min(pay, kRoyalPayBelowMaxCoins);
    return pay;
}

GamePayTable PaysAtBet(const Game& game, const GamePayTable& pays, int bet) {
    GamePayTable atBet = pays;
    for (size_t c = 0; c < pays.size(); ++c)
        atBet[c] = PayPerCoin(game, pays, static_cast<int>(c), bet);
    return atBet;
}

GamePayTable ReturnsPerCoin(const Game& game, const GamePayTable& paysAtBet) {
    GamePayTable returns = paysAtBet;
    for (size_t c = 0; c < paysAtBet.size(); ++c)
        returns[c] = ReturnPerCoin(game.payRule, paysAtBet[c]);
    return returns;
}

int64_t BalanceChange(const Game& game, int64_t multiplier, int bet) {
    return (ReturnPerCoin(game.payRule, multiplier) - 1) * bet;
}

void CheckPayTable(const Game& game, const GamePayTable& pays, int64_t maxMultiplier) {
    if (pays.size() != game.categories.size())
        throw std::invalid_argument(std::string(game.name) + " has " +
                                    std::to_string(game.categories.size()) +
                                    " categories, the pay table " + std::to_string(pays.size()));
    if (pays[0] != 0)
        throw std::invalid_argument("a losing hand must pay 0");
    for (size_t c = 1; c < pays.size(); ++c)
        if (pays[c] < 0 || pays[c] > maxMultiplier)
            throw std::invalid_argument("multiplier " + std::to_string(pays[c]) +
                                        " is outside 0.." + std::to_string(maxMultiplier));
}

GamePayTable ParsePayTable(const Game& game, std::string_view text, int64_t maxMultiplier) {
    const auto fields = SplitAtCommas(text);
    const size_t wanted = game.categories.size() - 1;
    if (fields.size() != wanted)
        throw std::invalid_argument(
            "a pay table of " + std::string(game.name) + " is " + std::to_string(wanted) +
            " multipliers (" + Lowered(game.categories[1].name) + " up to " +
            Lowered(game.categories.back().name) + ") separated by commas, got " +
            std::to_string(fields.size()) + " in " + QuotedExcerpt(text));
    std::array<int64_t, kMaxCategories> perCoin{};
    for (size_t i = 0; i < fields.size(); ++i)
        perCoin[i + 1] = ParseMultiplier(fields[i], i + 1, maxMultiplier);
    const GamePayTable pays(std::span<const int64_t>(perCoin.data(), wanted + 1));
    CheckPayTable(game, pays, maxMultiplier);
    return pays;
}

std::string QuotedExcerpt(std::string_view text) {
    bool cut = false;
    if (text.size() > kQuotedBytes) {
        // Back to the first byte of a character (UTF-8 continuation bytes are
        // 10xxxxxx, at most three of them to a character).
        size_t end = kQuotedBytes;
        while (end > kQuotedBytes - 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string quoted(1, '\'');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        quoted += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    if (cut)
        quoted += "...";
    quoted += '\'';
    return quoted;
}

std::string PayTableText(const GamePayTable& pays) {
    std::string text;
    for (size_t c = 1; c < pays.size(); ++c) {
        if (c > 1)
            text += ',';
        text += std::to_string(pays[c]);
    }
    return text;
}

} // namespace kestrel
