// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which picture shows a result caption on the table's read-out strip. The
// generator names the pictures it draws by this, and the table finds them
// by it, so a caption text always finds its own picture.

#include <QString>
#include <string_view>

namespace kestrel {

// The picture of a result caption, by its text as a game's categories spell
// it (engine/Game.h): "table/result_0" .. "table/result_9" for the machine's
// own ten captions (kResultCaptions), "table/caption_" and the text's words
// in lower case for every other, words joined by '_' and '+' spelled "plus":
// "FOUR ACES + 2-4" is "table/caption_four_aces_plus_2_4". Empty for a text
// without a letter or figure. Ask Picture() for it.
QString CaptionPictureName(std::string_view captionText);

} // namespace kestrel
