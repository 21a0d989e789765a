#include "engine/HandRank.h"

namespace kestrel {

HandResult RankHand(std::span<const uint8_t, kSlotCount> faces) {
    const HandCategory category = RankCategory(faces);
    return HandResult{category, kPayTable[static_cast<size_t>(category)]};
}

} // namespace kestrel
