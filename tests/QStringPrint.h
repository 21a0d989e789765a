// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts in test messages: GoogleTest prints a QString as the text it holds.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
