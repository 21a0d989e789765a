// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Log.h"

#include <cstdio>
#include <string>

namespace kestrel {

// Warnings and above are on by default: a failure is always told.
Q_LOGGING_CATEGORY(logSettings, "kestrel.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(logSound, "kestrel.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(logHelp, "kestrel.help", QtWarningMsg)
Q_LOGGING_CATEGORY(logInstance, "kestrel.instance", QtWarningMsg)

QString EscapedForLog(std::string_view text, std::size_t maxBytes) {
    std::string out;
    const std::string_view shown = text.substr(0, maxBytes);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    if (shown.size() < text.size())
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return QString::fromLatin1(out);
}

QString QuotedForLog(std::string_view text, std::size_t maxBytes) {
    // The count of a cut text goes after the closing quote.
    if (text.size() <= maxBytes)
        return '"' + EscapedForLog(text, maxBytes) + '"';
    return '"' + EscapedForLog(text.substr(0, maxBytes), maxBytes) + "...\" (" +
           QString::number(text.size()) + " bytes)";
}

} // namespace kestrel
