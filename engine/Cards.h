#pragma once
// Card numbering of the poker machine.
//
// A card is a number n from 1 to 52; its face index (the index of its picture
// in the image store) is n - 1. Ranks run 1 (ace) to 13 (king), suits 1 to 4
// in the order spades, diamonds, clubs, hearts.

#include <array>
#include <cstdint>

namespace kestrel {

inline constexpr int kCardCount = 52;
inline constexpr int kSlotCount = 5;

enum Suit : int16_t { Spades = 1, Diamonds = 2, Clubs = 3, Hearts = 4 };

constexpr int16_t RankOfCard(int n) {
    return static_cast<int16_t>((n - 1) % 13 + 1);
}
constexpr int16_t SuitOfCard(int n) {
    return static_cast<int16_t>((n - 1) / 13 + 1);
}
constexpr int CardOfFace(int faceIndex) {
    return faceIndex + 1;
}
constexpr int FaceOfCard(int n) {
    return n - 1;
}
constexpr bool IsRedSuit(int suit) {
    return suit == Diamonds || suit == Hearts;
}

// The rank and suit table: rows 0..52 (row = card number), columns 0..2
// (1 = rank, 2 = suit). Row 0 and column 0 stay 0. Every access is checked:
// an index outside the table throws std::out_of_range and never touches
// memory outside it.
class CardInfoTable {
  public:
    static constexpr int kRows = kCardCount + 1;
    static constexpr int kColumns = 3;
    static constexpr int kRankColumn = 1;
    static constexpr int kSuitColumn = 2;

    // Fills rank and suit for n = 1..52 in card order.
    void Fill();
    // Puts every entry back to 0 (the state before Fill).
    void Clear() { cells_ = {}; }

    int16_t at(int row, int column) const;
    int16_t& at(int row, int column);
    int16_t operator()(int row, int column) const { return at(row, column); }

  private:
    std::array<std::array<int16_t, kColumns>, kRows> cells_{};
};

} // namespace kestrel
