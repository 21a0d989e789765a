// SPDX-License-Identifier: GPL-3.0-or-later
// The table draws every face in the deck colours of the setting: with the
// four-colour deck the clubs green and the diamonds blue, dealt, held, drawn
// and between hands; otherwise black and red. A change from the options
// shows at once on the faces already on the table.

#include "tests/table/TableHarness.h"

#include <QImage>

namespace kestrel::test {
namespace {

// The suits' inks on the faces.
const QColor kBlack(18, 18, 24), kRed(206, 18, 38), kGreen(8, 130, 84), kBlue(22, 50, 224);
// The held card's ground, just inside its top edge.
const QColor kHeldGround(150, 236, 252);

// A club, a diamond, a court club, a court diamond and a spade.
const std::vector<int> kHand{CardOf(5, C), CardOf(9, D), CardOf(13, C), CardOf(12, D),
                             CardOf(7, S)};

QImage Shown(const TableHarness& h, int slot) {
    return h.Ctl<ui::TransparentPicture>("cardSlot", slot)
        ->Picture()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int CountInk(const QImage& img, QColor ink) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == ink ? 1 : 0;
    return n;
}

// The face in a card place is printed in `ink` and not in `other`.
void ExpectInk(const TableHarness& h, int slot, QColor ink, QColor other) {
    const QImage img = Shown(h, slot);
    ASSERT_FALSE(img.isNull()) << "slot " << slot;
    EXPECT_GT(CountInk(img, ink), 0) << "slot " << slot;
    EXPECT_EQ(CountInk(img, other), 0) << "slot " << slot;
}

// What a club and a diamond are printed in, with the setting on or off.
struct Inks {
    QColor club, notClub, diamond, notDiamond;
};

Inks InksOf(bool fourColour) {
    return fourColour ? Inks{kGreen, kBlack, kBlue, kRed} : Inks{kBlack, kGreen, kRed, kBlue};
}

struct DeckCase {
    const char* name;
    const char* ini; // the settings file the run starts with
    bool fourColour;
};

void PrintTo(const DeckCase& c, std::ostream* os) {
    *os << c.name;
}

class FacesInDeckColours : public ::testing::TestWithParam<DeckCase> {};

TEST_P(FacesInDeckColours, FollowTheSettingThroughAHand) {
    TableHarness h(1, QString::fromLatin1(GetParam().ini));
    h.Open();
    ASSERT_EQ(h.settings.fourColourDeck, GetParam().fourColour);
    const Inks inks = InksOf(GetParam().fourColour);

    h.Deal(kHand);
    for (int slot : {1, 3})
        ExpectInk(h, slot, inks.club, inks.notClub);
    for (int slot : {2, 4})
        ExpectInk(h, slot, inks.diamond, inks.notDiamond);
    ExpectInk(h, 5, kBlack, kGreen);

    // Held: the held face in the same colours.
    h.ClickCard(1);
    h.ClickCard(2);
    for (int slot : {1, 2})
        EXPECT_EQ(Shown(h, slot).pixelColor(40, 3), kHeldGround) << "slot " << slot;
    ExpectInk(h, 1, inks.club, inks.notClub);
    ExpectInk(h, 2, inks.diamond, inks.notDiamond);

    // Drawn: the replacements, and the held cards plain again.
    h.Draw({}, {CardOf(2, D), CardOf(10, C), CardOf(1, S)});
    ExpectInk(h, 1, inks.club, inks.notClub);
    ExpectInk(h, 2, inks.diamond, inks.notDiamond);
    ExpectInk(h, 3, inks.diamond, inks.notDiamond);
    ExpectInk(h, 4, inks.club, inks.notClub);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(Shown(h, slot).pixelColor(40, 3), QColor(255, 255, 255)) << "slot " << slot;

    // Between hands, a hold set shows its held face in the same colours.
    h.ClickCard(4);
    EXPECT_EQ(Shown(h, 4).pixelColor(40, 3), kHeldGround);
    ExpectInk(h, 4, inks.club, inks.notClub);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FacesInDeckColours,
    ::testing::Values(DeckCase{"NoFile", "", false},
                      DeckCase{"Off", "[SETTINGS]\nFourColourDeck=False\n", false},
                      DeckCase{"On", "[SETTINGS]\nFourColourDeck=True\n", true}),
    CaseName{});

// The options' OK changes the setting; as the options close every face on
// the table takes the new colours at once, a held one staying held. The
// faces are the card store's own pictures of the deck chosen.
TEST(DeckColours, AChangeFromTheOptionsShowsAtOnceOnTheFacesDealt) {
    TableHarness h;
    h.Open();
    const MyCards& store = MyCards::Instance();

    // Before the first deal the card places show backs, and still do.
    h.settings.fourColourDeck = true;
    h.table->OptionsClosed();
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_TRUE(h.ShowsBack(slot, 0)) << "slot " << slot;
    h.settings.fourColourDeck = false;
    h.table->OptionsClosed();

    h.Deal(kHand);
    h.ClickCard(2); // the diamond, held
    for (bool fourColour : {true, false, true}) {
        h.settings.fourColourDeck = fourColour;
        h.table->OptionsClosed();
        const Inks inks = InksOf(fourColour);
        const DeckColours deck = DeckColoursOf(fourColour);
        ExpectInk(h, 1, inks.club, inks.notClub);
        ExpectInk(h, 2, inks.diamond, inks.notDiamond);
        ExpectInk(h, 3, inks.club, inks.notClub);
        EXPECT_EQ(Shown(h, 2).pixelColor(40, 3), kHeldGround) << fourColour;
        for (int slot = 1; slot <= 5; ++slot) {
            const int k = kHand[size_t(slot - 1)];
            const QPixmap& expected = slot == 2 ? store.HiLite(k, deck) : store.Face(k, deck);
            EXPECT_EQ(h.Ctl<ui::TransparentPicture>("cardSlot", slot)->Picture().cacheKey(),
                      expected.cacheKey())
                << "slot " << slot << " four colours " << fourColour;
        }
        EXPECT_TRUE(h.table->Held(2));
    }

    // A draw after the change keeps to it.
    h.Draw({}, {CardOf(3, C), CardOf(4, D), CardOf(5, D), CardOf(6, C)});
    ExpectInk(h, 1, kGreen, kBlack);
    ExpectInk(h, 3, kBlue, kRed);
    ExpectInk(h, 5, kGreen, kBlack);
}

} // namespace
} // namespace kestrel::test
