// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/art/CaptionNames.h"

#include "engine/PayTable.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kestrel {
namespace {

// The words of the text in lower case, joined by '_'; '+' is a word of its own.
std::string Words(std::string_view text) {
    std::string out;
    bool gap = false;
    auto word = [&](std::string_view w) {
        if (gap && !out.empty())
            out += '_';
        out += w;
        gap = false;
    };
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0) {
            word(std::string(1, static_cast<char>(std::tolower(u))));
        } else if (c == '+') {
            gap = true;
            word("plus");
            gap = true;
        } else {
            gap = true;
        }
    }
    return out;
}

} // namespace

QString CaptionPictureName(std::string_view captionText) {
    const auto own = std::find(kResultCaptions.begin(), kResultCaptions.end(), captionText);
    if (own != kResultCaptions.end())
        return QStringLiteral("table/result_") + QString::number(own - kResultCaptions.begin());
    const std::string words = Words(captionText);
    if (words.empty())
        return QString();
    return QStringLiteral("table/caption_") + QString::fromStdString(words);
}

} // namespace kestrel
