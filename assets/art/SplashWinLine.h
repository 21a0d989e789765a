// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line under the fanned cards of the splash that says what wins ("Jacks
// or better to win"). The generator draws Kestrel's into the splash picture;
// for a game whose lowest win is another hand the program lays the ground
// under the line (the picture "splash/winline_ground", the splash's rows
// there without the line) over it and draws that game's line in the same
// letters, colour and place.

#include <QImage>
#include <string_view>

namespace kestrel::art {

// The line the splash picture holds.
inline constexpr std::string_view kSplashWinLine = "Jacks or better to win";
// Logical size of the splash picture, and the rows the ground covers: the
// line's capitals and descenders with a row to spare either side.
inline constexpr int kSplashWidth = 344;
inline constexpr int kSplashWinLineTop = 291;
inline constexpr int kSplashWinLineRows = 11;

// Draws `line` centred at its place on the splash picture `img` (at any
// scale the picture is drawn at).
void DrawSplashWinLine(QImage& img, std::string_view line);

// The splash picture `splash` saying `line` instead of its own: `ground`
// (the picture "splash/winline_ground" of the same scale) laid over the
// line's rows, then the line drawn.
QImage SplashWithWinLine(const QImage& splash, const QImage& ground, std::string_view line);

} // namespace kestrel::art
