// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/Catalogue.h"

#include "assets/art/CaptionNames.h"
#include "engine/Game.h"
#include "tools/artgen/ButtonArt.h"
#include "tools/artgen/CardArt.h"
#include "tools/artgen/SkinArt.h"
#include "tools/artgen/TableBits.h"

#include <set>

namespace artgen {

std::vector<PictureEntry> AllPictures() {
    std::vector<PictureEntry> all;
    auto add = [&all](const QString& name, std::function<QImage(int)> make) {
        all.push_back({name, std::move(make)});
    };
    auto two = [](int k) { return QString::number(k).rightJustified(2, '0'); };
    // The 52 cards and the two jokers.
    for (int k = 0; k < kestrel::kMaxDeckCount; ++k)
        add("cards/face_" + two(k), [k](int s) { return CardFace(k, kCardWhite, s); });
    for (int k = 0; k < kestrel::kMaxDeckCount; ++k)
        add("cards/hilite_" + two(k), [k](int s) { return CardFace(k, kCardHeld, s); });
    // The four-colour deck's diamonds and clubs, plain and held; its spades,
    // hearts and joker are those above.
    for (const char* ground : {"face", "hilite"})
        for (int k = 0; k < kestrel::kCardCount; ++k)
            if (ChangesInFourColours(k)) {
                const QColor colour = QLatin1String(ground) == "face" ? kCardWhite : kCardHeld;
                add(QStringLiteral("cards/fourcolour_%1_").arg(QLatin1String(ground)) + two(k),
                    [k, colour](int s) { return CardFace(k, colour, s, DeckInks::FourColour); });
            }
    add("cards/back_0", [](int s) { return CardBackPicture(0, s); });
    add("cards/back_1", [](int s) { return CardBackPicture(1, s); });
    for (int d = 0; d < 10; ++d)
        add("table/digit_" + QString::number(d), [d](int s) { return LedDigit(d, s); });
    add("table/minus", [](int s) { return LedMinus(s); });
    // Every game's result captions, each text once: the machine's own game
    // comes first, with its ten "table/result_N".
    std::set<QString> captions;
    for (const kestrel::Game& game : kestrel::kGames)
        for (const kestrel::CategoryName& category : game.categories) {
            const QString name = kestrel::CaptionPictureName(category.caption);
            if (captions.insert(name).second)
                add(name, [text = category.caption](int s) { return LedCaption(text, s); });
        }
    add("table/hold", [](int s) { return HoldMarker(s); });
    for (int n = 1; n <= 5; ++n)
        add("table/klabel_" + QString::number(n), [n](int s) { return KeyCap(n, s); });
    add("table/sound_on", [](int s) { return SoundIndicator(true, s); });
    add("table/sound_off", [](int s) { return SoundIndicator(false, s); });
    add("table/skin", [](int s) { return TableSkin(s); });
    add("icons/caption", [](int s) { return AppIcon(16, s); });
    for (int n : {16, 32, 48, 64, 128, 256})
        add("icons/app_" + QString::number(n), [n](int s) { return AppIcon(n, s); });
    add("dialogs/options_skin", [](int s) { return OptionsSkin(s); });
    add("dialogs/disp_skin", [](int s) { return DispSkin(s); });
    add("dialogs/cardback_skin", [](int s) { return CardBackSkin(s); });
    add("dialogs/suits_two_colours", [](int s) { return SuitsSample(DeckInks::TwoColour, s); });
    add("dialogs/suits_four_colours", [](int s) { return SuitsSample(DeckInks::FourColour, s); });
    add("dialogs/game_skin", [](int s) { return GameSkin(s); });
    for (int v : {0, 1}) {
        add("dialogs/check_" + QString::number(v), [v](int s) { return CheckBox(v == 1, s); });
        add("dialogs/option_" + QString::number(v), [v](int s) { return OptionCircle(v == 1, s); });
    }
    add("dialogs/payoffs", [](int s) { return PayoffsTable(s); });
    add("splash/splash", [](int s) { return SplashArt(s); });
    add("splash/bottom", [](int s) { return SplashBottom(s); });
    add("splash/winline_ground", [](int s) { return SplashWinLineGround(s); });
    for (const QString& kind : ButtonKinds()) {
        add("buttons/" + kind + "_normal",
            [kind](int s) { return ButtonPicture(kind, ButtonState::Normal, s); });
        add("buttons/" + kind + "_down",
            [kind](int s) { return ButtonPicture(kind, ButtonState::Down, s); });
        if (ButtonHasFocus(kind))
            add("buttons/" + kind + "_focus",
                [kind](int s) { return ButtonPicture(kind, ButtonState::Focus, s); });
    }
    return all;
}

} // namespace artgen
