// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HandRank.h"

namespace kestrel {

HandResult RankHand(std::span<const uint8_t, kSlotCount> faces) {
    const HandCategory category = RankCategory(faces);
    return HandResult{category, kPayTable[static_cast<size_t>(category)]};
}

HandResult RankHand(const std::array<Card, kSlotCount>& cards) {
    std::array<uint8_t, kSlotCount> faces{};
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = cards[i].index;
    return RankHand(faces);
}

} // namespace kestrel
