// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/analyze/CommandLine.h"

#include <algorithm>
#include <cctype>

namespace kestrel::analyze {

namespace {

constexpr std::string_view kRankLetters = "A23456789TJQK"; // face % 13
constexpr std::string_view kSuitLetters = "SDCH";          // face / 13
constexpr std::string_view kJokerName = "JK";

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

int ParseCard(std::string_view name, const Game& game) {
    const auto bad = [&] {
        return UsageError(QuotedExcerpt(name) +
                          " is not a card: use a rank A K Q J T (or 10) 9 to 2 and a suit "
                          "S H D C, as in AS or 10h" +
                          (game.deckCount > kCardCount ? ", or JK for the joker" : ""));
    };
    if (name.size() < 2 || name.size() > 3)
        throw bad();
    if (name.size() == 2 && Upper(name[0]) == kJokerName[0] && Upper(name[1]) == kJokerName[1]) {
        if (game.deckCount <= kJokerIndex)
            throw UsageError("the joker (JK) is not dealt in " + std::string(game.name) +
                             ": only in joker-poker and double-joker");
        return kJokerIndex;
    }
    const std::string_view rankText = name.substr(0, name.size() - 1);
    size_t rank = std::string_view::npos;
    if (rankText == "10")
        rank = kRankLetters.find('T');
    else if (rankText.size() == 1)
        rank = kRankLetters.find(Upper(rankText.front()));
    const size_t suit = kSuitLetters.find(Upper(name.back()));
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        throw bad();
    return static_cast<int>(suit * 13 + rank);
}

// The forms of the command: the option that chooses one, what it does and
// the options it uses besides.
struct Form {
    std::string_view option; // none for the analysis of a whole game
    std::string_view what;
    std::array<std::string_view, 5> uses;
};

constexpr std::array<Form, 6> kForms{{
    {"--list-games", "--list-games lists every game with its standard table", {"--json"}},
    {"--list-tables", "--list-tables lists the well-known tables", {"--json", "--game"}},
    {"--strategy",
     "--strategy is the chart of the whole game",
     {"--json", "--game", "--paytable", "--table", "--check"}},
    {"--break-even",
     "--break-even is the royal of a whole game",
     {"--json", "--game", "--paytable", "--table"}},
    {"--hand",
     "--hand is the analysis of one dealt hand",
     {"--json", "--game", "--paytable", "--table"}},
    {"", "", {"--json", "--game", "--paytable", "--table"}},
}};

} // namespace

std::string CardName(int face) {
    if (face == kJokerIndex || face == kSecondJokerIndex)
        return std::string(kJokerName);
    return {kRankLetters[static_cast<size_t>(face % 13)],
            kSuitLetters[static_cast<size_t>(face / 13)]};
}

std::array<uint8_t, kSlotCount> ParseHand(std::string_view text, const Game& game) {
    std::vector<int> faces;
    for (std::string_view field : Split(text, " \t,")) {
        if (field.empty())
            continue;
        int face = ParseCard(field, game);
        // A second JK is the second joker where the deck has one.
        const auto given = [&](int card) {
            return std::find(faces.begin(), faces.end(), card) != faces.end();
        };
        if (face == kJokerIndex && given(face) && game.deckCount > kSecondJokerIndex)
            face = kSecondJokerIndex;
        if (given(face))
            throw UsageError("the card " + CardName(face) + " is given twice");
        faces.push_back(face);
    }
    if (faces.size() != kSlotCount)
        throw UsageError("a hand is five cards, got " + std::to_string(faces.size()) + " in " +
                         QuotedExcerpt(text));
    std::array<uint8_t, kSlotCount> hand{};
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        hand[slot] = static_cast<uint8_t>(faces[slot]);
    return hand;
}

GamePayTable ParsePayTable(std::string_view text, const Game& game) {
    try {
        return kestrel::ParsePayTable(game, text, kMaxMultiplier);
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }
}

Request ParseArguments(const std::vector<std::string_view>& arguments) {
    Request request;
    // The hand and the pay table are read once the game is known, wherever
    // --game stands.
    std::optional<std::string_view> handText;
    std::optional<std::string_view> payTableText;
    std::optional<std::string_view> tableName;
    std::optional<std::string_view> gameName;
    std::vector<std::string_view> given; // the options, -h as --help
    const auto once = [](std::optional<std::string_view>& slot, std::string_view option,
                         std::string_view value) {
        if (slot)
            throw UsageError("option " + std::string(option) + " is given twice");
        slot = value;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        std::optional<std::string_view> value;
        if (const size_t equals = option.find('=');
            option.starts_with("--") && equals != option.npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        const auto takeValue = [&]() -> std::string_view {
            if (value)
                return *value;
            if (i + 1 >= arguments.size())
                throw UsageError("option " + std::string(option) + " needs a value");
            return arguments[++i];
        };
        const auto noValue = [&] {
            if (value)
                throw UsageError("option " + std::string(option) + " takes no value");
        };
        if (option == "--help" || option == "-h") {
            noValue();
            request.help = true;
        } else if (option == "--json") {
            noValue();
            request.json = true;
        } else if (option == "--list-games") {
            noValue();
            request.listGames = true;
        } else if (option == "--list-tables") {
            noValue();
            request.listTables = true;
        } else if (option == "--break-even") {
            noValue();
            request.breakEven = true;
        } else if (option == "--strategy") {
            noValue();
            request.strategy = true;
        } else if (option == "--check") {
            noValue();
            request.check = true;
        } else if (option == "--game") {
            once(gameName, option, takeValue());
        } else if (option == "--hand") {
            once(handText, option, takeValue());
        } else if (option == "--paytable") {
            once(payTableText, option, takeValue());
        } else if (option == "--table") {
            once(tableName, option, takeValue());
        } else if (option.starts_with("-")) {
            throw UsageError("unknown option " + QuotedExcerpt(arguments[i]));
        } else {
            throw UsageError("unexpected argument " + QuotedExcerpt(option) +
                             ": a hand goes after --hand, in quotes");
        }
        given.push_back(option == "-h" ? "--help" : option);
    }
    if (request.help)
        return request;
    // Each form of the command refuses every option it has no use for, the
    // first one given named.
    const Form& form = request.listGames    ? kForms[0]
                       : request.listTables ? kForms[1]
                       : request.strategy   ? kForms[2]
                       : request.breakEven  ? kForms[3]
                       : handText           ? kForms[4]
                                            : kForms[5];
    for (const std::string_view option : given) {
        if (option == form.option ||
            std::find(form.uses.begin(), form.uses.end(), option) != form.uses.end())
            continue;
        // Of the options, only --check has no use in the analysis of a whole game.
        if (form.option.empty())
            throw UsageError("--check checks the chart of --strategy: give both");
        throw UsageError(std::string(form.what) + ": it takes no " + std::string(option));
    }
    if (gameName) {
        request.game = FindGame(*gameName);
        if (request.game == nullptr)
            throw UsageError("there is no game " + QuotedExcerpt(*gameName) +
                             " (--list-games lists them)");
    }
    request.allGames = !gameName;
    if (payTableText && tableName)
        throw UsageError("give the pays with --paytable or --table, not both");
    request.payTable = request.game->defaultPays;
    if (payTableText)
        request.payTable = ParsePayTable(*payTableText, *request.game);
    if (tableName) {
        const NamedPayTable* table = FindNamedTable(*request.game, *tableName);
        if (table == nullptr)
            throw UsageError("there is no table " + QuotedExcerpt(*tableName) + " of " +
                             std::string(request.game->name) + " (--list-tables --game " +
                             std::string(request.game->key) + " lists them)");
        request.payTable = table->pays;
    }
    if (handText)
        request.hand = ParseHand(*handText, *request.game);
    return request;
}

} // namespace kestrel::analyze
