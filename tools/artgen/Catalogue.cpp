#include "Catalogue.h"

#include "ButtonArt.h"
#include "CardArt.h"
#include "SkinArt.h"
#include "TableBits.h"

namespace artgen {

std::vector<PictureEntry> AllPictures() {
    std::vector<PictureEntry> all;
    auto add = [&all](const QString& name, std::function<QImage()> make) {
        all.push_back({name, std::move(make)});
    };
    auto two = [](int k) { return QString::number(k).rightJustified(2, '0'); };
    for (int k = 0; k < 52; ++k)
        add("cards/face_" + two(k), [k] { return CardFace(k); });
    for (int k = 0; k < 52; ++k)
        add("cards/hilite_" + two(k), [k] { return CardFace(k, kCardHeld); });
    add("cards/back_0", [] { return CardBackPicture(0); });
    add("cards/back_1", [] { return CardBackPicture(1); });
    for (int d = 0; d < 10; ++d)
        add("table/digit_" + QString::number(d), [d] { return LedDigit(d); });
    add("table/minus", [] { return LedMinus(); });
    for (int i = 0; i < 10; ++i)
        add("table/result_" + QString::number(i), [i] { return LedCaption(i); });
    add("table/hold", [] { return HoldMarker(); });
    for (int n = 1; n <= 5; ++n)
        add("table/klabel_" + QString::number(n), [n] { return KeyCap(n); });
    add("table/sound_on", [] { return SoundIndicator(true); });
    add("table/sound_off", [] { return SoundIndicator(false); });
    add("table/skin", [] { return TableSkin(); });
    add("icons/caption", [] { return AppIcon(16); });
    for (int n : {16, 32, 48, 64, 128, 256})
        add("icons/app_" + QString::number(n), [n] { return AppIcon(n); });
    add("dialogs/options_skin", [] { return OptionsSkin(); });
    add("dialogs/disp_skin", [] { return DispSkin(); });
    add("dialogs/cardback_skin", [] { return CardBackSkin(); });
    for (int v : {0, 1}) {
        add("dialogs/check_" + QString::number(v), [v] { return CheckBox(v == 1); });
        add("dialogs/option_" + QString::number(v), [v] { return OptionCircle(v == 1); });
    }
    add("dialogs/payoffs", [] { return PayoffsTable(); });
    add("splash/splash", [] { return SplashArt(); });
    add("splash/bottom", [] { return SplashBottom(); });
    for (const QString& kind : ButtonKinds()) {
        add("buttons/" + kind + "_normal",
            [kind] { return ButtonPicture(kind, ButtonState::Normal); });
        add("buttons/" + kind + "_down", [kind] { return ButtonPicture(kind, ButtonState::Down); });
        if (ButtonHasFocus(kind))
            add("buttons/" + kind + "_focus",
                [kind] { return ButtonPicture(kind, ButtonState::Focus); });
    }
    return all;
}

} // namespace artgen
