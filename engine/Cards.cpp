#include "engine/Cards.h"

#include <stdexcept>

namespace kestrel {

void CardInfoTable::Fill() {
    for (int n = 1; n <= kCardCount; ++n) {
        at(n, kRankColumn) = RankOfCard(n);
        at(n, kSuitColumn) = SuitOfCard(n);
    }
}

int16_t CardInfoTable::at(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        throw std::out_of_range("CardInfo index outside the table");
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

int16_t& CardInfoTable::at(int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        throw std::out_of_range("CardInfo index outside the table");
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

} // namespace kestrel
